/*
 * Drives the whole program through one month of bookkeeping and then a year-end close, on each
 * database backend, and checks the database tables and printed reports after each step. The test
 * slot runs the member steps in a fixed order, and later steps depend on what earlier ones saved:
 * the posting needs the vouchers, and the reports need the posting. Every step opens its screen
 * from a menu and types into it through the small input helpers. Each message box or dialog the
 * program shows goes to the scripted seam, which gives back answers queued ahead of time and keeps
 * a record that takeMessages reads. The constant movements table states the expected effect of all
 * the vouchers and is checked after each posting and again after the close.
 */
#include <functional>
#include <tuple>

#include <QFileDialog>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QApplication>
#include <QDateEdit>
#include <QTest>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "app/shell/reportprinting.h"
#include "controls/sorvelbutton.h"
#include "masterdata/formgl_perkiraan.h"
#include "masterdata/formjeniskb.h"
#include "masterdata/formjenistransaksi.h"
#include "masterdata/formmasteraccount.h"
#include "platform/db/dbvalue.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/stripedgrid.h"
#include "posting/backup/formbackupdata.h"
#include "posting/checks/formcheckdatatrx.h"
#include "posting/checks/formcheckunbalance2.h"
#include "posting/gl/formposting.h"
#include "posting/cashbank/formposting_kb.h"
#include "posting/yearend/formtutuptahun.h"
#include "posting/checks/formunbalance.h"
#include "program/program.h"
#include "reports/statements/formlaporan_neraca1.h"
#include "reports/ledgers/formlaporan_neracasaldo.h"
#include "reports/statements/formlaporan_rugilaba1.h"
#include "reports/listings/formlaporan_transaksiharian.h"
#include "reports/statements/statementscreen.h"
#include "support/gridtesting.h"
#include "support/previewtext.h"
#include "support/programdriver.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "transactions/journal/formdata_transaksiharian.h"
#include "transactions/cashbank/formdetailtransaksi.h"
#include "transactions/cashbank/formpenerimaankb.h"

using namespace programdriver;

namespace {

// The fiscal year the test database is created for; the close is expected to move the year
// parameter to the next one.
constexpr int kYear = 2017;
// The month the vouchers are entered in. Its two digits name the month columns and tables checked
// later, such as CY03, S_03, JOURNAL03 and TRANS03.
constexpr int kMonth = 3;

QDate march(int day)
{
    return QDate(kYear, kMonth, day);
}

// An amount column of an account's row in a table (GM0 by ACCNO, KB by ACCNO, JENISTR by
// JENISTR), as "1234.50".
QString amount(Database &db, const QString &table, const QString &key, const QString &column)
{
    const QString keyColumn = table == QLatin1String("JENISTR") ? QStringLiteral("JENISTR") : QStringLiteral("ACCNO");
    // Only the key is bound as a parameter. The table and column are spliced into the text, so
    // callers pass fixed names from this file.
    QueryRows q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn), {key});
    // A missing row returns "no row" rather than failing, so the QCOMPARE that calls this shows
    // the key that was not found.
    if (!q.next())
        return QStringLiteral("no row");
    // The value is formatted through MoneyAmount, so a stored 750000 compares as "750000.00" and a
    // negative balance as "-6234567.89".
    return MoneyAmount::fromVariant(q.value(0)).toPlainString();
}

int rows(Database &db, const QString &table)
{
    // The table name is used exactly as given, so a name starting with a digit must come already
    // bracketed, as "[03GT0]" does.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// What the month's vouchers move, account by account (debits plus, credits minus), in GM0
// after the GL posting and, for the cash/bank accounts, in KB after the cash/bank posting.
const struct { const char *accno; const char *movement; } movements[] = {
    {"1101.0002.", "1750000.00"},     {"1102.0001.", "77875000.00"},   {"1102.0003.", "5000000.00"},
    {"1201.0001.00", "22750000.00"},  {"1202.0001.00", "1000000.00"},  {"2101.0001.00", "-6234567.89"},
    {"3101.0001.00", "-100000000.00"}, {"4101.0001.00", "-2500000.00"}, {"4102.0001.00", "-250000.00"},
    {"4102.0002.00", "-750000.00"},   {"5103.0001.00", "1234567.89"},  {"5104.0002.00", "125000.00"},
    {"1111.0101.", "0.00"},           {"5101.0001.00", "0.00"},
};
// The accounts that are also in KB, checked against both the cash/bank posting and the year-end
// opening balance. Here 1101.0002. moves 750000 + 1000000 = 1750000 from the two cash receipt
// items.
const char *const cashBankAccounts[] = {"1101.0002.", "1102.0001.", "1102.0003."};

// The text's lines that the pattern matches, to show what a print held when a check fails.
QStringList matching(const QString &text, const QString &pattern)
{
    // Each whole match is kept, not a capture group, so the pattern should cover the full line it
    // is meant to show.
    QStringList out;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(0);
    return out;
}

// Types into a field as a user does: into it, over what it holds.
void type(QWidget *field, const QString &text)
{
    // Focus is set and settled before typing, so focus handlers on the field run first, the same
    // as when a user tabs into it.
    field->setFocus();
    settle();
    // Selecting everything makes the typed text replace what the field already holds instead of
    // adding to it. Fields that are not QLineEdit get no selection and keep their contents.
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    QTest::keyClicks(field, text);
}

void press(QAbstractButton *button)
{
    // Settling after the click lets queued events, and any message shown through the seam, finish
    // before the caller checks the result.
    clickButton(button);
    settle();
}

// A click on an option's round mark (a radio button takes clicks on its mark and caption
// only, not on the rest of its width).
void choose(QRadioButton *option)
{
    // The point is measured from the left edge. For an option 20 pixels high the click lands at
    // (10, 10), inside a square mark as tall as the widget.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(option->height() / 2, option->height() / 2));
    settle();
}

void key(QWidget *field, Qt::Key k)
{
    // Sent as a single key, then settled, so handlers that react to Tab or Return finish before
    // the next field is typed.
    QTest::keyClick(field, k);
    settle();
}

// One item of a cash/bank voucher typed into its line dialog; an empty cash/bank account
// keeps the one the dialog proposes.
struct KbItem
{
    // Digits of the cash/bank account as the user types them; an empty string skips that field.
    const char *kb;
    // Digits of the contra account the item is booked against.
    const char *lawan;
    // Whole amount as digits only.
    const char *amount;
    const char *desc;
};

ScriptedSeam::DialogHandler typeItem(const KbItem &item, bool receipt)
{
    // The item and the direction are captured by value, because the handler runs later, when the
    // voucher screen opens its line dialog through the seam.
    return [item, receipt](QDialog &dialog) {
        auto &d = static_cast<formDETAILTRANSAKSI &>(dialog);
        // The dialog is made active first so the keys sent to its fields reach them.
        showActive(d);
        if (*item.kb) {
            type(d.txt_kb, QString::fromLatin1(item.kb));
            key(d.txt_kb, Qt::Key_Tab);
        }
        type(d.txt_lawan, QString::fromLatin1(item.lawan));
        key(d.txt_lawan, Qt::Key_Tab);
        // A receipt item is entered as a debit and a payment item as a credit.
        choose(receipt ? d.opt_d : d.opt_c);
        type(d.txt_nilai, QString::fromLatin1(item.amount));
        key(d.txt_nilai, Qt::Key_Tab);
        type(d.txt_keterangan, QString::fromLatin1(item.desc));
        key(d.txt_keterangan, Qt::Key_Tab);
        press(d.btn_tambah);
        // If adding the item left the dialog open, closing it ends the dialog. The voucher screen
        // then goes on, and the handler reports whatever result the dialog was left with.
        if (d.isVisible())
            d.close();
        return d.result();
    };
}

} // namespace

// A month of a branch's books, from new accounts to the year's closing, on each engine:
// the program started as its user starts it, every step on its own screen opened from the
// menus, every message answered through the seam.
class TestMonthInTheLife : public QObject
{
    Q_OBJECT
    std::unique_ptr<programdriver::ProgramHome> m_home;
    // A new folder for each test row. It receives the report PDFs and the backup file.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Guarded pointer, so it becomes null when the main window is destroyed, and endProgram in
    // cleanup is given that state.
    QPointer<mdiTARVIK> m_window;
    // Created fresh in init, so queued answers and recorded messages never carry over from one
    // backend row to the next.
    std::unique_ptr<ScriptedSeam> m_seam;
    // Points into the test database object that lives only inside wholeMonth, and is cleared in
    // cleanup so nothing keeps it after that scope ends.
    Database *m_db = nullptr;

    // The messages shown since the last look, each as "title | text"; the record is cleared.
    QStringList takeMessages()
    {
        // Dialogs the seam recorded are listed after the messages, as "dialog <title>", so an
        // unexpected dialog also makes an expect-nothing comparison fail.
        QStringList out;
        for (const ui::Message &m : m_seam->messages)
            out << m.title + QStringLiteral(" | ") + m.text;
        for (const QString &title : m_seam->dialogTitles)
            out << QStringLiteral("dialog ") + title;
        // The record is cleared after reading, so the next step sees only its own messages.
        m_seam->clear();
        return out;
    }
    QString printedText(const QString &name)
    {
        // The print's text is read from <name>.pdf in the temporary folder.
        const QString text = lastPreviewPdfText(m_dir->filePath(name + QStringLiteral(".pdf")));
        // Previews are closed after reading, so the next print starts with none open.
        closeReportPreviews();
        return text;
    }

    void start(int month);
    void addAccounts();
    void addCashBankMasterData();
    void enterJournalVouchers();
    void enterCashBankVouchers();
    void printDailyListing();
    void postCashBank();
    void checkAndPostLedger();
    void printTrialBalance();
    void printStatements();
    void backUp();
    void closeYear();

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<programdriver::ProgramHome>();
        // Registered once for the whole test case, before any program starts.
        registerProgramProcedures();
        // Reports are looked up under the source tree, so printing works when the test runs from
        // its build folder.
        setReportProgramFolder(sourceTree());
    }
    void cleanupTestCase() { m_home.reset(); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_seam = std::make_unique<ScriptedSeam>();
    }
    void cleanup()
    {
        closeReportPreviews();
        endProgram(m_window);
        m_seam.reset();
        m_db = nullptr;
    }

    // One row per backend; the row's title names the scenario.
    void wholeMonth_data() { addBackendRows(QStringLiteral("March, then the year closed in December")); }
    void wholeMonth();
};

void TestMonthInTheLife::wholeMonth()
{
    QFETCH(Backend, backend);
    // Every backend gets the same demo content for kYear, so the expected amounts below hold on
    // each of them.
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo, QStringLiteral("tarvik_test_month"), kYear);
    m_db = &t.db();
    prepareBranch(t.settings());

    // Each step stops the month at its first failed check.
    const std::function<void()> steps[] = {
        [this] { start(kMonth); },
        [this] { addAccounts(); },
        [this] { addCashBankMasterData(); },
        [this] { enterJournalVouchers(); },
        [this] { enterCashBankVouchers(); },
        [this] { postCashBank(); },
        [this] { checkAndPostLedger(); },
        [this] { printTrialBalance(); },
        [this] { printStatements(); },
        [this] { printDailyListing(); },
        [this] { backUp(); },
        [this] { endProgram(m_window); },
        [this] { start(12); },
        [this] { closeYear(); },
    };
    for (const auto &step : steps) {
        step();
        if (QTest::currentTestFailed())
            return;
    }
}

void TestMonthInTheLife::start(int month)
{
    m_window = startProgram(*m_seam, month, kYear);
    // When the start fails, the message includes every text and dialog title the seam recorded,
    // which shows where the start stopped.
    QVERIFY2(m_window, qPrintable(m_seam->texts().join(QLatin1Char('|')) + QLatin1Char('|') + m_seam->dialogTitles.join(QLatin1Char('|'))));
    QCOMPARE(m_seam->texts(), QStringList());
    // A normal start shows exactly these three dialogs, in this order, and no message text.
    QCOMPARE(m_seam->dialogTitles, (QStringList{QString(), QStringLiteral("KALMERA VURADOD - DEMO"),
                                                QStringLiteral("FORM TAHUN GL")}));
    m_seam->clear();
    // Confirms the period and user the start chose, since later steps depend on both.
    QCOMPARE(appState().periodMonth, month);
    QCOMPARE(appState().userName, QStringLiteral("ADMIN"));
}

// Four accounts on the chart of accounts screen, typed as a user types them.
void TestMonthInTheLife::addAccounts()
{
    QVERIFY(chooseMenu(*m_window, QStringLiteral("DATA"), QStringLiteral("PERKIRAAN")));
    // openForm returns the form inside the screen the menu opened, or null if no such screen is
    // open.
    auto *f = openForm<formGL_PERKIRAAN>(*m_window, QStringLiteral("formGL_PERKIRAAN"));
    QVERIFY(f);
    const struct { const char *digits; const char *desc; } accounts[] = {
        {"11010002", "KAS KECIL"}, {"11020003", "BANK BNI GIRO"},
        {"4102000200", "PENDAPATAN DENDA"}, {"5104000200", "BIAYA FOTOKOPI"}};
    // Each account is typed into an empty form and added. No message may appear, since any message
    // means the add was refused.
    for (const auto &a : accounts) {
        f->txt_kode->setFocus();
        QTest::keyClicks(f->txt_kode, QString::fromLatin1(a.digits));
        f->txt_keterangan->setFocus();
        QTest::keyClicks(f->txt_keterangan, QString::fromLatin1(a.desc));
        f->txt_curr->setFocus();
        QTest::keyClicks(f->txt_curr, QStringLiteral("1"));
        f->txt_level->setFocus();
        QTest::keyClicks(f->txt_level, QStringLiteral("3"));
        choose(f->opt_y);
        clickButton(f->btn_tambah);
        QCOMPARE(takeMessages().join(QStringLiteral(" // ")), QString());
    }
    // The codes come back in their stored dotted form: "11010002" is stored as "1101.0002.", and
    // the ten-digit codes gain a two-digit part, such as "4102.0002.00".
    QCOMPARE(queryRows(*m_db, QStringLiteral("SELECT ACCNO, [DESC], POSTING FROM GM0 WHERE ACCNO IN "
                                             "('1101.0002.', '1102.0003.', '4102.0002.00', '5104.0002.00') "
                                             "ORDER BY ACCNO")),
             (QStringList{"1101.0002.|KAS KECIL|1", "1102.0003.|BANK BNI GIRO|1",
                          "4102.0002.00|PENDAPATAN DENDA|1", "5104.0002.00|BIAYA FOTOKOPI|1"}));
    // The open screen is looked up by its name and closed, so the next menu choice opens a fresh
    // screen.
    m_window->openScreen(QStringLiteral("formGL_PERKIRAAN"))->close();
}

// A cash/bank type for foreign-currency bank accounts, a petty cash and a bank account, and
// the transaction types of the employee loans paid out and paid back, each on its screen of
// the toolbar's Data list. (The posting counts only accounts of the types 01 and 02 as cash
// or bank.)
void TestMonthInTheLife::addCashBankMasterData()
{
    // Reaches the same entries as the toolbar's lists in the keyboard test, where they are named
    // "Alt+D" and so on.
    QVERIFY(chooseMenu(*m_window, QStringLiteral("&Data"), QStringLiteral("Table Jenis Kas/Bank")));
    auto *types = openForm<formJENISKB>(*m_window, QStringLiteral("formJENISKB"));
    QVERIFY(types);
    type(types->txt_kode, QStringLiteral("04"));
    type(types->txt_ket, QStringLiteral("BANK VALAS"));
    choose(types->optG_ya);
    choose(types->optR_ya);
    choose(types->optP_tidak);
    press(types->btn_tambah);
    QCOMPARE(takeMessages().join(QStringLiteral(" // ")), QString());
    m_window->openScreen(QStringLiteral("formJENISKB"))->close();

    QVERIFY(chooseMenu(*m_window, QStringLiteral("&Data"), QStringLiteral("Master Account Kas/Bank")));
    auto *accounts = openForm<formMASTERACCOUNT>(*m_window, QStringLiteral("formMASTERACCOUNT"));
    QVERIFY(accounts);
    // Petty cash is entered with type 01 and the giro account with 02, the two types the posting
    // counts as cash or bank.
    for (const auto &[digits, name, kind] : {std::tuple("11010002", "KAS KECIL", "01"),
                                             std::tuple("11020003", "BANK BNI GIRO", "02")}) {
        type(accounts->txt_kode, QString::fromLatin1(digits));
        type(accounts->txt_ket, QString::fromLatin1(name));
        type(accounts->txt_jenis, QString::fromLatin1(kind));
        // Tab leaves the type field, so the field's exit handling runs before the add.
        key(accounts->txt_jenis, Qt::Key_Tab);
        press(accounts->btn_tambah);
        QCOMPARE(takeMessages().join(QStringLiteral(" // ")), QString());
    }
    m_window->openScreen(QStringLiteral("formMASTERACCOUNT"))->close();

    QVERIFY(chooseMenu(*m_window, QStringLiteral("&Data"), QStringLiteral("Jenis Transaksi Kas/Bank")));
    auto *flows = openForm<formJENISTRANSAKSI>(*m_window, QStringLiteral("formJENISTRANSAKSI"));
    QVERIFY(flows);
    for (const auto &[code, desc, receipt] : {std::tuple("11005", "PENGEMBALIAN PINJAMAN KARYAWAN", true),
                                              std::tuple("21004", "PINJAMAN KARYAWAN", false)}) {
        type(flows->txt_kode, QString::fromLatin1(code));
        type(flows->txt_ket, QString::fromLatin1(desc));
        type(flows->txt_level, QStringLiteral("2"));
        // The range is typed as twelve digits and stored dotted, "120200000000" becoming
        // "1202.0000.00", as the JENISTR query below expects.
        type(flows->txt_dari, QStringLiteral("120200000000"));
        key(flows->txt_dari, Qt::Key_Tab);
        type(flows->txt_sd, QStringLiteral("120299999999"));
        key(flows->txt_sd, Qt::Key_Tab);
        choose(flows->optJ_tidak);
        // The loan repayment is set to D and the loan payout to C, matching the DC column expected
        // below.
        choose(receipt ? flows->optR_D : flows->optR_C);
        press(flows->btn_tambah);
        QCOMPARE(takeMessages().join(QStringLiteral(" // ")), QString());
    }
    m_window->openScreen(QStringLiteral("formJENISTRANSAKSI"))->close();

    QCOMPARE(queryRows(*m_db, QStringLiteral("SELECT ACCNO, NAME, JENISKB FROM KB WHERE ACCNO IN ('1101.0002.', "
                                             "'1102.0003.') ORDER BY ACCNO")),
             (QStringList{"1101.0002.|KAS KECIL|01", "1102.0003.|BANK BNI GIRO|02"}));
    QCOMPARE(queryRows(*m_db, QStringLiteral("SELECT JENISTR, DARIACC, SDACC, DC FROM JENISTR WHERE JENISTR IN "
                                             "('11005', '21004') ORDER BY JENISTR")),
             (QStringList{"11005|1202.0000.00|1202.9999.99|D", "21004|1202.0000.00|1202.9999.99|C"}));
    QCOMPARE(queryRows(*m_db, QStringLiteral("SELECT JENISKB, KETERANGAN, PAKAIGIRO, PAKAIRATE, PAKAIPERIODE "
                                             "FROM JENISKB WHERE JENISKB = '04'")),
             QStringList{"04|BANK VALAS|Y|Y|T"});
}

// Three journal vouchers (one of three lines) on DATA > TRANSAKSI HARIAN.
void TestMonthInTheLife::enterJournalVouchers()
{
    QVERIFY(chooseMenu(*m_window, QStringLiteral("DATA"), QStringLiteral("TRANSAKSI HARIAN")));
    auto *f = openForm<formDATA_TRANSAKSIHARIAN>(*m_window, QStringLiteral("formDATA_TRANSAKSIHARIAN"));
    QVERIFY(f);
    const struct { const char *ref, *date; QList<std::tuple<const char *, const char *, const char *, const char *>> lines; } vouchers[] = {
        {"JV0301", "03032017", {{"120100010000", "KONTRAK 0301", "D", "25000000"},
                                {"210100010000", "KONTRAK 0301", "C", "25000000"}}},
        {"JV0302", "10032017", {{"510300010000", "LISTRIK FEBRUARI", "D", "1234567.89"},
                                {"210100010000", "LISTRIK FEBRUARI", "C", "1234567.89"}}},
        {"JV0303", "31032017", {{"120100010000", "BUNGA DAN ADMINISTRASI", "D", "2750000"},
                                {"410100010000", "BUNGA BERJALAN", "C", "2500000"},
                                {"410200010000", "ADMINISTRASI", "C", "250000"}}},
    };
    for (const auto &v : vouchers) {
        type(f->txtREF, QString::fromLatin1(v.ref));
        key(f->txtREF, Qt::Key_Tab);
        f->dtpTANGGAL->setFocus();
        // Home moves to the date's first section, so the eight digits fill the day, month and year
        // from the start.
        QTest::keyClick(f->dtpTANGGAL, Qt::Key_Home);
        QTest::keyClicks(f->dtpTANGGAL, QString::fromLatin1(v.date));
        key(f->dtpTANGGAL, Qt::Key_Tab);
        for (const auto &[accno, desc, dc, amount] : v.lines) {
            f->FLEX_GRID->setFocus();
            // Insert on the grid starts a new line in the editor fields below it.
            QTest::keyClick(f->FLEX_GRID, Qt::Key_Insert);
            settle();
            type(f->txtACCNO, QString::fromLatin1(accno));
            key(f->txtACCNO, Qt::Key_Return);
            type(f->txtKET, QString::fromLatin1(desc));
            key(f->txtKET, Qt::Key_Return);
            type(f->txtDC, QString::fromLatin1(dc));
            key(f->txtDC, Qt::Key_Return);
            type(f->tdbTRAVA, QString::fromLatin1(amount));
            // OK adds the edited line to the grid and the voucher total.
            press(f->cmdOK);
        }
        // The total reads 0.00 only once the voucher's debits and credits are equal; JV0303 gives
        // 2750000 = 2500000 + 250000.
        QCOMPARE(f->lblTOTAL->text(), QStringLiteral("0.00"));
        // The Yes is queued before Save, so the save's confirmation question is answered with it
        // and shows up as the one recorded message.
        m_seam->answer(ui::Answer::Yes);
        press(f->btnSAVE);
        QCOMPARE(takeMessages(), QStringList{QStringLiteral("Kalmera | Simpan Data ? ")});
    }
    m_window->openScreen(QStringLiteral("formDATA_TRANSAKSIHARIAN"))->close();
    // 2 + 2 + 3 lines give 7 rows in the month's journal table, and none in HISGT0.
    QCOMPARE(rows(*m_db, QStringLiteral("[03GT0]")), 7);
    QCOMPARE(rows(*m_db, QStringLiteral("HISGT0")), 0);
}

// Three receipts and a disbursement of three items on the toolbar's Transaksi list, in whole
// Rupiah: the line dialog's amount box takes digits only.
void TestMonthInTheLife::enterCashBankVouchers()
{
    // The kind of voucher (cash or bank, receipt or payment), the month and the sequence make up
    // the voucher number. A bank receipt with sequence 001 is saved as BR03001, as the TRANS03
    // query expects.
    const struct { bool receipt; bool cash; const char *sequence; int day; QList<KbItem> items; } vouchers[] = {
        {true, false, "001", 2, {{"11020001", "310100010000", "100000000", "SETORAN MODAL"}}},
        {true, true, "001", 15, {{"11010002", "410200020000", "750000", "DENDA TERLAMBAT"},
                                 {"11010002", "120200010000", "1000000", "ANGSURAN PINJAMAN"}}},
        {true, false, "002", 16, {{"11020003", "120100010000", "5000000", "ANGSURAN KONSUMEN"}}},
        {false, false, "001", 20, {{"11020001", "510400020000", "125000", "FOTOKOPI"},
                                   {"11020001", "120200010000", "2000000", "PINJAMAN KARYAWAN"},
                                   {"11020001", "210100010000", "20000000", "BAYAR HUTANG"}}},
    };
    for (const auto &v : vouchers) {
        QVERIFY(chooseMenu(*m_window, QStringLiteral("&Transaksi"),
                           v.receipt ? QStringLiteral("Penerimaan Kas/Bank") : QStringLiteral("Pengeluaran Kas/Bank")));
        auto *f = openForm<formPENERIMAANKB>(*m_window, QStringLiteral("formPENERIMAANKB"));
        QVERIFY(f);
        choose(v.cash ? f->opt_K : f->opt_B);
        type(f->txt_no, QString::fromLatin1(v.sequence));
        key(f->txt_no, Qt::Key_Tab);
        // The date is set directly, not typed.
        f->txt_tgl->setDate(march(v.day));
        for (const KbItem &item : v.items) {
            // One handler is queued per item, before the click that opens the item's dialog, so
            // each dialog gets its own item.
            m_seam->onDialog(typeItem(item, v.receipt));
            press(f->btn_additem);
        }
        press(f->btn_tambah);
        QCOMPARE(m_seam->texts(), QStringList());
        // One "Detail Transaksi" dialog per item, and no message: any message means an item or the
        // voucher was refused.
        QCOMPARE(m_seam->dialogTitles, QStringList(v.items.size(), QStringLiteral("::: Detail Transaksi")));
        m_seam->clear();
    }
    m_window->openScreen(QStringLiteral("formPENERIMAANKB"))->close();
    // Rows per voucher number match the items: three on the bank payment and two on the cash
    // receipt.
    QCOMPARE(queryRows(*m_db, QStringLiteral("SELECT BT_NO, COUNT(*) FROM TRANS03 GROUP BY BT_NO ORDER BY BT_NO")),
             (QStringList{"BD03001|3", "BR03001|1", "BR03002|1", "CR03001|2"}));
    // 7 items, two entries each, give 14 rows.
    QCOMPARE(rows(*m_db, QStringLiteral("JOURNAL03")), 14);
    QCOMPARE(rows(*m_db, QStringLiteral("HISTRANS")), 0);
}

// The cash/bank posting, then its unbalance check printing no voucher.
void TestMonthInTheLife::postCashBank()
{
    QVERIFY(chooseMenu(*m_window, QStringLiteral("&Sistem"), QStringLiteral("Posting Data")));
    auto *posting = openForm<formPOSTING_KB>(*m_window, QStringLiteral("formPOSTING_KB"));
    QVERIFY(posting);
    QTest::mouseClick(posting->cmd_proses, Qt::LeftButton);
    settle();
    // If the only message is not the finish message, the posting's error table is printed to show
    // why.
    QVERIFY2(takeMessages() == QStringList{QStringLiteral("Kalmera | Proses Selesai ....!")},
             qPrintable(queryRows(*m_db, QStringLiteral("SELECT * FROM tmpERRKB")).join(QLatin1Char('\n'))));
    // After processing, the posting screen is expected to be closed, so openScreen finds none
    // under its name.
    QVERIFY(!m_window->openScreen(QStringLiteral("formPOSTING_KB")));
    // Only the movements of the three cash/bank accounts are checked against KB. For example,
    // 1102.0001. gives 100000000 - (125000 + 2000000 + 20000000) = 77875000.
    for (const char *accno : cashBankAccounts)
        for (const auto &m : movements)
            if (qstrcmp(m.accno, accno) == 0)
                QCOMPARE(amount(*m_db, QStringLiteral("KB"), QString::fromLatin1(accno), QStringLiteral("S_03")),
                         QString::fromLatin1(m.movement));
    // The types' cash (S_) and bank (B_) totals of the month are whole amounts.
    const struct { const char *type, *column, *total; } totals[] = {
        {"11002", "S_03", "750000.00"}, {"11003", "B_03", "100000000.00"}, {"11005", "S_03", "1000000.00"},
        {"21004", "B_03", "2000000.00"}, {"21004", "S_03", "0.00"}};
    // For example, type 21004 gives a B_03 of 2000000 from the bank payment of the employee loan,
    // and 0.00 in S_03 because no cash was used.
    for (const auto &t : totals)
        QCOMPARE(amount(*m_db, QStringLiteral("JENISTR"), QString::fromLatin1(t.type), QString::fromLatin1(t.column)),
                 QString::fromLatin1(t.total));

    QVERIFY(chooseMenu(*m_window, QStringLiteral("&Sistem"), QStringLiteral("Check Unbalance")));
    auto *unbalance = openForm<formUNBALANCE>(*m_window, QStringLiteral("formUNBALANCE"));
    QVERIFY(unbalance);
    QTest::mouseClick(unbalance->cmd_proses, Qt::LeftButton);
    settle();
    QCOMPARE(takeMessages().join(QStringLiteral(" // ")), QString());
    const QString text = printedText(QStringLiteral("unbalance"));
    QVERIFY2(text.contains(QStringLiteral("TRANSAKSI KAS/BANK YANG TIDAK BALANCE")), qPrintable(text));
    // The report's heading must be printed, but no voucher-number column may appear, which shows
    // that no voucher was listed as unbalanced.
    QVERIFY2(!text.contains(QStringLiteral("No. Bukti")), qPrintable(text));
    m_window->openScreen(QStringLiteral("formUNBALANCE"))->close();
}

// The account check and the unbalance check find nothing; the posting fills March.
void TestMonthInTheLife::checkAndPostLedger()
{
    QVERIFY(chooseMenu(*m_window, QStringLiteral("POSTING"), QStringLiteral("CEK DATA TRANSAKSI")));
    auto *accounts = openForm<formCHECKDATATRX>(*m_window, QStringLiteral("formCHECKDATATRX"));
    QVERIFY(accounts);
    QTest::mouseClick(accounts->btn_periksa, Qt::LeftButton);
    settle();
    // Each check ends with exactly one message, which says it found nothing.
    QCOMPARE(takeMessages(), QStringList{QStringLiteral("Cek Data Transaksi | Data tidak ada yang error")});

    QVERIFY(chooseMenu(*m_window, QStringLiteral("POSTING"), QStringLiteral("CEK UNBALANCE")));
    auto *unbalance = openForm<formCHECKUNBALANCE2>(*m_window, QStringLiteral("formCHECKUNBALANCE2"));
    QVERIFY(unbalance);
    QTest::mouseClick(unbalance->btn_periksa, Qt::LeftButton);
    settle();
    QCOMPARE(takeMessages(), QStringList{QStringLiteral("Cek Unbalance | Data sudah seimbang")});

    QVERIFY(chooseMenu(*m_window, QStringLiteral("POSTING"), QStringLiteral("POSTING ")));
    auto *posting = openForm<formPOSTING>(*m_window, QStringLiteral("formPOSTING"));
    QVERIFY(posting);
    posting->txt_password->setFocus();
    // Return in the password field starts the posting; no button is clicked.
    QTest::keyClicks(posting->txt_password, QStringLiteral("admin1"));
    QTest::keyClick(posting->txt_password, Qt::Key_Return);
    settle();
    QCOMPARE(takeMessages(), QStringList{QStringLiteral("Posting | Posting Selesai")});
    // After posting, each account's CY03 equals its movement. For example, 1201.0001.00 gives
    // 25000000 + 2750000 - 5000000 = 22750000.
    for (const auto &m : movements)
        QCOMPARE(amount(*m_db, QStringLiteral("GM0"), QString::fromLatin1(m.accno), QStringLiteral("CY03")),
                 QString::fromLatin1(m.movement));
    QCOMPARE(rows(*m_db, QStringLiteral("ERROR")), 0);
}

// The trial balance of every account: the month's debits equal its credits and are the
// amounts entered.
void TestMonthInTheLife::printTrialBalance()
{
    QVERIFY(chooseMenu(*m_window, QStringLiteral("LAPORAN"), QStringLiteral("NERACA SALDO")));
    auto *f = openForm<formLAPORAN_NERACASALDO>(*m_window, QStringLiteral("formLAPORAN_NERACASALDO"));
    QVERIFY(f);
    QTest::mouseClick(f->btnCETAKLAPORAN, Qt::LeftButton);
    settle();
    QCOMPARE(takeMessages().join(QStringLiteral(" // ")), QString());
    const QString text = printedText(QStringLiteral("neracasaldo"));
    QVERIFY2(text.contains(QStringLiteral("NERACA SALDO")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Periode Maret 2017")), qPrintable(text));
    // Each expected line lists the account, the opening balance, the month's debit, the month's
    // credit and the closing balance, all with thousands separators.
    for (const char *line : {"1101.0002. KAS KECIL 0.00 1,750,000.00 0.00 1,750,000.00",
                             "4102.0002.00 PENDAPATAN DENDA 0.00 0.00 750,000.00 -750,000.00"})
        QVERIFY2(text.contains(QLatin1String(line)), qPrintable(line + QStringLiteral("\n---\n") + text));
    // The total line is found by pattern, so the account count in it can be anything.
    const QStringList total = matching(text, QStringLiteral("Jumlah \\(\\d+ perkiraan\\) [\\d,.]+ [\\d,.]+"));
    QCOMPARE(total.size(), 1);
    // The debits are 28984567.89 from journal vouchers, 106750000 from receipts and 22125000 from
    // the payment, which sum to 157859567.89. The credits must equal them.
    QVERIFY2(total.at(0).endsWith(QStringLiteral(" 157,859,567.89 157,859,567.89")), qPrintable(total.at(0)));
}

// The balance sheet balances and the profit and loss gives the same earnings, both from
// the amounts entered.
void TestMonthInTheLife::printStatements()
{
    // The earnings in both reports are 3500000 of income less 1359567.89 of expenses, giving
    // 2140432.11. The assets 84625000 + 23750000 = 108375000 equal 6234567.89 + 100000000 +
    // 2140432.11.
    const struct { const char *menu; const char *form; QStringList lines; } prints[] = {
        {"NERACA", "formLAPORAN_NERACA1",
         {"NERACA", "KAS DAN BANK 84,625,000.00 0.00 84,625,000.00", "PIUTANG 23,750,000.00",
          "AKTIVA 108,375,000.00 0.00 108,375,000.00", "HUTANG USAHA 6,234,567.89", "MODAL DISETOR 100,000,000.00",
          "LABA TAHUN BERJALAN 2,140,432.11", "KEWAJIBAN DAN MODAL 108,375,000.00 0.00 108,375,000.00"}},
        {"RUGI LABA", "formLAPORAN_RUGILABA1",
         {"RUGI LABA", "PENDAPATAN BUNGA 2,500,000.00", "PENDAPATAN ADMINISTRASI 1,000,000.00",
          "BIAYA LISTRIK & TELEPON 1,234,567.89", "BIAYA ALAT TULIS KANTOR 125,000.00",
          "LABA (RUGI) BERSIH 2,140,432.11"}},
    };
    for (const auto &p : prints) {
        QVERIFY(chooseMenu(*m_window, QStringLiteral("LAPORAN"), QString::fromLatin1(p.menu)));
        // Both reports are opened through the StatementScreen type they share, since only its
        // print button is used.
        auto *f = openForm<StatementScreen>(*m_window, QString::fromLatin1(p.form));
        QVERIFY(f);
        QTest::mouseClick(f->btnCETAKLAPORAN, Qt::LeftButton);
        settle();
        QCOMPARE(takeMessages().join(QStringLiteral(" // ")), QString());
        // Each report's PDF is named after its form.
        const QString text = printedText(QString::fromLatin1(p.form));
        for (const QString &line : p.lines)
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
    }
}

// The daily listing of every source: each line as entered, debits equal to credits.
void TestMonthInTheLife::printDailyListing()
{
    QVERIFY(chooseMenu(*m_window, QStringLiteral("LISTING"), QStringLiteral("TRANSAKSI HARIAN")));
    auto *f = openForm<formLAPORAN_TRANSAKSIHARIAN>(*m_window, QStringLiteral("formLAPORAN_TRANSAKSIHARIAN"));
    QVERIFY(f);
    // The option that includes every source, so the journal lines and the cash/bank lines are both
    // listed.
    choose(f->opt_input_Semua);
    press(f->btnCETAKLAPORAN);
    QCOMPARE(takeMessages().join(QStringLiteral(" // ")), QString());
    const QString text = printedText(QStringLiteral("harian"));
    // There are 21 lines, the 7 journal lines plus the 14 cash/bank entries, with the same totals
    // as the trial balance.
    for (const char *line : {"Jumlah seluruhnya (21 baris) 157,859,567.89 157,859,567.89",
                             "15/03/2017 CR03001 1101.0002. KAS KECIL",
                             "31/03/2017 JV0303 4102.0001.00 PENDAPATAN ADMINISTRASI"})
        QVERIFY2(text.contains(QLatin1String(line)), qPrintable(line + QStringLiteral("\n---\n") + text));
}

// A backup of the branch's database into a folder the user picks.
void TestMonthInTheLife::backUp()
{
    QVERIFY(chooseMenu(*m_window, QStringLiteral("SYSTEM"), QStringLiteral("BACKUP DATA")));
    auto *f = openForm<formBACKUPDATA>(*m_window, QStringLiteral("formBACKUPDATA"));
    QVERIFY(f);
    const QString folder = m_dir->path();
    // The folder dialog that Browse opens gets the test's folder and is accepted, so the backup
    // goes there.
    m_seam->onDialog([folder](QDialog &d) {
        static_cast<QFileDialog &>(d).setDirectory(folder);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(f->cmdBrowse, Qt::LeftButton);
    settle();
    f->txtNMBACKUP->setFocus();
    f->txtNMBACKUP->selectAll();
    QTest::keyClicks(f->txtNMBACKUP, QStringLiteral("maret.bak"));
    QTest::mouseClick(f->cmdBACKUP, Qt::LeftButton);
    settle();
    // The folder browser is the only dialog, and its title is dropped before takeMessages so it is
    // not listed as a message.
    QCOMPARE(m_seam->dialogTitles.size(), 1);   // the folder browser
    m_seam->dialogTitles.clear();
    QCOMPARE(takeMessages(), QStringList{QStringLiteral("Kalmera | Backup Data %1 telah selesai").arg(appState().baseDatabase)});
    // The name was typed in lower case; the file is opened under the upper-case name the program
    // writes.
    QFile backup(m_dir->filePath(QStringLiteral("MARET.BAK")));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    // The embedded database's copy is a database file, the server's a pg_dump archive.
    const QByteArray head = backup.read(16);
    // Only the first bytes are read, enough to tell the two kinds of file apart.
    QVERIFY2(head.startsWith("SQLite format 3") || head.startsWith("PGDMP"), head.constData());
}

// December: the year closed; every account's year is its balance brought forward, the
// month tables are empty and the fiscal year is the next one.
void TestMonthInTheLife::closeYear()
{
    // Two Yes answers are queued, one for each question the close asks. The two messages after
    // them are only reported, not answered.
    m_seam->answer(ui::Answer::Yes);
    m_seam->answer(ui::Answer::Yes);
    QVERIFY(chooseMenu(*m_window, QStringLiteral("CLOSING"), QStringLiteral("TUTUP TAHUN")));
    auto *f = openForm<formTUTUPTAHUN>(*m_window, QStringLiteral("formTUTUPTAHUN"));
    QVERIFY(f);
    QTest::mouseClick(f->cmdPROSES, Qt::LeftButton);
    settle();
    QCOMPARE(takeMessages(),
             (QStringList{QStringLiteral("Kalmera | Apakah Backup dan pindah data sudah dilakukan ?\r\n"
                                         "Bila belum harap dilakukan dulu...!"),
                          QStringLiteral("Kalmera | Yakin untuk Tutup Tahun ?"),
                          QStringLiteral("Kalmera | TUTUP TAHUN SELESAI...."),
                          QStringLiteral("Kalmera | Tutup tahun sudah dilakukan.\r\n"
                                         "Jalankan ulang program dan pilih tahun yang baru ....!")}));
    // After the close each account's PY12 holds the same amount as its March movement, and CY03 is
    // zeroed.
    for (const auto &m : movements) {
        const QString accno = QString::fromLatin1(m.accno);
        QCOMPARE(amount(*m_db, QStringLiteral("GM0"), accno, QStringLiteral("PY12")), QString::fromLatin1(m.movement));
        QCOMPARE(amount(*m_db, QStringLiteral("GM0"), accno, QStringLiteral("CY03")), QStringLiteral("0.00"));
    }
    // Each cash/bank account's opening S_00 in KB must equal its carried-forward PY12 in GM0.
    for (const char *accno : cashBankAccounts)
        QCOMPARE(amount(*m_db, QStringLiteral("KB"), QString::fromLatin1(accno), QStringLiteral("S_00")),
                 amount(*m_db, QStringLiteral("GM0"), QString::fromLatin1(accno), QStringLiteral("PY12")));
    // The month's voucher tables are emptied by the close.
    for (const char *table : {"[03GT0]", "JOURNAL03", "TRANS03"})
        QCOMPARE(rows(*m_db, QString::fromLatin1(table)), 0);
    // The year parameter becomes the first of January of kYear + 1.
    QCOMPARE(dbvalue::toDate(getParameter(*m_db, QStringLiteral("X_TAHUN"), QStringLiteral("3"))), QDate(2018, 1, 1));
}

// A test executable of its own, with a QApplication, so the program's widgets can be created and
// driven.
QTEST_MAIN(TestMonthInTheLife)
#include "tst_monthinthelife.moc"
