/*
 * Builds and runs the maintenance screen for cash/bank accounts on top of MaintenanceScreen, with
 * CashBankAccounts doing the database work inside the transaction handed to the write callbacks.
 * The left column holds the account fields; the right column holds the year's opening balance and
 * three read-only monthly figures, filled whenever DISPLAY_DATA copies a grid row in. The type
 * field runs checkCashBankType on Enter in an empty field or on a double-click, and shows the
 * type's name beside it. m_read holds the account as read and links display, checks and writes.
 * The working month in appState decides whether the opening balance may be typed and sent with a
 * write.
 */
#include "masterdata/formmasteraccount.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "app/lookup/codelookup.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "controls/sorvelbutton.h"
#include "core/texthelpers.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/screenparts.h"

namespace {

using Account = CashBankAccounts::Account;

const QString kTitle = QStringLiteral("Master Account Kas/Bank");
// The verb refuse puts into its messages for adding and changing; hapus passes its own.
const QString kDiubah = QStringLiteral("diubah");

// The amount boxes' range: -900,000,000,000 to 900,000,000,000.
const MoneyAmount kAmountLimit = MoneyAmount::fromCents(90'000'000'000'000);

// A disabled, right-aligned box for a computed figure; the style sheet keeps its text black on a
// light green background instead of the greyed look of a disabled line edit.
QLineEdit *figureBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEnabled(false);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: #d8f5d0; color: black; }"));
    return box;
}

// Five grid columns; an account with no facility shows an empty cell, and one with no close date
// shows an empty date because an invalid QDate formats as an empty string.
QList<ValueRowsModel<Account>::Column> gridColumns()
{
    return {{QStringLiteral("No.Account"), [](const Account &a) { return a.accno; }},
            {QStringLiteral("Keterangan"), [](const Account &a) { return a.name; }},
            {QStringLiteral("KB"), [](const Account &a) { return a.jenisKb; }},
            {QStringLiteral("Fasilitas"),
             [](const Account &a) { return a.fasilitas ? a.fasilitas->toGroupedString() : QString(); },
             Qt::AlignRight | Qt::AlignVCenter},
            {QStringLiteral("Tgl. Tutup"), [](const Account &a) { return a.close.toString(QStringLiteral("dd/MM/yyyy")); }}};
}

} // namespace

// m_accounts dereferences the shared connection, which must exist before construction.
formMASTERACCOUNT::formMASTERACCOUNT(QWidget *parent)
    : MaintenanceScreen(QStringLiteral("formMASTERACCOUNT"), kTitle, parent), m_accounts(*appState().connection)
{
    buildLayout();
    connectControls();
    declareChecks();
    CLEAR_TEXT();
    SHOWTBLGRID();
    // CLEAR_TEXT leaves the close date alone, so the box starts at the server's date and keeps its
    // last date whenever a shown account has none.
    txt_close->setDate(getServerDate().date());
}

void formMASTERACCOUNT::buildLayout()
{
    m_rows = new ValueRowsModel<Account>(gridColumns(), this);
    // Sort::None: the grid cannot be reordered by a header click, so SHOWTBLGRID has no sort to
    // clear.
    flexi = makeGrid(QStringLiteral("flexi"), m_rows, ListEditGrid::Sort::None, ListEditGrid::KeyCopy::WhenRowChanged);
    setRowHeight(false, false);
    setColumns({{93, "0000.0000."}, {253}, {47}, {100, "900,000,000,000.00"}, {80, "00/00/0000"}});
    layOut(screenparts::banner(QStringLiteral("Master Account Kas/Bank "), screenparts::masterBannerPoints, this),
           nullptr, buildDataFrame());
    fixSize(640, 560);
}

QWidget *formMASTERACCOUNT::buildDataFrame()
{
    auto *frame = screenparts::groupBox(QStringLiteral(" Data"), this);
    auto *columns = new QHBoxLayout;
    // Fields and figures share the width 3 to 2, with a 12-pixel gap between them.
    columns->addLayout(buildFields(frame), 3);
    columns->addSpacing(12);
    columns->addLayout(buildBalances(frame), 2);
    // Cetak is not in this row; buildBalances places it under the figures.
    QHBoxLayout *buttons = buttonRow({Action::Tutup, Action::Bersih}, {Action::Hapus, Action::Ubah, Action::Tambah}, frame);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    return frame;
}

QLayout *formMASTERACCOUNT::buildFields(QWidget *frame)
{
    txt_kode = new AccountBox(AccountBox::Kind::CashBank, frame);
    txt_kode->setObjectName(QStringLiteral("txt_kode"));
    txt_ket = screenparts::textBox(QStringLiteral("txt_ket"), 30, frame);
    // Two characters for the type code; lbl_jenis beside it takes the remaining width and shows
    // the type's name.
    txt_jenis = screenparts::textBox(QStringLiteral("txt_jenis"), 2, frame);
    txt_jenis->setFixedWidth(36);
    lbl_jenis = new QLabel(frame);
    lbl_jenis->setObjectName(QStringLiteral("lbl_jenis"));
    lbl_jenis->setStyleSheet(QStringLiteral("color: #000080;"));
    // The facility accepts the whole range of kAmountLimit either side of zero, and its messages
    // carry the screen's title.
    txt_fasilitas = new AmountBox(-kAmountLimit, kAmountLimit, frame);
    txt_fasilitas->setObjectName(QStringLiteral("txt_fasilitas"));
    txt_fasilitas->setMessageTitle(kTitle);
    // The close date only counts when Chk_Aktif is checked: typedAccount sends a null date
    // otherwise, and the box is enabled only while Chk_Aktif is checked.
    txt_close = new QDateEdit(frame);
    txt_close->setObjectName(QStringLiteral("txt_close"));
    txt_close->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txt_close->setCalendarPopup(true);
    Chk_Aktif = new QCheckBox(QStringLiteral("Aktifkan"), frame);
    Chk_Aktif->setObjectName(QStringLiteral("Chk_Aktif"));

    auto *fields = new QGridLayout;
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Nomor Account"), txt_kode, frame), 0, 0);
    fields->addWidget(txt_kode, 0, 1, 1, 2, Qt::AlignLeft);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Keterangan"), txt_ket, frame), 1, 0);
    fields->addWidget(txt_ket, 1, 1, 1, 2);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Jenis Kas/Bank"), txt_jenis, frame), 2, 0);
    auto *type = new QHBoxLayout;
    type->addWidget(txt_jenis);
    type->addWidget(lbl_jenis, 1);
    fields->addLayout(type, 2, 1, 1, 2);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Fasilitas"), txt_fasilitas, frame), 3, 0);
    fields->addWidget(txt_fasilitas, 3, 1, 1, 2);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Tgl Tutup"), txt_close, frame), 4, 0);
    auto *closing = new QHBoxLayout;
    closing->addWidget(txt_close);
    closing->addWidget(Chk_Aktif, 1);
    fields->addLayout(closing, 4, 1, 1, 2);
    fields->setColumnStretch(2, 1);
    return fields;
}

QLayout *formMASTERACCOUNT::buildBalances(QWidget *frame)
{
    // The only editable figure; CLEAR_TEXT enables it only when openingEditable is true.
    txt_nTawal = new AmountBox(-kAmountLimit, kAmountLimit, frame);
    txt_nTawal->setObjectName(QStringLiteral("txt_nTawal"));
    txt_nTawal->setMessageTitle(kTitle);
    txt_nBawal = figureBox(QStringLiteral("txt_nBawal"), frame);
    txt_nSaldo = figureBox(QStringLiteral("txt_nSaldo"), frame);
    txt_nAkhir = figureBox(QStringLiteral("txt_nAkhir"), frame);
    // Creates the Cetak button in this frame; btn_cetak, placed below the figures, refers to it.
    makeButton(Action::Cetak, frame);
    auto *figures = new QGridLayout;
    const struct { const char *label; QLineEdit *box; } rows[] = {
        {"Saldo Awal Tahun", txt_nTawal}, {"Saldo Awal Bulan", txt_nBawal},
        {"Mutasi Bulanan", txt_nSaldo}, {"Saldo Akhir Bulan", txt_nAkhir}};
    // Four rows of label and figure, in the order opening of year, opening of month, movement,
    // closing.
    for (int r = 0; r < 4; ++r) {
        figures->addWidget(screenparts::fieldLabel(QLatin1String(rows[r].label), rows[r].box, frame), r, 0);
        figures->addWidget(rows[r].box, r, 1);
    }
    figures->addWidget(btn_cetak, 4, 1, Qt::AlignRight);
    return figures;
}

void formMASTERACCOUNT::connectControls()
{
    for (QWidget *box : std::initializer_list<QWidget *>{txt_kode, txt_ket})
        KeyPressFilter::install(box, [](int code) { return keyUpper(code); });
    // typeKey also forces upper case, and adds the lookup on Enter.
    KeyPressFilter::install(txt_jenis, [this](int code) { return typeKey(code); });
    // The facility box takes only the keys of an unsigned amount.
    KeyPressFilter::install(txt_fasilitas, [](int code) { return keyUnsignedAmount(code); });
    // The screen filters txt_jenis's events so that eventFilter can catch a double-click.
    txt_jenis->installEventFilter(this);
    // clicked fires only on a user click, not on setChecked, so CLEAR_TEXT and DISPLAY_DATA set
    // the date box's enabled state themselves.
    connect(Chk_Aktif, &QCheckBox::clicked, this, [this] { txt_close->setEnabled(Chk_Aktif->isChecked()); });
    setRowCode(m_rows, &Account::accno);
}

void formMASTERACCOUNT::declareChecks()
{
    Checks checks;
    // The key is the AccountBox value, not raw text; the box is named so the check can point at
    // it.
    checks.keys = {filled([this] { return txt_kode->value(); }, QStringLiteral("Nomor Account masih kosong"), txt_kode)};
    checks.find = [this] { return m_accounts.find(txt_kode->value()); };
    checks.isLoaded = [this](const FoundCode &found) { return m_read && sameCode(found.code, m_read->accno); };
    checks.taken = [this](const FoundCode &found) {
        return QStringLiteral("No. Account ") + txt_kode->value() + QStringLiteral(" = ") + found.description
               + QStringLiteral("\r\nGunakan No. Account lain");
    };
    // Only the description and the type must be filled; facility and close date may stay as they
    // are.
    checks.fields = {filled(txt_ket, QStringLiteral("Keterangan masih kosong")),
                     filled(txt_jenis, QStringLiteral("Jenis Kas/Bank masih kosong"))};
    checks.rowCopied = [this] { return m_read.has_value(); };
    checks.readCode = [this] { return loadedNumber(); };
    setChecks(std::move(checks));
}

bool formMASTERACCOUNT::eventFilter(QObject *watched, QEvent *event)
{
    // The double-click is consumed after the lookup, so the line edit does not also handle it.
    if (watched == txt_jenis && event->type() == QEvent::MouseButtonDblClick) {
        typeLookup();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The type field: upper case; Enter on an empty field looks the type up first, then moves on.
int formMASTERACCOUNT::typeKey(int code)
{
    // An Enter in a field that already holds a code moves on without a lookup.
    if (code == 13 && txt_jenis->text().isEmpty())
        typeLookup();
    return keyUpper(code);
}

void formMASTERACCOUNT::typeLookup()
{
    trapDbError([this] {
        // An empty result from checkCashBankType leaves the typed code as it was; the name beside
        // it is refreshed either way.
        const QString code = checkCashBankType(txt_jenis->text());
        if (!code.isEmpty())
            txt_jenis->setText(code);
        showTypeName();
    });
}

void formMASTERACCOUNT::showTypeName()
{
    // The name is read from the table each time, so it follows whatever code is now in the field.
    lbl_jenis->setText(m_accounts.typeName(txt_jenis->text()));
}

void formMASTERACCOUNT::SHOWTBLGRID()
{
    m_rows->setRows(m_accounts.gridRows());
    // Selects the first row after refilling the model.
    flexi->selectRow(0);
}

void formMASTERACCOUNT::CLEAR_TEXT()
{
    txt_kode->setValue(QString());
    for (QLineEdit *box : {txt_ket, txt_jenis, txt_nBawal, txt_nSaldo, txt_nAkhir})
        box->clear();
    lbl_jenis->clear();
    txt_nTawal->clearValue();
    // The facility resets to a zero amount, while the opening balance box is emptied with
    // clearValue.
    txt_fasilitas->setValue(MoneyAmount());
    Chk_Aktif->setChecked(false);
    txt_close->setEnabled(false);
    // The opening balance can be typed only while the working month is 1; in other months the box
    // shows the stored figure but stays disabled.
    txt_nTawal->setEnabled(openingEditable());
    m_read.reset();
}

QString formMASTERACCOUNT::loadedNumber() const
{
    return m_read ? m_read->accno : QString();
}

bool formMASTERACCOUNT::openingEditable() const
{
    // E.g. with periodMonth 1 tambah sends the typed opening balance and ubah passes it on; with
    // periodMonth 5 tambah sends zero and ubah passes none.
    return appState().periodMonth == 1;
}

void formMASTERACCOUNT::DISPLAY_DATA(int row)
{
    const std::optional<Account> read =
        readShownRow(*m_rows, row, [this](const Account &shown) { return m_accounts.account(shown.accno); });
    if (!read)
        return;
    const Account &account = *read;
    txt_kode->setValue(account.accno);
    txt_ket->setText(trimBlanks(account.name));
    txt_jenis->setText(account.jenisKb);
    showTypeName();
    // An account with no facility shows zero.
    txt_fasilitas->setValue(account.fasilitas.value_or(MoneyAmount()));
    // An invalid close date keeps the date box's previous date and leaves Chk_Aktif unchecked.
    if (account.close.isValid())
        txt_close->setDate(account.close);
    Chk_Aktif->setChecked(account.close.isValid());
    // Setting the check box does not emit clicked, so the date box's enabled state is set here to
    // follow it.
    txt_close->setEnabled(Chk_Aktif->isChecked());
    // m_read is set before showBalances, which looks the figures up by the number now in txt_kode.
    m_read = read;
    showBalances();
}

// The year's opening balance and the working month's figures of the account in the fields;
// empty boxes when the account has gone from the table.
void formMASTERACCOUNT::showBalances()
{
    const std::optional<QList<MoneyAmount>> stored = m_accounts.balances(txt_kode->value());
    if (!stored) {
        txt_nTawal->clearValue();
        for (QLineEdit *box : {txt_nBawal, txt_nSaldo, txt_nAkhir})
            box->clear();
        return;
    }
    // monthBalances derives the four figures from the stored list for the working month in
    // appState.
    const CashBankAccounts::MonthBalances b = CashBankAccounts::monthBalances(*stored, appState().periodMonth);
    txt_nTawal->setValue(b.yearOpening);
    txt_nBawal->setText(b.monthOpening.toGroupedString());
    txt_nSaldo->setText(b.movement.toGroupedString());
    txt_nAkhir->setText(b.closing.toGroupedString());
}

CashBankAccounts::Account formMASTERACCOUNT::typedAccount() const
{
    // Values follow Account's order: number, name, type, facility, close date; the close date is
    // null unless Chk_Aktif is checked.
    return {txt_kode->value(), txt_ket->text(), txt_jenis->text(), txt_fasilitas->value(),
            Chk_Aktif->isChecked() ? txt_close->date() : QDate()};
}

void formMASTERACCOUNT::tambah()
{
    const auto write = [this](WriteTransaction &w) {
        // The typed opening balance goes into a new account only in month 1; in any other month a
        // zero amount is sent.
        return m_accounts.add(w, typedAccount(), openingEditable() ? txt_nTawal->value() : MoneyAmount());
    };
    writeTyped(Mode::Add, write, [this](WriteResult r) { refuse(r, loadedNumber(), kDiubah); }, [this] { reload(); });
}

void formMASTERACCOUNT::ubah()
{
    const auto write = [this](WriteTransaction &w) {
        // std::nullopt outside month 1 means no opening balance is passed to change; in month 1
        // the typed value is passed.
        const std::optional<MoneyAmount> opening = openingEditable() ? std::optional(txt_nTawal->value()) : std::nullopt;
        return m_accounts.change(w, *m_read, typedAccount(), opening);
    };
    writeTyped(Mode::Change, write, [this](WriteResult r) { refuse(r, loadedNumber(), kDiubah); }, [this] { reload(); });
}

void formMASTERACCOUNT::hapus()
{
    // Taken when Hapus is pressed; the filled check tests this captured value, not the live box.
    const QString number = txt_kode->value();
    // confirmStyle is read as it currently stands in the shared state; this screen never sets it.
    removeTyped({filled([number] { return number; }, QStringLiteral("No.Account masih kosong"), txt_kode)},
                QStringLiteral("Hapus No.Account '") + number + QStringLiteral("' ?"), appState().confirmStyle, kTitle,
                [this, number](WriteTransaction &w) { return m_accounts.remove(w, number, m_read); },
                [this, number](WriteResult r) { refuse(r, number, QStringLiteral("dihapus")); },
                [this, number] {
                    reload();
                    warn(QStringLiteral("No.Account = '") + number + QStringLiteral("' telah dihapus"));
                });
}

// Why a write did not happen; `what` is "diubah" or "dihapus".
void formMASTERACCOUNT::refuse(WriteResult result, const QString &number, const QString &what)
{
    // CodeTaken goes back to CEK_DATA in add mode instead of getting a message here.
    if (result == WriteResult::CodeTaken) {
        CEK_DATA(Mode::Add);
    } else if (result == WriteResult::NotFound) {
        warn(QStringLiteral("Tidak ditemukan No.Account = '") + number + QStringLiteral("' yang dapat ") + what);
        // Focus returns to the number so another one can be typed.
        txt_kode->setFocus();
    } else {
        // Every other result gets the message that the account still has a balance.
        warn(QStringLiteral("No.Account '") + number + QStringLiteral("' masih mempunyai saldo\r\nNo.Account tidak dapat ")
             + what);
    }
}

void formMASTERACCOUNT::reload()
{
    // The grid is refilled before the fields are cleared, so the fields end empty and m_read
    // reset.
    SHOWTBLGRID();
    CLEAR_TEXT();
}

void formMASTERACCOUNT::cetak()
{
    // Prints the list from the report file for the kb table under this title.
    printList(QStringLiteral("KB/TBL_MASTERACC.RPT"), QStringLiteral("kb"),
                          QStringLiteral("Tabel Master Account Kas/Bank"));
}
