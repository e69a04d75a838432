/*
 * Builds and runs the cash/bank-type screen on MaintenanceScreen, storing through CashBankTypes.
 * flagFrame builds three Ya/Tidak radio pairs into FlagPair members. The same buttons are also
 * reachable through the public optX_ya and optX_tidak pointers. Selecting a row rereads the type
 * into the fields and keeps it in m_read. Change and delete hand m_read to CashBankTypes, so a
 * type altered or removed since it was read comes back as a result rather than being overwritten.
 * After each successful write, reload refills the grid and clears the fields.
 */
#include "masterdata/formjeniskb.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/keyfilters.h"
#include "core/texthelpers.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/screenparts.h"

namespace {

using Type = CashBankTypes::Type;

const QString kTitle = QStringLiteral("Table Jenis Kas/Bank");

// The flags are shown as stored text, so a row shows "Y", "T" or whatever the column holds.
QList<ValueRowsModel<Type>::Column> gridColumns()
{
    return {{QStringLiteral("Kode"), [](const Type &t) { return t.code; }},
            {QStringLiteral("Keterangan"), [](const Type &t) { return t.keterangan; }},
            {QStringLiteral("Giro"), [](const Type &t) { return t.pakaiGiro; }},
            {QStringLiteral("Rate"), [](const Type &t) { return t.pakaiRate; }},
            {QStringLiteral("Periode"), [](const Type &t) { return t.pakaiPeriode; }}};
}

} // namespace

formJENISKB::formJENISKB(QWidget *parent)
    : MaintenanceScreen(QStringLiteral("formJENISKB"), kTitle, parent), m_types(*appState().connection)
{
    buildLayout();
    connectControls();
    declareChecks();
    CLEAR_TEXT();
    SHOWTBLGRID();
}

void formJENISKB::buildLayout()
{
    m_rows = new ValueRowsModel<Type>(gridColumns(), this);
    flexi = makeGrid(QStringLiteral("flexi"), m_rows, ListEditGrid::Sort::Marked, ListEditGrid::KeyCopy::WhenRowChanged);
    setRowHeight(false, false);
    // The widths are in column order: Kode, Keterangan, Giro, Rate, Periode.
    setColumns({{60}, {300}, {60}, {60}, {60}});
    layOut(screenparts::banner(QStringLiteral("Jenis Kas/Bank "), screenparts::masterBannerPoints, this), nullptr,
           buildDataFrame());
    fixSize(600, 500);
}

QWidget *formJENISKB::flagFrame(const QString &title, const QString &name, FlagPair &pair)
{
    auto *frame = screenparts::groupBox(title, this);
    // The name is spliced into the object names; for example, "G" gives "optG_ya" and
    // "optG_tidak".
    pair.ya = new QRadioButton(QStringLiteral("Ya"), frame);
    pair.ya->setObjectName(QStringLiteral("opt%1_ya").arg(name));
    pair.tidak = new QRadioButton(QStringLiteral("Tidak"), frame);
    pair.tidak->setObjectName(QStringLiteral("opt%1_tidak").arg(name));
    // The three pairs read alike; each answer says which question it answers ("Pakai Giro: Ya").
    const QString question = QStringLiteral("Pakai %1: ").arg(screenparts::readOutLabel(title));
    pair.ya->setAccessibleName(question + pair.ya->text());
    pair.tidak->setAccessibleName(question + pair.tidak->text());
    // The group makes the pair exclusive and is what the "belum di pilih" checks test.
    pair.group = new QButtonGroup(frame);
    pair.group->addButton(pair.ya);
    pair.group->addButton(pair.tidak);
    auto *layout = new QHBoxLayout(frame);
    layout->addWidget(pair.ya);
    layout->addWidget(pair.tidak);
    return frame;
}

QWidget *formJENISKB::buildDataFrame()
{
    auto *frame = screenparts::groupBox(QStringLiteral(" Data"), this);
    txt_kode = screenparts::textBox(QStringLiteral("txt_kode"), 2, frame);
    txt_kode->setFixedWidth(40);
    txt_ket = screenparts::textBox(QStringLiteral("txt_ket"), 30, frame);
    auto *flags = new QHBoxLayout;
    flags->addWidget(flagFrame(QStringLiteral(" Giro "), QStringLiteral("G"), m_giro));
    flags->addWidget(flagFrame(QStringLiteral(" Rate "), QStringLiteral("R"), m_rate));
    flags->addWidget(flagFrame(QStringLiteral(" Periode "), QStringLiteral("P"), m_periode));
    // The public pointers name the same buttons as the pairs, and typedType reads the Ya buttons
    // through them.
    optG_ya = m_giro.ya;
    optG_tidak = m_giro.tidak;
    optR_ya = m_rate.ya;
    optR_tidak = m_rate.tidak;
    optP_ya = m_periode.ya;
    optP_tidak = m_periode.tidak;
    QHBoxLayout *buttons = buttonRow({Action::Cetak, Action::Tutup, Action::Bersih},
                                     {Action::Hapus, Action::Ubah, Action::Tambah}, frame);

    auto *fields = new QGridLayout;
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Kode"), txt_kode, frame), 0, 0);
    fields->addWidget(txt_kode, 0, 1, Qt::AlignLeft);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Keterangan"), txt_ket, frame), 1, 0);
    fields->addWidget(txt_ket, 1, 1);
    fields->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(fields);
    layout->addLayout(flags);
    layout->addLayout(buttons);
    return frame;
}

void formJENISKB::connectControls()
{
    for (QLineEdit *box : {txt_kode, txt_ket})
        KeyPressFilter::install(box, [](int code) { return keyUpper(code); });
    // This names Type::code as the code of a grid row.
    setRowCode(m_rows, &Type::code);
}

void formJENISKB::declareChecks()
{
    Checks checks;
    checks.keys = {filled(txt_kode, QStringLiteral("Kode masih kosong"))};
    checks.find = [this] { return m_types.find(txt_kode->text()); };
    // A code found counts as the loaded type when sameCode matches it with the code in m_read.
    checks.isLoaded = [this](const FoundCode &found) { return m_read && sameCode(found.code, m_read->code); };
    checks.taken = [this](const FoundCode &found) {
        return QStringLiteral("Kode ") + txt_kode->text() + QStringLiteral(" = ") + found.description
               + QStringLiteral("\r\nGunakan kode lain");
    };
    checks.fields = {filled(txt_ket, QStringLiteral("Keterangan masih kosong")),
                     chosen(m_giro.group, QStringLiteral("Giro belum di pilih")),
                     chosen(m_rate.group, QStringLiteral("Rate belum di pilih")),
                     chosen(m_periode.group, QStringLiteral("Periode belum di pilih"))};
    checks.rowCopied = [this] { return m_read.has_value(); };
    checks.readCode = [this] { return m_read ? m_read->code : QString(); };
    setChecks(std::move(checks));
}

void formJENISKB::SHOWTBLGRID()
{
    // The rows are set even when empty, then the sort is cleared so row 0 is the first type in
    // code order.
    m_rows->setRows(m_types.gridRows());
    flexi->sortProxy()->clearSort();
    flexi->selectRow(0);
}

void formJENISKB::CLEAR_TEXT()
{
    txt_kode->clear();
    txt_ket->clear();
    for (const FlagPair *pair : {&m_giro, &m_rate, &m_periode})
        pair->tidak->setChecked(true);
    m_read.reset();
}

void formJENISKB::DISPLAY_DATA(int row)
{
    const std::optional<Type> read =
        readShownRow(*m_rows, row, [this](const Type &shown) { return m_types.type(shown.code); });
    if (!read)
        return;
    const Type &type = *read;
    txt_kode->setText(type.code);
    txt_ket->setText(type.keterangan);
    // Each pair is bound to its stored flag. "Y" checks Ya, and anything else, "T" or empty,
    // checks Tidak.
    const struct { const FlagPair *pair; const QString &stored; } flags[] = {
        {&m_giro, type.pakaiGiro}, {&m_rate, type.pakaiRate}, {&m_periode, type.pakaiPeriode}};
    for (const auto &f : flags)
        (f.stored == QLatin1String("Y") ? f.pair->ya : f.pair->tidak)->setChecked(true);
    // m_read is set only after the fields show the type.
    m_read = read;
}

CashBankTypes::Type formJENISKB::typedType() const
{
    // Only the Ya buttons are read, so a pair with Tidak checked gives flag(false).
    return {txt_kode->text(), txt_ket->text(), flag(optG_ya->isChecked()), flag(optR_ya->isChecked()),
            flag(optP_ya->isChecked())};
}

void formJENISKB::tambah()
{
    // Every result that reaches this handler, CodeTaken included, goes back to CEK_DATA for the
    // add.
    writeTyped(Mode::Add, [this](WriteTransaction &) { return m_types.add(typedType()); }, [this](WriteResult) { CEK_DATA(Mode::Add); },
               [this] { reload(); });
}

void formJENISKB::ubah()
{
    // Every result that reaches this handler gets the same not-found warning, including a type
    // changed meanwhile.
    writeTyped(Mode::Change, [this](WriteTransaction &) { return m_types.change(*m_read, typedType()); },
               [this](WriteResult) {
                   warn(QStringLiteral("Tidak ditemukan Kode = '") + txt_kode->text()
                        + QStringLiteral("' yang dapat diubah"));
               },
               [this] { reload(); });
}

void formJENISKB::hapus()
{
    AppState &state = appState();
    // The style is stored in the shared AppState, and that stored value is then passed as the
    // confirmation's style.
    state.confirmStyle = 292;
    const QString code = txt_kode->text();
    removeTyped({filled(txt_kode, QStringLiteral("Kode masih kosong"))},
                QStringLiteral("Hapus kode '") + code + QStringLiteral("' ?"), state.confirmStyle, kTitle,
                [this, code](WriteTransaction &) { return m_types.remove(code, m_read); },
                [this, code](WriteResult) {
                    warn(QStringLiteral("Tidak ditemukan Kode = '") + code + QStringLiteral("' yang dapat dihapus"));
                },
                [this, code] {
                    // The grid is reloaded before the deletion is confirmed to the user.
                    reload();
                    warn(QStringLiteral("Kode = '") + code + QStringLiteral("' telah dihapus"));
                });
}

void formJENISKB::reload()
{
    // The grid is refilled first, then the fields are cleared, which also drops m_read.
    SHOWTBLGRID();
    CLEAR_TEXT();
}

void formJENISKB::cetak()
{
    // Prints the type list from the report KB/TBL_JENISKB.RPT.
    printList(QStringLiteral("KB/TBL_JENISKB.RPT"), QStringLiteral("JenisKb"), QStringLiteral("Tabel Jenis Kas/Bank"));
}
