/*
 * Drives the trial-balance, monthly-ledger and yearly-ledger screens as a user would, with key
 * clicks, mouse clicks and scripted answers to lookup dialogs, and checks what each screen shows
 * and what its print leaves behind. initTestCase wraps the three ledger procedures so each run
 * stores the parameters it got in lastParameters, and parameters() turns them into a
 * BLN|KODE|first|last string for comparison. Each test that needs data opens its own test database
 * for the fetched backend, points the application at it with useDatabase and creates a
 * ScriptedSeam that records and answers messages and dialogs. cleanup closes the previews and
 * resets the shared command and connection, so nothing carries over to the next test.
 */
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/lookup/formbrowse.h"
#include "app/shell/mditarvik.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/stripedgrid.h"
#include "reports/ledgers/formlaporan_bukubesar_bln.h"
#include "reports/ledgers/formlaporan_bukubesar_thn.h"
#include "reports/ledgers/formlaporan_neracasaldo.h"
#include "reports/procedures/ledgerprocedures.h"
#include "reports/procedures/reportprocedures.h"
#include "reports/reporttesting.h"
#include "reports/screentesting.h"
#include "support/scriptedseam.h"
#include "support/widgethelpers.h"

using Report = ledgerprint::Report;
// Lets Report be the type of a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Report)

namespace {

using namespace screentesting;

// The caller owns the returned screen. YearLedger, and any value the switch does not name, both
// fall through to the yearly-ledger form.
LedgerScreen *newScreen(Report report)
{
    switch (report) {
    case Report::TrialBalance:
        return new formLAPORAN_NERACASALDO;
    case Report::MonthLedger:
        return new formLAPORAN_BUKUBESAR_BLN;
    case Report::YearLedger:
        break;
    }
    return new formLAPORAN_BUKUBESAR_THN;
}

// What the last lookup dialog showed.
struct Lookup
{
    // Set only when the handler actually ran, so accountBoxes leaves a queued answer whose dialog
    // never opened out of the list it compares.
    bool opened = false;
    QString title;
    // Column 0 of each row of the dialog's grid, in grid order.
    QStringList codes;
};

QStringList codes(formBROWSE &d)
{
    QStringList out;
    for (int r = 0; r < d.FLEXI->model()->rowCount(); ++r)
        out << d.FLEXI->model()->index(r, 0).data().toString();
    return out;
}

// Records the lookup and picks the first code that begins with `pick`, or closes the
// dialog without a pick when `pick` is empty.
ScriptedSeam::DialogHandler lookup(Lookup &seen, const QString &pick)
{
    // seen is captured by reference, so the Lookup must outlive the dialog; accountBoxes keeps
    // each one behind a shared_ptr for the whole test.
    return [&seen, pick](QDialog &dialog) {
        auto &d = static_cast<formBROWSE &>(dialog);
        seen.opened = true;
        seen.title = d.TITLE->text();
        seen.codes = codes(d);
        // The dialog is made active so the typed keys and the click reach it rather than the
        // screen.
        showActive(d);
        if (pick.isEmpty()) {
            d.close();
            return d.result();
        }
        // With pick "1201" and a list of 1201.0001.00 and 1202.0001.00, the typed text picks
        // 1201.0001.00, and the box then keeps 1201.0001., as the accountBoxes data expects.
        QTest::keyClicks(d.txt_TARGET1, pick);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        // The click's events must finish before the dialog's result is read.
        settle();
        return d.result();
    };
}

// Types into a box as a user would, replacing what it holds.
void type(AccountBox *box, const QString &text)
{
    // Focusing and settling first lets the box's focus handling run before the text changes;
    // select-all then Backspace clears what it held, so an empty text leaves the box empty.
    box->setFocus();
    settle();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void tab(QWidget *from)
{
    // Leaving a box by Tab is what runs the screen's check of that box; settle lets that check and
    // any lookup it raises finish.
    QTest::keyClick(from, Qt::Key_Tab);
    settle();
}

void clickPrint(LedgerScreen &screen)
{
    QTest::mouseClick(screen.btnCETAKLAPORAN, Qt::LeftButton);
    settle();
}

// The parameters the last run of a ledger procedure got.
QVariantMap lastParameters;

// Registers, under the procedure's name, the four parameter names and a body that stores the
// parameters before running the real ledger body; initTestCase calls this after
// registerReportProcedures.
void recordAnd(ProcedureCommand::Body body, const QString &name)
{
    ProcedureCommand::registerProcedure(name,
                                        {QStringLiteral("@BLN"), QStringLiteral("@KODE"), QStringLiteral("@sACCNO"),
                                         QStringLiteral("@eACCNO")},
                                        [body](Database &db, const QVariantMap &params) {
                                            // Stored before the body runs, so a body that fails
                                            // still leaves the parameters it received.
                                            lastParameters = params;
                                            body(db, params);
                                        });
}

// Joins the four values with '|', a missing value giving an empty field; both boxes empty in month
// 3 gives "3|0||", a range gives "3|1|1102.0001.|1111.0101.".
QString parameters()
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(lastParameters.value(QStringLiteral("@BLN")).toString(), lastParameters.value(QStringLiteral("@KODE")).toString(),
             lastParameters.value(QStringLiteral("@SACCNO")).toString(),
             lastParameters.value(QStringLiteral("@EACCNO")).toString());
}

int rows(Database &db, const QString &table)
{
    // The table name goes into the SQL text as given; the count is the number of rows the
    // procedure left in its work table.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

} // namespace

// The trial-balance and ledger screens: opening, the account boxes, the procedure's
// parameters, the print and its failures.
class TestLedgerScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<mdiTARVIK> m_main;

private slots:
    void initTestCase()
    {
        registerReportProcedures();
        recordAnd(ledgerprocedures::daftarNeracaSaldo, QStringLiteral("prDAFTAR_NRSALDO"));
        recordAnd(ledgerprocedures::daftarBukuBesarBulan, QStringLiteral("prDAFTAR_BUKUBESAR_BLN"));
        recordAnd(ledgerprocedures::daftarBukuBesarTahun, QStringLiteral("prDAFTAR_BUKUBESAR_THN"));
        // One main window lives for the whole test case and is handed to the report code as the
        // window reports are shown in.
        m_main = std::make_unique<mdiTARVIK>();
        setReportMainWindow(m_main.get());
    }
    void init()
    {
        // Every screen reads the working month; opensEmpty expects it to show 01/03/2017 and the
        // fiscal start 01/01/2017.
        setWorkingMonth();
        // Cleared so a test never compares the parameters of an earlier test's procedure run.
        lastParameters.clear();
    }
    void cleanup()
    {
        closePreviews(m_main->mdiArea());
        // The command and connection live in the shared app state, so they are dropped after each
        // test to keep the next database from seeing this one's.
        appState().command.reset();
        appState().connection.reset();
    }
    void cleanupTestCase()
    {
        // The report code is detached from the main window before the window is destroyed.
        setReportMainWindow(nullptr);
        m_main.reset();
    }

    void opensEmpty_data();
    void opensEmpty();
    void menuEntriesOpenTheScreens();
    void prints_data();
    void prints();
    void accountBoxes_data();
    void accountBoxes();
    void failedProcedureShowsItsError_data() { addBackendRows(QStringLiteral("GM0 missing")); }
    void failedProcedureShowsItsError();
    void missingLayoutAfterTheProcedure_data() { addBackendRows(QStringLiteral("NERACASALDO.RPT missing")); }
    void missingLayoutAfterTheProcedure();
};

void TestLedgerScreens::opensEmpty_data()
{
    QTest::addColumn<Report>("report");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<qreal>("points");
    // The trial-balance heading keeps a trailing space and a smaller point size than the two
    // ledgers.
    QTest::newRow("trial balance") << Report::TrialBalance << "Neraca Saldo " << 20.25;
    QTest::newRow("monthly ledger") << Report::MonthLedger << "Bulanan" << 24.0;
    QTest::newRow("yearly ledger") << Report::YearLedger << "Tahunan" << 24.0;
}

void TestLedgerScreens::opensEmpty()
{
    QFETCH(Report, report);
    QFETCH(QString, heading);
    QFETCH(qreal, points);
    // No database is opened here: the screen's first state comes only from the working month set
    // in init.
    std::unique_ptr<LedgerScreen> screen(newScreen(report));
    QCOMPARE(screen->windowTitle(), QStringLiteral("::: Kalmera Vuradod"));
    QCOMPARE(screen->title->text(), heading);
    QCOMPARE(screen->title->font().pointSizeF(), points);
    QCOMPARE(screen->dtpBULANINI->text(), QStringLiteral("01/03/2017"));
    QCOMPARE(screen->dtpFISKAL->text(), QStringLiteral("01/01/2017"));
    QCOMPARE(screen->txtDARI->value(), QString());
    QCOMPARE(screen->txtSAMPAI->value(), QString());
    QCOMPARE(screen->txtDARI->accountLength(), 10);
    QCOMPARE(screen->lblDARI->text(), QString());
    QCOMPARE(screen->lblSAMPAI->text(), QString());
    // The recursive search with an empty name finds any QLabel under the screen.
    QVERIFY(screen->findChild<QLabel *>(QString(), Qt::FindChildrenRecursively));
    bool note = false;
    for (QLabel *l : screen->findChildren<QLabel *>())
        note = note || l->text() == QLatin1String("Kosongkan jika ingin memilih semua Account");
    QVERIFY(note);
}

void TestLedgerScreens::menuEntriesOpenTheScreens()
{
    for (const char *form : {"formLAPORAN_NERACASALDO", "formLAPORAN_BUKUBESAR_BLN", "formLAPORAN_BUKUBESAR_THN"}) {
        // Each name must open a subwindow whose widget carries that object name; deleting the
        // subwindow closes it before the next name.
        QMdiSubWindow *child = m_main->showScreen(QString::fromLatin1(form));
        QVERIFY2(child, form);
        QCOMPARE(child->widget()->objectName(), QString::fromLatin1(form));
        delete child;
    }
}

void TestLedgerScreens::prints_data()
{
    addBackendColumn();
    QTest::addColumn<Report>("report");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("throughLast");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("steps");
    // The trial-balance steps are shared by all five trial-balance rows.
    const QStringList trial = expectedSteps(QStringLiteral("tmpNRSALDO"), QStringLiteral("NERACASALDO.RPT"),
                                            QStringLiteral("Neraca Saldo Detil"));
    const auto row = [](const char *name, Report report, const char *first, const char *last, bool throughLast,
                        const char *params, int rows, const QStringList &steps) {
        newBackendRows(QString::fromLatin1(name), [&](QTestData &r) {
            r << report << QString::fromLatin1(first) << QString::fromLatin1(last) << throughLast
              << QString::fromLatin1(params) << rows << steps;
        });
    };
    // Both boxes empty gives KODE 0 and empty bounds, and the work table gets all 12 rows.
    row("both boxes empty: every account", Report::TrialBalance, "", "", true, "3|0||", 12, trial);
    // Without a Tab out of the first box the last box is never visited and reaches the procedure
    // empty.
    row("first account, the focus never in the last box", Report::TrialBalance, "1111.0101.", "", false,
        "3|1|1111.0101.|", 1, trial);
    // Leaving the first box by Tab fills the empty last box with the first account, so the
    // procedure gets the same bound twice.
    row("first account, the last box left empty takes it", Report::TrialBalance, "1111.0101.", "", true,
        "3|1|1111.0101.|1111.0101.", 1, trial);
    row("a range", Report::TrialBalance, "1102.0001.", "1111.0101.", true, "3|1|1102.0001.|1111.0101.", 2, trial);
    // The screen passes reversed bounds unchanged and the procedure returns no rows for them.
    row("a last account below the first, passed unchanged", Report::TrialBalance, "1111.0101.", "1102.0001.", true,
        "3|1|1111.0101.|1102.0001.", 0, trial);
    row("monthly ledger", Report::MonthLedger, "1102.0001.", "1111.0101.", true, "3|1|1102.0001.|1111.0101.", 5,
        expectedSteps(QStringLiteral("tmpBUKUBESAR_BLN"), QStringLiteral("BUKUBESARBLN.RPT"),
                      QStringLiteral("Buku Besar Bulanan")));
    row("yearly ledger", Report::YearLedger, "", "", true, "3|0||", 3 * 18,
        expectedSteps(QStringLiteral("tmpBUKUBESAR_THN"), QStringLiteral("BUKUBESARTHN.RPT"),
                      QStringLiteral("Buku Besar Tahunan")));
}

void TestLedgerScreens::prints()
{
    QFETCH(Backend, backend);
    QFETCH(Report, report);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, throughLast);
    QFETCH(QString, parameters);
    QFETCH(int, rows);
    QFETCH(QStringList, steps);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    TARVIK_NO_DBERROR(reporttesting::seedPostedBooks(t.db()));
    useDatabase(t);
    // Any message text or dialog raised during the print is recorded by the seam; a good print
    // must leave both lists empty.
    ScriptedSeam seam;
    std::unique_ptr<LedgerScreen> screen(newScreen(report));
    QVERIFY(showActive(*screen));
    type(screen->txtDARI, first);
    if (throughLast) {
        tab(screen->txtDARI);
        // Tab from the first box must land on the last box, or the text would be typed into the
        // wrong widget.
        QVERIFY(screen->txtSAMPAI->hasFocus());
        type(screen->txtSAMPAI, last);
    }
    clickPrint(*screen);
    QCOMPARE(seam.texts(), QStringList());
    QCOMPARE(seam.dialogTitles, QStringList());
    QCOMPARE(::parameters(), parameters);
    // ledgerprint::spec names the work table each report's procedure fills.
    QCOMPARE(::rows(t.db(), ledgerprint::spec(report).table), rows);
    QCOMPARE(requestSteps(), steps);
    // A successful print leaves a preview for cleanup to close.
    QVERIFY(reportControl().lastPreview());
}

// Scripts on the trial-balance screen: "D:text" types into txtDARI, "S:text" into
// txtSAMPAI, "tab" leaves the focused box by Tab, "back" by Shift+Tab, "enter" by Enter,
// "F4" raises the lookup of the focused box, "pick:code"/"close" answer the next lookup.
// After the script: txtDARI|lblDARI|txtSAMPAI|lblSAMPAI and the lookups opened.
void TestLedgerScreens::accountBoxes_data()
{
    addBackendColumn();
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QStringList>("lookups");
    const auto row = [](const char *name, const QStringList &script, const char *boxes, const QStringList &lookups) {
        newBackendRows(QString::fromLatin1(name), [&](QTestData &r) {
            r << script << QString::fromLatin1(boxes) << lookups;
        });
    };
    row("an exact account stays and shows its description; the empty last box takes it",
        {"D:1111.0101.", "tab", "tab"}, "1111.0101.|KAS BESAR 01|1111.0101.|KAS BESAR 01", {});
    row("Enter leaves a box as Tab does", {"D:1102.0001.", "enter", "enter"},
        "1102.0001.|BANK BCA GIRO|1102.0001.|BANK BCA GIRO", {});
    // The answer is queued before the step that opens the lookup; Tab from "120" lists the posting
    // accounts starting with 120, and the pick 1201.0001.00 is kept as 1201.0001. with a blank
    // label.
    row("a prefix opens the lookup on the posting accounts that begin with it; the pick is cut to ten places",
        {"pick:1201", "D:120", "tab"}, "1201.0001.|||", {"TABLE GM0: 1201.0001.00,1202.0001.00"});
    // After "back" the first box holds the picked group; leaving it again copies it into the empty
    // last box without a second lookup.
    row("a group the lookup gave does not reopen it when the focus leaves again",
        {"pick:1201", "D:120", "tab", "back", "tab"}, "1201.0001.||1201.0001.|",
        {"TABLE GM0: 1201.0001.00,1202.0001.00"});
    // "D:9" matches no account, so the Tab opens a lookup with an empty list; closing it empties
    // the first box and blanks its label.
    row("a lookup closed without a pick empties the box and blanks the label",
        {"D:1111.0101.", "tab", "back", "close", "D:9", "tab"}, "||1111.0101.|KAS BESAR 01", {"TABLE GM0: "});
    row("emptying a box leaves its description", {"D:1111.0101.", "tab", "back", "D:", "tab"},
        "|KAS BESAR 01|1111.0101.|KAS BESAR 01", {});
    // The lookup lists 1102.0001., 1102.0002. and 1111.0101. with ten places and the rest with
    // twelve, in code order.
    row("F4 on an empty box lists every posting account; the label is not touched", {"pick:1102.0002", "F4"},
        "1102.0002.|||",
        {"TABLE GM0: 1102.0001.,1102.0002.,1111.0101.,1201.0001.00,1202.0001.00,1301.0001.00,1401.0001.00,"
         "2101.0001.00,2102.0001.00,3101.0001.00,3201.0001.00,3301.0001.00,4101.0001.00,4102.0001.00,"
         "5101.0001.00,5102.0001.00,5103.0001.00,5104.0001.00"});
    row("the last box is checked on its own", {"D:1111.0101.", "tab", "S:1102.0002.", "tab"},
        "1111.0101.|KAS BESAR 01|1102.0002.|BANK MANDIRI GIRO", {});
}

void TestLedgerScreens::accountBoxes()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, script);
    QFETCH(QString, boxes);
    QFETCH(QStringList, lookups);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    useDatabase(t);
    ScriptedSeam seam;
    // This screen reads the test database set by useDatabase, unlike opensEmpty's.
    formLAPORAN_NERACASALDO screen;
    QVERIFY(showActive(screen));
    screen.txtDARI->setFocus();
    settle();
    // Each Lookup sits behind its own shared_ptr so its address stays fixed as the list grows; the
    // handler holds a reference to it.
    QList<std::shared_ptr<Lookup>> seen;
    for (const QString &step : script) {
        // A lookup dialog may have taken the activation; without reactivating, key clicks would go
        // to no focused widget.
        if (!screen.isActiveWindow())
            QVERIFY(showActive(screen));   // a lookup dialog took the activation
        // Read before the step, so tab, back, enter and F4 go to whichever box the previous step
        // left focused.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused, qPrintable(step));
        if (step.startsWith(QLatin1String("D:")))
            type(screen.txtDARI, step.mid(2));
        else if (step.startsWith(QLatin1String("S:")))
            type(screen.txtSAMPAI, step.mid(2));
        else if (step == QLatin1String("tab"))
            tab(focused);
        else if (step == QLatin1String("back"))
            QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (step == QLatin1String("enter"))
            QTest::keyClick(focused, Qt::Key_Return);
        else if (step == QLatin1String("F4"))
            QTest::keyClick(focused, Qt::Key_F4);
        // Queues the handler for the next dialog the seam sees; the steps that open a lookup come
        // after it in the script.
        if (step.startsWith(QLatin1String("pick:")) || step == QLatin1String("close")) {
            seen << std::make_shared<Lookup>();
            seam.onDialog(lookup(*seen.last(), step.startsWith(QLatin1String("pick:")) ? step.mid(5) : QString()));
        }
        settle();
    }
    QCOMPARE(QStringList({screen.txtDARI->value(), screen.lblDARI->text(), screen.txtSAMPAI->value(),
                          screen.lblSAMPAI->text()})
                 .join(QLatin1Char('|')),
             boxes);
    // Only lookups that actually opened are compared, as "title: code,code,…".
    QStringList opened;
    for (const auto &l : seen)
        if (l->opened)
            opened << l->title + QStringLiteral(": ") + l->codes.join(QLatin1Char(','));
    QCOMPARE(opened, lookups);
    QCOMPARE(seam.texts(), QStringList());
    // The first box's label is styled blue whatever the script did.
    QVERIFY(screen.lblDARI->styleSheet().contains(QLatin1String("blue")));
}

void TestLedgerScreens::failedProcedureShowsItsError()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    // Without GM0 the procedure fails, so the print must stop at its error.
    TARVIK_NO_DBERROR(t.db().execute(QStringLiteral("DROP TABLE GM0")));
    useDatabase(t);
    ScriptedSeam seam;
    formLAPORAN_NERACASALDO screen;
    QVERIFY(showActive(screen));
    clickPrint(screen);
    // Exactly one message must appear: the error number, then text naming gm0 in any case, ending
    // with the print error text.
    const QStringList shown = shownMessages(seam);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(QLatin1String("-2147217900 - ")) && shown.first().endsWith(printError(QString()))
                 && shown.first().contains(QLatin1String("gm0"), Qt::CaseInsensitive),
             qPrintable(shown.first()));
    // Only the reset step is requested, so no report is built after the failure, and the screen
    // stays open.
    QCOMPARE(stepTexts(), QStringList{QStringLiteral("Reset")});
    QVERIFY(screen.isVisible());
}

void TestLedgerScreens::missingLayoutAfterTheProcedure()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    TARVIK_NO_DBERROR(reporttesting::seedPostedBooks(t.db()));
    useDatabase(t);
    QTemporaryDir folder;
    // An empty temporary folder has no ReportGL/NERACASALDO.RPT, so only the layout can fail.
    setReportProgramFolder(folder.path());
    ScriptedSeam seam;
    formLAPORAN_NERACASALDO screen;
    QVERIFY(showActive(screen));
    clickPrint(screen);
    QCOMPARE(shownMessages(seam), QStringList{printError(QStringLiteral("20504 - Unable to open the report file "
                                                                        "%1/ReportGL/NERACASALDO.RPT.").arg(folder.path()))});
    // The procedure has already filled all 12 rows before the missing layout is found.
    QCOMPARE(::rows(t.db(), QStringLiteral("tmpNRSALDO")), 12);
}

QTEST_MAIN(TestLedgerScreens)
#include "tst_ledgerscreens.moc"
