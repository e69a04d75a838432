/*
 * Builds and runs the chart-of-accounts screen on top of MaintenanceScreen, storing through
 * ChartOfAccounts. The constructor lays out the search row, grid and data frame. It then wires the
 * key filters, the currency box and the posting buttons, and hands the base class its checks.
 * Finally it clears the fields and fills the grid. Selecting a row rereads its account into the
 * fields and keeps it in m_read, which change and delete pass back to ChartOfAccounts as the
 * account as read. Each write goes through writeTyped or removeTyped with the write itself, a
 * handler for the WriteResult it returns, and the grid update afterwards.
 */
#include "masterdata/formgl_perkiraan.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/lookup/codelookup.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "core/texthelpers.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"

namespace {

// The column indices follow the order of gridColumns and are what the search row passes to
// FIND_TEXT.
enum Column { KODE = 0, KETERANGAN, SRC, LEVEL, POSTING };

using Account = ChartOfAccounts::Account;

const QString kTitle = QStringLiteral("Data Perkiraan");

// The opening balance box's range: -999,999,999,999 to 999,999,999,999.
const MoneyAmount kOpeningLimit = MoneyAmount::fromCents(99'999'999'999'900);

QList<ValueRowsModel<Account>::Column> gridColumns()
{
    // An account with no level or no posting value shows an empty cell; a posting value shows as
    // "True" or "False".
    return {{QStringLiteral("KODE"), [](const Account &a) { return a.accno; }},
            {QStringLiteral("KETERANGAN"), [](const Account &a) { return a.desc; }},
            {QStringLiteral("SRC"), [](const Account &a) { return a.vaKode; }},
            {QStringLiteral("LEVEL"), [](const Account &a) { return a.level ? QString::number(*a.level) : QString(); }},
            {QStringLiteral("POSTING"), [](const Account &a) {
                 return a.posting ? (*a.posting ? QStringLiteral("True") : QStringLiteral("False")) : QString();
             }}};
}

} // namespace

// m_accounts uses the application's shared connection. buildLayout must run first, because
// CLEAR_TEXT and SHOWTBLGRID use the widgets and the model it creates.
formGL_PERKIRAAN::formGL_PERKIRAAN(QWidget *parent)
    : MaintenanceScreen(QStringLiteral("formGL_PERKIRAAN"), kTitle, parent), m_accounts(*appState().connection)
{
    buildLayout();
    connectControls();
    declareChecks();
    CLEAR_TEXT();
    SHOWTBLGRID();
}

void formGL_PERKIRAAN::buildLayout()
{
    txt_SrcKode = screenparts::textBox(QStringLiteral("txt_SrcKode"), 0, this);
    txt_SrcKeterangan = screenparts::textBox(QStringLiteral("txt_SrcKeterangan"), 0, this);
    // The model exists before makeGrid so the grid can show it. TBLGRID runs after makeGrid
    // because it shapes that grid.
    m_rows = new ValueRowsModel<Account>(gridColumns(), this);
    FLEXI = makeGrid(QStringLiteral("FLEXI"), m_rows, ListEditGrid::Sort::PlainText, ListEditGrid::KeyCopy::Always);
    TBLGRID();

    // Each search box is tied to its grid column, and its typed text goes to FIND_TEXT with that
    // column.
    QHBoxLayout *search = searchRow({{txt_SrcKode, KODE}, {txt_SrcKeterangan, KETERANGAN}},
                                    [this](int column, const QString &text) { FIND_TEXT(column, text); });

    layOut(screenparts::banner(QStringLiteral("Perkiraan "), screenparts::masterBannerPoints, this), search,
           buildDataFrame());
    fixSize(620, 560);
}

QWidget *formGL_PERKIRAAN::buildDataFrame()
{
    auto *frame = screenparts::groupBox(QStringLiteral(" Data "), this);
    // The account number is an AccountBox of the ledger kind, read with value() rather than
    // text().
    txt_kode = new AccountBox(AccountBox::Kind::Ledger, frame);
    txt_kode->setObjectName(QStringLiteral("txt_kode"));
    txt_curr = screenparts::textBox(QStringLiteral("txt_curr"), 1, frame);
    txt_curr->setFixedWidth(30);
    lbl_curr = new QLabel(frame);
    lbl_curr->setObjectName(QStringLiteral("lbl_curr"));
    txt_keterangan = screenparts::textBox(QStringLiteral("txt_keterangan"), 25, frame);
    txt_level = screenparts::textBox(QStringLiteral("txt_level"), 1, frame);
    txt_level->setFixedWidth(30);
    auto *postingFrame = screenparts::groupBox(QStringLiteral(" Posting "), frame);
    opt_y = new QRadioButton(QStringLiteral("Yes"), postingFrame);
    opt_y->setObjectName(QStringLiteral("opt_y"));
    opt_n = new QRadioButton(QStringLiteral("No"), postingFrame);
    opt_n->setObjectName(QStringLiteral("opt_n"));
    // The group keeps the two posting buttons exclusive and is what the "Posting belum di pilih"
    // check tests.
    m_posting = new QButtonGroup(this);
    m_posting->addButton(opt_y);
    m_posting->addButton(opt_n);
    auto *options = new QHBoxLayout(postingFrame);
    options->addWidget(opt_y);
    options->addWidget(opt_n);
    // The box accepts from -kOpeningLimit to kOpeningLimit. It starts disabled and is enabled only
    // by postingChosen.
    tdbSAWAL = new AmountBox(-kOpeningLimit, kOpeningLimit, frame);
    tdbSAWAL->setObjectName(QStringLiteral("tdbSAWAL"));
    tdbSAWAL->setMessageTitle(kTitle);
    QHBoxLayout *buttons = buttonRow({Action::Tutup, Action::Bersih}, {Action::Hapus, Action::Ubah, Action::Tambah}, frame);

    auto *fields = new QGridLayout;
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Kode Perkiraan"), txt_kode, frame), 0, 0);
    fields->addWidget(txt_kode, 0, 1);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Currency"), txt_curr, frame), 0, 2);
    auto *currency = new QHBoxLayout;
    currency->addWidget(txt_curr);
    currency->addWidget(lbl_curr, 1);
    fields->addLayout(currency, 0, 3);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Keterangan"), txt_keterangan, frame), 1, 0);
    fields->addWidget(txt_keterangan, 1, 1, 1, 3);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Level"), txt_level, frame), 2, 0);
    fields->addWidget(txt_level, 2, 1, Qt::AlignLeft);
    fields->addWidget(postingFrame, 2, 2, 2, 1);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Saldo Awal"), tdbSAWAL, frame), 3, 0);
    fields->addWidget(tdbSAWAL, 3, 1);
    fields->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // opt_n is left out of the chain, so Tab goes from opt_y straight to the opening balance.
    setTabOrder(txt_kode, txt_curr);
    setTabOrder(txt_curr, txt_keterangan);
    setTabOrder(txt_keterangan, txt_level);
    setTabOrder(txt_level, opt_y);
    setTabOrder(opt_y, tdbSAWAL);
    return frame;
}

void formGL_PERKIRAAN::connectControls()
{
    for (QLineEdit *box : {txt_SrcKode, txt_SrcKeterangan})
        KeyPressFilter::install(box, [](int code) { return keyUpperOnly(code); });
    KeyPressFilter::install(txt_kode, [](int code) { return keyNextField(code); });
    KeyPressFilter::install(txt_keterangan, [](int code) { return keyUpper(code); });
    for (QLineEdit *box : {txt_curr, txt_level})
        KeyPressFilter::install(box, keyDigitsOnly);
    setRowCode(m_rows, &Account::accno);
    copyOnEnter(txt_kode);
    // The filter catches a double-click on the currency box, and the validation runs when the box
    // is left.
    txt_curr->installEventFilter(this);
    FieldValidation::attach(txt_curr, [this] { return leaveCurrency(); });
    connect(opt_y, &QRadioButton::clicked, this, &formGL_PERKIRAAN::postingChosen);
    connect(opt_n, &QRadioButton::clicked, this, &formGL_PERKIRAAN::postingChosen);
}

void formGL_PERKIRAAN::declareChecks()
{
    Checks checks;
    // The AccountBox is no QLineEdit, so its value is read through a getter, and txt_kode is named
    // as the widget to focus.
    checks.keys = {filled([this] { return txt_kode->value(); }, QStringLiteral("Kode masih kosong"), txt_kode)};
    checks.find = [this] { return m_accounts.find(txt_kode->value()); };
    // A code found counts as the loaded account when sameCode matches it with m_read's number.
    checks.isLoaded = [this](const FoundCode &found) { return m_read && sameCode(found.code, m_read->accno); };
    checks.taken = [this](const FoundCode &found) {
        return QStringLiteral("Kode Perkiraan '") + txt_kode->value() + QStringLiteral("' = ") + found.description
               + QStringLiteral("\r\nGunakan kode lain");
    };
    checks.takenFocus = txt_keterangan;
    checks.fields = {filled(txt_curr, QStringLiteral("Currency masih kosong")),
                     filled(txt_keterangan, QStringLiteral("Keterangan masih kosong")),
                     filled(txt_level, QStringLiteral("Level masih kosong")),
                     chosen(m_posting, QStringLiteral("Posting belum di pilih"))};
    // Both depend on m_read; with nothing read, readCode gives an empty code.
    checks.rowCopied = [this] { return m_read.has_value(); };
    checks.readCode = [this] { return m_read ? m_read->accno : QString(); };
    setChecks(std::move(checks));
}

bool formGL_PERKIRAAN::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click replaces the text with checkCurrency's answer under trapDbError. Unlike
    // leaving the box, it does not refresh lbl_curr. Returning true consumes the event.
    if (watched == txt_curr && event->type() == QEvent::MouseButtonDblClick) {
        trapDbError([this] { txt_curr->setText(checkCurrency(txt_curr->text())); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void formGL_PERKIRAAN::TBLGRID()
{
    // The blank row is the one an empty chart shows, because SHOWTBLGRID leaves the rows alone
    // when none are read.
    m_rows->showBlankRow();
    // The widths are in column order, KODE to POSTING.
    setColumns({{87, "0000.0000.00"}, {300}, {47}, {60}, {73}});
    setRowHeight(true, true);
}

void formGL_PERKIRAAN::SHOWTBLGRID()
{
    TBLGRID();
    // The sort is cleared so row 0 is the first account in the order gridRows returns.
    FLEXI->sortProxy()->clearSort();
    const QList<Account> rows = m_accounts.gridRows();
    // With no accounts, setRows is skipped and the grid keeps the blank row TBLGRID just showed.
    if (!rows.isEmpty())
        m_rows->setRows(rows);
    FLEXI->selectRow(0);
}

void formGL_PERKIRAAN::CLEAR_TEXT()
{
    txt_kode->setValue(QString());
    txt_keterangan->clear();
    txt_curr->clear();
    lbl_curr->clear();
    txt_level->clear();
    chooseNone(m_posting);
    tdbSAWAL->setValue(MoneyAmount());
    // The opening box is disabled until a posting choice enables it. Dropping m_read ties no later
    // write to the account shown before.
    tdbSAWAL->setEnabled(false);
    m_read.reset();
}

void formGL_PERKIRAAN::DISPLAY_DATA(int row)
{
    const std::optional<Account> account =
        readShownRow(*m_rows, row, [this](const Account &shown) { return m_accounts.account(shown.accno); });
    if (!account)
        return;
    txt_kode->setValue(account->accno);
    txt_keterangan->setText(account->desc);
    txt_curr->setText(account->vaKode);
    lbl_curr->setText(m_accounts.currencyName(txt_curr->text()));
    txt_level->setText(account->level ? QString::number(*account->level) : QString());
    (account->posting.value_or(true) ? opt_y : opt_n)->setChecked(true);
    postingChosen();
    // The stored opening is shown only when it can be edited, otherwise zero. For example, in
    // month 3 a posting account shows 0.
    tdbSAWAL->setValue(openingEditable() ? account->opening : MoneyAmount());
    // m_read is set only after every field is filled, so checks see the read account only once it
    // is shown.
    m_read = account;
}

int formGL_PERKIRAAN::SEARCHGRID() const
{
    return shownRowOf(txt_kode->value());
}

void formGL_PERKIRAAN::FIND_TEXT(int column, const QString &text)
{
    findTyped(column, text, false, true);
}

void formGL_PERKIRAAN::postingChosen()
{
    tdbSAWAL->setEnabled(openingEditable());
}

bool formGL_PERKIRAAN::openingEditable() const
{
    // For example, periodMonth 1 with Yes checked gives true, and periodMonth 2 gives false
    // whatever the posting.
    return opt_y->isChecked() && appState().periodMonth == 1;
}

bool formGL_PERKIRAAN::leaveCurrency()
{
    trapDbError([this] {
        // The name is looked up only for a non-empty currency, so an empty one keeps the old
        // label. Returning true always lets the focus leave.
        txt_curr->setText(checkCurrency(txt_curr->text()));
        if (!txt_curr->text().isEmpty())
            lbl_curr->setText(m_accounts.currencyName(txt_curr->text()));
    });
    return true;
}

ChartOfAccounts::Account formGL_PERKIRAAN::typedAccount() const
{
    // An empty or non-numeric level reads as 0 through toInt. Posting is true unless No is
    // checked, so neither button checked counts as posting.
    return {txt_kode->value(), trimBlanks(txt_keterangan->text()), txt_level->text().toInt(), txt_curr->text(),
            !opt_n->isChecked()};
}

std::optional<MoneyAmount> formGL_PERKIRAAN::typedOpening() const
{
    // When the opening is not editable, ChartOfAccounts receives no opening value at all, not a
    // zero.
    if (!openingEditable())
        return std::nullopt;
    return tdbSAWAL->value();
}

void formGL_PERKIRAAN::tambah()
{
    writeTyped(Mode::Add, [this](WriteTransaction &w) { return m_accounts.add(w, typedAccount(), typedOpening()); },
               [this](WriteResult) { CEK_DATA(Mode::Add); },
               [this] {
                   // The new row is built from the typed fields rather than reread from the
                   // database.
                   m_rows->append(typedAccount());
                   CLEAR_TEXT();
               });
}

// A change shows the account in its row (the number as listed), selected, and gives the
// grid the focus.
void formGL_PERKIRAAN::ubah()
{
    writeTyped(Mode::Change, [this](WriteTransaction &w) { return m_accounts.change(w, *m_read, typedAccount(), typedOpening()); },
               [this](WriteResult result) {
                   // Only CodeTaken goes back to CEK_DATA; every other result is reported as an
                   // account that cannot be found to change.
                   if (result == WriteResult::CodeTaken)
                       CEK_DATA(Mode::Change);
                   else
                       warn(QStringLiteral("Tidak ditemukan Kode Perkiraan = '") + txt_kode->value()
                            + QStringLiteral("' yang dapat diubah"));
               },
               [this] {
                   rewriteShownRow(txt_kode->value(), [this](int sourceRow) {
                       Account account = typedAccount();
                       // The row keeps the account number as it was listed, not as typed, while
                       // the rest of the row comes from the fields.
                       account.accno = m_rows->at(sourceRow)->accno;
                       m_rows->setRow(sourceRow, account);
                   });
                   CLEAR_TEXT();
               });
}

void formGL_PERKIRAAN::hapus()
{
    const QString code = txt_kode->value();
    // The code is captured when Hapus is pressed, so the check, the question and the handlers all
    // use that same code.
    removeTyped({filled([code] { return code; }, QStringLiteral("Kode Perkiraan masih kosong"), txt_kode)},
                QStringLiteral("Hapus Kode Perkiraan ini ? ") + code, 36, QStringLiteral("Hapus"),
                [this, code](WriteTransaction &w) { return m_accounts.remove(w, code, m_read); },
                [this, code](WriteResult) {
                    // Every result that reaches this handler gets the same "still has a balance"
                    // message.
                    warn(QStringLiteral("Kode Perkiraan '") + code
                         + QStringLiteral("' masih mempunyai saldo\r\nKode Perkiraan tidak dapat dihapus"));
                },
                [this, code] { removeGridRow(code); });
}

void formGL_PERKIRAAN::removeGridRow(const QString &code)
{
    // isEmpty asks the database. When the last account is gone, the grid is refilled, which leaves
    // its blank row.
    if (m_accounts.isEmpty())
        SHOWTBLGRID();
    else
        removeShownRow(code);
    CLEAR_TEXT();
}
