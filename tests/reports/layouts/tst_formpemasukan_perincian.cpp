/*
 * Drives the layout-line entry form against a test database on each backend, checking its grid,
 * edit fields and message boxes and what DT0 holds after every button. Each test fills TL0 and DT0
 * through fillLines, then points the shared app state at that database with openOn before building
 * the form. A ScriptedSeam made before the action under check collects the messages, answers the
 * questions and counts beeps. The helpers read the grid back as code/number pairs, so the
 * expectations follow the grid's order and not the insertion order. cleanup resets the shared app
 * state after every test function.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "core/moneyamount.h"
#include "data/appstate.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/listeditgrid.h"
#include "reports/layouts/formpemasukan_perincian.h"
#include "reports/procedures/statementprocedures.h"
#include "support/appstatefixture.h"
#include "support/gridtesting.h"
#include "support/isolatedhome.h"
#include "support/meanwhiletesting.h"
#include "support/refusingtrigger.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

// Needed so ui::Answer can be a QTest data column and be read back by QFETCH in deleteLine.
Q_DECLARE_METATYPE(ui::Answer)

namespace {

// Every column, in a fixed order, so two snapshots taken before and after an action compare row
// for row, amounts included.
const QString kSelectAll = QStringLiteral(
    "SELECT RPCODE, RPNO, [DESC], [LEVEL], JUDUL, STARTACC, ENDACC, SIGN, JUMLAH1, JUMLAH2, JUMLAH3 FROM DT0 "
    "ORDER BY RPCODE, RPNO");
// The title every validation, question and meanwhile message of the form is expected to carry.
const QString kTitle = QStringLiteral("Pemasukan Perincian");

// Inserts values by position, so they must follow DT0's column order; JUMLAH1 is given in cents
// (123456 is 1234.56) and JUMLAH2 and JUMLAH3 are always zero.
void insertLine(Database &db, const char *code, const char *no, const char *desc, int level, const char *judul,
                const char *from, const char *to, const char *sign, qint64 jumlah1 = 0)
{
    const QVariant zero = MoneyAmount().toVariant();
    db.insertRow(QStringLiteral("DT0"), {code, no, desc, level, judul, from, to, sign,
                                         MoneyAmount::fromCents(jumlah1).toVariant(), zero, zero});
}

// Two layouts in TL0 and their lines, inserted out of order; one line carries amounts.
void fillLines(Database &db)
{
    // Two TL0 codes, so the filter combo holds three entries ("All" plus these) and the code combo
    // holds two.
    db.insertRow(QStringLiteral("TL0"), {"RL", "RUGI LABA", "", "", "", "L"});
    db.insertRow(QStringLiteral("TL0"), {"NR", "NERACA", "", "", "", "N"});
    insertLine(db, "RL", "00010", "PENDAPATAN", 1, "Y", "", "", "-");
    // This is the only line with an account range and a nonzero amount, which later tests check a
    // change keeps.
    insertLine(db, "NR", "00020", "KAS DAN BANK", 2, "B", "1100.0000.00", "1199.9999.99", "+", 123456);
    insertLine(db, "NR", "00010", "AKTIVA", 1, "Y", "", "", "+");
    // Kind "X" and sign "*" are outside the values the form offers, and rowIntoFields relies on
    // them.
    insertLine(db, "NR", "00100", "Pasiva", 1, "X", "", "", "*");
}

// Matches on the texts the grid shows, so it finds the first of two lines sharing a pair and gives
// -1 when the pair is not shown, for example after a filter or a delete.
int rowOf(const formPEMASUKAN_PERINCIAN &f, const QString &code, const QString &number)
{
    const QStringList codes = gridColumn(f.grdDataGrid, 0);
    const QStringList numbers = gridColumn(f.grdDataGrid, 1);
    for (int r = 0; r < codes.size(); ++r)
        if (codes.at(r) == code && numbers.at(r) == number)
            return r;
    return -1;
}

// setText and setEditText put the text in without key events, so unlike QTest::keyClicks they skip
// any per-key filtering in the boxes.
void typeLine(formPEMASUKAN_PERINCIAN &f, const QString &code, const QString &number, const QString &desc,
              const QString &level)
{
    f.txt_kode->setEditText(code);
    f.txt_urut->setText(number);
    f.txt_ket->setText(desc);
    f.txt_level->setText(level);
}

// Gives one "code/number" entry per grid row in display order, which lets a whole grid's ordering
// be compared in one QCOMPARE.
QStringList pairs(const formPEMASUKAN_PERINCIAN &f)
{
    QStringList out;
    const QStringList codes = gridColumn(f.grdDataGrid, 0);
    const QStringList numbers = gridColumn(f.grdDataGrid, 1);
    for (int r = 0; r < codes.size(); ++r)
        out << codes.at(r) + QLatin1Char('/') + numbers.at(r);
    return out;
}

} // namespace

class TestFormPemasukanPerincian : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;

    // Resetting first drops any connection left from an earlier test before the form reads its
    // state from this database's settings.
    void openOn(const TestDatabase &t)
    {
        resetAppState();
        connectAppState(t.settings());
        appState().confirmStyle = 292;
    }

private slots:
    // Created once and kept in the member, so it lasts for the whole run.
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void cleanup() { resetAppState(); }

    // Opening: "All" and the codes of TL0 in the filter, every line ordered by code and
    // number, empty fields with "(Y) Ya" and "+"; a filter choice shows one code's lines.
    void opensAndFilters_data() { addBackendRows("filter"); }
    // Nothing is shown here, since this test needs no focus or key events.
    void opensAndFilters()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillLines(t.db());
        openOn(t);
        formPEMASUKAN_PERINCIAN f;
        QCOMPARE(f.windowTitle(), QStringLiteral("::: Kalmera Vuradod"));
        QCOMPARE(f.cmbPilihanKode->currentText(), QStringLiteral("All"));
        // "All" plus the two codes of TL0.
        QCOMPARE(f.cmbPilihanKode->count(), 3);
        QCOMPARE(f.txt_kode->count(), 2);
        QCOMPARE(gridHeaders(f.grdDataGrid),
                 (QStringList{"Kode", "No.Urut", "Keterangan", "Level", "Judul", "Mulai", "Sampai", "Sign"}));
        // fillLines inserted RL first and NR/00020 before NR/00010, so this order can only come
        // from sorting by code, then by number.
        QCOMPARE(pairs(f), (QStringList{"NR/00010", "NR/00020", "NR/00100", "RL/00010"}));
        QCOMPARE(f.txt_kode->currentText(), QString());
        QCOMPARE(f.cmb_judul->currentText(), QStringLiteral("(Y) Ya"));
        QCOMPARE(f.cmb_sign->currentText(), QStringLiteral("+"));

        // setCurrentText emits no textActivated, which Qt sends only on user choice, so the signal
        // is emitted by hand to run the filter.
        f.cmbPilihanKode->setCurrentText(QStringLiteral("RL"));
        emit f.cmbPilihanKode->textActivated(QStringLiteral("RL"));
        QCOMPARE(pairs(f), QStringList{"RL/00010"});
        ScriptedSeam seam;
        typeLine(f, "RL", "00020", "PENDAPATAN BUNGA", "2");
        clickButton(f.btn_tambah);
        // The reload after the add keeps the RL filter: the NR lines stay hidden and the new RL
        // line joins the one already shown.
        QCOMPARE(pairs(f), (QStringList{"RL/00010", "RL/00020"}));
        QVERIFY(seam.messages.isEmpty());
    }

    // A row click copies it into the fields: a kind letter outside Y, B, D, T leaves the
    // kind as it was, any sign but "+" shows "-"; arrow keys copy the row being left.
    void rowIntoFields_data() { addBackendRows("copy"); }
    // The form is shown and active so the key clicks on the grid reach it.
    void rowIntoFields()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillLines(t.db());
        openOn(t);
        formPEMASUKAN_PERINCIAN f;
        QVERIFY(showActive(f));
        clickGridRow(f.grdDataGrid, rowOf(f, "NR", "00020"));
        QCOMPARE(f.txt_kode->currentText(), QStringLiteral("NR"));
        QCOMPARE(f.txt_urut->text(), QStringLiteral("00020"));
        QCOMPARE(f.txt_ket->text(), QStringLiteral("KAS DAN BANK"));
        QCOMPARE(f.txt_level->text(), QStringLiteral("2"));
        // fillLines gave this line kind "B".
        QCOMPARE(f.cmb_judul->currentText(), QStringLiteral("(B) Bukan"));
        QCOMPARE(f.txt_mulai->value(), QStringLiteral("1100.0000.00"));
        QCOMPARE(f.txt_sampai->value(), QStringLiteral("1199.9999.99"));
        // After Down the selection moves on, yet the fields still hold NR/00020, the row that was
        // left.
        QTest::keyClick(f.grdDataGrid, Qt::Key_Down);
        QCOMPARE(f.txt_urut->text(), QStringLiteral("00020"));
        QCOMPARE(f.grdDataGrid->selectedRow(), rowOf(f, "NR", "00100"));
        QTest::keyClick(f.grdDataGrid, Qt::Key_Down);
        // The second Down copies NR/00100: its kind "X" leaves "(B) Bukan" from the row before,
        // its sign "*" shows as "-", and its empty range empties the start box.
        QCOMPARE(f.txt_ket->text(), QStringLiteral("Pasiva"));
        QCOMPARE(f.cmb_judul->currentText(), QStringLiteral("(B) Bukan"));
        QCOMPARE(f.cmb_sign->currentText(), QStringLiteral("-"));
        QCOMPARE(f.txt_mulai->value(), QString());
    }

    // Each check stops with its message (warning, "Pemasukan Perincian"), the focus in the
    // number box, and nothing written.
    void refusals_data()
    {
        // The backend column comes first, and each newBackendRows call below supplies the
        // remaining columns in the order declared here.
        addBackendColumn();
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("fields");   // code, number, description, level
        QTest::addColumn<QString>("message");
        const auto row = [](const char *name, const char *button, QStringList fields, const char *message) {
            newBackendRows(name, [&](QTestData &r) { r << QString(button) << fields << QString(message); });
        };
        // Each case changes one field of a valid line; the number 00030 is free under NR, so only
        // the named field is at fault.
        row("add without a code", "tambah", {"", "00030", "X", "1"}, "Kode masih kosong");
        row("add without a number", "tambah", {"NR", "", "X", "1"}, "No.Urut masih kosong");
        row("add a number in use", "tambah", {"NR", "00020", "X", "1"},
            "No.Kode= 'NR' dan No.Urut '00020' = KAS DAN BANK\r\nGunakan nomor lain");
        row("add without a description", "tambah", {"NR", "00030", "", "1"}, "Keterangan masih kosong");
        row("add without a level", "tambah", {"NR", "00030", "X", ""}, "Level masih kosong");
        // Editing NR/00020 to 00010 collides with AKTIVA; the message's lines are joined with
        // "\r\n".
        row("change to a number in use", "ubah", {"NR", "00010", "X", "1"},
            "No.Kode= 'NR' dan No.Urut '00010' = AKTIVA\r\nGunakan nomor lain");
        // Decided: a change checks the code too, so two lines never share code and number.
        row("change to a code that has the number", "ubah", {"RL", "00010", "X", "1"},
            "No.Kode= 'RL' dan No.Urut '00010' = PENDAPATAN\r\nGunakan nomor lain");
        // With the same code and number the clash check passes, so only the empty level is
        // refused.
        row("change without a level", "ubah", {"NR", "00020", "X", ""}, "Level masih kosong");
    }
    void refusals()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, button);
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        TARVIK_TEST_DATABASE(t, backend);
        fillLines(t.db());
        const QStringList before = queryRows(t.db(), kSelectAll);
        openOn(t);
        formPEMASUKAN_PERINCIAN f;
        QVERIFY(showActive(f));
        // Clicking a row first gives Ubah an edited line, so its refusals come from the typed
        // fields and not from having nothing chosen.
        clickGridRow(f.grdDataGrid, rowOf(f, "NR", "00020"));
        typeLine(f, fields.at(0), fields.at(1), fields.at(2), fields.at(3));
        // Focus is put elsewhere so moving it to the number box shows the refusal did it.
        f.txt_ket->setFocus();
        ScriptedSeam seam;
        clickButton(button == "tambah" ? f.btn_tambah : f.btn_ubah);
        QCOMPARE(seam.texts(), QStringList{message});
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
        QCOMPARE(seam.messages.at(0).title, kTitle);
        QCOMPARE(QApplication::focusWidget(), f.txt_urut);
        // Unchanged rows and a description that still holds what was typed show the form neither
        // wrote nor cleared anything.
        QCOMPARE(queryRows(t.db(), kSelectAll), before);
        QCOMPARE(f.txt_ket->text(), fields.at(2));
    }

    // Add: code, number and texts as typed, the level as a number ("007" is 7), empty
    // account boxes as empty texts, amounts 0; the same number under another code is
    // accepted; the fields are cleared and the grid reloaded.
    void addLine_data() { addBackendRows("add"); }
    void addLine()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillLines(t.db());
        openOn(t);
        formPEMASUKAN_PERINCIAN f;
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        f.txt_kode->setFocus();
        // Real key clicks: the letter in "00a20" is dropped, so the number stored is "0020", and
        // the lower-case code and description are stored in upper case.
        QTest::keyClicks(f.txt_kode, "rl");
        QTest::keyClicks(f.txt_urut, "00a20");
        QTest::keyClicks(f.txt_ket, "pendapatan bunga");
        QTest::keyClicks(f.txt_level, "007");
        // Index 3 of the kind combo is stored as "T" and index 1 of the sign combo as "-".
        f.cmb_judul->setCurrentIndex(3);
        f.cmb_sign->setCurrentIndex(1);
        clickButton(f.btn_tambah);
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        QCOMPARE(queryRows(t.db(), "SELECT RPCODE, RPNO, [DESC], [LEVEL], JUDUL, STARTACC, ENDACC, SIGN FROM DT0 "
                                   "WHERE RPNO = '0020'"),
                 QStringList{"RL|0020|PENDAPATAN BUNGA|7|T|||-"});
        QVERIFY(MoneyAmount::fromVariant(t.db().scalar("SELECT JUMLAH1 FROM DT0 WHERE RPNO = '0020'")).isZero());
        // "RL/0020" sorts after "RL/00010" because the numbers compare as text.
        QCOMPARE(pairs(f), (QStringList{"NR/00010", "NR/00020", "NR/00100", "RL/00010", "RL/0020"}));
        QCOMPARE(f.txt_urut->text(), QString());
        QCOMPARE(f.cmb_judul->currentIndex(), 0);

        // RL/00020 is not RL/0020 and NR/00020 is under another code, so this second add passes
        // the clash check and gives six rows.
        typeLine(f, "RL", "00020", "LAIN", "1");
        clickButton(f.btn_tambah);
        QVERIFY(seam.messages.isEmpty());
        QCOMPARE(pairs(f).size(), 6);
    }

    // Change: the edited line takes every field, its number and code included, and keeps
    // its amounts; unchanged code and number are accepted; nothing copied yet says so.
    void changeLine_data() { addBackendRows("change"); }
    void changeLine()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillLines(t.db());
        openOn(t);
        formPEMASUKAN_PERINCIAN f;
        ScriptedSeam seam;
        // Fields are typed but no row has been clicked, so Ubah has no line to change.
        typeLine(f, "NR", "00020", "X", "1");
        clickButton(f.btn_ubah);
        QCOMPARE(seam.texts(), QStringList{"Belum ada data yang dipilih untuk diubah"});
        seam.clear();

        clickGridRow(f.grdDataGrid, rowOf(f, "NR", "00020"));
        f.txt_ket->setText("KAS");
        f.cmb_sign->setCurrentIndex(1);
        clickButton(f.btn_ubah);
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        // The start bound not touched in the fields and the amount of 1234.56 stay as stored.
        QCOMPARE(queryRows(t.db(), "SELECT [DESC], SIGN, STARTACC FROM DT0 WHERE RPNO = '00020'"),
                 QStringList{"KAS|-|1100.0000.00"});
        QCOMPARE(MoneyAmount::fromVariant(t.db().scalar("SELECT JUMLAH1 FROM DT0 WHERE RPNO = '00020'")),
                 MoneyAmount::fromCents(123456));

        // A fresh click reloads the fields from DT0 before the renumbering.
        clickGridRow(f.grdDataGrid, rowOf(f, "NR", "00020"));
        f.txt_urut->setText("00030");
        f.txt_mulai->setValue(QString());
        clickButton(f.btn_ubah);
        QVERIFY(seam.messages.isEmpty());
        // NR/00020 became NR/00030, so the change moves the line rather than copying it; the four
        // rows counted below confirm no extra row.
        QCOMPARE(pairs(f), (QStringList{"NR/00010", "NR/00030", "NR/00100", "RL/00010"}));
        // The emptied start box is stored as an empty text while the end bound is kept.
        QCOMPARE(queryRows(t.db(), "SELECT STARTACC, ENDACC FROM DT0 WHERE RPNO = '00030'"),
                 QStringList{"|1199.9999.99"});
        QCOMPARE(queryRows(t.db(), kSelectAll).size(), 4);
    }

    // Mended: a range bound of a cash/bank account ("1102.0002.") came back from the box
    // without its last dot, so a change wrote the line's range so. Kept as stored, or typed
    // as eight characters, the bounds keep that dot, and the balance sheet line they feed
    // sums the accounts of the range.
    void changeKeepsCashBankBounds_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("typedFrom");
        QTest::addColumn<QString>("typedTo");
        newBackendRows("bounds as they were", [](QTestData &r) { r << "" << ""; });
        // Eight digits typed into each account box, which the form must store as the same dotted
        // bounds it showed.
        newBackendRows("bounds typed", [](QTestData &r) { r << "11010001" << "11020002"; });
    }
    void changeKeepsCashBankBounds()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typedFrom);
        QFETCH(QString, typedTo);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        fillLines(db);
        // Bounds ending in a dot, as a cash/bank range is held here, are set before the form
        // opens.
        db.execute("UPDATE DT0 SET STARTACC = '1101.0001.', ENDACC = '1102.0002.' WHERE RPNO = '00020'");
        // GM0 rows: account number, a name, some fixed fields, then two amounts in cents and
        // eleven zero months. The expected figures work out to 1101.0001., 1102.0002. and
        // 1102.0002.01 being summed: 100.00+50.00+3.00 gives 153.00, and adding 25.00−10.00 gives
        // 168.00. 1101.0000.00 and 1103.0001.00 stay out.
        const struct { const char *accno; qint64 py12, cy01; } accounts[] = {
            {"1101.0000.00", 1, 0}, {"1101.0001.", 10000, 2500}, {"1102.0002.", 5000, -1000}, {"1102.0002.01", 300, 0},
            {"1103.0001.00", 70000, 0}};
        for (const auto &a : accounts) {
            QVariantList values{a.accno, "AKUN", 3, "1", 1, MoneyAmount::fromCents(a.py12).toVariant(),
                                MoneyAmount::fromCents(a.cy01).toVariant()};
            for (int m = 2; m <= 12; ++m)
                values << MoneyAmount().toVariant();
            db.insertRow(QStringLiteral("GM0"), values);
        }
        openOn(t);
        formPEMASUKAN_PERINCIAN f;
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        clickGridRow(f.grdDataGrid, rowOf(f, "NR", "00020"));
        QCOMPARE(f.txt_mulai->value(), QStringLiteral("1101.0001."));
        QCOMPARE(f.txt_sampai->value(), QStringLiteral("1102.0002."));
        if (!typedFrom.isEmpty()) {
            retypeInto(f.txt_mulai, typedFrom);
            retypeInto(f.txt_sampai, typedTo);
        }
        f.txt_ket->setText("KAS");
        clickButton(f.btn_ubah);
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        // Both data rows must store the dotted bounds, whether kept or retyped.
        QCOMPARE(queryRows(db, "SELECT [DESC], STARTACC, ENDACC FROM DT0 WHERE RPNO = '00020'"),
                 QStringList{"KAS|1101.0001.|1102.0002."});

        // Builds tmpNERACA for month 1 so the sums of the line with number 00020 can be read back.
        TARVIK_NO_DBERROR(statementprocedures::daftarNeraca(db, {{QStringLiteral("@BLN"), 1}}));
        QStringList amounts;
        for (const char *column : {"jumlah1", "jumlah2", "jumlah3"})
            amounts << MoneyAmount::fromVariant(
                           db.scalar(QStringLiteral("SELECT %1 FROM tmpNERACA WHERE rpno = '00020'").arg(column)))
                           .toPlainString();
        QCOMPARE(amounts, (QStringList{"168.00", "153.00", "153.00"}));
    }

    // Another clerk's change of a layout line was lost: a click copied the grid's copy of the
    // line and Ubah or Hapus went on without looking at the line. A click reads the line as
    // stored; Ubah and Hapus write nothing over a line changed, renumbered or deleted since,
    // say so and show it.
    void lineChangedMeanwhile_data()
    {
        // Adds the shared columns read below: theirs, clickAgain, button, message and stored.
        addMeanwhileColumns();
        const QString desc =
            QStringLiteral("UPDATE DT0 SET [DESC] = 'CHANGED BY ANOTHER CLERK' WHERE RPCODE = ? AND RPNO = '00010'");
        const QString gone = QStringLiteral("DELETE FROM DT0 WHERE RPCODE = ? AND RPNO = '00010'");
        // Messages for a line changed, or gone from its code and number, since it was clicked.
        const QString changed = changedMeanwhileText("RL/00010");
        const QString deleted = deletedMeanwhileText("RL/00010");
        const QStringList clerk{"RL|00010|CHANGED BY ANOTHER CLERK|1|Y|||-"};
        // Clicking again after the other change rereads the line, so the level 3 is written over
        // the clerk's description with no message.
        newBackendRows("description changed, the row clicked again", [&](QTestData &r) {
            r << desc << true << "ubah" << QString() << QStringList{"RL|00010|CHANGED BY ANOTHER CLERK|3|Y|||-"};
        });
        newBackendRows("description changed", [&](QTestData &r) { r << desc << false << "ubah" << changed << clerk; });
        newBackendRows("sign changed", [&](QTestData &r) {
            r << QStringLiteral("UPDATE DT0 SET SIGN = '+' WHERE RPCODE = ? AND RPNO = '00010'") << false << "ubah"
              << changed << QStringList{"RL|00010|PENDAPATAN|1|Y|||+"};
        });
        // A change only to amounts is not treated as a conflict, so level 3 is written with no
        // message.
        newBackendRows("amounts changed, which the screen neither shows nor writes", [&](QTestData &r) {
            r << QStringLiteral("UPDATE DT0 SET JUMLAH1 = 7 WHERE RPCODE = ? AND RPNO = '00010'") << false << "ubah"
              << QString() << QStringList{"RL|00010|PENDAPATAN|3|Y|||-"};
        });
        // The line now has another number, so under RL/00010 it counts as deleted and nothing is
        // written over it.
        newBackendRows("renumbered", [&](QTestData &r) {
            r << QStringLiteral("UPDATE DT0 SET RPNO = '00015' WHERE RPCODE = ? AND RPNO = '00010'") << false << "ubah"
              << deleted << QStringList{"RL|00015|PENDAPATAN|1|Y|||-"};
        });
        newBackendRows("deleted", [&](QTestData &r) { r << gone << false << "ubah" << deleted << QStringList(); });
        // Hapus is refused too when the line changed, and the clerk's line stays.
        newBackendRows("description changed, then deleted here", [&](QTestData &r) {
            r << desc << false << "hapus" << changed << clerk;
        });
        newBackendRows("deleted, then deleted here", [&](QTestData &r) { r << gone << false << "hapus" << deleted << QStringList(); });
    }
    void lineChangedMeanwhile()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, theirs);
        QFETCH(bool, clickAgain);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        TARVIK_TEST_DATABASE(t, backend);
        fillLines(t.db());
        openOn(t);
        formPEMASUKAN_PERINCIAN f;
        ScriptedSeam seam;
        // The line as stored under its number after the action; none once it is gone from it.
        const QString line = stored.isEmpty() || stored.first().section('|', 1, 1) != "00010" ? QString() : stored.first();
        clickThenTheirs(t, f.grdDataGrid, QStringLiteral("RL"), theirs, clickAgain, f.txt_ket, line.section('|', 2, 2), 2);
        // Helper comparisons fail inside the helper, so the test has to return here itself.
        if (QTest::currentTestFailed())
            return;
        f.txt_level->setText(QStringLiteral("3"));
        // Typed after the click and the other clerk's change, so a written line shows level 3 and
        // a refused one does not.
        pressAndCompareTold(seam, button, f.btn_ubah, f.btn_hapus, message, kTitle);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(queryRows(t.db(), "SELECT RPCODE, RPNO, [DESC], [LEVEL], JUDUL, STARTACC, ENDACC, SIGN FROM DT0 "
                                   "WHERE RPCODE = 'RL' ORDER BY RPNO"),
                 stored);
        // Lines under the other code are untouched in every case.
        QCOMPARE(queryRows(t.db(), "SELECT COUNT(*) FROM DT0 WHERE RPCODE = 'NR'"), QStringList{"3"});
        if (message.isEmpty())
            return;
        // After a refusal the form shows the line as stored now, or empty fields and no grid row
        // once it is gone.
        const int row = rowOf(f, "RL", "00010");
        QCOMPARE(row >= 0, !line.isEmpty());
        QCOMPARE(f.txt_urut->text(), line.section('|', 1, 1));
        QCOMPARE(f.txt_ket->text(), line.section('|', 2, 2));
        // The level box shows the stored level again, not the 3 typed before the refusal.
        QCOMPARE(f.txt_level->text(), line.section('|', 3, 3));
        if (!line.isEmpty()) {
            QCOMPARE(f.cmb_sign->currentText(), line.section('|', 7, 7));
            QCOMPARE(f.grdDataGrid->text(row, 2), line.section('|', 2, 2));
            QCOMPARE(f.grdDataGrid->text(row, 7), line.section('|', 7, 7));
            QCOMPARE(f.grdDataGrid->selectedRow(), row);
        }
    }

    // The edited line stays the line as written after a change, so Ubah again without a click
    // rewrites it while it stays so and writes nothing once another program changed it; once
    // deleted here there is no edited line left to change.
    void editedLineHeldAsWritten_data() { addBackendRows("held"); }
    void editedLineHeldAsWritten()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillLines(t.db());
        openOn(t);
        formPEMASUKAN_PERINCIAN f;
        ScriptedSeam seam;
        const QString line = QStringLiteral("SELECT [DESC], [LEVEL] FROM DT0 WHERE RPCODE = 'NR' AND RPNO = '00020'");
        clickGridRow(f.grdDataGrid, rowOf(f, "NR", "00020"));
        f.txt_level->setText(QStringLiteral("3"));
        // The first Ubah writes level 3; the fields then become the edited line as written, so the
        // second Ubah below is accepted without a click.
        clickButton(f.btn_ubah);
        typeLine(f, "NR", "00020", "KAS", "4");
        f.cmb_judul->setCurrentIndex(1);
        f.txt_mulai->setValue(QStringLiteral("1100.0000.00"));
        f.txt_sampai->setValue(QStringLiteral("1199.9999.99"));
        clickButton(f.btn_ubah);
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        QCOMPARE(queryRows(t.db(), line), QStringList{"KAS|4"});

        // A separate connection changes the description, so the held line no longer matches DT0.
        t.openAnother()->execute("UPDATE DT0 SET [DESC] = 'KAS DAN SETARA KAS' WHERE RPNO = '00020'");
        typeLine(f, "NR", "00020", "KAS BESAR", "5");
        clickButton(f.btn_ubah);
        // Refused: DT0 keeps the other description with the level 4 written earlier, and the
        // description box shows it.
        QCOMPARE(seam.texts(), QStringList{changedMeanwhileText("NR/00020")});
        QCOMPARE(queryRows(t.db(), line), QStringList{"KAS DAN SETARA KAS|4"});
        QCOMPARE(f.txt_ket->text(), QStringLiteral("KAS DAN SETARA KAS"));
        seam.clear();

        seam.answer(ui::Answer::Yes);
        // Hapus takes the code and number still in the fields and, answered Yes, deletes the line.
        clickButton(f.btn_hapus);
        QCOMPARE(seam.texts(), QStringList{"Hapus Kode Laporan 'NR' and No.Urut '00020' ?"});
        QCOMPARE(queryRows(t.db(), line), QStringList());
        seam.clear();
        typeLine(f, "NR", "00020", "KAS", "1");
        // With the line deleted here the form has no edited line, so Ubah refuses as if no row had
        // been chosen.
        clickButton(f.btn_ubah);
        QCOMPARE(seam.texts(), QStringList{"Belum ada data yang dipilih untuk diubah"});
        QCOMPARE(queryRows(t.db(), line), QStringList());
    }

    // The edited line deleted meanwhile: the change writes nothing and says the line is gone
    // (it failed under "Terjadi Kesalahan" when writing into the empty result), and the line
    // leaves the grid.
    void changeOfVanishedLine_data() { addBackendRows("vanished line"); }
    void changeOfVanishedLine()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillLines(t.db());
        openOn(t);
        formPEMASUKAN_PERINCIAN f;
        ScriptedSeam seam;
        clickGridRow(f.grdDataGrid, rowOf(f, "RL", "00010"));
        // Deleting every RL line after the click leaves the clicked line with nothing to match.
        t.db().execute("DELETE FROM DT0 WHERE RPCODE = 'RL'");
        clickButton(f.btn_ubah);
        QCOMPARE(seam.texts(), QStringList{deletedMeanwhileText("RL/00010")});
        QCOMPARE(seam.messages.at(0).title, kTitle);
        QCOMPARE(queryRows(t.db(), "SELECT COUNT(*) FROM DT0 WHERE RPCODE = 'RL'"), QStringList{"0"});
        // The line is gone from the grid as well as from DT0.
        QCOMPARE(rowOf(f, "RL", "00010"), -1);
    }

    // Delete works on the code and number typed: refusals, the question (No the default),
    // a pair no line has, and every line of the pair deleted.
    void deleteLine_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::addColumn<ui::Answer>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("after");
        // fillLines plus the duplicate NR/00020 line inserted in deleteLine, in code and number
        // order.
        const QStringList all{"NR/00010", "NR/00020", "NR/00020", "NR/00100", "RL/00010"};
        const QString question = QStringLiteral("Hapus Kode Laporan 'NR' and No.Urut '00020' ?");
        newBackendRows("no code", [&](QTestData &r) {
            r << "" << "00020" << ui::Answer::Yes << QStringList{"Kode Laporan masih kosong"} << all;
        });
        newBackendRows("no number", [&](QTestData &r) {
            r << "NR" << "" << ui::Answer::Yes << QStringList{"No.Urut masih kosong"} << all;
        });
        newBackendRows("answered No", [&](QTestData &r) { r << "NR" << "00020" << ui::Answer::No << QStringList{question} << all; });
        newBackendRows("pair no line has", [&](QTestData &r) {
            r << "NR" << "00099" << ui::Answer::Yes
              << QStringList{"Hapus Kode Laporan 'NR' and No.Urut '00099' ?",
                             "Tidak ditemukan Kode Laporan 'NR' and No.Urut '00099' yang dapat dihapus"}
              << all;
        });
        // Both lines numbered NR/00020 go, the duplicate included.
        newBackendRows("every line of the pair", [&](QTestData &r) {
            r << "NR" << "00020" << ui::Answer::Yes << QStringList{question}
              << QStringList{"NR/00010", "NR/00100", "RL/00010"};
        });
    }
    void deleteLine()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, code);
        QFETCH(QString, number);
        QFETCH(ui::Answer, answer);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, after);
        TARVIK_TEST_DATABASE(t, backend);
        fillLines(t.db());
        // A second line with the same code and number, so one delete has to remove both.
        insertLine(t.db(), "NR", "00020", "KAS KEMBAR", 2, "B", "", "", "+");
        openOn(t);
        formPEMASUKAN_PERINCIAN f;
        ScriptedSeam seam;
        // The description and level are left empty since deleting needs only the code and number.
        typeLine(f, code, number, QString(), QString());
        seam.answer(answer);
        clickButton(f.btn_hapus);
        QCOMPARE(seam.texts(), messages);
        // Only a question is checked for icon, buttons and default; the refusals for an empty code
        // or number never ask.
        if (messages.first().startsWith(QLatin1String("Hapus"))) {
            QCOMPARE(seam.messages.at(0).icon, ui::Icon::Question);
            QCOMPARE(seam.messages.at(0).buttons, ui::Buttons::YesNo);
            QCOMPARE(seam.messages.at(0).defaultButton, 1);
        }
        for (const ui::Message &m : seam.messages)
            QCOMPARE(m.title, kTitle);
        QCOMPARE(pairs(f), after);
        // The grid and DT0 must agree; the rows' "|" separators become "/" to match the pairs.
        QCOMPARE(queryRows(t.db(), "SELECT RPCODE, RPNO FROM DT0 ORDER BY RPCODE, RPNO").replaceInStrings("|", "/"), after);
    }

    // A refused write shows the description under "Terjadi Kesalahan" and leaves DT0 as it was.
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
        fillLines(t.db());
        // refuseWrites makes DT0 reject the named event, so each button's write hits a database
        // error.
        refuseWrites(t.db(), QStringLiteral("DT0"), event, QString());
        const QStringList before = queryRows(t.db(), kSelectAll);
        openOn(t);
        formPEMASUKAN_PERINCIAN f;
        ScriptedSeam seam;
        clickGridRow(f.grdDataGrid, rowOf(f, "NR", "00020"));
        // A free number is used so the add reaches the insert instead of stopping at the clash
        // check against NR/00020.
        if (button == "tambah")
            f.txt_urut->setText("00050");
        // Answers Yes to the delete question so Hapus goes on to the refused DELETE.
        seam.answer(ui::Answer::Yes);
        clickButton(button == "tambah" ? f.btn_tambah : button == "ubah" ? f.btn_ubah : f.btn_hapus);
        // The error is the last message, after the question asked for Hapus.
        const ui::Message &m = seam.messages.last();
        QVERIFY2(m.text.contains("refused by the test"), qPrintable(m.text));
        QCOMPARE(m.title, QStringLiteral("Terjadi Kesalahan"));
        QCOMPARE(m.icon, ui::Icon::Exclamation);
        QCOMPARE(queryRows(t.db(), kSelectAll), before);
        QCOMPARE(f.txt_ket->text(), QStringLiteral("KAS DAN BANK"));
        // No transaction is left open after the failed write.
        QVERIFY(!appState().connection->inTransaction());
    }

    // The searches make the first row beginning with the text current, without regard to
    // case; the number box takes digits only and drops other keys without a beep; emptying
    // a box goes back to the first row.
    void search_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");     // what the box holds
        QTest::addColumn<QString>("selected");  // code/number of the current row
        newBackendRows("number", [](QTestData &r) { r << "txt_SrcUrut" << "001" << "001" << "NR/00100"; });
        // "x" and "\r" are dropped without a beep, leaving "001", and only NR/00100 begins with
        // it, as 00010 and 00020 begin "000".
        newBackendRows("number takes digits only", [](QTestData &r) { r << "txt_SrcUrut" << "x0\r01" << "001" << "NR/00100"; });
        // The box shows the text in upper case, and it still finds "Pasiva".
        newBackendRows("description in lower case", [](QTestData &r) { r << "txt_SrcKeterangan" << "pas" << "PAS" << "NR/00100"; });
        // With no match the selection stays on the first row, NR/00010.
        newBackendRows("description nobody has", [](QTestData &r) { r << "txt_SrcKeterangan" << "ZZ" << "ZZ" << "NR/00010"; });
    }
    void search()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, selected);
        TARVIK_TEST_DATABASE(t, backend);
        fillLines(t.db());
        openOn(t);
        formPEMASUKAN_PERINCIAN f;
        // The search box is looked up by its object name, which the data rows supply.
        auto *search = f.findChild<QLineEdit *>(box);
        ScriptedSeam seam;
        QTest::keyClicks(search, typed);
        QCOMPARE(search->text(), shown);
        QCOMPARE(seam.beeps, 0);
        // A search only moves the selection; value gives an empty text if no row is selected, and
        // the fields stay empty.
        QCOMPARE(pairs(f).value(f.grdDataGrid->selectedRow()), selected);
        QCOMPARE(f.txt_urut->text(), QString());
        // Another row is selected first so going back to row 0 on clearing is visible.
        f.grdDataGrid->selectRow(2);
        search->clear();
        QCOMPARE(f.grdDataGrid->selectedRow(), 0);
    }
};

// Builds the application the widgets need and runs the private slots, with initTestCase first and
// cleanup after each test function.
QTEST_MAIN(TestFormPemasukanPerincian)
#include "tst_formpemasukan_perincian.moc"
