/*
 * Drives the formJENISKB master-data form against a test database on each backend, acting as a
 * user would. Each test fills JENISKB with three cash/bank types, connects fresh application state
 * to that database, builds the form, then clicks grid rows and headers, types, picks flag radio
 * buttons and presses the form's buttons. A ScriptedSeam created before the presses records every
 * message box and scripts confirmation answers, so texts, titles, icons and buttons can be
 * compared exactly. Table contents are compared as pipe-joined rows from queryRows, which is how
 * refused actions are shown to have written nothing.
 */
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "data/appstate.h"
#include "app/shell/reportprinting.h"
#include "platform/report/reportcontrol.h"
#include "platform/report/reportpreview.h"
#include "controls/sorvelbutton.h"
#include "masterdata/formjeniskb.h"
#include "platform/ui/listeditgrid.h"
#include "support/appstatefixture.h"
#include "support/refusingtrigger.h"
#include "support/gridtesting.h"
#include "support/isolatedhome.h"
#include "support/meanwhiletesting.h"
#include "support/previewtext.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// Title expected on the form's warnings and notices; it differs from the form's own window title
// checked in gridCopyAndSort.
const QString kTitle = QStringLiteral("Table Jenis Kas/Bank");
// Snapshot of the whole table; the ORDER BY keeps before/after comparisons independent of how a
// backend returns rows.
const QString kSelectAll = QStringLiteral("SELECT * FROM JENISKB ORDER BY JENISKB");

// Rows go in out of code order (02, 01, 10), so a grid showing 01, 02, 10 proves the form orders
// by code itself. The lower-case "deposito" gives the sort tests a mixed-case description. The
// last three values are the Giro, Rate and Periode flags, in the order the print test expects
// them.
void fillTypes(Database &db)
{
    db.insertRow(QStringLiteral("JENISKB"), {"02", "BANK", "Y", "Y", "T"});
    db.insertRow(QStringLiteral("JENISKB"), {"01", "KAS", "T", "T", "T"});
    db.insertRow(QStringLiteral("JENISKB"), {"10", "deposito", "T", "Y", "Y"});
}

// Grid row holding the code in column 0, or -1 when no row has it; typeChangedMeanwhile relies on
// the -1 for a deleted type.
int rowOf(const formJENISKB &f, const QString &code)
{
    return int(gridColumn(f.flexi, 0).indexOf(code));
}

// Folds the three Ya/Tidak radio pairs into one string in Giro, Rate, Periode order. A pair with
// neither button checked gives "-", so an unset pair is told apart from "T". For example, optG_ya,
// optR_tidak and optP_ya checked give "YTY".
QString flags(const formJENISKB &f)
{
    return QString(f.optG_ya->isChecked() ? "Y" : f.optG_tidak->isChecked() ? "T" : "-")
           + (f.optR_ya->isChecked() ? "Y" : f.optR_tidak->isChecked() ? "T" : "-")
           + (f.optP_ya->isChecked() ? "Y" : f.optP_tidak->isChecked() ? "T" : "-");
}

} // namespace

// Every test is data-driven per backend; cleanup resets the application state so one test's
// settings never reach the next.
class TestFormJenisKb : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;
    // Holds the PDF the print test renders the preview into; it is removed along with the test
    // object.
    QTemporaryDir m_tmp;

    // Must run before a formJENISKB is built, since the grid is already filled straight after
    // construction. The period month and confirm style are fixed so every test starts from the
    // same state.
    void openOn(const TestDatabase &t)
    {
        resetAppState();
        connectAppState(t.settings());
        appState().periodMonth = 3;
        appState().confirmStyle = 292;
    }

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void cleanup() { resetAppState(); }

    // The grid in code order with the flags as stored; a click copies a row; a header click
    // sorts with its mark, a second click reverses, another header takes the mark over; the
    // fields keep what they hold.
    void gridCopyAndSort_data() { addBackendRows("grid"); }
    // Header marks are "> " for ascending and "< " for descending. Ascending by description gives
    // BANK, deposito, KAS, so the sort ignores case; plain byte order would put "deposito" after
    // "KAS".
    void gridCopyAndSort()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        openOn(t);
        formJENISKB f;
        QCOMPARE(f.windowTitle(), QStringLiteral("::: Kalmera Vuradod"));
        QCOMPARE(gridHeaders(f.flexi), (QStringList{"Kode", "Keterangan", "Giro", "Rate", "Periode"}));
        QCOMPARE(gridColumn(f.flexi, 0), (QStringList{"01", "02", "10"}));
        // Before any click, every flag pair starts on Tidak.
        QCOMPARE(flags(f), QStringLiteral("TTT"));
        clickGridRow(f.flexi, rowOf(f, "10"));
        QCOMPARE(f.txt_kode->text(), QStringLiteral("10"));
        QCOMPARE(f.txt_ket->text(), QStringLiteral("deposito"));
        QCOMPARE(flags(f), QStringLiteral("TYY"));

        clickGridHeader(f.flexi, 1);
        QCOMPARE(gridColumn(f.flexi, 1), (QStringList{"BANK", "deposito", "KAS"}));
        QCOMPARE(gridHeaders(f.flexi).at(1), QStringLiteral("> Keterangan"));
        clickGridHeader(f.flexi, 1);
        QCOMPARE(gridColumn(f.flexi, 1), (QStringList{"KAS", "deposito", "BANK"}));
        QCOMPARE(gridHeaders(f.flexi).at(1), QStringLiteral("< Keterangan"));
        // Moving the sort to another column moves the mark and leaves column 1 bare; the code
        // field still holds the row copied earlier.
        clickGridHeader(f.flexi, 0);
        QCOMPARE(gridHeaders(f.flexi), (QStringList{"> Kode", "Keterangan", "Giro", "Rate", "Periode"}));
        QCOMPARE(f.txt_kode->text(), QStringLiteral("10"));
    }

    // Each check stops with its own message, and nothing is written.
    void refusals_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("ket");
        QTest::addColumn<QString>("message");
        newBackendRows("add without a code", [](QTestData &r) { r << true << "" << "X" << "Kode masih kosong"; });
        newBackendRows("add with a code in use", [](QTestData &r) {
            r << true << "01" << "X" << "Kode 01 = KAS\r\nGunakan kode lain";
        });
        newBackendRows("change to another type's code", [](QTestData &r) {
            r << false << "02" << "X" << "Kode 02 = BANK\r\nGunakan kode lain";
        });
        newBackendRows("change without a description", [](QTestData &r) { r << false << "01" << "" << "Keterangan masih kosong"; });
        newBackendRows("change to a code no type has", [](QTestData &r) {
            r << false << "09" << "X" << "Tidak ditemukan Kode = '09' yang dapat diubah";
        });
    }
    void refusals()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, adding);
        QFETCH(QString, code);
        QFETCH(QString, ket);
        QFETCH(QString, message);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        const QStringList before = queryRows(t.db(), kSelectAll);
        openOn(t);
        formJENISKB f;
        // Loads a type first so the Ubah cases reach their own checks rather than the "nothing
        // selected" refusal seen in deleteAndChangeRefusals.
        clickGridRow(f.flexi, rowOf(f, "01"));
        f.txt_kode->setText(code);
        f.txt_ket->setText(ket);
        // Created after the form and the click, so it records only what the button press shows;
        // exactly one message must appear.
        ScriptedSeam seam;
        clickButton(adding ? f.btn_tambah : f.btn_ubah);
        QCOMPARE(seam.texts(), QStringList{message});
        QCOMPARE(seam.messages.at(0).title, kTitle);
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
        QCOMPARE(queryRows(t.db(), kSelectAll), before);
        // A refused write leaves the user's input in the code field instead of clearing it.
        QCOMPARE(f.txt_kode->text(), code);
    }

    // Add, change and delete as a user types them: codes and descriptions upper-cased as
    // typed; each write reloads the grid, clears the fields (every flag "Tidak") and drops
    // the sort.
    void addChangeDelete_data() { addBackendRows("writes"); }
    void addChangeDelete()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        openOn(t);
        formJENISKB f;
        // The form is shown and activated before keyClicks types into its fields.
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        QTest::keyClicks(f.txt_kode, "3");
        QTest::keyClicks(f.txt_ket, "giro o'neil");
        f.optG_ya->click();
        clickGridHeader(f.flexi, 1);
        clickButton(f.btn_tambah);
        // Typed lower-case text is stored upper-cased; the apostrophe is stored as typed.
        QCOMPARE(queryRows(t.db(), "SELECT * FROM JENISKB WHERE JENISKB = '3'"), QStringList{"3|GIRO O'NEIL|Y|T|T"});
        // Code "3" sorts after "10" because codes compare as text.
        QCOMPARE(gridColumn(f.flexi, 0), (QStringList{"01", "02", "10", "3"}));
        // The description sort set before Tambah is dropped: the header loses its mark.
        QCOMPARE(gridHeaders(f.flexi).at(1), QStringLiteral("Keterangan"));
        QCOMPARE(f.txt_kode->text(), QString());
        QCOMPARE(flags(f), QStringLiteral("TTT"));

        clickGridRow(f.flexi, rowOf(f, "02"));
        f.optR_tidak->click();
        f.optP_ya->click();
        f.txt_ket->setText("BANK UMUM");
        clickButton(f.btn_ubah);
        // Row 02 was Y|Y|T; only the flags changed here move, and Giro keeps the Y copied from the
        // grid.
        QCOMPARE(queryRows(t.db(), "SELECT * FROM JENISKB WHERE JENISKB = '02'"), QStringList{"02|BANK UMUM|Y|T|Y"});
        QCOMPARE(f.flexi->text(rowOf(f, "02"), 1), QStringLiteral("BANK UMUM"));

        // Hapus works on the typed code, not the row clicked last (02).
        f.txt_kode->setText("3");
        seam.answer(ui::Answer::Yes);
        clickButton(f.btn_hapus);
        QCOMPARE(gridColumn(f.flexi, 0), (QStringList{"01", "02", "10"}));
        // A confirmed delete shows the question and then a notice of the deletion.
        QCOMPARE(seam.texts(), (QStringList{"Hapus kode '3' ?", "Kode = '3' telah dihapus"}));
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Question);
        QCOMPARE(seam.messages.at(0).buttons, ui::Buttons::YesNo);
        QCOMPARE(seam.messages.at(0).defaultButton, 1);
        QCOMPARE(seam.messages.at(1).icon, ui::Icon::Exclamation);
        QCOMPARE(seam.messages.at(1).title, kTitle);
    }

    // The delete: No keeps the type, a code no type has is reported, and after
    // "Bersihkan Layar" nothing is loaded for "Ubah".
    void deleteAndChangeRefusals_data() { addBackendRows("refusals"); }
    // Traced in order: Hapus with an empty code refuses without asking; No after clicking 01 shows
    // only the question; code "0" confirmed with Yes is reported as not found. After Bersihkan
    // Layar, retyping 01/KAS is not enough for Ubah, because clearing dropped the loaded type.
    void deleteAndChangeRefusals()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        const QStringList before = queryRows(t.db(), kSelectAll);
        openOn(t);
        formJENISKB f;
        ScriptedSeam seam;
        clickButton(f.btn_hapus);
        clickGridRow(f.flexi, rowOf(f, "01"));
        seam.answer(ui::Answer::No);
        clickButton(f.btn_hapus);
        f.txt_kode->setText("0");
        seam.answer(ui::Answer::Yes);
        clickButton(f.btn_hapus);
        clickButton(f.btn_bersih);
        f.txt_kode->setText("01");
        f.txt_ket->setText("KAS");
        clickButton(f.btn_ubah);
        QCOMPARE(seam.texts(), (QStringList{"Kode masih kosong", "Hapus kode '01' ?", "Hapus kode '0' ?",
                                            "Tidak ditemukan Kode = '0' yang dapat dihapus",
                                            "Belum ada data yang dipilih untuk diubah"}));
        QCOMPARE(queryRows(t.db(), kSelectAll), before);
    }

    // Another clerk's change was lost: a click copied the grid's copy of the type and Ubah
    // or Hapus went on without looking at the row. A click reads the type as stored; Ubah
    // and Hapus write nothing over a type changed or deleted since, say so and show it.
    void typeChangedMeanwhile_data()
    {
        // Columns: their SQL (its ? takes the code), whether 02 is clicked again after their
        // change, the button pressed, the expected message and the rows stored afterwards. In the
        // "clicked again" row, no message appears and Rate turns T, because the second click loads
        // the clerk's row and Ubah then writes over it.
        addMeanwhileColumns();
        const QString desc = QStringLiteral("UPDATE JENISKB SET KETERANGAN = 'CHANGED BY ANOTHER CLERK' WHERE JENISKB = ?");
        const QString gone = QStringLiteral("DELETE FROM JENISKB WHERE JENISKB = ?");
        const QString changed = changedMeanwhileText("02");
        const QString deleted = deletedMeanwhileText("02");
        const QStringList clerk{"02|CHANGED BY ANOTHER CLERK|Y|Y|T"};
        newBackendRows("description changed, the row clicked again", [&](QTestData &r) {
            r << desc << true << "ubah" << QString() << QStringList{"02|CHANGED BY ANOTHER CLERK|Y|T|T"};
        });
        newBackendRows("description changed", [&](QTestData &r) { r << desc << false << "ubah" << changed << clerk; });
        newBackendRows("a flag changed", [&](QTestData &r) {
            r << QStringLiteral("UPDATE JENISKB SET PAKAIPERIODE = 'Y' WHERE JENISKB = ?") << false << "ubah" << changed
              << QStringList{"02|BANK|Y|Y|Y"};
        });
        newBackendRows("deleted", [&](QTestData &r) { r << gone << false << "ubah" << deleted << QStringList(); });
        newBackendRows("description changed, then deleted here", [&](QTestData &r) {
            r << desc << false << "hapus" << changed << clerk;
        });
        newBackendRows("deleted, then deleted here", [&](QTestData &r) { r << gone << false << "hapus" << deleted << QStringList(); });
    }
    void typeChangedMeanwhile()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, theirs);
        QFETCH(bool, clickAgain);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        openOn(t);
        formJENISKB f;
        ScriptedSeam seam;
        // The expected stored description, or empty when the type ends up deleted.
        const QString storedDesc = stored.isEmpty() ? QString() : stored.first().section('|', 1, 1);
        clickThenTheirs(t, f.flexi, QStringLiteral("02"), theirs, clickAgain, f.txt_ket, storedDesc);
        // A failed check inside a helper returns only from that helper, so the test must stop here
        // itself.
        if (QTest::currentTestFailed())
            return;
        // The clerk's row has Rate Y; setting Tidak makes any write that wrongly goes through
        // visible in the stored row.
        f.optR_tidak->click();
        pressAndCompareTold(seam, button, f.btn_ubah, f.btn_hapus, message, kTitle);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(queryRows(t.db(), "SELECT * FROM JENISKB WHERE JENISKB = '02'"), stored);
        // No message means the write went through, so there is no redisplay to check.
        if (message.isEmpty())
            return;
        // After a refusal the form shows the type as stored: gone from the grid with empty fields
        // when deleted, otherwise the stored values in both.
        QCOMPARE(rowOf(f, "02") >= 0, !stored.isEmpty());
        QCOMPARE(f.txt_kode->text(), stored.isEmpty() ? QString() : QStringLiteral("02"));
        QCOMPARE(f.txt_ket->text(), storedDesc);
        if (!stored.isEmpty()) {
            // For "02|BANK|Y|Y|Y", section 2 onward is "Y|Y|Y", and removing the bars gives "YYY".
            QCOMPARE(flags(f), stored.first().section('|', 2).remove('|'));
            QCOMPARE(f.flexi->text(rowOf(f, "02"), 1), storedDesc);
        }
    }

    // A database error shows its description under "Terjadi Kesalahan"; the grid and the
    // fields stay as they were.
    void databaseError_data() { addBackendRows("update fails"); }
    void databaseError()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        // Every UPDATE on JENISKB fails with this text, so Ubah hits a database error.
        refuseWrites(t.db(), "JENISKB", "UPDATE", QString(), "injected failure");
        openOn(t);
        formJENISKB f;
        ScriptedSeam seam;
        clickGridRow(f.flexi, rowOf(f, "01"));
        f.txt_ket->setText("KAS BESAR");
        clickButton(f.btn_ubah);
        // Only the error is shown; no success notice follows it.
        QCOMPARE(seam.messages.size(), 1);
        QVERIFY(seam.messages.at(0).text.contains("injected failure"));
        QCOMPARE(seam.messages.at(0).title, QStringLiteral("Terjadi Kesalahan"));
        QCOMPARE(f.flexi->text(rowOf(f, "01"), 1), QStringLiteral("KAS"));
        // The failed write keeps the typed description in the field while the grid still shows the
        // old one.
        QCOMPARE(f.txt_ket->text(), QStringLiteral("KAS BESAR"));
    }

    // "Cetak" prints the whole table in code order whatever the grid's sort, in a preview
    // window of its own.
    void print_data() { addBackendRows("print"); }
    void print()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        openOn(t);
        appState().companyName = QStringLiteral("PT Kalmera Vuradod");
        appState().branchTitle = QStringLiteral("Cabang Jakarta");
        setReportProgramFolder(sourceTree());
        formJENISKB f;
        ScriptedSeam seam;
        // Sorts the grid by description first, to show that printing ignores the grid's order.
        clickGridHeader(f.flexi, 1);
        clickButton(f.btn_cetak);
        QVERIFY(seam.messages.isEmpty());
        ReportPreview *preview = reportControl().lastPreview();
        QVERIFY(preview && preview->isWindow());
        QCOMPARE(preview->windowTitle(), QStringLiteral("Tabel Jenis Kas/Bank"));
        // Reads back the text of the last preview, rendered to a PDF in the temporary folder.
        const QString text = lastPreviewPdfText(m_tmp.filePath("jeniskb.pdf"));
        // Preview windows are closed here so they do not outlive the test.
        closeReportPreviews();
        for (const char *line : {"PT Kalmera Vuradod", "Cabang Jakarta", "TABEL JENIS KAS/BANK", "01 KAS T T T",
                                 "02 BANK Y Y T", "10 deposito T Y Y", "Jumlah: 3 jenis kas/bank"})
            QVERIFY2(text.contains(QLatin1String(line)), qPrintable(text));
        // The contains checks alone cannot show order; by description BANK would come before KAS.
        QVERIFY(text.indexOf("01 KAS") < text.indexOf("02 BANK"));
    }
};

// The class is declared in this .cpp with Q_OBJECT, so its moc output is included just below.
QTEST_MAIN(TestFormJenisKb)
#include "tst_formjeniskb.moc"
