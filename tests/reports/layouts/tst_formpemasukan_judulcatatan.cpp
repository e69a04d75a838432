/*
 * Drives the layout title form over TL0 against a test database for each backend, clicking grid
 * rows, typing into its fields and pressing tambah, ubah or hapus. A ScriptedSeam records every
 * message the form shows and supplies scripted answers. Each test then compares the messages, the
 * grid, the fields and the stored rows. Each test connects the app state to its database before
 * building the form, because the form loads the table when it is constructed. Any rows a test
 * needs must be inserted before that point.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "data/appstate.h"
#include "core/moneyamount.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/listeditgrid.h"
#include "reports/layouts/formpemasukan_judulcatatan.h"
#include "support/appstatefixture.h"
#include "support/gridtesting.h"
#include "support/isolatedhome.h"
#include "support/meanwhiletesting.h"
#include "support/refusingtrigger.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

// Lets ui::Answer serve as a QTest data column and be read back with QFETCH in deleteTitle.
Q_DECLARE_METATYPE(ui::Answer)

namespace {

// Column order matches the values given to insertRow on TL0. Ordering by rpcode keeps
// before-and-after comparisons stable, and each row comes back with its columns joined by '|', for
// example "RL|RUGI LABA||catatan dua||L".
const QString kSelectAll = QStringLiteral("SELECT rpcode, title, tnote1, tnote2, tnote3, dkode FROM TL0 ORDER BY rpcode");
// Caption carried by every refusal message, checked in compareMessage and pressAndCompareTold.
const QString kTitle = QStringLiteral("Pemasukan Judul & Catatan");

// Three layouts, one with lower-case notes, and two lines of DT0 under NR.
void fillTitles(Database &db)
{
    // RL's only note is lower case in the second note column, so tests can show that notes keep
    // their case and that a change keeps a note it didn't touch.
    db.insertRow(QStringLiteral("TL0"), {"RL", "RUGI LABA", "", "catatan dua", "", "L"});
    db.insertRow(QStringLiteral("TL0"), {"NR", "NERACA", "CATATAN SATU", "", "", "N"});
    db.insertRow(QStringLiteral("TL0"), {"N2", "NERACA RINGKAS", "", "", "", "N"});
    // Default MoneyAmount, used for the three money columns of each DT0 line.
    const QVariant zero = MoneyAmount().toVariant();
    // Two DT0 lines under NR let deleteTitle show that deleting a title leaves its lines in place.
    for (const char *no : {"00010", "00020"})
        db.insertRow(QStringLiteral("DT0"), {"NR", no, "AKTIVA", 1, "Y", "", "", "+", zero, zero, zero});
}

// Index of the row whose code equals the given one exactly, or -1 when no row has it;
// titleChangedMeanwhile relies on -1 after a deletion.
int rowOf(const formPEMASUKAN_JUDULCATATAN &f, const QString &code)
{
    return int(gridColumn(f.FLEXI, 0).indexOf(code));
}

// Kind index 0 is N and 1 is L. Leaving out note1 clears the first note, so a previously clicked
// row's first note never carries over.
void typeTitle(formPEMASUKAN_JUDULCATATAN &f, const QString &code, const QString &title, int kind,
               const QString &note1 = QString())
{
    f.txt_kode->setText(code);
    f.txt_judul->setText(title);
    f.cmb_perkiraan->setCurrentIndex(kind);
    f.txt_cat1->setText(note1);
}

// Refusals carry the exclamation icon and the form's caption as their title.
void compareMessage(const ui::Message &m, const QString &text)
{
    QCOMPARE(m.text, text);
    QCOMPARE(m.icon, ui::Icon::Exclamation);
    QCOMPARE(m.title, kTitle);
}

} // namespace

class TestFormPemasukanJudulCatatan : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;

    // Resetting before connecting drops whatever the previous test connected, so the form sees
    // only this test's database.
    void openOn(const TestDatabase &t)
    {
        resetAppState();
        connectAppState(t.settings());
    }

private slots:
    // One isolated home serves the whole run; it is created before any test opens a database.
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    // Reset after each test so no connection or state outlives it.
    void cleanup() { resetAppState(); }

    // Opening: every title in code order under the six headings; an empty table shows one
    // blank row, and a click on it clears the fields.
    void opensWithGrid_data() { addBackendRows("grid"); }
    void opensWithGrid()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openOn(t);
        {
            // Built in its own block and destroyed before fillTitles, so this form sees the empty
            // table and the second form sees the filled one.
            formPEMASUKAN_JUDULCATATAN empty;
            QCOMPARE(gridColumn(empty.FLEXI, 0), QStringList{""});
            empty.txt_kode->setText("XX");
            // Clicking the blank row clears the code typed above rather than copying an empty
            // row's values over some fields only.
            clickGridRow(empty.FLEXI, 0);
            QCOMPARE(empty.txt_kode->text(), QString());
        }
        fillTitles(t.db());
        formPEMASUKAN_JUDULCATATAN f;
        QCOMPARE(f.windowTitle(), QStringLiteral("::: Kalmera Vuradod"));
        QCOMPARE(gridHeaders(f.FLEXI), (QStringList{"KODE", "KETERANGAN", "N/L", "CATATAN 1", "CATATAN 2", "CATATAN 3"}));
        // Rows come in code order, so N2 sorts before NR.
        QCOMPARE(gridColumn(f.FLEXI, 0), (QStringList{"N2", "NR", "RL"}));
        QCOMPARE(gridColumn(f.FLEXI, 2), (QStringList{"N", "N", "L"}));
        QCOMPARE(gridColumn(f.FLEXI, 4), (QStringList{"", "", "catatan dua"}));
        QCOMPARE(f.FLEXI->selectedRow(), 0);
        // Index 0 is the default kind before any row is clicked.
        QCOMPARE(f.cmb_perkiraan->currentText(), QStringLiteral("(N)  Neraca"));
        QCOMPARE(f.txt_kode->text(), QString());
    }

    // Each refusal shows its message, puts the focus in the code and writes nothing.
    void refusals_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("selectRow");   // the code of the row clicked first, or none
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        newBackendRows("add without a code", [](QTestData &r) { r << "tambah" << "" << "" << "Kode masih kosong"; });
        // NR is selected first, which shows that a selected row does not stand in for an empty
        // code.
        newBackendRows("change without a code", [](QTestData &r) { r << "ubah" << "NR" << "" << "Kode masih kosong"; });
        newBackendRows("delete without a code", [](QTestData &r) { r << "hapus" << "" << "" << "Kode masih kosong"; });
        newBackendRows("add a code in use", [](QTestData &r) {
            r << "tambah" << "" << "RL" << "Kode 'RL' = RUGI LABA\r\nGunakan kode lain";
        });
        newBackendRows("add a code in use, typed in lower case", [](QTestData &r) {
            // The in-use check ignores case and finds NR, while the message echoes the code as
            // typed.
            r << "tambah" << "" << "nr" << "Kode 'nr' = NERACA\r\nGunakan kode lain";
        });
        newBackendRows("change the code of another row", [](QTestData &r) {
            r << "ubah" << "NR" << "RL" << "Kode 'RL' = RUGI LABA\r\nGunakan kode lain";
        });
        // Mended: a change of a code no row has said nothing and cleared the fields as if
        // it had worked.
        newBackendRows("change a code no row has", [](QTestData &r) {
            // NR is clicked, then the code is retyped to one no row has, so ubah must refuse
            // instead of clearing the fields.
            r << "ubah" << "NR" << "XX" << "Tidak ditemukan Kode 'XX' yang dapat diubah";
        });
    }
    void refusals()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, button);
        QFETCH(QString, selectRow);
        QFETCH(QString, code);
        QFETCH(QString, message);
        TARVIK_TEST_DATABASE(t, backend);
        fillTitles(t.db());
        const QStringList before = queryRows(t.db(), kSelectAll);
        openOn(t);
        formPEMASUKAN_JUDULCATATAN f;
        // The window must be shown and active, otherwise the focus widget checked below would be
        // null.
        QVERIFY(showActive(f));
        if (!selectRow.isEmpty())
            clickGridRow(f.FLEXI, rowOf(f, selectRow));
        typeTitle(f, code, QStringLiteral("JUDUL BARU"), 1);
        // Focus starts in the title, so finding it in the code afterwards proves the refusal moved
        // it there.
        f.txt_judul->setFocus();
        ScriptedSeam seam;
        // Maps the row's button name to the form's button; any name other than tambah or ubah
        // presses hapus.
        clickButton(button == "tambah" ? f.btn_tambah : button == "ubah" ? f.btn_ubah : f.btn_hapus);
        QCOMPARE(seam.messages.size(), 1);
        compareMessage(seam.messages.at(0), message);
        QCOMPARE(QApplication::focusWidget(), f.txt_kode);
        QCOMPARE(f.txt_judul->text(), QStringLiteral("JUDUL BARU"));
        // Nothing was written, since TL0 reads the same as before the click.
        QCOMPARE(queryRows(t.db(), kSelectAll), before);
        QCOMPARE(gridColumn(f.FLEXI, 0), (QStringList{"N2", "NR", "RL"}));
    }

    // Add: the code as typed, title and notes trimmed in the table, as typed in the grid;
    // on an empty table the blank row is filled, else the row goes to the bottom.
    void addTitle_data() { addBackendRows("add"); }
    void addTitle()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openOn(t);
        formPEMASUKAN_JUDULCATATAN f;
        ScriptedSeam seam;
        // The title and note are padded with blanks: the table stores them trimmed as "RUGI LABA"
        // and "CATATAN", while the grid shows them as typed.
        typeTitle(f, "RL", "  RUGI LABA  ", 1, " CATATAN ");
        clickButton(f.btn_tambah);
        QCOMPARE(gridColumn(f.FLEXI, 0), QStringList{"RL"});
        QCOMPARE(gridColumn(f.FLEXI, 1), QStringList{"  RUGI LABA  "});
        // On the second add the grid already holds RL, so AA goes below it instead of into code
        // order. An empty title is accepted and kind 0 stores N.
        typeTitle(f, "AA", "", 0);
        clickButton(f.btn_tambah);
        QCOMPARE(gridColumn(f.FLEXI, 0), (QStringList{"RL", "AA"}));
        QCOMPARE(gridColumn(f.FLEXI, 2), (QStringList{"L", "N"}));
        QCOMPARE(f.txt_kode->text(), QString());
        // After an add the kind returns to N along with the cleared code.
        QCOMPARE(f.cmb_perkiraan->currentIndex(), 0);
        QVERIFY(seam.messages.isEmpty());
        QCOMPARE(queryRows(t.db(), kSelectAll), (QStringList{"AA|||||N", "RL|RUGI LABA|CATATAN|||L"}));
    }

    // Change: the clicked row's title, kind and notes in the table and in the grid; its code
    // stays, the fields are cleared and the grid keeps the row selected.
    void changeTitle_data() { addBackendRows("change"); }
    void changeTitle()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillTitles(t.db());
        openOn(t);
        formPEMASUKAN_JUDULCATATAN f;
        ScriptedSeam seam;
        // Clicking the row loads every field from it; kind L selects index 1 and the second note
        // comes in as stored.
        clickGridRow(f.FLEXI, rowOf(f, "RL"));
        QCOMPARE(f.txt_judul->text(), QStringLiteral("RUGI LABA"));
        QCOMPARE(f.cmb_perkiraan->currentIndex(), 1);
        QCOMPARE(f.txt_cat2->text(), QStringLiteral("catatan dua"));
        // The trailing blank reaches the grid but is trimmed in TL0. The second note, untouched,
        // is written back as loaded.
        f.txt_judul->setText("LABA RUGI ");
        f.cmb_perkiraan->setCurrentIndex(0);
        f.txt_cat3->setText("BARU");
        clickButton(f.btn_ubah);
        QVERIFY(seam.messages.isEmpty());
        const int row = rowOf(f, "RL");
        QCOMPARE(f.FLEXI->text(row, 1), QStringLiteral("LABA RUGI "));
        QCOMPARE(f.FLEXI->text(row, 2), QStringLiteral("N"));
        QCOMPARE(f.FLEXI->text(row, 5), QStringLiteral("BARU"));
        QCOMPARE(f.FLEXI->selectedRow(), row);
        QCOMPARE(f.txt_kode->text(), QString());
        QCOMPARE(queryRows(t.db(), "SELECT title, tnote2, tnote3, dkode FROM TL0 WHERE rpcode = 'RL'"),
                 QStringList{"LABA RUGI|catatan dua|BARU|N"});
        // A change rewrites the existing row and adds none.
        QCOMPARE(queryRows(t.db(), kSelectAll).size(), 3);
    }

    // Another clerk's change of a layout title was lost: a click copied the grid's copy of the
    // title and Ubah or Hapus went on without looking at the row. A click reads the title as
    // stored; Ubah and Hapus write nothing over a title changed or deleted since, say so and
    // show it.
    void titleChangedMeanwhile_data()
    {
        // Columns are theirs (another clerk's SQL, with ? for NR), clickAgain, button, message and
        // stored. An empty message means the write goes through, and stored lists NR's rows
        // afterwards, empty once deleted.
        addMeanwhileColumns();
        const QString title = QStringLiteral("UPDATE TL0 SET title = 'CHANGED BY ANOTHER CLERK' WHERE rpcode = ?");
        const QString gone = QStringLiteral("DELETE FROM TL0 WHERE rpcode = ?");
        const QString changed = changedMeanwhileText("NR");
        const QString deleted = deletedMeanwhileText("NR");
        const QStringList clerk{"NR|CHANGED BY ANOTHER CLERK|CATATAN SATU|||N"};
        newBackendRows("title changed, the row clicked again", [&](QTestData &r) {
            // Clicking again after the other clerk's update reads their title, so ubah writes BARU
            // into the third note on top of their title.
            r << title << true << "ubah" << QString() << QStringList{"NR|CHANGED BY ANOTHER CLERK|CATATAN SATU||BARU|N"};
        });
        newBackendRows("title changed", [&](QTestData &r) { r << title << false << "ubah" << changed << clerk; });
        newBackendRows("kind changed", [&](QTestData &r) {
            r << QStringLiteral("UPDATE TL0 SET dkode = 'L' WHERE rpcode = ?") << false << "ubah" << changed
              << QStringList{"NR|NERACA|CATATAN SATU|||L"};
        });
        // A stored title that differs only by trailing blanks counts as unchanged, so ubah goes
        // ahead and stores it trimmed.
        newBackendRows("blanks after the title, which a change trims", [&](QTestData &r) {
            r << QStringLiteral("UPDATE TL0 SET title = 'NERACA   ' WHERE rpcode = ?") << false << "ubah" << QString()
              << QStringList{"NR|NERACA|CATATAN SATU||BARU|N"};
        });
        newBackendRows("deleted", [&](QTestData &r) { r << gone << false << "ubah" << deleted << QStringList(); });
        // Hapus is refused too when the title changed since the click, and the other clerk's row
        // stays.
        newBackendRows("title changed, then deleted here", [&](QTestData &r) {
            r << title << false << "hapus" << changed << clerk;
        });
        newBackendRows("deleted, then deleted here", [&](QTestData &r) { r << gone << false << "hapus" << deleted << QStringList(); });
    }
    void titleChangedMeanwhile()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, theirs);
        QFETCH(bool, clickAgain);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        TARVIK_TEST_DATABASE(t, backend);
        fillTitles(t.db());
        openOn(t);
        formPEMASUKAN_JUDULCATATAN f;
        ScriptedSeam seam;
        // The expected title is the second field of the stored row, or empty once the row is gone.
        const QString storedTitle = stored.isEmpty() ? QString() : stored.first().section('|', 1, 1);
        clickThenTheirs(t, f.FLEXI, QStringLiteral("NR"), theirs, clickAgain, f.txt_judul, storedTitle);
        // A failed compare inside a helper returns only from the helper, so the test must stop
        // here itself.
        if (QTest::currentTestFailed())
            return;
        // Typed after the other clerk's write; it reaches the table only when the write goes
        // through.
        f.txt_cat3->setText(QStringLiteral("BARU"));
        pressAndCompareTold(seam, button, f.btn_ubah, f.btn_hapus, message, kTitle);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(queryRows(t.db(), "SELECT rpcode, title, tnote1, tnote2, tnote3, dkode FROM TL0 WHERE rpcode = 'NR'"),
                 stored);
        // From here on only refusals are checked: the form must show the row as stored now.
        if (message.isEmpty())
            return;
        const int row = rowOf(f, "NR");
        // The grid keeps NR exactly when TL0 still has it.
        QCOMPARE(row >= 0, !stored.isEmpty());
        QCOMPARE(f.txt_kode->text(), stored.isEmpty() ? QString() : QStringLiteral("NR"));
        QCOMPARE(f.txt_judul->text(), storedTitle);
        // The third note is empty again, which shows the fields were reloaded from the stored row
        // instead of keeping what was typed.
        QCOMPARE(f.txt_cat3->text(), QString());
        if (!stored.isEmpty()) {
            const QString kind = stored.first().section('|', 5);
            // Kind N maps to index 0 and anything else to index 1, as in gridKeys.
            QCOMPARE(f.cmb_perkiraan->currentIndex(), kind == "N" ? 0 : 1);
            QCOMPARE(f.FLEXI->text(row, 1), storedTitle);
            QCOMPARE(f.FLEXI->text(row, 2), kind);
            QCOMPARE(f.FLEXI->selectedRow(), row);
        }
    }

    // Mended: the grid row of a changed or deleted code was the first whose code contained
    // the typed one, so a change of "R" rewrote the row of "LR".
    void gridRowOfExactCode_data() { addBackendRows("exact code"); }
    void gridRowOfExactCode()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        // LR sorts before R, so a match on "code contains the typed text" would land on LR first.
        t.db().insertRow(QStringLiteral("TL0"), {"LR", "LAIN", "", "", "", "L"});
        t.db().insertRow(QStringLiteral("TL0"), {"R", "RUGI", "", "", "", "L"});
        openOn(t);
        formPEMASUKAN_JUDULCATATAN f;
        ScriptedSeam seam;
        clickGridRow(f.FLEXI, rowOf(f, "R"));
        f.txt_judul->setText("RUGI BARU");
        clickButton(f.btn_ubah);
        // Only R's title changed; LAIN on LR is untouched.
        QCOMPARE(gridColumn(f.FLEXI, 1), (QStringList{"LAIN", "RUGI BARU"}));
        // The Yes is queued before hapus asks. R is typed without a click, so the delete finds its
        // row by the exact code alone.
        seam.answer(ui::Answer::Yes);
        f.txt_kode->setText("R");
        clickButton(f.btn_hapus);
        QCOMPARE(gridColumn(f.FLEXI, 0), QStringList{"LR"});
    }

    // Delete: the question defaults to Yes; No keeps the code; Yes deletes the TL0 row
    // alone, and the last one leaves the grid with its blank row.
    void deleteTitle_data()
    {
        addBackendColumn();
        QTest::addColumn<ui::Answer>("answer");
        QTest::addColumn<QStringList>("after");
        // No leaves all three codes in both the grid and the table.
        newBackendRows("answered No", [](QTestData &r) { r << ui::Answer::No << QStringList{"N2", "NR", "RL"}; });
        newBackendRows("answered Yes", [](QTestData &r) { r << ui::Answer::Yes << QStringList{"N2", "RL"}; });
    }
    void deleteTitle()
    {
        QFETCH(Backend, backend);
        QFETCH(ui::Answer, answer);
        QFETCH(QStringList, after);
        TARVIK_TEST_DATABASE(t, backend);
        fillTitles(t.db());
        openOn(t);
        formPEMASUKAN_JUDULCATATAN f;
        ScriptedSeam seam;
        clickGridRow(f.FLEXI, rowOf(f, "NR"));
        seam.answer(answer);
        clickButton(f.btn_hapus);
        QCOMPARE(seam.messages.size(), 1);
        const ui::Message &m = seam.messages.at(0);
        QCOMPARE(m.text, QStringLiteral("Hapus Kode ini ? NR"));
        QCOMPARE(m.title, QStringLiteral("Hapus"));
        QCOMPARE(m.icon, ui::Icon::Question);
        QCOMPARE(m.buttons, ui::Buttons::YesNo);
        // Button index 0 is the default, which is Yes for a YesNo question.
        QCOMPARE(m.defaultButton, 0);
        QCOMPARE(gridColumn(f.FLEXI, 0), after);
        QCOMPARE(queryRows(t.db(), "SELECT rpcode FROM TL0 ORDER BY rpcode"), after);
        // Deleting the NR title leaves both of its DT0 lines.
        QCOMPARE(queryRows(t.db(), "SELECT COUNT(*) FROM DT0 WHERE rpcode = 'NR'"), QStringList{"2"});
        // The selection stays on the second row either way, which after Yes is RL.
        QCOMPARE(f.FLEXI->selectedRow(), 1);
    }

    void deleteLastTitle_data() { addBackendRows("last code"); }
    void deleteLastTitle()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        // With a single row, deleting it empties the table.
        t.db().insertRow(QStringLiteral("TL0"), {"NR", "NERACA", "", "", "", "N"});
        openOn(t);
        formPEMASUKAN_JUDULCATATAN f;
        ScriptedSeam seam;
        seam.answer(ui::Answer::Yes);
        f.txt_kode->setText("NR");
        clickButton(f.btn_hapus);
        // The grid falls back to its one blank row and the code is cleared.
        QCOMPARE(gridColumn(f.FLEXI, 0), QStringList{""});
        QCOMPARE(f.txt_kode->text(), QString());
        typeTitle(f, "RL", "RUGI LABA", 1);
        clickButton(f.btn_tambah);
        // The add fills the blank row instead of appending below it.
        QCOMPARE(gridColumn(f.FLEXI, 0), QStringList{"RL"});
    }

    // A database error during a write shows its description under "Terjadi Kesalahan"; the
    // transaction is rolled back, the grid is as before and the fields keep what was typed.
    void databaseError_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("event");
        newBackendRows("add", [](QTestData &r) { r << "tambah" << "INSERT"; });
        newBackendRows("change", [](QTestData &r) { r << "ubah" << "UPDATE"; });
        newBackendRows("delete", [](QTestData &r) { r << "hapus" << "DELETE"; });
    }
    void databaseError()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, button);
        QFETCH(QString, event);
        TARVIK_TEST_DATABASE(t, backend);
        fillTitles(t.db());
        // Makes the database refuse this event on TL0; the form's message then carries the refusal
        // text checked below.
        refuseWrites(t.db(), QStringLiteral("TL0"), event, QString());
        const QStringList before = queryRows(t.db(), kSelectAll);
        openOn(t);
        formPEMASUKAN_JUDULCATATAN f;
        ScriptedSeam seam;
        clickGridRow(f.FLEXI, rowOf(f, "NR"));
        // A new code is needed for the add to pass the in-use check and reach the INSERT; change
        // and delete act on the clicked NR.
        if (button == "tambah")
            typeTitle(f, "XY", "BARU", 0);
        else
            f.txt_judul->setText("BARU");
        // Snapshot taken after typing, so the grid must come out unchanged by the failed write.
        const QStringList grid = gridColumn(f.FLEXI, 1);
        // Answers the delete question so hapus reaches its DELETE.
        seam.answer(ui::Answer::Yes);
        clickButton(button == "tambah" ? f.btn_tambah : button == "ubah" ? f.btn_ubah : f.btn_hapus);
        // The last message is taken because hapus asks its question first.
        const ui::Message &m = seam.messages.last();
        QVERIFY2(m.text.contains("refused by the test"), qPrintable(m.text));
        QCOMPARE(m.title, QStringLiteral("Terjadi Kesalahan"));
        QCOMPARE(m.icon, ui::Icon::Exclamation);
        QCOMPARE(queryRows(t.db(), kSelectAll), before);
        QCOMPARE(gridColumn(f.FLEXI, 1), grid);
        QCOMPARE(f.txt_judul->text(), QStringLiteral("BARU"));
        // Nothing must be left open on the connection after the rollback.
        QVERIFY(!appState().connection->inTransaction());
    }

    // Arrow keys copy the row being left; Enter copies the selected row and moves to the
    // code; the kind shows "(L)" for any letter but "N".
    void gridKeys_data() { addBackendRows("keys"); }
    void gridKeys()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillTitles(t.db());
        // ZZ's kind X is neither N nor L and must show as L, index 1.
        t.db().insertRow(QStringLiteral("TL0"), {"ZZ", "LAIN", "", "", "", "X"});
        openOn(t);
        formPEMASUKAN_JUDULCATATAN f;
        QVERIFY(showActive(f));
        // Rows run N2, NR, RL, ZZ, so this clicks NR.
        clickGridRow(f.FLEXI, 1);
        // Down leaves NR and copies it, while the selection moves on to RL.
        QTest::keyClick(f.FLEXI, Qt::Key_Down);
        QCOMPARE(f.txt_kode->text(), QStringLiteral("NR"));
        QCOMPARE(f.FLEXI->selectedRow(), 2);
        QTest::keyClick(f.FLEXI, Qt::Key_Down);
        QCOMPARE(f.txt_kode->text(), QStringLiteral("RL"));
        // Return copies the selected row, ZZ, and moves the focus to the code.
        QTest::keyClick(f.FLEXI, Qt::Key_Return);
        QCOMPARE(f.txt_kode->text(), QStringLiteral("ZZ"));
        QCOMPARE(f.cmb_perkiraan->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), f.txt_kode);
        f.txt_judul->clear();
        // The title field turns lower-case typing into capitals.
        QTest::keyClicks(f.txt_judul, "neraca");
        QCOMPARE(f.txt_judul->text(), QStringLiteral("NERACA"));
    }

    // A header click sorts by that column as text with case, ascending, then descending,
    // then ascending again; another column starts ascending; the headings never change.
    void headerSort_data() { addBackendRows("sort"); }
    void headerSort()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillTitles(t.db());
        // The lower-case title sorts after every capital, since the sort is text with case.
        t.db().insertRow(QStringLiteral("TL0"), {"AB", "aktiva", "", "", "", "N"});
        openOn(t);
        formPEMASUKAN_JUDULCATATAN f;
        const QStringList headers = gridHeaders(f.FLEXI);
        // The first click on a column sorts it ascending, the next descending, and the third
        // ascending again.
        clickGridHeader(f.FLEXI, 1);
        QCOMPARE(gridColumn(f.FLEXI, 1), (QStringList{"NERACA", "NERACA RINGKAS", "RUGI LABA", "aktiva"}));
        clickGridHeader(f.FLEXI, 1);
        QCOMPARE(gridColumn(f.FLEXI, 1), (QStringList{"aktiva", "RUGI LABA", "NERACA RINGKAS", "NERACA"}));
        clickGridHeader(f.FLEXI, 1);
        QCOMPARE(gridColumn(f.FLEXI, 1), (QStringList{"NERACA", "NERACA RINGKAS", "RUGI LABA", "aktiva"}));
        // A new column starts ascending regardless of the previous column's order.
        clickGridHeader(f.FLEXI, 0);
        QCOMPARE(gridColumn(f.FLEXI, 0), (QStringList{"AB", "N2", "NR", "RL"}));
        QCOMPARE(gridHeaders(f.FLEXI), headers);
    }

    // The searches select the first row whose cell, in capitals, begins with the text as
    // typed: lower-case letters find nothing, "?" stands for any one character, an empty box
    // selects the first row; the fields never change.
    void search_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected");   // the code of the selected row
        newBackendRows("code prefix", [](QTestData &r) { r << "txt_SrcKode" << "R" << "RL"; });
        // The typed text is not put into capitals, so "r" matches nothing and NR stays selected.
        newBackendRows("code in lower case finds nothing", [](QTestData &r) { r << "txt_SrcKode" << "r" << "NR"; });
        // "?" matches any one character, so "?2" finds N2.
        newBackendRows("question mark and a digit", [](QTestData &r) { r << "txt_SrcKode" << "?2" << "N2"; });
        newBackendRows("title", [](QTestData &r) { r << "txt_SrcKeterangan" << "RUGI" << "RL"; });
        // The cell is put into capitals before matching, so "aktiva" is found by "AKTIVA".
        newBackendRows("title in capitals matches lower-case text", [](QTestData &r) {
            r << "txt_SrcKeterangan" << "AKTIVA" << "AB";
        });
        // An unclosed bracket matches no row, so the selection stays on NR.
        newBackendRows("unclosed bracket", [](QTestData &r) { r << "txt_SrcKeterangan" << "[N" << "NR"; });
    }
    void search()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        TARVIK_TEST_DATABASE(t, backend);
        fillTitles(t.db());
        t.db().insertRow(QStringLiteral("TL0"), {"AB", "aktiva", "", "", "", "N"});
        openOn(t);
        formPEMASUKAN_JUDULCATATAN f;
        // NR is preselected, so a search that finds nothing can be told apart from one that finds
        // the first row.
        f.FLEXI->selectRow(rowOf(f, "NR"));
        auto *search = f.findChild<QLineEdit *>(box);
        QTest::keyClicks(search, typed);
        QCOMPARE(f.FLEXI->text(f.FLEXI->selectedRow(), 0), selected);
        // Searching only moves the selection and never fills the fields.
        QCOMPARE(f.txt_kode->text(), QString());
        search->clear();
        // Emptying the box selects the first row.
        QCOMPARE(f.FLEXI->selectedRow(), 0);
    }
};

// Full application main, because the form's widgets need a GUI application.
QTEST_MAIN(TestFormPemasukanJudulCatatan)
#include "tst_formpemasukan_judulcatatan.moc"
