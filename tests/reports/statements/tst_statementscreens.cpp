/*
 * Drives the balance-sheet and profit-and-loss screens through their print button against a seeded
 * demo database. It then checks the request steps, the preview, the messages caught by
 * ScriptedSeam and the subtotal rows left in the work table. One main window is created for the
 * whole class and registered as the report main window. Each slot points the shared state at its
 * own database with useDatabase. Both screens are handled as StatementScreen, chosen by Kind.
 */
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/shell/mditarvik.h"
#include "controls/sorvelbutton.h"
#include "reports/statements/formlaporan_neraca1.h"
#include "reports/statements/formlaporan_rugilaba1.h"
#include "reports/procedures/reportprocedures.h"
#include "reports/reporttesting.h"
#include "reports/screentesting.h"
#include "support/scriptedseam.h"
#include "support/widgethelpers.h"

using Kind = StatementBuilder::Kind;
// Lets Kind be stored in QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(Kind)

namespace {

using namespace screentesting;

// Neraca gives the balance-sheet screen, and any other kind gives the profit-and-loss screen. The
// caller owns the returned widget.
StatementScreen *newScreen(Kind kind)
{
    if (kind == Kind::Neraca)
        return new formLAPORAN_NERACA1;
    return new formLAPORAN_RUGILABA1;
}

void clickPrint(StatementScreen &screen)
{
    // A real mouse click on the print button, followed by settle before any check reads the
    // outcome.
    QTest::mouseClick(screen.btnCETAKLAPORAN, Qt::LeftButton);
    settle();
}

// The subtotal and total rows of a statement table: "TDESC JUMLAH1".
QStringList totals(Database &db, const QString &table)
{
    QStringList out;
    // Ordered by BARIS so the list follows the statement, e.g. AKTIVA LANCAR before AKTIVA. Rows
    // with the same description are all kept.
    QueryRows q = db.exec(QStringLiteral("SELECT TDESC, JUMLAH1 FROM %1 WHERE JUDUL = 'P' ORDER BY BARIS").arg(table));
    while (q.next())
        out << q.value(0).toString() + QLatin1Char(' ') + MoneyAmount::fromVariant(q.value(1)).toGroupedString();
    return out;
}

} // namespace

// The balance-sheet and profit-and-loss screens: opening, the two prints, and what a
// failure shows.
class TestStatementScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<mdiTARVIK> m_main;

private slots:
    void initTestCase()
    {
        registerReportProcedures();
        m_main = std::make_unique<mdiTARVIK>();
        // The registration is cleared in cleanupTestCase before the window is destroyed, so it
        // never points at a deleted window.
        setReportMainWindow(m_main.get());
    }
    void init() { setWorkingMonth(); }
    void cleanup()
    {
        // Previews opened by a slot are closed and the shared command and connection are dropped,
        // so the next slot starts without them.
        closePreviews(m_main->mdiArea());
        appState().command.reset();
        appState().connection.reset();
    }
    void cleanupTestCase()
    {
        setReportMainWindow(nullptr);
        m_main.reset();
    }

    void opensWithTheDetailOption_data();
    void opensWithTheDetailOption();
    void menuEntriesOpenTheScreens();
    void prints_data();
    void prints();
    void missingLayoutAfterComputing_data() { addBackendRows(QStringLiteral("NERACA.RPT missing")); }
    void missingLayoutAfterComputing();
    void failedComputationPrintsNothing_data() { addBackendRows(QStringLiteral("GM0 missing")); }
    void failedComputationPrintsNothing();
    void everyPrintComputesAnew_data() { addBackendRows(QStringLiteral("balance changed between prints")); }
    void everyPrintComputesAnew();
};

void TestStatementScreens::opensWithTheDetailOption_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("summary");
    // The expected headings end in a space, and each option is compared as objectName:text.
    QTest::newRow("balance sheet") << Kind::Neraca << "Neraca " << "opt_N1:N1 - Detil" << "opt_N2:N2 - Ringkasan";
    QTest::newRow("profit and loss") << Kind::RugiLaba << "Rugi Laba " << "opt_R1:R1 - Detil" << "opt_R2:R2 - Ringkasan";
}

void TestStatementScreens::opensWithTheDetailOption()
{
    QFETCH(Kind, kind);
    QFETCH(QString, heading);
    QFETCH(QString, detail);
    QFETCH(QString, summary);
    std::unique_ptr<StatementScreen> screen(newScreen(kind));
    QCOMPARE(screen->windowTitle(), QStringLiteral("::: Kalmera Vuradod"));
    QCOMPARE(screen->title->text(), heading);
    QCOMPARE(screen->title->font().family(), QStringLiteral("Times New Roman"));
    QVERIFY(screen->title->font().bold() && screen->title->font().italic());
    QCOMPARE(screen->optDetail->objectName() + ':' + screen->optDetail->text(), detail);
    QCOMPARE(screen->optSummary->objectName() + ':' + screen->optSummary->text(), summary);
    // The detail option is the one checked when a screen opens.
    QVERIFY(screen->optDetail->isChecked());
    QCOMPARE(screen->dtpBULANINI->text(), QStringLiteral("01/03/2017"));
    QCOMPARE(screen->dtpFISKAL->text(), QStringLiteral("01/01/2017"));
    QVERIFY(screen->dtpBULANINI->isReadOnly());
    QCOMPARE(screen->btnCETAKLAPORAN->caption(), QStringLiteral("Cetak Laporan"));
}

void TestStatementScreens::menuEntriesOpenTheScreens()
{
    for (const char *form : {"formLAPORAN_NERACA1", "formLAPORAN_RUGILABA1"}) {
        // Opens each form by its object name through the main window. The child is deleted so the
        // next form opens alone.
        QMdiSubWindow *child = m_main->showScreen(QString::fromLatin1(form));
        QVERIFY2(child, form);
        QCOMPARE(child->widget()->objectName(), QString::fromLatin1(form));
        QCOMPARE(child->windowTitle(), QStringLiteral("::: Kalmera Vuradod"));
        QVERIFY(!(child->windowFlags() & Qt::WindowMaximizeButtonHint));
        delete child;
    }
}

void TestStatementScreens::prints_data()
{
    addBackendColumn();
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("summary");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("totals");
    const QStringList neraca = {"AKTIVA LANCAR 1,482,548,765.94", "AKTIVA TETAP 85,000,000.00", "AKTIVA 1,567,548,765.94",
                                "KEWAJIBAN 300,000,000.00", "MODAL 1,267,548,765.94",
                                "KEWAJIBAN DAN MODAL 1,567,548,765.94"};
    const QStringList rugiLaba = {"PENDAPATAN 38,783,333.83", "BIAYA 21,234,567.89", "LABA (RUGI) BERSIH 17,548,765.94"};
    const auto row = [](const char *name, Kind kind, bool summary, const QStringList &steps, const QStringList &totals) {
        // Adds one row per backend with the kind, the summary choice, the expected request steps
        // and the expected subtotal rows.
        newBackendRows(QString::fromLatin1(name), [&](QTestData &r) { r << kind << summary << steps << totals; });
    };
    // Detail and summary prints of one kind compute the same table, so they share one totals list
    // and differ only in layout and title.
    row("balance sheet, detail", Kind::Neraca, false,
        expectedSteps(QStringLiteral("TEMP_NERACA"), QStringLiteral("NERACA.RPT"), QStringLiteral("Neraca Detil")), neraca);
    row("balance sheet, summary", Kind::Neraca, true,
        expectedSteps(QStringLiteral("TEMP_NERACA"), QStringLiteral("NERACARINGKAS.RPT"), QStringLiteral("Neraca Ringkasan")),
        neraca);
    row("profit and loss, detail", Kind::RugiLaba, false,
        expectedSteps(QStringLiteral("TEMP_RUGILABA"), QStringLiteral("RUGILABA.RPT"), QStringLiteral("Rugi Laba Detail")),
        rugiLaba);
    row("profit and loss, summary", Kind::RugiLaba, true,
        expectedSteps(QStringLiteral("TEMP_RUGILABA"), QStringLiteral("RUGILABARINGKAS.RPT"),
                      QStringLiteral("Rugi Laba Ringkasan")),
        rugiLaba);
}

void TestStatementScreens::prints()
{
    QFETCH(Backend, backend);
    QFETCH(Kind, kind);
    QFETCH(bool, summary);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, totals);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    TARVIK_NO_DBERROR(reporttesting::seedPostedBooks(t.db()));
    useDatabase(t);
    ScriptedSeam seam;
    std::unique_ptr<StatementScreen> screen(newScreen(kind));
    QVERIFY(showActive(*screen));
    // Summary is chosen by clicking its option, and it must still be checked after printing.
    if (summary)
        QTest::mouseClick(screen->optSummary, Qt::LeftButton);
    clickPrint(*screen);
    // An empty list of seam texts means the print showed no message.
    QCOMPARE(seam.texts(), QStringList());
    QCOMPARE(requestSteps(), steps);
    QVERIFY(reportControl().lastPreview());
    QCOMPARE(::totals(t.db(), StatementBuilder::outputTable(kind)), totals);
    QCOMPARE(screen->optSummary->isChecked(), summary);
}

void TestStatementScreens::missingLayoutAfterComputing()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    TARVIK_NO_DBERROR(reporttesting::seedPostedBooks(t.db()));
    useDatabase(t);
    QTemporaryDir folder;
    // The report folder is an empty temporary one, so NERACA.RPT cannot be found there.
    setReportProgramFolder(folder.path());
    ScriptedSeam seam;
    formLAPORAN_NERACA1 screen;
    QVERIFY(showActive(screen));
    clickPrint(screen);
    // Exactly one message: the print error naming the missing file under the temporary folder.
    QCOMPARE(shownMessages(seam), QStringList{printError(QStringLiteral("20504 - Unable to open the report file "
                                                                        "%1/ReportGL/NERACA.RPT.").arg(folder.path()))});
    // The computation ran before the layout was looked for, so TEMP_NERACA holds this run's totals
    // and the screen stays open.
    QVERIFY(::totals(t.db(), QStringLiteral("TEMP_NERACA")).contains(QStringLiteral("AKTIVA 1,567,548,765.94")));
    QVERIFY(screen.isVisible());
}

// A computation that fails used to leave the previous statement in the work table and
// print it as if it were this month's: now its error is shown and nothing is printed.
void TestStatementScreens::failedComputationPrintsNothing()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    TARVIK_NO_DBERROR(reporttesting::seedPostedBooks(t.db()));
    useDatabase(t);
    ScriptedSeam seam;
    formLAPORAN_NERACA1 screen;
    QVERIFY(showActive(screen));
    clickPrint(screen);
    // Totals from the first, successful print, kept to compare after the failed one.
    const QStringList first = ::totals(t.db(), QStringLiteral("TEMP_NERACA"));
    closePreviews(m_main->mdiArea());
    // Closing the previews and resetting the control makes lastPreview and the step list below
    // reflect only the second print.
    reportControl().reset();
    // With GM0 dropped, the next computation fails.
    TARVIK_NO_DBERROR(t.db().execute(QStringLiteral("DROP TABLE GM0")));
    clickPrint(screen);
    const QStringList shown = shownMessages(seam);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(QLatin1String("-2147217900 - ")) && shown.first().endsWith(printError(QString()))
                 && shown.first().contains(QLatin1String("gm0"), Qt::CaseInsensitive),
             qPrintable(shown.first()));
    // Only the Reset step is recorded, so no report was requested, and TEMP_NERACA still holds the
    // first print's totals.
    QCOMPARE(stepTexts(), QStringList{QStringLiteral("Reset")});
    QVERIFY(!reportControl().lastPreview());
    QCOMPARE(::totals(t.db(), QStringLiteral("TEMP_NERACA")), first);
}

void TestStatementScreens::everyPrintComputesAnew()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    TARVIK_NO_DBERROR(reporttesting::seedPostedBooks(t.db()));
    useDatabase(t);
    ScriptedSeam seam;
    formLAPORAN_RUGILABA1 screen;
    QVERIFY(showActive(screen));
    clickPrint(screen);
    QVERIFY(::totals(t.db(), QStringLiteral("TEMP_RUGILABA")).contains(QStringLiteral("BIAYA 21,234,567.89")));
    // CY03 of 5103.0001.00 becomes 1,234,567.90, moving BIAYA from 21,234,567.89 to 21,234,567.90,
    // one cent. The second print only shows this if it computes again.
    TARVIK_NO_DBERROR(t.db().execute(QStringLiteral("UPDATE GM0 SET CY03 = ? WHERE ACCNO = ?"),
                                     {QStringLiteral("1234567.90"), QStringLiteral("5103.0001.00")}));
    clickPrint(screen);
    QVERIFY(::totals(t.db(), QStringLiteral("TEMP_RUGILABA")).contains(QStringLiteral("BIAYA 21,234,567.90")));
    // Neither print showed a message.
    QCOMPARE(seam.texts(), QStringList());
}

QTEST_MAIN(TestStatementScreens)
#include "tst_statementscreens.moc"
