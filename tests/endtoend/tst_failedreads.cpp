#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "app/lookup/codelookup.h"
#include "app/lookup/voucherlookup.h"
#include "app/shell/reportprinting.h"
#include "controls/sorvelbutton.h"
#include "data/appstate.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/cashbank/formposting_kb.h"
#include "posting/checks/formcheckdatatrx.h"
#include "posting/checks/formcheckunbalance2.h"
#include "posting/checks/formunbalance.h"
#include "posting/checks/unbalancecheck.h"
#include "posting/checks/unbalancelist.h"
#include "posting/gl/formposting.h"
#include "posting/gl/glposting.h"
#include "program/demomonth.h"
#include "program/program.h"
#include "reports/listings/chartlistingrequest.h"
#include "reports/listings/dailylistingrequest.h"
#include "reports/listings/layoutlinesrequest.h"
#include "reports/reporttesting.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/plantedreadfailure.h"
#include "support/previewtext.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"
#include "support/tablerows.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "transactions/cashbank/kbvouchertables.h"
#include "transactions/journal/journalledgertable.h"

// A read that fails part-way (an I/O error, a locked file, a sum that overflows on a later
// group) ended as if the rows had ended: the account check said the month was clean and the
// posting wrote the movements of the groups read before the failure. Every reading path now
// stops with the database's message and writes nothing.
namespace {

// The reading paths, on the demo books' January.
enum class Path {
    GlCheck,             // the account check into ERROR, in front of POSTING
    GlCheckLines,        // CEK DATA TRANSAKSI's list
    GlPosting,           // the check and the posting of the month's movements
    CashBankPosting,     // Posting Data
    GlUnbalance,         // CEK UNBALANCE's list
    CashBankUnbalance,   // Check Unbalance's run
    StatementProcedure,  // prDAFTAR_NERACA
    TrialBalance,        // prDAFTAR_NRSALDO
    MonthLedger,         // prDAFTAR_BUKUBESAR_BLN
    ChartListing,        // the report engine streaming GM0
    DailyListing,        // ... the month's lines through VIEW_GLALL
    LayoutListing,       // ... DT0
    CodeLookup,          // the account lookup
    VoucherPicker,       // the cash/bank voucher picker
    JournalReopen,       // a saved journal voucher opened again
    CashBankReopen,      // a saved cash/bank voucher opened again
};

// The screens that show a database's message.
enum class Screen { CheckData, CheckUnbalance, Posting, CashBankPosting, CashBankUnbalance };

const int kMonth = 1;
const QString kLedger = QStringLiteral("[01GT0]");
const QString kJournal = QStringLiteral("JOURNAL01");

// The tables' rows; a planted table's rows are read where they are kept.
QList<QStringList> tableRows(Database &db, const QStringList &tables, const QString &planted = QString())
{
    QList<QStringList> rows;
    for (const QString &table : tables)
        rows << rowsOf(db, table == planted ? storedTableOf(table) : table);
    return rows;
}

// Plants a failure of the failingValue-th value read of the table's column; 0 stands for
// the value of its last row.
void plantFailure(Database &db, const QString &table, const QString &column, int failingValue)
{
    if (failingValue == 0)
        failingValue = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    plantReadFailure(db, table, failingValue, {column});
}

void runPath(Path path, Database &db)
{
    switch (path) {
    case Path::GlCheck:
        GlPosting(db, kMonth).checkIntoErrorTable();
        return;
    case Path::GlCheckLines:
        GlPosting(db, kMonth).offendingLines();
        return;
    case Path::GlPosting:
        GlPosting(db, kMonth).run();
        return;
    case Path::CashBankPosting:
        CashBankPosting(db, kMonth, QStringLiteral("01")).run();
        return;
    case Path::GlUnbalance:
        unbalancelist::redefineView(db, kMonth);
        unbalancelist::countUnbalanced(db);
        unbalancelist::unbalanced(db);
        return;
    case Path::CashBankUnbalance:
        UnbalanceCheck(db, kMonth).run();
        return;
    case Path::StatementProcedure:
        reporttesting::runReportProcedure(db, QStringLiteral("prDAFTAR_NERACA"), kMonth);
        return;
    case Path::TrialBalance:
        reporttesting::runReportProcedure(db, QStringLiteral("prDAFTAR_NRSALDO"), kMonth);
        return;
    case Path::MonthLedger:
        reporttesting::runReportProcedure(db, QStringLiteral("prDAFTAR_BUKUBESAR_BLN"), kMonth);
        return;
    case Path::ChartListing:
        showReport(chartListingRequest(ChartListingChoice(), reportCompanyFormulas()));
        return;
    case Path::DailyListing: {
        DailyListingChoice all;
        all.source = DailyListingChoice::Source::All;
        showReport(dailyListingRequest(all, QDate(2017, kMonth, 1), reportCompanyFormulas()));
        return;
    }
    case Path::LayoutListing:
        showReport(layoutLinesRequest(true, QString(), reportCompanyFormulas()));
        return;
    case Path::CodeLookup:
        browseCode(lookupkind::Posting);
        return;
    case Path::VoucherPicker:
        browseVoucher(QStringLiteral("01"), QStringLiteral("2017"), QStringLiteral("CR"));
        return;
    case Path::JournalReopen:
        JournalLedgerTable(db, kLedger).voucher(QStringLiteral("JV01001"));
        return;
    case Path::CashBankReopen:
        KbVoucherTables(db, kMonth).load(QStringLiteral("CR01001"));
        return;
    }
}

// The description the path stopped with; empty when it ran through.
QString failureOf(Path path, Database &db)
{
    try {
        runPath(path, db);
    } catch (const DbError &e) {
        return e.description();
    } catch (const ReportError &e) {
        return e.description();
    }
    return QString();
}

// Opens a screen of the form and clicks the button that starts its action.
template <typename Form, typename Button>
void clickIn(Button *Form::*button)
{
    Form form;
    showActive(form);
    QTest::mouseClick(form.*button, Qt::LeftButton);
    settle();
}

// Opens the screen, starts its action and answers what it asks.
void runScreen(Screen screen)
{
    switch (screen) {
    case Screen::CheckData:
        clickIn(&formCHECKDATATRX::btn_periksa);
        return;
    case Screen::CheckUnbalance:
        clickIn(&formCHECKUNBALANCE2::btn_periksa);
        return;
    case Screen::Posting: {
        // The posting screen runs in a child window, as the main window shows it.
        QMdiArea area;
        auto *form = new formPOSTING;
        area.addSubWindow(form)->show();
        showActive(area);
        QTest::keyClicks(form->txt_password, QStringLiteral("admin1"));
        QTest::mouseClick(form->btn_proses, Qt::LeftButton);
        settle();
        return;
    }
    case Screen::CashBankPosting:
        clickIn(&formPOSTING_KB::cmd_proses);
        return;
    case Screen::CashBankUnbalance:
        clickIn(&formUNBALANCE::cmd_proses);
        return;
    }
}

} // namespace

Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(Screen)

class TestFailedReads : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;

    // The demo books with their January saved and posted, and AppState on them in January as
    // the start-up leaves it.
    Database &openBooks(TestDatabase &t)
    {
        DemoMonth(t.db(), 2017, kMonth).run();
        connectAppState(t.settings());
        appState().userName = QStringLiteral("ADMIN");
        appState().periodMonth = kMonth;
        appState().periodYear = 2017;
        appState().branchCode = QStringLiteral("01");
        return *appState().connection;
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<IsolatedHome>();
        setReportProgramFolder(sourceTree());
        registerProgramProcedures();
    }
    void cleanup()
    {
        closeReportPreviews();
        resetAppState();
    }

    // Each reading path runs through on the demo month; with a read of the table it reads
    // failing part-way it stops with the database's message, opens no dialog and leaves
    // every table it writes as it was. The failing read is the given value read of the
    // column (0: its last row's), so that the rows before it come first where the engine
    // streams them: the amounts are read after the lines are grouped. Check Unbalance's fill
    // is a step of its own, as the procedure's on a server: its table stays created and empty.
    void pathStops_data()
    {
        addBackendColumn();
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("failingValue");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("emptied");
        const QStringList gl{"ERROR", "GM0"};
        const struct
        {
            const char *name;
            Path path;
            QString table;
            const char *column;
            int failingValue;
            QStringList written;
        } cases[] = {
            {"GL account check, cash/bank legs", Path::GlCheck, kJournal, "TRAMT", 0, gl},
            {"CEK DATA TRANSAKSI, journal lines", Path::GlCheckLines, kLedger, "TRAMT", 0, gl},
            {"GL posting, cash/bank legs", Path::GlPosting, kJournal, "TRAMT", 0, gl},
            {"GL posting, journal lines", Path::GlPosting, kLedger, "TRAMT", 0, gl},
            {"cash/bank posting, accounts", Path::CashBankPosting, "KB", "ACCNO", 2,
             {"KB", kJournal, kLedger, "ACCKB", "JENISTR", "tmpERRKB"}},
            {"CEK UNBALANCE, journal lines", Path::GlUnbalance, kLedger, "TRAMT", 0, {}},
            {"Check Unbalance, cash/bank legs", Path::CashBankUnbalance, kJournal, "TRAMT", 0, {}},
            {"prDAFTAR_NERACA, chart", Path::StatementProcedure, "GM0", "DESC", 2, {"tmpNERACA"}},
            {"prDAFTAR_NRSALDO, cash/bank legs", Path::TrialBalance, kJournal, "TRAMT", 0, {"tmpNRSALDO"}},
            {"prDAFTAR_BUKUBESAR_BLN, journal lines", Path::MonthLedger, kLedger, "TRDESC", 2, {"tmpBUKUBESAR_BLN"}},
            {"chart listing", Path::ChartListing, "GM0", "ACCNO", 2, {}},
            {"daily listing", Path::DailyListing, kLedger, "ACCNO", 2, {}},
            {"layout lines listing", Path::LayoutListing, "DT0", "RPCODE", 2, {}},
            {"account lookup", Path::CodeLookup, "GM0", "DESC", 2, {}},
            {"voucher picker", Path::VoucherPicker, "TRANS01", "TRDESC", 2, {}},
            {"journal voucher opened again", Path::JournalReopen, kLedger, "TRDESC", 2, {}},
            {"cash/bank voucher opened again", Path::CashBankReopen, "TRANS01", "TRDESC", 2, {}},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << c.path << c.table << QString::fromLatin1(c.column) << c.failingValue << c.written
                    << (c.path == Path::CashBankUnbalance ? QStringList{"tmpUNBALANCE"} : QStringList());
            });
    }
    void pathStops()
    {
        QFETCH(Backend, backend);
        QFETCH(Path, path);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, failingValue);
        QFETCH(QStringList, written);
        QFETCH(QStringList, emptied);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = openBooks(t);
        ScriptedSeam seam;
        QCOMPARE(failureOf(path, db), QString());
        for (const QString &table : emptied)
            QVERIFY(!rowsOf(db, table).isEmpty());
        closeReportPreviews();
        seam.clear();
        const QList<QStringList> before = tableRows(db, written);
        TARVIK_NO_DBERROR(plantFailure(db, table, column, failingValue));

        const QString failure = failureOf(path, db);

        QVERIFY2(failure.contains(plantedReadMessage()), qPrintable(failure));
        QVERIFY(seam.dialogTitles.isEmpty());
        QVERIFY(!db.inTransaction());
        QCOMPARE(tableRows(db, written, table), before);
        for (const QString &table : emptied)
            QCOMPARE(rowsOf(db, table), QStringList());
    }

    // Each screen shows the database's message, and nothing else, when the month's read
    // fails part-way; the tables the screens write keep their rows.
    void screenShowsTheMessage_data()
    {
        addBackendColumn();
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("failingValue");
        const QString amount = QStringLiteral("TRAMT");
        const auto add = [&](const char *name, Screen screen, const QString &table, const QString &column, int value) {
            newBackendRows(QString::fromLatin1(name),
                           [&](QTestData &row) { row << screen << table << column << value; });
        };
        add("CEK DATA TRANSAKSI", Screen::CheckData, kJournal, amount, 0);
        add("CEK UNBALANCE", Screen::CheckUnbalance, kLedger, amount, 0);
        add("POSTING", Screen::Posting, kJournal, amount, 0);
        add("Posting Data", Screen::CashBankPosting, QStringLiteral("KB"), QStringLiteral("ACCNO"), 2);
        add("Check Unbalance", Screen::CashBankUnbalance, kJournal, amount, 0);
    }
    void screenShowsTheMessage()
    {
        QFETCH(Backend, backend);
        QFETCH(Screen, screen);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, failingValue);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = openBooks(t);
        const QStringList written{"ERROR", "GM0", "KB", "JENISTR", "ACCKB", "tmpERRKB", kJournal};
        const QList<QStringList> before = tableRows(db, written);
        TARVIK_NO_DBERROR(plantFailure(db, table, column, failingValue));
        ScriptedSeam seam;

        runScreen(screen);

        QCOMPARE(seam.messages.size(), 1);
        QVERIFY2(seam.messages[0].text.contains(plantedReadMessage()), qPrintable(seam.messages[0].text));
        QCOMPARE(seam.messages[0].icon, ui::Icon::Critical);
        QCOMPARE(tableRows(db, written, table), before);
    }
};

QTEST_MAIN(TestFailedReads)
#include "tst_failedreads.moc"
