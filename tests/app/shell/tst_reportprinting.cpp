/*
 * Exercises the report printing path end to end: each test fills a database fixture, builds a
 * ReportRequest, hands it to showReport and then checks the recorded control steps, the preview
 * widget, or the PDF text and word boxes that the preview's document renders to. Fixtures are
 * built lazily once per backend and kind and kept for the whole run; each test opens its own
 * connection to them through REPORT_FIXTURE, and cleanup closes every preview and drops that
 * connection, so no test sees another's window or connection. Dialogs and message boxes are
 * answered by a ScriptedSeam, which also records each message shown, so the save and print paths
 * run without user input.
 */
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "data/appstate.h"
#include "app/shell/mditarvik.h"
#include "app/shell/reportprinting.h"
#include "platform/report/reportcontrol.h"
#include "platform/report/reportrenderer.h"
#include "platform/report/reporttable.h"
#include "platform/ui/programicon.h"
#include "support/filesizelimit.h"
#include "support/folderfiles.h"
#include "support/pdftext.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

// Registers the request and answer types with Qt's meta-type system; without this QTest::addColumn
// and QFETCH cannot carry them as data columns.
Q_DECLARE_METATYPE(ReportRequest)
Q_DECLARE_METATYPE(ui::Answer)

namespace {

// Connect string that init stores in the application state; settingsInOrder expects it back
// unchanged from the control's connectString(), while the recorded "Connect" step shows the
// password as "***".
const QString kConnect = QStringLiteral("DSN = (local);UID = sa;PWD = rahasia;DSQ = KALMERA_GL");
// Company and branch texts that init stores; every print repeats them at the top of each page,
// which longReportPaginates counts.
const QString kCompany = QStringLiteral("PT Kalmera Vuradod");
const QString kBranch = QStringLiteral("Cabang Jakarta");

// Wraps a cent count as the money value the database layer stores; for example 25075 becomes the
// amount printed as 250.75.
QVariant money(qint64 cents)
{
    return MoneyAmount::fromCents(cents).toVariant();
}

// Builds one KB row of 22 values in column order: account, name, "1", opening balance, twelve
// monthly amounts all zero, an empty text, facility, opened date, closed date, type code and a
// trailing empty text. A null QVariant for a date leaves that date column blank in the print.
QVariantList kbRow(const QString &accno, const QString &name, qint64 openingCents, double facility,
                   const QVariant &opened, const QVariant &closed, const QString &type)
{
    QVariantList v{accno, name, QStringLiteral("1"), money(openingCents)};
    for (int m = 1; m <= 12; ++m)
        v << money(0);
    v << QString() << facility << opened << closed << type << QString();
    return v;
}

// Inserts one ERROR row in the order reference, date, account, D/C side, amount, description and
// code; the code ("1" or "2") is what the error list groups by.
void insertErrorRow(Database &db, const QString &refno, const QDate &day, const QString &accno, const QString &dc,
                    qint64 cents, const QString &desc, const QString &kode)
{
    db.insertRow(QStringLiteral("ERROR"), {refno, day, accno, dc, money(cents), desc, kode});
}

// The rows every print of these tests reads.
void fillFixture(Database &db)
{
    // All inserts share one transaction, so a failure partway through leaves none of them once the
    // guard is dropped uncommitted.
    TransactionGuard guard(db);
    // Rows go in out of order (01, 03, 02) so that layoutPrintsToPdf shows the layout sorting them
    // back to 01, 02, 03.
    db.insertRow(QStringLiteral("JENISKB"), {"01", "KAS", "T", "T", "T"});
    db.insertRow(QStringLiteral("JENISKB"), {"03", "DEPOSITO", "T", "Y", "Y"});
    db.insertRow(QStringLiteral("JENISKB"), {"02", "BANK", "Y", "Y", "T"});
    // Opening 12345678999 cents prints as 123,456,789.99; the two KAS rows add 1,000,000.50 and
    // 2,500.25, giving the grand total 124,459,290.74 expected in the master account print.
    db.insertRow(QStringLiteral("KB"), kbRow("1002.0001.", "BANK BCA", 12345678999, 50000000.0, QDate(2016, 5, 10),
                                             QDate(2017, 2, 28), "02"));
    db.insertRow(QStringLiteral("KB"), kbRow("1001.0001.", "KAS BESAR", 100000050, 0.0, QDate(2017, 1, 2), QVariant(), "01"));
    db.insertRow(QStringLiteral("KB"), kbRow("1001.0002.", "KAS KECIL", 250025, 0.0, QVariant(), QVariant(), "01"));
    // LEVEL is bracketed because it can be a reserved word, which is why this table gets plain SQL
    // rather than insertRow.
    const QString jenistr = QStringLiteral("INSERT INTO JENISTR (JENISTR, KETERANGAN, DARIACC, SDACC, JUDUL, [LEVEL], DC) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
    db.execute(jenistr, {"21001", "BIAYA KANTOR", "5101.0001.01", "5101.9999.99", "T", 2, "C"});
    db.execute(jenistr, {"11001", "PENERIMAAN PIUTANG", "1101.0001.01", "1101.9999.99", "T", 2, "D"});
    // Empty range bounds here check that the print leaves those cells blank ("12001 TRANSFER
    // KELUAR T 1 C").
    db.execute(jenistr, {"12001", "TRANSFER KELUAR", "", "", "T", 1, "C"});
    // RL goes in before NR, yet the print expects NR first, so the layout's sort decides the order
    // and not insertion.
    db.insertRow(QStringLiteral("TL0"), {"RL", "RUGI LABA", "", "Catatan dua", "", "L"});
    db.insertRow(QStringLiteral("TL0"), {"NR", "NERACA", "Catatan satu", "", "", "N"});
    // JV0002 goes in before JV0001; the expected print lists JV0001 first under code 1, whose
    // subtotal is 1,500,000.00 + 250.75 = 1,500,250.75.
    insertErrorRow(db, "JV0002", QDate(2017, 3, 5), "9999.0002.01", "C", 25075, "?????", "1");
    insertErrorRow(db, "JV0001", QDate(2017, 3, 2), "1101.0000.00", "C", 150000000, "AKTIVA LANCAR", "2");
    insertErrorRow(db, "JV0001", QDate(2017, 3, 2), "9999.0001.01", "D", 150000000, "?????", "1");
    guard.commit();
}

void fillLongErrorList(Database &db, int rows)
{
    // Adds rows to the small fixture's three, so 150 here gives the "153 baris" total the
    // long-list tests look for.
    TransactionGuard guard(db);
    // One prepared statement is reused for every row rather than preparing the insert again each
    // time.
    PreparedStatement insert = db.prepareInsertRow(QStringLiteral("ERROR"));
    // Row i gets reference JV plus i padded to four digits (i = 7 gives JV0007), a day cycling
    // through 1 to 28 of March, amount 100 + i cents and code "1" for even i, "2" for odd; so the
    // 150 rows split 75 and 75 and both code groups run across pages.
    for (int i = 0; i < rows; ++i)
        insert.run({QStringLiteral("JV%1").arg(i, 4, 10, QLatin1Char('0')), QDate(2017, 3, 1 + i % 28),
                    QStringLiteral("9999.0001.01"), QStringLiteral("D"), money(100 + i), QStringLiteral("?????"),
                    QString::number(1 + i % 2)});
    guard.commit();
}

// The widest amounts of the error list (NUMERIC(18,2) holds more, but these already
// overflowed the old 32 mm column) with references of all 15 characters.
const QString kLongDescription = QStringLiteral("PELUNASAN PINJAMAN MODAL KERJA NASABAH CABANG SURABAYA BARAT");

// Builds only these three rows, without the small fixture, so the error list holds exactly the
// widest amounts and the longest references.
void fillLargeValues(Database &db)
{
    TransactionGuard guard(db);
    // 999999999999999 cents is the 9,999,999,999,999.99 each detail line must show in full; code 1
    // sums to 19,999,999,999,999.98 and all three to 29,999,999,999,999.97.
    const qint64 widest = 999999999999999;   // 9,999,999,999,999.99
    insertErrorRow(db, "REF000000000001", QDate(2017, 3, 2), "9999.0001.01", "D", widest, kLongDescription, "1");
    insertErrorRow(db, "REF000000000002", QDate(2017, 3, 3), "9999.0002.01", "C", widest, "?????", "1");
    insertErrorRow(db, "REF000000000003", QDate(2017, 3, 4), "1101.0000.00", "C", widest, "AKTIVA LANCAR", "2");
    guard.commit();
}

// The words of a PDF page on the line of `word` (same top), left to right.
QList<PdfWord> lineOf(const QList<PdfWord> &words, const PdfWord &word)
{
    // Words count as one line when they sit on the same page and their tops differ by less than
    // one unit, which absorbs small rounding in the extracted boxes.
    QList<PdfWord> line;
    for (const PdfWord &w : words)
        if (w.page == word.page && qAbs(w.box.top() - word.box.top()) < 1)
            line << w;
    // Sorting by the left edge gives the column order, so index 0 is the reference and index 4 the
    // amount on an error list line.
    std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
    return line;
}

// Describes one print as a screen would request it: the layout file under the report folder, the
// single data table it reads, the preview's window title, and whether the preview opens as a
// sub-window of the main window.
struct PrintSpec
{
    QString file;
    QString data;
    QString title;
    bool inside;
};

// The five prints whose layouts live here, as their screens hand them over.
QList<PrintSpec> prints()
{
    // Index 1 (the error list) opens inside the main window and index 2 (the kas/bank types) in a
    // window of its own; the helpers below and addPreviewPlacementRows rely on those two indexes.
    return {{"PemasukanJudul_Catatan.RPT", "TL0", "Pemasukan Judul & Catatan", true},
            {"ERRORTRANSAKSI.RPT", "ERROR", "Kesalahan pada Transaksi", true},
            {"KB/TBL_JENISKB.RPT", "JenisKb", "Tabel Jenis Kas/Bank", false},
            {"KB/TBL_MASTERACC.RPT", "kb", "Tabel Master Account Kas/Bank", false},
            {"KB/TBL_JENISTRANSAKSI.RPT", "JENISTR", "Tabel Jenis Transaksi Kas/Bank", false}};
}

// Turns a PrintSpec into a request carrying the company formulas from reportCompanyFormulas(), so
// the request reads the company and branch set in the application state at call time.
ReportRequest requestFor(const PrintSpec &p)
{
    ReportRequest r;
    r.reportFile = p.file;
    r.dataFiles = {p.data};
    r.windowTitle = p.title;
    r.formulas = reportCompanyFormulas();
    r.insideMainWindow = p.inside;
    return r;
}

ReportRequest errorListRequest()
{
    return requestFor(prints().at(1));
}

ReportRequest typesRequest()
{
    return requestFor(prints().at(2));
}

// Each recorded control step as text, in the order showReport set them; settingsInOrder compares
// this list whole.
QStringList stepTexts()
{
    QStringList out;
    for (const ReportControl::Step &s : reportControl().steps())
        out << s.toString();
    return out;
}

// Only the step names, for tests that ask whether a step was set at all or which step came last.
QStringList stepNames()
{
    QStringList out;
    for (const ReportControl::Step &s : reportControl().steps())
        out << s.name;
    return out;
}

// The preview of the latest successful print; the refused tests expect it to be null after a
// failure.
ReportPreview *preview()
{
    return reportControl().lastPreview();
}

// Returns an empty string when there is no preview or the renderer cannot write the file, so a
// test's emptiness check catches both as well as a missing text extractor.
QString writePdf(const QString &path)
{
    if (!preview() || !ReportRenderer(preview()->document()).writePdf(path))
        return QString();
    return pdfText(path);
}

// Counts the non-overlapping occurrences of what in text.
int occurrences(const QString &text, const QString &what)
{
    return int(text.count(what));
}

} // namespace

// Runs one database test on the shared fixture of its engine (created once per engine).
#define REPORT_FIXTURE(backend, kind)                                                            \
    do {                                                                                         \
        TestDatabase &fx = fixture(backend, kind);                                               \
        if (!fx.ok()) {                                                                          \
            if (fx.mustFail())                                                                   \
                QFAIL(qPrintable(fx.skipReason()));                                              \
            QSKIP(qPrintable(fx.skipReason()));                                                  \
        }                                                                                        \
        appState().connection = fx.openAnother();                                                \
    } while (false)

// Test class; tests whose data function adds the backend column run once per backend from
// newBackendRows, while refusedRequest and errorBoxShowsNumberAndDescription run without any
// database connection.
class TestReportPrinting : public QObject
{
    Q_OBJECT

    enum class Fixture { Small, LongErrorList, LargeValues };
    // Fixtures are keyed by backend and kind, so each combination is built at most once per run
    // and cleared in cleanupTestCase.
    std::map<std::pair<Backend, Fixture>, std::unique_ptr<TestDatabase>> m_fixtures;
    // The main window that previews opened inside the main window become MDI sub-windows of; it
    // lives from initTestCase to cleanupTestCase.
    std::unique_ptr<mdiTARVIK> m_main;
    // Scratch folder for the PDFs the tests write; names include the backend number so rows for
    // different backends do not overwrite each other's files.
    QTemporaryDir m_tmp;

    TestDatabase &fixture(Backend backend, Fixture kind)
    {
        // operator[] creates an empty slot on first use; a fixture that fails is still stored, so
        // later tests on the same backend and kind get the same failure and skip reason without
        // trying again.
        auto &slot = m_fixtures[{backend, kind}];
        if (!slot) {
            slot = std::make_unique<TestDatabase>(backend, TestDatabase::Content::Schema);
            // The large-values kind gets only its three rows; the long list gets the small fixture
            // first and the 150 extra rows after it.
            if (slot->ok() && kind == Fixture::LargeValues) {
                fillLargeValues(slot->db());
            } else if (slot->ok()) {
                fillFixture(slot->db());
                if (kind == Fixture::LongErrorList)
                    fillLongErrorList(slot->db(), 150);
            }
        }
        return *slot;
    }

    QString tmpPath(const QString &name) const { return m_tmp.filePath(name); }

    // A print inside the main window and one in a window of its own (the index in prints()).
    static void addPreviewPlacementRows()
    {
        // Each placement becomes one row per backend, holding the index of a print in prints()
        // that opens in that placement.
        addBackendColumn();
        QTest::addColumn<int>("print");
        newBackendRows("inside the main window", [](QTestData &row) { row << 1; });
        newBackendRows("a window of its own", [](QTestData &row) { row << 2; });
    }

    void closePreviews()
    {
        // Previews inside the main window are deleted through their parent, the MDI sub-window, so
        // no empty frame stays in the MDI area.
        const QList<ReportPreview *> open = m_main->findChildren<ReportPreview *>();
        for (ReportPreview *p : open)
            delete p->parentWidget();
        // Top-level windows are collected into guarded pointers first and deleted afterwards, so
        // deleting one never changes the list being walked; a pointer to a window already
        // destroyed turns null and deleting it does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<ReportPreview *>(w))
                windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_main = std::make_unique<mdiTARVIK>();
        // The report code needs this window to parent previews that ask to open inside the main
        // window; cleanupTestCase sets it back to null before the window is destroyed.
        setReportMainWindow(m_main.get());
    }
    void init()
    {
        // Resets the report folder before each test because selectionReplacesLayoutOwn points it
        // at the scratch folder.
        setReportProgramFolder(sourceTree());
        appState().companyName = kCompany;
        appState().branchTitle = kBranch;
        appState().reportConnect = kConnect;
    }
    void cleanup()
    {
        closePreviews();
        // Releasing the connection lets the next test open its own; tests that never use
        // REPORT_FIXTURE therefore run with no connection, which refusedRequest's "no connection"
        // row expects.
        appState().connection.reset();
    }
    void cleanupTestCase()
    {
        setReportMainWindow(nullptr);
        m_main.reset();
        m_fixtures.clear();
    }

    void settingsInOrder_data()
    {
        addBackendColumn();
        QTest::addColumn<ReportRequest>("request");
        QTest::addColumn<QStringList>("expected");
        const QString folder = sourceTree() + QStringLiteral("/ReportGL/");
        // Every print begins with Reset and the four viewer options switched on; the requests
        // differ only in the steps after these.
        const QStringList head = {"Reset", "ViewerOption1 = true", "ViewerOption2 = true", "ViewerOption3 = true",
                                  "ViewerOption4 = true"};
        const QString connect = QStringLiteral("Connect = DSN = (local);UID = sa;PWD = ***;DSQ = KALMERA_GL");
        const QStringList formulas = {"Formulas[0] = Company = 'PT Kalmera Vuradod'",
                                      "Formulas[1] = Cabang = 'Cabang Jakarta'"};

        ReportRequest types = requestFor(prints().at(2));
        // The formulas are spelled out here rather than taken from reportCompanyFormulas(), so the
        // test pins the exact text that goes into the Formulas steps.
        types.formulas = {"Company = '" + kCompany + "'", "Cabang = '" + kBranch + "'"};
        // A print in a window of its own has no ParentWindow step; the order that follows is
        // window state, destination, connect, data files, file name, title, formulas and finally
        // Action.
        const QStringList typesSteps = head + QStringList{"WindowState = 2", "Destination = 0", connect,
                                                          "DataFiles[0] = JenisKb",
                                                          "ReportFileName = " + folder + "KB/TBL_JENISKB.RPT",
                                                          "WindowTitle = Tabel Jenis Kas/Bank"}
                                       + formulas + QStringList{"Action = 1"};
        newBackendRows("master-data print: no parent window", [&](QTestData &row) { row << types << typesSteps; });

        ReportRequest errors = types;
        errors.reportFile = "ERRORTRANSAKSI.RPT";
        errors.dataFiles = {"ERROR"};
        errors.windowTitle = "Kesalahan pada Transaksi";
        errors.insideMainWindow = true;
        // A print inside the main window adds ParentWindow as the first step after the viewer
        // options.
        const QStringList errorSteps = head + QStringList{"ParentWindow = mdiTARVIK", "WindowState = 2",
                                                          "Destination = 0", connect, "DataFiles[0] = ERROR",
                                                          "ReportFileName = " + folder + "ERRORTRANSAKSI.RPT",
                                                          "WindowTitle = Kesalahan pada Transaksi"}
                                       + formulas + QStringList{"Action = 1"};
        newBackendRows("print inside the main window", [&](QTestData &row) { row << errors << errorSteps; });

        ReportRequest full = errors;
        full.extraViewerOption = true;
        full.groupCondition = "GROUP1;{ERROR.accno};ANYCHANGE;A";
        full.sortFields = {"+{ERROR.refno}", "-{ERROR.tramt}"};
        full.selectionFormula = "{ERROR.Kode} = '1'";
        // The optional settings slot in at fixed places: ExtraViewerOption right after
        // Destination, and group condition, sort fields and selection formula after the formulas,
        // in that order, before Action.
        const QStringList fullSteps = head + QStringList{"ParentWindow = mdiTARVIK", "WindowState = 2",
                                                         "Destination = 0", "ExtraViewerOption = true", connect,
                                                         "DataFiles[0] = ERROR",
                                                         "ReportFileName = " + folder + "ERRORTRANSAKSI.RPT",
                                                         "WindowTitle = Kesalahan pada Transaksi"}
                                      + formulas
                                      + QStringList{"GroupCondition[0] = GROUP1;{ERROR.accno};ANYCHANGE;A",
                                                    "SortFields[0] = +{ERROR.refno}", "SortFields[1] = -{ERROR.tramt}",
                                                    "ReplaceSelectionFormula = {ERROR.Kode} = '1'", "Action = 1"};
        newBackendRows("every optional setting", [&](QTestData &row) { row << full << fullSteps; });
    }
    void settingsInOrder()
    {
        QFETCH(Backend, backend);
        QFETCH(ReportRequest, request);
        QFETCH(QStringList, expected);
        REPORT_FIXTURE(backend, Fixture::Small);
        showReport(request);
        // Compares the whole step list, so a step moved, added or dropped fails here even when the
        // print itself succeeds.
        QCOMPARE(stepTexts(), expected);
        QCOMPARE(reportControl().connectString(), kConnect);
        QVERIFY(preview());
        QCOMPARE(preview()->windowTitle(), request.windowTitle);
        // The extra viewer option is what turns the preview's group tree on; the navigation, zoom,
        // print and PDF export options are on for every print.
        QCOMPARE(preview()->options().groupTree, request.extraViewerOption);
        QVERIFY(preview()->options().navigation && preview()->options().zoom && preview()->options().print
                && preview()->options().exportPdf);
        // A preview inside the main window is checked through its MDI sub-window, since that frame
        // and not the preview is maximized.
        QWidget *window = request.insideMainWindow ? preview()->parentWidget() : preview();
        QVERIFY(window);
        QVERIFY(window->isMaximized());
        QCOMPARE(qobject_cast<QMdiSubWindow *>(window) != nullptr, request.insideMainWindow);
        if (request.insideMainWindow)
            QVERIFY(m_main->mdiArea()->subWindowList().contains(window));
    }

    // A master-data print right after a print inside the main window opens a window of its own.
    void resetClearsParentWindow_data()
    {
        addBackendColumn();
        newBackendRows("inside, then outside", [](QTestData &) {});
    }
    void resetClearsParentWindow()
    {
        QFETCH(Backend, backend);
        REPORT_FIXTURE(backend, Fixture::Small);
        showReport(errorListRequest());
        QPointer<ReportPreview> inside = preview();
        showReport(typesRequest());
        // The first preview must still be alive in its sub-window, so the second print did not
        // replace or close it.
        QVERIFY(inside && qobject_cast<QMdiSubWindow *>(inside->parentWidget()));
        QVERIFY(preview() != inside);
        QVERIFY(preview()->isWindow());
        // Reset at the start of the second print must clear the parent window the first one set;
        // otherwise the types print would also open in the MDI area and the count below would be
        // two.
        QVERIFY(!stepNames().contains(QStringLiteral("ParentWindow")));
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
    }

    void layoutPrintsToPdf_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("print");
        QTest::addColumn<QStringList>("expected");
        // Expected lines per print, with spaces between cells as the PDF text gives them; dates
        // print day first, so 2017-03-02 reads 02/03/2017.
        const QList<QStringList> lines = {
            {"DAFTAR JUDUL & CATATAN", "Kode Judul Catatan 1 Catatan 2 Catatan 3 N/L",
             "NR NERACA Catatan satu N", "RL RUGI LABA Catatan dua L", "Jumlah: 2 judul"},
            {"KESALAHAN PADA TRANSAKSI", "No. Referensi Tanggal Perkiraan D/C Jumlah Keterangan",
             "Kode 1", "JV0001 02/03/2017 9999.0001.01 D 1,500,000.00 ?????", "JV0002 05/03/2017 9999.0002.01 C 250.75 ?????",
             "Jumlah kode 1 (2 baris) 1,500,250.75",
             "Kode 2", "JV0001 02/03/2017 1101.0000.00 C 1,500,000.00 AKTIVA LANCAR",
             "Jumlah kode 2 (1 baris) 1,500,000.00", "Jumlah seluruhnya (3 baris) 3,000,250.75"},
            {"TABEL JENIS KAS/BANK", "Kode Keterangan Pakai Giro Pakai Rate Pakai Periode",
             "01 KAS T T T", "02 BANK Y Y T", "03 DEPOSITO T Y Y", "Jumlah: 3 jenis kas/bank"},
            {"TABEL MASTER ACCOUNT KAS/BANK", "No. Account Nama Saldo Awal Fasilitas Tgl Buka Tgl Tutup",
             "Jenis Kas/Bank 01 KAS", "1001.0001. KAS BESAR 1,000,000.50 0.00 02/01/2017", "1001.0002. KAS KECIL 2,500.25 0.00",
             "Jumlah jenis 01 (2 rekening) 1,002,500.75",
             "Jenis Kas/Bank 02 BANK", "1002.0001. BANK BCA 123,456,789.99 50,000,000.00 10/05/2016 28/02/2017",
             "Jumlah jenis 02 (1 rekening) 123,456,789.99", "Jumlah seluruhnya (3 rekening) 124,459,290.74"},
            {"TABEL JENIS TRANSAKSI KAS/BANK", "Kode Keterangan Dari Account s/d Account Judul Level D/C",
             "11001 PENERIMAAN PIUTANG 1101.0001.01 1101.9999.99 T 2 D", "12001 TRANSFER KELUAR T 1 C",
             "21001 BIAYA KANTOR 5101.0001.01 5101.9999.99 T 2 C",
             "Jumlah: 3 jenis transaksi"}};
        // The lambda captures i by reference, which holds because newBackendRows runs it before
        // the loop moves on. Each expected list opens with the company and branch lines and ends
        // with the single page footer.
        for (int i = 0; i < prints().size(); ++i)
            newBackendRows(prints().at(i).file, [&](QTestData &row) { row << i << QStringList{kCompany, kBranch} + lines.at(i) + QStringList{"Halaman 1 dari 1"}; });
    }
    void layoutPrintsToPdf()
    {
        QFETCH(Backend, backend);
        QFETCH(int, print);
        QFETCH(QStringList, expected);
        REPORT_FIXTURE(backend, Fixture::Small);
        showReport(requestFor(prints().at(print)));
        const QString text = writePdf(tmpPath(QStringLiteral("print%1-%2.pdf").arg(print).arg(int(backend))));
        QVERIFY2(!text.isEmpty(), "no PDF text (is pdftotext installed?)");
        // Each search starts just past the previous match, so a line found only before its
        // predecessor counts as missing and the order of lines is checked as well.
        qsizetype from = 0;   // the lines appear in this order
        for (const QString &line : expected) {
            const qsizetype at = text.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing \"%1\" after position %2 in:\n%3").arg(line).arg(from).arg(text)));
            from = at + line.size();
        }
    }

    // A report reads only the columns its layout names, found without regard to case; a
    // name the table lacks is left out (the layout's binding names it), none named reads all.
    void readsOnlyTheNamedColumns_data()
    {
        addBackendColumn();
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("columns");
        newBackendRows("two of them", [](QTestData &row) {
            row << QStringList{QStringLiteral("keterangan"), QStringLiteral("JenisKb")}
                << QStringList{QStringLiteral("JENISKB"), QStringLiteral("KETERANGAN")};
        });
        newBackendRows("one the table lacks", [](QTestData &row) {
            row << QStringList{QStringLiteral("NOSUCH"), QStringLiteral("PAKAIGIRO")} << QStringList{QStringLiteral("PAKAIGIRO")};
        });
        newBackendRows("none named", [](QTestData &row) { row << QStringList() << QStringList(); });
    }
    void readsOnlyTheNamedColumns()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, columns);
        REPORT_FIXTURE(backend, Fixture::Small);
        // Field names go in lower and mixed case; matching ignores case and the result keeps the
        // table's own column order, not the order asked for.
        const ReportTable table = readReportTable(*appState().connection, QStringLiteral("JENISKB"), fields);
        QStringList read;
        // Upper-casing removes differences in how each backend reports the case of column names.
        for (const QString &c : table.columns)
            read << c.toUpper();
        if (columns.isEmpty())
            QVERIFY(read.size() > 3);
        else
            QCOMPARE(read, columns);
        QCOMPARE(table.rows.size(), 3);
        // Each row carries exactly one value per column read, whatever the selection of columns.
        for (const QVector<FormulaValue> &row : table.rows)
            QCOMPARE(row.size(), read.size());
    }

    // Long reports repeat the page header and column headings and number their pages.
    void longReportPaginates_data()
    {
        addBackendColumn();
        newBackendRows("153 error lines", [](QTestData &) {});
    }
    void longReportPaginates()
    {
        QFETCH(Backend, backend);
        REPORT_FIXTURE(backend, Fixture::LongErrorList);
        showReport(errorListRequest());
        // 153 rows must need at least three pages, so the repeated-header counts below are
        // meaningful.
        const int pages = preview()->document().pageCount();
        QVERIFY(pages >= 3);
        const QString text = writePdf(tmpPath(QStringLiteral("long-%1.pdf").arg(int(backend))));
        // Title, column headings and company name appear exactly once on every page, so each count
        // equals the page count.
        QCOMPARE(occurrences(text, QStringLiteral("KESALAHAN PADA TRANSAKSI")), pages);
        QCOMPARE(occurrences(text, QStringLiteral("No. Referensi Tanggal Perkiraan")), pages);
        QCOMPARE(occurrences(text, kCompany), pages);
        for (int p = 1; p <= pages; ++p)
            QVERIFY(text.contains(QStringLiteral("Halaman %1 dari %2").arg(p).arg(pages)));
        QVERIFY(text.contains(QStringLiteral("Jumlah seluruhnya (153 baris)")));
        // The PDF text marks the end of every page with a form feed, so their count confirms the
        // PDF holds as many pages as the document.
        QCOMPARE(occurrences(text, QStringLiteral("\f")), pages);
    }

    void companyAndBranchFormulas_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("formula0");
        newBackendRows("quote in the company name passed unchanged", [](QTestData &row) {
            // The apostrophes go through untouched; the formula is not quoted or escaped, so its
            // text shows the value exactly as given.
            row << "PT O'Brien & Sons" << "Cabang 'Pusat'" << "Company = 'PT O'Brien & Sons'";
        });
        newBackendRows("missing company parameter", [](QTestData &row) {
            row << QString() << "Cabang Jakarta" << "Company = ''";
        });
    }
    void companyAndBranchFormulas()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, company);
        QFETCH(QString, branch);
        QFETCH(QString, formula0);
        REPORT_FIXTURE(backend, Fixture::Small);
        appState().companyName = company;
        appState().branchTitle = branch;
        showReport(typesRequest());
        // Finds the Formulas[0] step by name and compares its value, the part after "Formulas[0] =
        // ".
        QCOMPARE(reportControl().steps().at(stepNames().indexOf("Formulas[0]")).value, formula0);
        const ReportDocument &doc = preview()->document();
        const ReportRenderer renderer(doc);
        // The first two page header items hold the company and then the branch, evaluated for page
        // 0.
        QCOMPARE(renderer.pageText(doc.layout().pageHeader.at(0), 0), company);
        QCOMPARE(renderer.pageText(doc.layout().pageHeader.at(1), 0), branch);
        const QString text = writePdf(tmpPath(QStringLiteral("company-%1.pdf").arg(int(backend))));
        // Skipped for an empty company, since every text contains the empty string and the check
        // would prove nothing.
        if (!company.isEmpty())
            QVERIFY2(text.contains(company), qPrintable(text));
        QVERIFY2(text.contains(branch), qPrintable(text));
    }

    // The error list printed 1,000,000,000,000.00 as "1,000,000,000,0…" and a reference of
    // 15 characters as "REF000000000…": amounts and codes always print whole.
    void largeValuesPrintWhole_data()
    {
        addBackendColumn();
        newBackendRows("amounts of 9,999,999,999,999.99, references of 15 characters", [](QTestData &) {});
    }
    void largeValuesPrintWhole()
    {
        QFETCH(Backend, backend);
        REPORT_FIXTURE(backend, Fixture::LargeValues);
        showReport(errorListRequest());
        const QString path = tmpPath(QStringLiteral("large-%1.pdf").arg(int(backend)));
        const QString text = writePdf(path);
        QVERIFY2(!text.isEmpty(), "no PDF text (is pdftotext installed?)");
        // The three references group into code 1 (REF…001 and REF…002) and code 2 (REF…003), so
        // the subtotals and grand total follow from the widest amount added two and three times.
        const QStringList lines = {"REF000000000001 02/03/2017 9999.0001.01 D 9,999,999,999,999.99 PELUNASAN",
                                   "REF000000000002 03/03/2017 9999.0002.01 C 9,999,999,999,999.99 ?????",
                                   "Jumlah kode 1 (2 baris) 19,999,999,999,999.98",
                                   "REF000000000003 04/03/2017 1101.0000.00 C 9,999,999,999,999.99 AKTIVA LANCAR",
                                   "Jumlah kode 2 (1 baris) 9,999,999,999,999.99",
                                   "Jumlah seluruhnya (3 baris) 29,999,999,999,999.97"};
        for (const QString &line : lines)
            QVERIFY2(text.contains(line), qPrintable(QStringLiteral("missing \"%1\" in:\n%2").arg(line, text)));
        // The description wraps in its column: every word is there and nothing is cut.
        for (const QString &word : kLongDescription.split(QLatin1Char(' ')))
            QVERIFY2(text.contains(word), qPrintable(word));
        // U+2026 is the horizontal ellipsis; none in the text means no cell was shortened to fit
        // its column.
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));

        // Adjacent columns keep a gap between their texts: reference, date, account, side,
        // amount, description.
        const QList<PdfWord> words = pdfWords(path);
        int checked = 0;
        for (const PdfWord &w : words) {
            // Only detail lines start with a reference beginning REF00; each one is checked
            // against the other words on its line.
            if (!w.text.startsWith(QLatin1String("REF00")))
                continue;
            const QList<PdfWord> line = lineOf(words, w);
            QVERIFY(line.size() >= 6);
            // The amount must be the fifth word and a single word, so it was neither split nor run
            // into a neighbour.
            QCOMPARE(line.at(4).text, QStringLiteral("9,999,999,999,999.99"));
            // Compares each word's left edge with the right edge of the word before it; a gap
            // under 3 units means two columns' texts nearly touch. Only the first six words are
            // checked, so the wrapped description's further words do not matter.
            for (int i = 1; i < 6; ++i)
                QVERIFY2(line.at(i).box.left() - line.at(i - 1).box.right() >= 3,
                         qPrintable(QStringLiteral("%1 touches %2").arg(line.at(i - 1).text, line.at(i).text)));
            ++checked;
        }
        // Exactly three reference lines must be found, so no detail line went missing from the
        // PDF.
        QCOMPARE(checked, 3);
    }

    // "Dicetak …" and "Halaman … dari …" stood on two lines of the page footer.
    void footerTextsShareABaseline_data()
    {
        addBackendColumn();
        newBackendRows("153 error lines", [](QTestData &) {});
    }
    void footerTextsShareABaseline()
    {
        QFETCH(Backend, backend);
        REPORT_FIXTURE(backend, Fixture::LongErrorList);
        showReport(errorListRequest());
        const QString path = tmpPath(QStringLiteral("footer-%1.pdf").arg(int(backend)));
        QVERIFY(!writePdf(path).isEmpty());
        const QList<PdfWord> words = pdfWords(path);
        int pages = 0;
        // Each "Dicetak" starts one page's footer; the first "Halaman" on the same page is taken
        // as its partner.
        for (const PdfWord &printed : words) {
            if (printed.text != QLatin1String("Dicetak"))
                continue;
            const auto page = std::find_if(words.cbegin(), words.cend(), [&](const PdfWord &w) {
                return w.page == printed.page && w.text == QLatin1String("Halaman");
            });
            QVERIFY(page != words.cend());
            // Bottoms within half a unit means both texts share a baseline, and the left-edge
            // check puts the page number to the right of the printed note.
            QVERIFY2(qAbs(page->box.bottom() - printed.box.bottom()) < 0.5,
                     qPrintable(QStringLiteral("page %1: %2 against %3").arg(printed.page).arg(printed.box.bottom()).arg(page->box.bottom())));
            QVERIFY(page->box.left() > printed.box.right());
            ++pages;
        }
        // One footer per page: a page without "Dicetak" would make this count fall short.
        QCOMPARE(pages, preview()->document().pageCount());
    }

    // An empty selection keeps the layout's own; a given one replaces it.
    void selectionReplacesLayoutOwn_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("codes");
        newBackendRows("empty selection", [](QTestData &row) { row << QString() << QStringList{"02"}; });
        newBackendRows("given selection", [](QTestData &row) {
            // Every code is non-empty, so the given selection lets all three rows through in place
            // of the layout's own, which keeps only 02.
            row << "{JENISKB.JENISKB} <> ''" << QStringList{"01", "02", "03"};
        });
        newBackendRows("selection in lower case", [](QTestData &row) {
            // Field name and value in lower case still select 02 and 03, the two rows whose rate
            // flag is Y, so both the field lookup and this comparison ignore case.
            row << "{jeniskb.pakaiRate} = 'y'" << QStringList{"02", "03"};
        });
    }
    void selectionReplacesLayoutOwn()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, selection);
        QFETCH(QStringList, codes);
        REPORT_FIXTURE(backend, Fixture::Small);
        // Builds a minimal layout in a ReportGL folder of the scratch dir; its own selection keeps
        // only the row with the giro flag Y. It declares Company and Cabang formulas because the
        // request passes both, and a formula the layout lacks is refused.
        QDir(m_tmp.path()).mkpath(QStringLiteral("ReportGL"));
        QFile file(tmpPath(QStringLiteral("ReportGL/OWN.RPT")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("TARVIK-REPORT 1\ntable 0 | JENISKB\nsort | +{JENISKB.JENISKB}\n"
                   "selection | {JENISKB.PAKAIGIRO} = 'Y'\nformula | Company = ''\nformula | Cabang = ''\n"
                   "column | Kode | {JENISKB.JENISKB}\n");
        file.close();
        // Points the report folder at the scratch dir so OWN.RPT resolves there; init restores the
        // source tree for the next test.
        setReportProgramFolder(m_tmp.path());
        ReportRequest r = typesRequest();
        r.reportFile = QStringLiteral("OWN.RPT");
        r.selectionFormula = selection;
        showReport(r);
        QStringList printed;
        // Only detail lines count; header, group and total lines are skipped, and the first cell
        // of each is its code.
        for (const ReportLine &l : preview()->document().lines())
            if (l.kind == ReportLine::Kind::Detail)
                printed << l.cells.first();
        QCOMPARE(printed, codes);
        // The ReplaceSelectionFormula step is recorded only when the request carries a selection.
        QCOMPARE(stepNames().contains(QStringLiteral("ReplaceSelectionFormula")), !selection.isEmpty());
    }

    // A request the engine cannot take stops at the failing step with its number.
    void refusedRequest_data()
    {
        // No backend column: these run without a connection, so every row but the last must fail
        // before data is read.
        QTest::addColumn<ReportRequest>("request");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("lastStep");
        QTest::addColumn<QString>("message");
        const ReportRequest base = requestFor(prints().at(1));
        ReportRequest r = base;
        r.reportFile = "NOPE.RPT";
        // A missing layout file is found only at Action, the step that opens it, so Action is the
        // last step recorded.
        QTest::newRow("missing layout file") << r << 20504 << "Action" << "Unable to open the report file";
        r = base;
        // Formula, selection, group and sort texts are checked as each step is set, so the print
        // stops at that step and the later steps never appear.
        r.formulas[1] = "Cabang 'x'";
        QTest::newRow("formula without equals sign") << r << 20515 << "Formulas[1]" << "Name = value";
        r = base;
        r.selectionFormula = "{ERROR.Kode} = '1";
        QTest::newRow("selection with an open string") << r << 20515 << "ReplaceSelectionFormula" << "closing quote";
        r = base;
        r.selectionFormula = "{ERROR.accno} = 'O'Brien'";
        QTest::newRow("apostrophe in a typed account") << r << 20515 << "ReplaceSelectionFormula"
                                                       << "at character 20 of '{ERROR.accno} = 'O'Brien''";
        r = base;
        r.groupCondition = "GROUP1;{ERROR.accno};DAILY;A";
        QTest::newRow("group condition not supported") << r << 20515 << "GroupCondition[0]" << "DAILY";
        r = base;
        r.sortFields = {"{ERROR.refno}"};
        QTest::newRow("sort field without sign") << r << 20515 << "SortFields[0]" << "starts with + or -";
        r = base;
        r.formulas << "Periode = 'Maret 2017'";
        // A formula that reaches the layout but names nothing in it is refused only when Action
        // loads the layout.
        QTest::newRow("formula the layout lacks") << r << 20510 << "Action" << "This formula name is not known: Periode";
        r = typesRequest();
        r.groupCondition = "GROUP1;{JENISKB.JENISKB};ANYCHANGE;A";
        QTest::newRow("group on a layout without groups") << r << 20521 << "Action"
                                                          << "The report KB/TBL_JENISKB.RPT has no group 1.";
        r = base;
        // A second data file means table index 1, but the error list layout has only table 0.
        r.dataFiles << "GM0";
        QTest::newRow("more data files than tables") << r << 20520 << "Action" << "Invalid table number 1";
        r = base;
        // An unchanged request fails only at Action because cleanup has released the connection
        // and none is opened here.
        QTest::newRow("no connection") << r << 20599 << "Action" << "Cannot open SQL server.";
    }
    void refusedRequest()
    {
        QFETCH(ReportRequest, request);
        QFETCH(int, number);
        QFETCH(QString, lastStep);
        QFETCH(QString, message);
        // showReport reports refusal by throwing ReportError; reaching QFAIL means the print ran
        // when it should not have.
        try {
            showReport(request);
            QFAIL("the print ran");
        } catch (const ReportError &e) {
            QCOMPARE(e.number(), number);
            QVERIFY2(e.description().contains(message), qPrintable(e.description()));
        }
        // The step list ends at the step that failed, and no preview is left behind.
        QCOMPARE(stepNames().last(), lastStep);
        QVERIFY(!preview());
    }

    void errorBoxShowsNumberAndDescription()
    {
        ReportRequest r = errorListRequest();
        r.reportFile = QStringLiteral("NOPE.RPT");
        // The seam records the message box instead of showing it, so the test reads its text,
        // icon, buttons and title.
        ScriptedSeam seam;
        try {
            showReport(r);
            QFAIL("the print ran");
        } catch (const ReportError &e) {
            showReportError(e, QStringLiteral("Tarvik - Cabang Jakarta"));
        }
        QCOMPARE(seam.messages.size(), 1);
        const ui::Message &m = seam.messages.first();
        // The box shows the error number, " - ", then the description, which names the full path
        // of the layout file that could not be opened.
        QCOMPARE(m.text, QStringLiteral("20504 - Unable to open the report file %1/ReportGL/NOPE.RPT.").arg(sourceTree()));
        QCOMPARE(m.icon, ui::Icon::Critical);
        QCOMPARE(m.buttons, ui::Buttons::Ok);
        QCOMPARE(m.title, QStringLiteral("Tarvik - Cabang Jakarta"));
    }

    void refusedData_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        newBackendRows("table the database lacks", [](QTestData &row) {
            // A missing table is reported with its name; the message check ignores case because
            // backends spell the name back differently.
            row << "NOTABLE" << QString() << 20534 << "notable";
        });
        newBackendRows("unknown field in the selection", [](QTestData &row) {
            row << "ERROR" << "{ERROR.NOPE} = 'x'" << 20515 << "{ERROR.NOPE}";
        });
        newBackendRows("text compared with a number", [](QTestData &row) {
            // A selection that compares a text field with a number is refused once the field's
            // type is known from the data.
            row << "ERROR" << "{ERROR.refno} = 5" << 20515 << "cannot be compared";
        });
    }
    void refusedData()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, dataFile);
        QFETCH(QString, selection);
        QFETCH(int, number);
        QFETCH(QString, message);
        REPORT_FIXTURE(backend, Fixture::Small);
        ReportRequest r = errorListRequest();
        r.dataFiles = {dataFile};
        r.selectionFormula = selection;
        try {
            showReport(r);
            QFAIL("the print ran");
        } catch (const ReportError &e) {
            QCOMPARE(e.number(), number);
            QVERIFY2(e.description().contains(message, Qt::CaseInsensitive), qPrintable(e.description()));
        }
    }

    void previewNavigatesAndZooms_data()
    {
        addBackendColumn();
        newBackendRows("long error list", [](QTestData &) {});
    }
    void previewNavigatesAndZooms()
    {
        QFETCH(Backend, backend);
        REPORT_FIXTURE(backend, Fixture::LongErrorList);
        ReportRequest r = errorListRequest();
        // The extra viewer option turns on the group tree checked at the end.
        r.extraViewerOption = true;
        showReport(r);
        ReportPreview *p = preview();
        const int pages = p->document().pageCount();
        // The label counts pages from 1, while currentPage() counts from 0.
        QCOMPARE(p->pageLabelText(), QStringLiteral("Halaman 1 dari %1").arg(pages));
        p->findChild<QAction *>(QStringLiteral("nextPage"))->trigger();
        QCOMPARE(p->currentPage(), 1);
        p->findChild<QAction *>(QStringLiteral("lastPage"))->trigger();
        QCOMPARE(p->currentPage(), pages - 1);
        // Next on the last page leaves the page where it is and does not wrap round to the first.
        p->findChild<QAction *>(QStringLiteral("nextPage"))->trigger();
        QCOMPARE(p->currentPage(), pages - 1);
        QCOMPARE(p->pageLabelText(), QStringLiteral("Halaman %1 dari %1").arg(pages));
        p->findChild<QAction *>(QStringLiteral("firstPage"))->trigger();
        QCOMPARE(p->currentPage(), 0);

        auto *view = p->findChild<QLabel *>();
        QVERIFY(view);
        auto *zoom = p->findChild<QComboBox *>(QStringLiteral("zoom"));
        const int index200 = zoom->findData(200);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user's
        // choice would.
        zoom->setCurrentIndex(index200);
        emit zoom->activated(index200);
        QCOMPARE(p->zoom(), 200);

        auto *groups = p->findChild<QListWidget *>(QStringLiteral("groupTree"));
        QVERIFY(groups);
        // One entry per code group; the long list has codes 1 and 2, so two entries.
        QCOMPARE(groups->count(), 2);
        QCOMPARE(groups->item(1)->text(), QStringLiteral("Kode 2"));
        emit groups->itemClicked(groups->item(1));
        // Each entry keeps its group's page index in Qt::UserRole, and clicking it jumps there;
        // code 2 begins after page 0 because its 75 rows follow the 77 rows of code 1.
        QCOMPARE(p->currentPage(), groups->item(1)->data(Qt::UserRole).toInt());
        QVERIFY(p->currentPage() > 0);
    }

    void previewSavesPdf_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("accept");
        newBackendRows("saved", [](QTestData &row) { row << true; });
        newBackendRows("cancelled", [](QTestData &row) { row << false; });
    }
    void previewSavesPdf()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, accept);
        REPORT_FIXTURE(backend, Fixture::Small);
        showReport(typesRequest());
        const QString path = tmpPath(QStringLiteral("saved-%1-%2.pdf").arg(int(backend)).arg(accept));
        ScriptedSeam seam;
        // Accepts the file dialog with the target path only when the row says so; any other dialog
        // is rejected.
        seam.onDialog([&](QDialog &d) {
            auto *files = qobject_cast<QFileDialog *>(&d);
            if (!files || !accept)
                return int(QDialog::Rejected);
            files->selectFile(path);
            return int(QDialog::Accepted);
        });
        preview()->findChild<QAction *>(QStringLiteral("exportPdf"))->trigger();
        // A cancelled dialog must leave no file, and neither outcome may show a message.
        QCOMPARE(QFileInfo::exists(path), accept);
        if (accept)
            QVERIFY(pdfText(path).contains(QStringLiteral("02 BANK Y Y T")));
        QVERIFY(seam.messages.isEmpty());
    }

    void previewPrints_data()
    {
        addBackendColumn();
        newBackendRows("pages 2 to 3 to a PDF printer", [](QTestData &) {});
    }
    void previewPrints()
    {
        QFETCH(Backend, backend);
        REPORT_FIXTURE(backend, Fixture::LongErrorList);
        showReport(errorListRequest());
        const QString path = tmpPath(QStringLiteral("printed-%1.pdf").arg(int(backend)));
        ScriptedSeam seam;
        seam.onDialog([&](QDialog &d) {
            auto *dialog = qobject_cast<QPrintDialog *>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            // The print dialog is steered to a PDF file limited to pages 2 and 3, so the printed
            // output can be read back as text.
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(path);
            dialog->printer()->setPrintRange(QPrinter::PageRange);
            dialog->printer()->setFromTo(2, 3);
            return int(QDialog::Accepted);
        });
        preview()->findChild<QAction *>(QStringLiteral("print"))->trigger();
        const QString text = pdfText(path);
        const int pages = preview()->document().pageCount();
        // Two form feeds mean exactly two pages were printed.
        QCOMPARE(occurrences(text, QStringLiteral("\f")), 2);
        QVERIFY2(text.contains(QStringLiteral("Halaman 2 dari %1").arg(pages)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Halaman 3 dari %1").arg(pages)));
        // Pages keep their own numbers in the print range, and page 1 must be absent.
        QVERIFY(!text.contains(QStringLiteral("Halaman 1 dari")));
        QVERIFY(seam.messages.isEmpty());
    }

    // The page keys did nothing in the preview (the scroll area took them).
    void previewPageKeys_data()
    {
        addBackendColumn();
        QTest::addColumn<QList<QKeyCombination>>("keys");
        // Negative pages count from the end: with 6 pages, -1 is index 5 and -2 index 4.
        QTest::addColumn<int>("page");   // -1: the last page, -2: the one before it
        using K = QList<QKeyCombination>;
        newBackendRows("PageDown", [](QTestData &row) { row << K{Qt::Key_PageDown} << 1; });
        newBackendRows("PageDown twice", [](QTestData &row) { row << K{Qt::Key_PageDown, Qt::Key_PageDown} << 2; });
        newBackendRows("PageUp on the first page", [](QTestData &row) { row << K{Qt::Key_PageUp} << 0; });
        newBackendRows("End", [](QTestData &row) { row << K{Qt::Key_End} << -1; });
        newBackendRows("Ctrl+End", [](QTestData &row) { row << K{Qt::CTRL | Qt::Key_End} << -1; });
        newBackendRows("End, PageUp", [](QTestData &row) { row << K{Qt::Key_End, Qt::Key_PageUp} << -2; });
        newBackendRows("End, PageDown", [](QTestData &row) { row << K{Qt::Key_End, Qt::Key_PageDown} << -1; });
        newBackendRows("End, Home", [](QTestData &row) { row << K{Qt::Key_End, Qt::Key_Home} << 0; });
        newBackendRows("End, Ctrl+Home", [](QTestData &row) { row << K{Qt::Key_End, Qt::CTRL | Qt::Key_Home} << 0; });
    }
    void previewPageKeys()
    {
        QFETCH(Backend, backend);
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(int, page);
        REPORT_FIXTURE(backend, Fixture::LongErrorList);
        // The main window has to be active for the preview to receive focus, and keys go to
        // whatever widget has focus.
        QVERIFY(showActive(*m_main));
        showReport(errorListRequest());
        ReportPreview *p = preview();
        const int pages = p->document().pageCount();
        QVERIFY(pages >= 3);
        QWidget *focus = QApplication::focusWidget();
        // Focus must already sit inside the preview when it opens, or the keys would go elsewhere.
        QVERIFY(focus && p->isAncestorOf(focus));
        for (const QKeyCombination &key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        QCOMPARE(p->currentPage(), page >= 0 ? page : pages + page);
        // The label follows the current page after keys just as after the toolbar actions.
        QCOMPARE(p->pageLabelText(), QStringLiteral("Halaman %1 dari %2").arg(p->currentPage() + 1).arg(pages));
    }

    // Escape did not close the preview; it does, as the close box would.
    void previewClosesOnEscape_data() { addPreviewPlacementRows(); }
    void previewClosesOnEscape()
    {
        QFETCH(Backend, backend);
        QFETCH(int, print);
        REPORT_FIXTURE(backend, Fixture::Small);
        QVERIFY(showActive(*m_main));
        showReport(requestFor(prints().at(print)));
        QPointer<ReportPreview> p = preview();
        // The frame that must close is the preview itself when it is a window, or its MDI
        // sub-window otherwise.
        QPointer<QWidget> frame = p->isWindow() ? static_cast<QWidget *>(p) : p->parentWidget();
        // A preview in a window of its own has to be activated before it can hold focus.
        if (p->isWindow())
            QVERIFY(showActive(*p));
        QVERIFY(QApplication::focusWidget() && p->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The guarded pointers turn null once the frame is destroyed; QTRY_VERIFY waits because
        // the deletion may be deferred to the event loop.
        QTRY_VERIFY(!frame);
        QVERIFY(!p);
        QVERIFY(m_main->isVisible());
    }

    // The preview showed Qt's logo in its title bar.
    void previewCarriesTheProgramIcon_data() { addPreviewPlacementRows(); }
    void previewCarriesTheProgramIcon()
    {
        QFETCH(Backend, backend);
        QFETCH(int, print);
        REPORT_FIXTURE(backend, Fixture::Small);
        showReport(requestFor(prints().at(print)));
        QWidget *frame = preview()->isWindow() ? static_cast<QWidget *>(preview()) : preview()->parentWidget();
        // Both icons are compared as 32-pixel images; the null check stops two empty icons from
        // comparing equal.
        const QImage expected = programIcon().pixmap(32).toImage();
        QVERIFY(!expected.isNull());
        QCOMPARE(frame->windowIcon().pixmap(32).toImage(), expected);
    }

    // "Simpan PDF" opened in the program's working folder; it opens in the documents folder,
    // then in the folder of the last save while that folder is there.
    void saveDialogStartsInDocumentsThenLastFolder_data()
    {
        addBackendRows("three saves");
    }
    void saveDialogStartsInDocumentsThenLastFolder()
    {
        QFETCH(Backend, backend);
        REPORT_FIXTURE(backend, Fixture::Small);
        // A home of its own whose documents folder is ~/Documents (the database is open already).
        QTemporaryDir home;
        // Held on the heap so it can be deleted midway, removing the folder of the last save.
        QTemporaryDir *elsewhere = new QTemporaryDir;
        const QString documents = home.filePath(QStringLiteral("Documents"));
        QVERIFY(QDir().mkpath(documents));
        const QByteArray previousHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        // Confirms the documents location now follows the temporary HOME before anything relies on
        // it.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);

        showReport(typesRequest());
        QStringList starts;
        // Each save records the folder the file dialog starts in, then saves to the given path.
        auto save = [&](const QString &path) {
            ScriptedSeam seam;
            seam.onDialog([&](QDialog &d) {
                auto *files = qobject_cast<QFileDialog *>(&d);
                starts << (files ? files->directory().absolutePath() : QString());
                files->selectFile(path);
                return int(QDialog::Accepted);
            });
            preview()->findChild<QAction *>(QStringLiteral("exportPdf"))->trigger();
        };
        save(elsewhere->filePath(QStringLiteral("a.pdf")));
        save(elsewhere->filePath(QStringLiteral("b.pdf")));
        const QString elsewherePath = elsewhere->path();
        delete elsewhere;   // the last folder is gone: back to the documents folder
        save(documents + QStringLiteral("/c.pdf"));
        // HOME is restored before the checks, so a failing comparison leaves the environment as it
        // was.
        qputenv("HOME", previousHome);

        QCOMPARE(starts.size(), 3);
        QCOMPARE(starts.at(1), elsewherePath);
        QCOMPARE(starts.at(2), documents);
        // The first save must not start in the process's working folder.
        QVERIFY(starts.at(0) != QDir::currentPath());
        QVERIFY(QFileInfo::exists(documents + QStringLiteral("/c.pdf")));
    }

    // Saving over an existing file replaced it without a word.
    void saveAsksBeforeReplacing_data()
    {
        addBackendColumn();
        QTest::addColumn<ui::Answer>("answer");
        newBackendRows("replaced", [](QTestData &row) { row << ui::Answer::Yes; });
        newBackendRows("kept", [](QTestData &row) { row << ui::Answer::No; });
    }
    void saveAsksBeforeReplacing()
    {
        QFETCH(Backend, backend);
        QFETCH(ui::Answer, answer);
        REPORT_FIXTURE(backend, Fixture::Small);
        // The answer number is part of the name so the two rows write separate files.
        const QString path = tmpPath(QStringLiteral("existing-%1-%2.pdf").arg(int(backend)).arg(int(answer)));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        showReport(typesRequest());
        ScriptedSeam seam;
        seam.onDialog([&](QDialog &d) {
            qobject_cast<QFileDialog *>(&d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        // The scripted answer goes to the replace question the save raises.
        seam.answer(answer);
        preview()->findChild<QAction *>(QStringLiteral("exportPdf"))->trigger();
        QCOMPARE(seam.messages.size(), 1);
        const ui::Message &m = seam.messages.first();
        QCOMPARE(m.text, QStringLiteral("File %1 sudah ada.\r\nGanti file itu?").arg(path));
        QCOMPARE(m.icon, ui::Icon::Question);
        QCOMPARE(m.title, QStringLiteral("Tabel Jenis Kas/Bank"));
        QCOMPARE(m.buttons, ui::Buttons::YesNo);
        // The question shows Yes and No, with the second button, No, as its default.
        QCOMPARE(m.defaultButton, 1);
        const QString text = pdfText(path);
        // Yes writes the new report over the file; No leaves its earlier bytes untouched.
        QCOMPARE(text.contains(QStringLiteral("02 BANK Y Y T")), answer == ui::Answer::Yes);
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll() == "old contents", answer == ui::Answer::No);
    }

    // A save that failed midway had emptied the file it replaced and left a part-file.
    void failedSaveKeepsTheEarlierFile_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("earlier");   // a file of that name is there before
        newBackendRows("over an earlier file", [](QTestData &row) { row << true; });
        newBackendRows("a new file", [](QTestData &row) { row << false; });
    }
    void failedSaveKeepsTheEarlierFile()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, earlier);
        REPORT_FIXTURE(backend, Fixture::Small);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("jenis.pdf"));
        // The earlier bytes are checked byte for byte after the failed save.
        const QByteArray before = "%PDF-1.4 the earlier report";
        if (earlier)
            QVERIFY(putFile(path, before));
        showReport(typesRequest());
        ScriptedSeam seam;
        seam.onDialog([&](QDialog &d) {
            qobject_cast<QFileDialog *>(&d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        seam.answer(ui::Answer::Yes);
        {
            // Writes are held to 4096 bytes within this scope only, so the PDF export fails
            // partway and the limit is gone before the checks below.
            FileSizeLimit full(4096);
            QVERIFY(full.ok());
            preview()->findChild<QAction *>(QStringLiteral("exportPdf"))->trigger();
        }
        QVERIFY(!seam.messages.isEmpty());
        const ui::Message &m = seam.messages.last();
        QCOMPARE(m.text, QStringLiteral("File %1 tidak dapat ditulis.").arg(path));
        QCOMPARE(m.icon, ui::Icon::Critical);
        QCOMPARE(m.title, QStringLiteral("Tabel Jenis Kas/Bank"));
        // Over an earlier file the replace question comes first, then the write error; a new file
        // shows only the error.
        QCOMPARE(seam.messages.size(), earlier ? 2 : 1);
        // Afterwards the folder holds just the earlier file, or nothing, so no partly written file
        // is left.
        QCOMPARE(folderFiles(folder.path()), earlier ? QStringList{QStringLiteral("jenis.pdf")} : QStringList());
        if (earlier)
            QCOMPARE(fileBytes(path), before);
    }
};


QTEST_MAIN(TestReportPrinting)
#include "tst_reportprinting.moc"
