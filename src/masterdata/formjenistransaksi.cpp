/*
 * Builds and runs the maintenance screen for cash/bank transaction types on top of
 * MaintenanceScreen, with TransactionTypes doing every database read and write. The constructor
 * lays out the grid and the data frame, installs key filters and declares the checks the base
 * class runs, then clears the fields and fills the grid. DISPLAY_DATA copies a grid row into the
 * fields by reading that type again from the table, and keeps it in m_read. tambah, ubah and hapus
 * hand a write to the base class, which reports a failure through refuse and runs reload after
 * success. m_read is the state that links reading, checking and writing: it is set only by
 * DISPLAY_DATA and cleared only by CLEAR_TEXT.
 */
#include "masterdata/formjenistransaksi.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/keyfilters.h"
#include "controls/sorvelbutton.h"
#include "core/ledgerside.h"
#include "core/texthelpers.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/screenparts.h"

namespace {

using Type = TransactionTypes::Type;

// The screen's title, also used as the caption of the delete confirmation in hapus.
const QString kTitle = QStringLiteral("Jenis Transaksi Kas/Bank");
// The verb refuse puts into its messages for both adding and changing; hapus passes its own.
const QString kDiubah = QStringLiteral("diubah");

// Creates a radio button with no parent; optionFrame later reparents it into its group box and
// adds it to a button group.
QRadioButton *option(const QString &name, const QString &caption)
{
    auto *button = new QRadioButton(caption);
    button->setObjectName(name);
    return button;
}

// The seven grid columns, each a header and a getter on a Type; a type with no level shows an
// empty Level cell rather than 0.
QList<ValueRowsModel<Type>::Column> gridColumns()
{
    return {{QStringLiteral("Jns. Trx."), [](const Type &t) { return t.number; }},
            {QStringLiteral("Keterangan"), [](const Type &t) { return t.keterangan; }},
            {QStringLiteral("Judul"), [](const Type &t) { return t.judul; }},
            {QStringLiteral("Level"), [](const Type &t) { return t.level ? QString::number(*t.level) : QString(); }},
            {QStringLiteral("In/Out"), [](const Type &t) { return t.dc; }},
            {QStringLiteral("Dari Account G/L"), [](const Type &t) { return t.dariAcc; }},
            {QStringLiteral("S/D Account G/L"), [](const Type &t) { return t.sdAcc; }}};
}

} // namespace

// m_types dereferences the application's shared connection, so appState().connection must be set
// before the screen is created.
formJENISTRANSAKSI::formJENISTRANSAKSI(QWidget *parent)
    : MaintenanceScreen(QStringLiteral("formJENISTRANSAKSI"), kTitle, parent), m_types(*appState().connection)
{
    // The order matters: CLEAR_TEXT and SHOWTBLGRID use the widgets, groups and model that the
    // build steps create, and declareChecks captures widgets that must already exist.
    buildLayout();
    connectControls();
    declareChecks();
    CLEAR_TEXT();
    SHOWTBLGRID();
}

void formJENISTRANSAKSI::buildLayout()
{
    // The model belongs to the screen; connectControls later tells the base class that a row's
    // code is its number.
    m_rows = new ValueRowsModel<Type>(gridColumns(), this);
    // Sort::Marked lets a header click reorder the grid, which is why SHOWTBLGRID clears the sort
    // after each reload.
    flexi = makeGrid(QStringLiteral("flexi"), m_rows, ListEditGrid::Sort::Marked, ListEditGrid::KeyCopy::WhenRowChanged);
    setRowHeight(false, false);
    // One entry per grid column, in the same order as gridColumns.
    setColumns({{47, "00000"}, {250}, {37}, {37}, {40}, {93, "0000.0000.00"}, {93, "0000.0000.00"}});
    layOut(screenparts::banner(QStringLiteral("Jenis Transaksi Kas/Bank "), screenparts::masterBannerPoints, this),
           nullptr, buildDataFrame());
    fixSize(720, 560);
}

// Puts two radio buttons in a titled group box and a new QButtonGroup, returned through group;
// QButtonGroup is exclusive by default, so at most one of the pair is checked, and the frame ends
// up owning the group and both buttons.
QWidget *formJENISTRANSAKSI::optionFrame(const QString &title, QButtonGroup *&group, QRadioButton *first,
                                         QRadioButton *second)
{
    auto *frame = screenparts::groupBox(title, this);
    group = new QButtonGroup(frame);
    auto *layout = new QHBoxLayout(frame);
    for (QRadioButton *button : {first, second}) {
        button->setParent(frame);
        group->addButton(button);
        layout->addWidget(button);
    }
    return frame;
}

QWidget *formJENISTRANSAKSI::buildDataFrame()
{
    auto *frame = screenparts::groupBox(QStringLiteral(" Data"), this);
    txt_kode = screenparts::textBox(QStringLiteral("txt_kode"), 5, frame);
    txt_kode->setFixedWidth(60);
    txt_ket = screenparts::textBox(QStringLiteral("txt_ket"), 40, frame);
    txt_level = screenparts::textBox(QStringLiteral("txt_level"), 0, frame);
    txt_level->setFixedWidth(60);
    txt_dari = new AccountBox(AccountBox::Kind::Ledger, frame);
    txt_dari->setObjectName(QStringLiteral("txt_dari"));
    txt_sd = new AccountBox(AccountBox::Kind::Ledger, frame);
    txt_sd->setObjectName(QStringLiteral("txt_sd"));
    optR_D = option(QStringLiteral("optR_D"), QStringLiteral("D : In Flow"));
    optR_C = option(QStringLiteral("optR_C"), QStringLiteral("C : Out Flow"));
    optJ_ya = option(QStringLiteral("optJ_ya"), QStringLiteral("Ya"));
    optJ_tidak = option(QStringLiteral("optJ_tidak"), QStringLiteral("Tidak"));
    // btn_tambah is used by the tab order at the end of this method, so buttonRow has to run
    // before it.
    QHBoxLayout *buttons = buttonRow({Action::Tutup, Action::Bersih, Action::Cetak},
                                     {Action::Hapus, Action::Ubah, Action::Tambah}, frame);

    auto *fields = new QGridLayout;
    const struct { const char *label; QWidget *field; } rows[] = {
        {"Nomor Urut", txt_kode}, {"Keterangan", txt_ket}, {"Level", txt_level},
        {"Dari Account G/L", txt_dari}, {"S/D Account G/L", txt_sd}};
    // Five label/field rows; Keterangan (row 1) spans columns 1 and 2 so the long description has
    // room, the other fields stay in column 1.
    for (int r = 0; r < 5; ++r) {
        fields->addWidget(screenparts::fieldLabel(QLatin1String(rows[r].label), rows[r].field, frame), r, 0);
        fields->addWidget(rows[r].field, r, 1, 1, r == 1 ? 2 : 1, Qt::AlignLeft);
    }
    txt_ket->setMinimumWidth(320);
    // The In/Out box sits in column 2 beside Level and Dari Account (rows 2 and 3), the Judul box
    // beside S/D Account and the row below it (rows 4 and 5); column 2 takes the spare width.
    fields->addWidget(optionFrame(QStringLiteral(" In/Out Flow "), m_flow, optR_D, optR_C), 2, 2, 2, 1);
    fields->addWidget(optionFrame(QStringLiteral(" Judul "), m_judul, optJ_ya, optJ_tidak), 4, 2, 2, 1);
    fields->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // Enter moves through the fields and the options before it reaches a button.
    const QList<QWidget *> order{txt_kode, txt_ket, txt_level, txt_dari, txt_sd, optR_D, optR_C, optJ_ya, optJ_tidak,
                                 btn_tambah};
    // Links each widget to the next, txt_kode to txt_ket and so on up to optJ_tidak to btn_tambah:
    // nine links for ten widgets.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    return frame;
}

void formJENISTRANSAKSI::connectControls()
{
    // The number takes numeric keys only, the description and both accounts are forced to upper
    // case, and the level takes digits only.
    KeyPressFilter::install(txt_kode, [](int code) { return keyNumeric(code); });
    for (QWidget *box : std::initializer_list<QWidget *>{txt_ket, txt_dari, txt_sd})
        KeyPressFilter::install(box, [](int code) { return keyUpper(code); });
    KeyPressFilter::install(txt_level, keyDigitsOnly);
    setRowCode(m_rows, &Type::number);
}

void formJENISTRANSAKSI::declareChecks()
{
    Checks checks;
    // The key check: a number must be typed before any lookup or write.
    checks.keys = {filled(txt_kode, QStringLiteral("Nomor Urut masih kosong"))};
    checks.find = [this] { return m_types.find(txt_kode->text()); };
    // isLoaded says whether the type found under the typed number is the one already held in
    // m_read, compared with sameCode rather than plain equality.
    checks.isLoaded = [this](const FoundCode &found) { return m_read && sameCode(found.code, m_read->number); };
    checks.taken = [this](const FoundCode &found) {
        return QStringLiteral("Nomor Urut ") + txt_kode->text() + QStringLiteral(" = ") + found.description
               + QStringLiteral("\r\nGunakan Nomor Urut lain");
    };
    // toInt fails on text too large for an int, e.g. "99999999999"; since the key filter lets only
    // digits in, size is the failure the message names, and empty text, which also fails toInt,
    // has its own filled check listed just before.
    const FieldCheck levelFits{[this] {
                                   bool fits = false;
                                   txt_level->text().toInt(&fits);
                                   return fits;
                               },
                               [this] { return QStringLiteral("Level ") + txt_level->text() + QStringLiteral(" terlalu besar"); },
                               txt_level};
    checks.fields = {filled(txt_ket, QStringLiteral("Keterangan masih kosong")),
                     filled(txt_level, QStringLiteral("Level masih kosong")), levelFits,
                     chosen(m_judul, QStringLiteral("Judul belum di pilih")),
                     chosen(m_flow, QStringLiteral("Cash In/Out Flow belum di pilih"))};
    // rowCopied reports whether a type has been read into the fields; ubah dereferences m_read,
    // which is only valid when this is true.
    checks.rowCopied = [this] { return m_read.has_value(); };
    checks.readCode = [this] { return loadedNumber(); };
    setChecks(std::move(checks));
}

void formJENISTRANSAKSI::SHOWTBLGRID()
{
    // The rows arrive in number order from the table; clearing the proxy's sort shows them in that
    // order even after a header click sorted the grid, then the first row is selected.
    m_rows->setRows(m_types.gridRows());
    flexi->sortProxy()->clearSort();
    flexi->selectRow(0);
}

void formJENISTRANSAKSI::CLEAR_TEXT()
{
    for (QLineEdit *box : {txt_kode, txt_ket, txt_level})
        box->clear();
    txt_dari->setValue(QString());
    txt_sd->setValue(QString());
    chooseNone(m_flow);
    chooseNone(m_judul);
    // Resetting m_read makes rowCopied false and loadedNumber empty until another row is read.
    m_read.reset();
}

QString formJENISTRANSAKSI::loadedNumber() const
{
    return m_read ? m_read->number : QString();
}

void formJENISTRANSAKSI::DISPLAY_DATA(int row)
{
    // The type is read again from the table by its number rather than taken from the grid; when
    // readShownRow gives nothing, the fields and m_read keep their previous contents.
    const std::optional<Type> read =
        readShownRow(*m_rows, row, [this](const Type &shown) { return m_types.type(shown.number); });
    if (!read)
        return;
    const Type &type = *read;
    txt_kode->setText(type.number);
    txt_ket->setText(trimBlanks(type.keterangan));
    txt_level->setText(type.level ? QString::number(*type.level) : QString());
    txt_dari->setValue(type.dariAcc);
    txt_sd->setValue(type.sdAcc);
    (type.judul == QLatin1String("Y") ? optJ_ya : optJ_tidak)->setChecked(true);
    (isDebit(type.dc) ? optR_D : optR_C)->setChecked(true);
    // m_read keeps the values as read, untrimmed, so the write calls can compare the stored row
    // with what was read.
    m_read = read;
}

TransactionTypes::Type formJENISTRANSAKSI::typedType() const
{
    // Values follow Type's order: number, keterangan, judul, level, dc, dariAcc, sdAcc. The
    // level's toInt result is used as it stands, which levelFits has already checked; with neither
    // flow option checked dc would become "C", the case the chosen check on m_flow catches.
    return {txt_kode->text(), txt_ket->text(), flag(optJ_ya->isChecked()), txt_level->text().toInt(),
            optR_D->isChecked() ? QStringLiteral("D") : QStringLiteral("C"), txt_dari->value(), txt_sd->value()};
}

void formJENISTRANSAKSI::tambah()
{
    // The transaction argument is ignored because TransactionTypes::add opens its own
    // WriteTransaction.
    writeTyped(Mode::Add, [this](WriteTransaction &) { return m_types.add(typedType()); },
               [this](WriteResult r) { refuse(r, loadedNumber(), kDiubah); }, [this] { reload(); });
}

void formJENISTRANSAKSI::ubah()
{
    // change gets the type as read, so a new number typed in the fields renumbers that row rather
    // than adding one.
    writeTyped(Mode::Change, [this](WriteTransaction &) { return m_types.change(*m_read, typedType()); },
               [this](WriteResult r) { refuse(r, loadedNumber(), kDiubah); }, [this] { reload(); });
}

void formJENISTRANSAKSI::hapus()
{
    AppState &state = appState();
    // Sets the shared confirmStyle and then passes it to the confirmation;
    // formMASTERACCOUNT::hapus reads this same field without setting it.
    state.confirmStyle = 292;
    // Taken when Hapus is pressed and captured by value, so the messages still name this number
    // after reload has cleared the field.
    const QString number = txt_kode->text();
    removeTyped({filled(txt_kode, QStringLiteral("Nomor Urut masih kosong"))},
                QStringLiteral("Hapus Nomor Urut '") + number + QStringLiteral("' ?"), state.confirmStyle, kTitle,
                [this, number](WriteTransaction &) { return m_types.remove(number, m_read); },
                [this, number](WriteResult r) { refuse(r, number, QStringLiteral("dihapus")); },
                [this, number] {
                    reload();
                    warn(QStringLiteral("Nomor Urut = '") + number + QStringLiteral("' telah dihapus"));
                });
}

// Why a write did not happen; `what` is "diubah" or "dihapus". A type keeps its number while
// ACCKB maps accounts to it or it carries posted totals.
void formJENISTRANSAKSI::refuse(WriteResult result, const QString &number, const QString &what)
{
    // CodeTaken goes back to CEK_DATA in add mode instead of getting a message here; NotFound and
    // ACCKB use have their own texts; the default branch covers HasBalance and every other result.
    QString why;
    switch (result) {
    case WriteResult::CodeTaken:
        CEK_DATA(Mode::Add);
        return;
    case WriteResult::NotFound:
        warn(QStringLiteral("Tidak ditemukan Nomor Urut = '") + number + QStringLiteral("' yang dapat ") + what);
        return;
    case WriteResult::MappedByAcckb:
        why = QStringLiteral("' masih dipakai di ACCKB");
        break;
    default:
        why = QStringLiteral("' masih mempunyai jumlah transaksi");
        break;
    }
    // E.g. number "12", MappedByAcckb and what "dihapus" give: Nomor Urut '12' masih dipakai di
    // ACCKB, then on a new line Nomor Urut tidak dapat dihapus.
    warn(QStringLiteral("Nomor Urut '") + number + why + QStringLiteral("\r\nNomor Urut tidak dapat ") + what);
}

void formJENISTRANSAKSI::reload()
{
    // The grid is refilled before the fields are cleared, so the fields end empty and m_read reset
    // even if selecting the first row copied it in.
    SHOWTBLGRID();
    CLEAR_TEXT();
}

void formJENISTRANSAKSI::cetak()
{
    // Prints the list from the report file for the JENISTR table under this title.
    printList(QStringLiteral("KB/TBL_JENISTRANSAKSI.RPT"), QStringLiteral("JENISTR"),
              QStringLiteral("Tabel Jenis Transaksi Kas/Bank"));
}
