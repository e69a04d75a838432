/*
 * Tests the cash/bank posting screen formPOSTING_KB on each database backend, with the cashbank
 * fixture's master data and March vouchers. Opening the screen must leave the tmpERRKB work table
 * empty and set its captions. Clicking Proses follows one of three paths. A counter leg outside
 * every transaction type range shows an error and reveals Cetak, whose report steps and preview
 * text are checked. A complete run reports success and closes its MDI subwindow. A dropped TRANS03
 * gives a critical error and leaves the KB movements as they were. init sets the report folder and
 * company details in appState, and cleanup closes previews and drops the connection so each test
 * starts fresh.
 */
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "data/appstate.h"
#include "app/shell/reportprinting.h"
#include "controls/sorvelbutton.h"
#include "posting/cashbankfixture.h"
#include "posting/cashbank/formposting_kb.h"
#include "support/previewtext.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"

using namespace cashbank;

namespace {

// Counts the rows left in tmpERRKB, the work table the screen fills with legs that have no
// transaction type and that the Cetak report reads.
int errorListRows(Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tmpERRKB")).toInt();
}

} // namespace

// Opens AppState's connection on the test database, for the working month March.
#define POSTING_SCREEN_DATABASE(t, backend)                                                      \
    TARVIK_TEST_DATABASE(t, backend);                                                            \
    appState().connection = t.openAnother();                                                     \
    appState().periodMonth = kMonth

class TestFormPostingKb : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    void init()
    {
        // Reports are looked up under the source tree, so the expected ReportFileName below is
        // sourceTree() + "/ReportGL/errTRANSAKSI.RPT".
        setReportProgramFolder(sourceTree());
        // Company and branch title come back in the report steps as the Company and Cabang
        // formulas.
        appState().companyName = QStringLiteral("PT Kalmera Vuradod");
        appState().branchTitle = QStringLiteral("Cabang Jakarta");
        appState().branchCode = QStringLiteral("01");
    }
    void cleanup()
    {
        // Previews opened by Cetak are closed here so they cannot carry into the next test, and
        // the connection is reset so each test opens its own.
        closeReportPreviews();
        appState().connection.reset();
    }

    void openingPreparesTheErrorList_data()
    {
        // Each backend gets two rows: one without the work table and one where a leftover KM009
        // row already sits in it.
        addBackendColumn();
        QTest::addColumn<bool>("tableThere");
        newBackendRows(QStringLiteral("work table missing"), [](QTestData &r) { r << false; });
        newBackendRows(QStringLiteral("work table with rows of an earlier run"), [](QTestData &r) { r << true; });
    }
    void openingPreparesTheErrorList()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, tableThere);
        POSTING_SCREEN_DATABASE(t, backend);
        // Creating the table with a row beforehand checks that opening empties an existing table,
        // not only that it creates a missing one.
        if (tableThere) {
            TARVIK_NO_DBERROR(t.db().execute("CREATE TABLE tmpERRKB(REFNO VARCHAR(15), ACCNO VARCHAR(12), TRDATE "
                                             "DATETIME, DC CHAR(1), TRAMT NUMERIC(18,2),TRDESC VARCHAR(50))");
                              t.db().insertRow("tmpERRKB", {"KM009", "9999.0001.00", march(3), "C", money("1"), "x"}));
        }
        std::unique_ptr<formPOSTING_KB> screen;
        // The constructor itself is wrapped in TARVIK_NO_DBERROR because building the screen
        // already works on tmpERRKB.
        TARVIK_NO_DBERROR(screen = std::make_unique<formPOSTING_KB>());
        // Zero rows in both cases: the leftover KM009 row must be gone.
        QCOMPARE(errorListRows(t.db()), 0);
        QCOMPARE(screen->windowTitle(), QStringLiteral("::: Appl KB"));
        QCOMPARE(screen->size(), QSize(665, 207));
        QCOMPARE(screen->title->text(), QStringLiteral("Posting KB"));
        QCOMPARE(screen->lblPROSES->text(), QStringLiteral("Klik Proses Untuk Posting"));
        QCOMPARE(screen->cmd_proses->text(), QStringLiteral("Proses"));
        QCOMPARE(screen->btn_cetak->caption(), QStringLiteral("Cetak"));
        // Cetak stays hidden until a run finds legs without a type.
        QVERIFY(screen->btn_cetak->isHidden());
    }

    void untypedLegsShowCetak_data() { addBackendRows(QStringLiteral("unmapped counter account")); }
    void untypedLegsShowCetak()
    {
        QFETCH(Backend, backend);
        POSTING_SCREEN_DATABASE(t, backend);
        // addUnmappedLeg adds KM005, whose counter account 9999.0001.00 lies in no JENISTR range,
        // so the run stops before posting.
        TARVIK_NO_DBERROR(fill(t.db()); addUnmappedLeg(t.db()));
        // ScriptedSeam collects the message boxes the screen raises, read back through
        // seam.messages.
        ScriptedSeam seam;
        formPOSTING_KB screen;
        screen.show();
        QTest::mouseClick(screen.cmd_proses, Qt::LeftButton);

        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.at(0).text, QStringLiteral("Error, Ada Transaksi yang tidak memiliki jenis transaksi ...!"));
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::None);
        QCOMPARE(seam.messages.at(0).title, QString());   // the program's title
        QCOMPARE(seam.messages.at(0).buttons, ui::Buttons::Ok);
        // After this error the screen stays open with Cetak shown, so the user can print the list.
        QVERIFY(screen.isVisible());
        QVERIFY(screen.btn_cetak->isVisible());
        QCOMPARE(screen.lblKET->text(), QStringLiteral("Check Kelengkapan Jenis Transaksi ...!"));

        QTest::mouseClick(screen.btn_cetak, Qt::LeftButton);
        // Printing raises no further message; the count is still the single error.
        QCOMPARE(seam.messages.size(), 1);
        const QString folder = sourceTree() + QStringLiteral("/ReportGL/");
        const QStringList expected{"Reset", "ViewerOption1 = true", "ViewerOption2 = true", "ViewerOption3 = true",
                                   "ViewerOption4 = true", "WindowState = 2", "Destination = 0", "Connect",
                                   "DataFiles[0] = tmpERRKB", "ReportFileName = " + folder + "errTRANSAKSI.RPT",
                                   "WindowTitle = Cek Kelengkapan Transaksi",
                                   "Formulas[0] = Company = 'PT Kalmera Vuradod'",
                                   "Formulas[1] = Cabang = 'Cabang Jakarta'", "Action = 1"};
        // The report is driven by these steps in exactly this order, ending with Action = 1.
        QCOMPARE(reportStepTexts(), expected);
        const QString text = lastPreviewPdfText(m_tmp.filePath(QStringLiteral("errtransaksi.pdf")));
        QVERIFY2(text.contains(QStringLiteral("TRANSAKSI KAS/BANK TANPA JENIS TRANSAKSI")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Perkiraan 9999.0001.00 LAIN-LAIN")), qPrintable(text));
        // The KM005 leg from addUnmappedLeg appears with its date march(25) as 25/03/2017 and its
        // amount 123.45.
        QVERIFY2(text.contains(QStringLiteral("KM005 25/03/2017 9999.0001.00 C 123.45 LAIN LAIN")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Jumlah: 1 transaksi tanpa jenis transaksi")), qPrintable(text));
    }

    void completedRunClosesTheScreen_data() { addBackendRows(QStringLiteral("every leg typed")); }
    void completedRunClosesTheScreen()
    {
        QFETCH(Backend, backend);
        POSTING_SCREEN_DATABASE(t, backend);
        TARVIK_NO_DBERROR(fill(t.db()));
        ScriptedSeam seam;
        QMdiArea area;
        // The screen is created on the heap because the subwindow owns it; with WA_DeleteOnClose,
        // closing deletes the subwindow, and the QPointer becomes null, which QTRY_VERIFY waits
        // for.
        auto *screen = new formPOSTING_KB;
        QMdiSubWindow *child = area.addSubWindow(screen);
        child->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QMdiSubWindow> watch(child);
        area.show();
        child->show();
        QTest::mouseClick(screen->cmd_proses, Qt::LeftButton);

        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.at(0).text, QStringLiteral("Proses Selesai ....!"));
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Information);
        QCOMPARE(seam.messages.at(0).title, QStringLiteral("Kalmera"));
        QTRY_VERIFY(watch.isNull());
        // Type 11002's range overlaps 11001's, so the fixture's note about taking types in code
        // order decides which 41xx counter legs this March total receives.
        const QVariant total = t.db().scalar(QStringLiteral("SELECT S_03 FROM JENISTR WHERE JENISTR = '11002'"));
        QCOMPARE(MoneyAmount::fromVariant(total).toPlainString(), QStringLiteral("202.00"));
    }

    void databaseErrorKeepsTheScreenOpen_data() { addBackendRows(QStringLiteral("voucher items missing")); }
    void databaseErrorKeepsTheScreenOpen()
    {
        QFETCH(Backend, backend);
        POSTING_SCREEN_DATABASE(t, backend);
        // TRANS03 is dropped after fill, so the run fails while reading the voucher items.
        TARVIK_NO_DBERROR(fill(t.db()); t.db().execute("DROP TABLE TRANS03"));
        ScriptedSeam seam;
        formPOSTING_KB screen;
        screen.show();
        QTest::mouseClick(screen.cmd_proses, Qt::LeftButton);
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Critical);
        // The table name is matched case-insensitively because backends spell it differently in
        // their error text.
        QVERIFY2(seam.messages.at(0).text.contains(QStringLiteral("trans03"), Qt::CaseInsensitive),
                 qPrintable(seam.messages.at(0).text));
        QVERIFY(screen.isVisible());
        QVERIFY(screen.btn_cetak->isHidden());
        // Nothing of the run stays: the movement of the cash account is as it was.
        const QVariant movement = t.db().scalar(QStringLiteral("SELECT S_03 FROM KB WHERE ACCNO = '1101.0001.'"));
        // fill set every S column of the KB row 1101.0001. to 99, so 99.00 shows that the failed
        // run changed nothing.
        QCOMPARE(MoneyAmount::fromVariant(movement).toPlainString(), QStringLiteral("99.00"));
    }
};

QTEST_MAIN(TestFormPostingKb)
#include "tst_formposting_kb.moc"
