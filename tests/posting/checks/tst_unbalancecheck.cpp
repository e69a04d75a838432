/*
 * Tests the unbalance check on each database backend. Each test fills a fresh database with
 * journal legs, runs either UnbalanceCheck directly or the form's process button, and then reads
 * tmpUNBALANCE and viewJOURNAL back, or the messages, report steps and printed preview the form
 * produced. init and cleanup reset the shared application state around every test: the report
 * folder, the company and branch the report formulas print, the period month, open previews and
 * the connection. Screen tests set appState().connection to a second connection from openAnother,
 * so the form works on the same database the test then queries.
 */
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "data/appstate.h"
#include "app/shell/reportprinting.h"
#include "platform/db/dbvalue.h"
#include "platform/db/procedurecommand.h"
#include "platform/report/reportcontrol.h"
#include "posting/cashbankfixture.h"
#include "posting/checks/formunbalance.h"
#include "posting/checks/postingprocedures.h"
#include "posting/checks/unbalancecheck.h"
#include "posting/checks/unbalanceprocedure.h"
#include "support/previewtext.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"
#include "tables/monthtables.h"

using namespace cashbank;

namespace {

// The vouchers of March: balanced, one-sided, legs of other kinds, cents that add up.
void fillVouchers(Database &db)
{
    // All legs go in under one guard, and commit is reached only after the last insert, including
    // the April leg of month 4.
    TransactionGuard guard(db);
    // KM001 comes out with 100.00 on both sides, so this one call gives the voucher a debit leg on
    // the first account and a credit leg on the second.
    item(db, kMonth, "KM001", march(2), "D", "1101.0001.", "4101.0001.00", "100.00", "BALANCE", "01");
    // The last argument is the leg's kind. KM002 has only a debit leg of kind 1, so its KREDIT
    // stays NULL rather than 0.00.
    leg(db, kMonth, "KM002", march(3), "1101.0001.", "D", "250.00", "DEBET SAJA", "01", "1");
    leg(db, kMonth, "KM003", march(4), "4101.0001.00", "C", "75.25", "KREDIT SAJA", "01", "2");
    // KM004's legs are of kind 3 and of no kind, so the check makes no row for it, though the view
    // still lists it.
    leg(db, kMonth, "KM004", march(5), "1101.0001.", "D", "10.00", "JENIS LAIN", "01", "3");
    leg(db, kMonth, "KM004", march(5), "4101.0001.00", "C", "5.00", "TANPA JENIS", "01", "");
    leg(db, kMonth, "KM005", march(6), "1101.0001.", "D", "1000.00", "KAS", "01", "1");
    // Credits of kind 3 and of no kind still count in KM005's sum once a leg of kind 1 is present:
    // 900.00 + 50.00 = 950.00 against 1000.00.
    leg(db, kMonth, "KM005", march(6), "4101.0001.00", "C", "900.00", "LAWAN LAIN", "01", "3");
    leg(db, kMonth, "KM005", march(6), "4102.0001.00", "C", "50.00", "LAWAN KOSONG", "01", "");
    leg(db, kMonth, "KM006", march(7), "1101.0001.", "D", "10.00", "HURUF BESAR", "01", "1");
    // This spelling is lower case with a trailing space. The check folds it into KM006, but
    // viewJOURNAL keeps it as a REFNO of its own.
    leg(db, kMonth, "km006 ", march(7), "4101.0001.00", "C", "10.00", "huruf kecil", "01", "2");
    leg(db, kMonth, "KM007", march(8), "1101.0001.", "D", "0.10", "SEN", "01", "1");
    leg(db, kMonth, "KM007", march(8), "1101.0001.", "D", "0.20", "SEN", "01", "1");
    leg(db, kMonth, "KM007", march(8), "4101.0001.00", "C", "0.30", "SEN", "01", "2");
    // This leg goes to month 4's table. It must not appear in a March run, and it is the only
    // voucher an April run finds.
    leg(db, 4, "KM099", QDate(2017, 4, 1), "1101.0001.", "D", "1.00", "APRIL", "01", "1");
    guard.commit();
}

// Formats each tmpUNBALANCE row as "REFNO DEBET KREDIT", sorted by REFNO. A missing side is
// written as NULL so it differs from 0.00, and amounts go through MoneyAmount so every backend's
// decimal form reads the same.
QStringList unbalanceRows(Database &db)
{
    QStringList out;
    QueryRows q = db.exec(QStringLiteral("SELECT REFNO, DEBET, KREDIT FROM tmpUNBALANCE ORDER BY REFNO"));
    const auto amount = [](const QVariant &v) {
        return v.isNull() ? QStringLiteral("NULL") : MoneyAmount::fromVariant(v).toPlainString();
    };
    while (q.next())
        out << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), amount(q.value(1)), amount(q.value(2)));
    return out;
}

// Lists each REFNO the view covers once, which shows which month and which vouchers the last run
// pointed the view at.
QStringList viewRefnos(Database &db)
{
    QStringList out;
    QueryRows q = db.exec(QStringLiteral("SELECT DISTINCT REFNO FROM viewJOURNAL ORDER BY REFNO"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

// m_tmp holds the PDFs the preview text is read from.
class TestUnbalanceCheck : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    // Posting procedures are registered once, before any test runs.
    void initTestCase() { registerPostingProcedures(); }
    void init()
    {
        // Reports are looked up under the source tree, which is where the expected ReportFileName
        // under ReportGL comes from.
        setReportProgramFolder(sourceTree());
        // The company name and branch title set here come back as the report's Company and Cabang
        // formulas.
        appState().companyName = QStringLiteral("PT Kalmera Vuradod");
        appState().branchTitle = QStringLiteral("Cabang Jakarta");
        appState().periodMonth = kMonth;
    }
    void cleanup()
    {
        // Closing previews makes reportControl().lastPreview() refer only to the next test's
        // report. Resetting the connection stops the next form from using this test's database.
        closeReportPreviews();
        appState().connection.reset();
    }

    // addBackendRows gives one data row per backend under this tag.
    void oneRowPerVoucherWithALegOfKindOneOrTwo_data() { addBackendRows(QStringLiteral("vouchers of March")); }
    void oneRowPerVoucherWithALegOfKindOneOrTwo()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(fillVouchers(t.db()); UnbalanceCheck(t.db(), kMonth).run());
        // KM004 has no leg of kind 1 or 2; KM005's sums take in its legs of other kinds; the
        // two spellings of KM006 are one voucher; 0.10 + 0.20 is 0.30 exactly.
        const QStringList rows{"KM001 100.00 100.00", "KM002 250.00 NULL", "KM003 NULL 75.25",
                               "KM005 1000.00 950.00", "KM006 10.00 10.00", "KM007 0.30 0.30"};
        // The two KM006 spellings sum together as one row (10.00 each side), and KM007's three
        // cent legs sum to exactly 0.30 on each side.
        QCOMPARE(unbalanceRows(t.db()), rows);
        // Unlike tmpUNBALANCE, the view keeps every voucher of the month, balanced or not and of
        // any kind, with "km006 " as a separate entry.
        QCOMPARE(viewRefnos(t.db()),
                 QStringList({"KM001", "KM002", "KM003", "KM004", "KM005", "KM006", "KM007", "km006 "}));
    }

    void monthWithoutLegsGivesAnEmptyTable_data() { addBackendRows(QStringLiteral("no legs")); }
    void monthWithoutLegsGivesAnEmptyTable()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        // With no legs at all, the run still creates tmpUNBALANCE, so the report has a table to
        // read.
        TARVIK_NO_DBERROR(UnbalanceCheck(t.db(), kMonth).run());
        QVERIFY(t.db().tableExists(QStringLiteral("tmpUNBALANCE")));
        QCOMPARE(unbalanceRows(t.db()), QStringList());
    }

    void procedureAndViewKeepTheMonthOfTheLastRun_data() { addBackendRows(QStringLiteral("March, then April")); }
    void procedureAndViewKeepTheMonthOfTheLastRun()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        TARVIK_NO_DBERROR(fillVouchers(db); UnbalanceCheck(db, kMonth).run());
        // journalTable() reports the month table the procedure was last built for; a kMonth run
        // builds it on JOURNAL03.
        QCOMPARE(UnbalanceProcedure::journalTable(), QStringLiteral("JOURNAL03"));

        // Run from anywhere else, the procedure reads March still.
        TARVIK_NO_DBERROR(leg(db, kMonth, "KM008", march(9), "1101.0001.", "C", "5.00", "BARU", "01", "1");
                          ProcedureCommand command(&db);
                          command.setCommandText(QStringLiteral("EXEC prUNBALANCE"));
                          command.execute());
        // KM008 was written after the check ran, yet it shows up, so prUNBALANCE reads the month
        // table when executed rather than keeping a copy.
        QVERIFY(unbalanceRows(db).contains(QStringLiteral("KM008 NULL 5.00")));
        // The view still covers March after a bare procedure call.
        QVERIFY(viewRefnos(db).contains(QStringLiteral("KM007")));

        // A run for month 4 rebuilds both procedure and view. Only KM099 remains, in both
        // tmpUNBALANCE and viewJOURNAL.
        TARVIK_NO_DBERROR(UnbalanceCheck(db, 4).run());
        QCOMPARE(unbalanceRows(db), QStringList({"KM099 1.00 NULL"}));
        QCOMPARE(viewRefnos(db), QStringList({"KM099"}));
    }

    // A voucher whose debits pass the largest amount stopped the check with the server's raw
    // words on PostgreSQL ("numeric field overflow") and the program's on SQLite, and the
    // engines left different tables behind. A failed run says the same on both engines and
    // leaves the same tables: the procedure made for the month and tmpUNBALANCE created and
    // empty (the work before the failing step stays done), viewJOURNAL as the run before left it.
    void failedRunLeavesAnEmptyTable_data()
    {
        // addBackendColumn adds the backend column; newBackendRows then adds one row per backend
        // with the extra values the lambda appends.
        addBackendColumn();
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("message");   // the whole message; or, after "~", a part of it
        // Month 13 has no journal table, so only the part "journal13" is required in the message,
        // matched without regard to case.
        newBackendRows(QStringLiteral("journal table missing"), [](QTestData &r) { r << 13 << "~journal13"; });
        newBackendRows(QStringLiteral("a voucher's debits beyond the largest amount"), [](QTestData &r) {
            r << 3 << "Arithmetic overflow error converting expression to data type numeric.";
        });
    }
    void failedRunLeavesAnEmptyTable()
    {
        QFETCH(Backend, backend);
        QFETCH(int, month);
        QFETCH(QString, message);
        TARVIK_TEST_DATABASE(t, backend);
        // The April run comes last, so viewJOURNAL holds KM099 before the failing run, and the
        // final check proves the failure leaves it so. KM100's debits sum to
        // 12,000,000,000,000,000.00.
        TARVIK_NO_DBERROR(fillVouchers(t.db());
                          // Twice six quadrillion, each leg in range.
                          for (int i = 0; i < 2; ++i)
                              leg(t.db(), kMonth, "KM100", march(9), "1101.0001.", "D", "6000000000000000.00", "BESAR", "01", "1");
                          UnbalanceCheck(t.db(), 4).run());
        // The form gets a second connection to the same database, so the test can inspect
        // afterwards what the form's run did.
        appState().connection = t.openAnother();
        appState().periodMonth = month;
        // The seam collects the message boxes the form raises, so the test reads them instead of a
        // dialog blocking.
        ScriptedSeam seam;
        formUNBALANCE screen;
        screen.show();
        QTest::mouseClick(screen.cmd_proses, Qt::LeftButton);
        // Exactly one message, and it is critical; a second message or a warning would fail here.
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Critical);
        if (message.startsWith(QLatin1Char('~')))
            QVERIFY2(seam.messages.at(0).text.contains(message.mid(1), Qt::CaseInsensitive),
                     qPrintable(seam.messages.at(0).text));
        else
            QCOMPARE(seam.messages.at(0).text, message);
        // After the failure the form stays open and no preview is made.
        QVERIFY(screen.isVisible());
        QCOMPARE(reportControl().lastPreview(), nullptr);
        // Even a failed run leaves the procedure built for the month tried, 13 or 3.
        QCOMPARE(UnbalanceProcedure::journalTable(), MonthTables(month).journal());
        QVERIFY(t.db().tableExists(QStringLiteral("tmpUNBALANCE")));
        QCOMPARE(unbalanceRows(t.db()), QStringList());
        QCOMPARE(viewRefnos(t.db()), QStringList({"KM099"}));
    }

    // The embedded engine's print was reported to leave "Jenis Tr." empty for a leg of type
    // 11003 beside a leg of that type of six quadrillion (PostgreSQL printed 11003). Both
    // engines hold and print the type of every leg, the huge one's voucher and the other's.
    void typeOfALegBesideAHugeOne_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("together");   // "one voucher" or "two vouchers"
        newBackendRows(QStringLiteral("in one voucher"), [](QTestData &r) { r << "one voucher"; });
        newBackendRows(QStringLiteral("in two vouchers"), [](QTestData &r) { r << "two vouchers"; });
    }
    void typeOfALegBesideAHugeOne()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, together);
        TARVIK_TEST_DATABASE(t, backend);
        // In the one-voucher row the small legs join KM301; otherwise they form KM302. Either way
        // both vouchers are unbalanced, by 1.00 and by 2.00.
        const QString small = together == QLatin1String("one voucher") ? QStringLiteral("KM301") : QStringLiteral("KM302");
        // The eleventh argument of the kind-2 legs is the type 11003, read back below as JENISTR.
        // Master data is filled before these legs.
        TARVIK_NO_DBERROR({
            Database &db = t.db();
            fillMasterData(db);
            leg(db, kMonth, "KM301", march(2), "1101.0001.", "D", "6000000000000000.00", "BESAR", "01", "1");
            leg(db, kMonth, "KM301", march(2), "4800.0002.01", "C", "6000000000000000.00", "BESAR", "01", "2", "11003");
            leg(db, kMonth, "KM301", march(2), "1101.0001.", "D", "1.00", "SELISIH", "01", "1");
            leg(db, kMonth, small, march(3), "1101.0001.", "D", "10.00", "KECIL", "01", "1");
            leg(db, kMonth, small, march(3), "4800.0002.01", "C", "10.00", "KECIL", "01", "2", "11003");
            leg(db, kMonth, small, march(3), "1101.0001.", "D", "2.00", "SELISIH", "01", "1");
        });
        appState().connection = t.openAnother();
        ScriptedSeam seam;
        formUNBALANCE screen;
        screen.show();
        QTest::mouseClick(screen.cmd_proses, Qt::LeftButton);
        // The run must finish with no message at all.
        QCOMPARE(seam.messages.size(), 0);
        QStringList types;
        // Kind-2 legs sorted by description put BESAR before KECIL. The type is trimmed so padding
        // of the text column does not matter.
        QueryRows q = t.db().exec(QStringLiteral("SELECT REFNO, TRDESC, JENISTR FROM viewJOURNAL WHERE TK = '2' ORDER BY TRDESC"));
        while (q.next())
            types << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed());
        QCOMPARE(types, QStringList({"KM301 BESAR 11003", small + " KECIL 11003"}));
        // The last preview is written to this PDF path and its text returned.
        const QString text = lastPreviewPdfText(m_tmp.filePath(QStringLiteral("types.pdf")));
        // Each printed line runs: date as dd/MM/yyyy, account, kind, type, description, then the
        // amount with thousands separators.
        for (const QString &line : {QStringLiteral("02/03/2017 4800.0002.01 2 11003 BESAR 6,000,000,000,000,000.00"),
                                    QStringLiteral("03/03/2017 4800.0002.01 2 11003 KECIL 10.00")})
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
    }

    void reportListsTheUnbalancedVouchers_data() { addBackendRows(QStringLiteral("vouchers of March")); }
    void reportListsTheUnbalancedVouchers()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(fillVouchers(t.db()));
        appState().connection = t.openAnother();
        ScriptedSeam seam;
        formUNBALANCE screen;
        // Title and size are checked before show(), as the form is built.
        QCOMPARE(screen.windowTitle(), QStringLiteral("::: Appl KB"));
        QCOMPARE(screen.size(), QSize(409, 117));
        screen.show();
        QTest::mouseClick(screen.cmd_proses, Qt::LeftButton);
        QCOMPARE(seam.messages.size(), 0);
        QVERIFY(screen.isVisible());

        const QString folder = sourceTree() + QStringLiteral("/ReportGL/");
        // The report steps in order: reset, four viewer options, window state, destination,
        // connect, the two data files (tmpUNBALANCE first), report file, window title, the two
        // formulas from application state, and last Action = 1.
        const QStringList expected{"Reset", "ViewerOption1 = true", "ViewerOption2 = true", "ViewerOption3 = true",
                                   "ViewerOption4 = true", "WindowState = 2", "Destination = 0", "Connect",
                                   "DataFiles[0] = tmpUNBALANCE", "DataFiles[1] = viewJOURNAL",
                                   "ReportFileName = " + folder + "unBALANCE.RPT",
                                   "WindowTitle = Cek Unbalance Transaksi",
                                   "Formulas[0] = Company = 'PT Kalmera Vuradod'",
                                   "Formulas[1] = Cabang = 'Cabang Jakarta'", "Action = 1"};
        QCOMPARE(reportStepTexts(), expected);

        const QString text = lastPreviewPdfText(m_tmp.filePath(QStringLiteral("unbalance.pdf")));
        // Totals print the difference as debit minus credit: KM003 gives 0.00 - 75.25 = -75.25 and
        // KM005 gives 1,000.00 - 950.00 = 50.00. The five journal lines are KM002's one, KM003's
        // one and KM005's three.
        const QStringList shown{
            "TRANSAKSI KAS/BANK YANG TIDAK BALANCE",
            "No. Bukti KM002", "03/03/2017 1101.0001. 1 DEBET SAJA 250.00",
            "Jumlah KM002: debet 250.00, kredit 0.00, selisih (debet - kredit) 250.00",
            "No. Bukti KM003", "Jumlah KM003: debet 0.00, kredit 75.25, selisih (debet - kredit) -75.25",
            "No. Bukti KM005", "06/03/2017 1101.0001. 1 KAS 1,000.00", "06/03/2017 4101.0001.00 3 LAWAN LAIN 900.00",
            "Jumlah KM005: debet 1,000.00, kredit 950.00, selisih (debet - kredit) 50.00",
            "Jumlah baris jurnal: 5"};
        for (const QString &line : shown)
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
        // KM001, KM006 and KM007 balance and KM004 has no leg of kind 1 or 2, so none of them may
        // be printed.
        for (const char *balanced : {"KM001", "KM004", "KM006", "KM007"})
            QVERIFY2(!text.contains(QLatin1String(balanced)), qPrintable(text));

        // Another press runs the whole check again.
        TARVIK_NO_DBERROR(leg(t.db(), kMonth, "KM001", march(2), "4101.0001.00", "C", "1.00", "SELISIH", "01", "2"));
        // Without closing first, the text below could come from the earlier preview.
        closeReportPreviews();
        QTest::mouseClick(screen.cmd_proses, Qt::LeftButton);
        const QString again = lastPreviewPdfText(m_tmp.filePath(QStringLiteral("unbalance2.pdf")));
        QVERIFY2(again.contains(QStringLiteral("Jumlah KM001: debet 100.00, kredit 101.00, selisih (debet - kredit) -1.00")),
                 qPrintable(again));
    }
};

// QTEST_MAIN gives these tests the widget application the form needs.
QTEST_MAIN(TestUnbalanceCheck)
#include "tst_unbalancecheck.moc"
