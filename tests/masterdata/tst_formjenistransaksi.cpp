/*
 * Tests the Kas/Bank transaction-type screen formJENISTRANSAKSI on every database backend named in
 * the Backend column, covering adding, changing, renumbering, deleting, sorting and printing
 * JENISTR rows. Each test creates a fresh database and seeds it with fillTypes. It then points the
 * app state at that database through openOn, and only after that builds the form, which loads its
 * grid while it is constructed. The form is driven through its widgets while a ScriptedSeam
 * records every message box and answers the questions. The test then compares the message texts,
 * the JENISTR rows, the grid and the fields with what is expected.
 */
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include "data/appstate.h"
#include "app/shell/reportprinting.h"
#include "platform/report/reportcontrol.h"
#include "platform/report/reportpreview.h"
#include "core/moneyamount.h"
#include "controls/sorvelbutton.h"
#include "masterdata/formjenistransaksi.h"
#include "masterdata/transactiontypes.h"
#include "platform/ui/accountbox.h"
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

// Title expected on every refusal box and on the delete result box.
const QString kTitle = QStringLiteral("Jenis Transaksi Kas/Bank");
// Whole-table snapshot in number order; refusals take it before and after the click to show that
// nothing was written.
const QString kSelectAll = QStringLiteral("SELECT * FROM JENISTR ORDER BY JENISTR");
// Fills the seven columns the screen writes; untouchedValues relies on these being the table's
// first seven columns.
const QString kInsert = QStringLiteral("INSERT INTO JENISTR (JENISTR, KETERANGAN, DARIACC, SDACC, JUDUL, [LEVEL], DC) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)");

// Three types: a heading, one mapped by ACCKB, and one with a posted total in the bank
// column of one day; every other total 0.
void fillTypes(Database &db)
{
    // Four rows: 11000 is a heading (JUDUL Y, level 1, no account range), 11001 is the type ACCKB
    // maps, 12001 gets a posted bank total below, and 21001 is free, which makes it the row most
    // change tests use.
    db.execute(kInsert, {"21001", "BIAYA KANTOR", "5101.0001.01", "5101.9999.99", "T", 2, "C"});
    db.execute(kInsert, {"11000", "PENERIMAAN", "", "", "Y", 1, "D"});
    db.execute(kInsert, {"11001", "PENERIMAAN PIUTANG", "1301.0001.01", "1301.9999.99", "T", 2, "D"});
    db.execute(kInsert, {"12001", "TRANSFER KELUAR", "", "", "T", 2, "C"});
    // One UPDATE for every row sets SUDAH to 'X' and each total to 0: S_00..S_12 and B_00..B_12
    // give 26 columns, H_01..H_31 and HB_01..HB_31 give 62, so 88 in all, the same count a new row
    // must have at 0.
    QString zeros = QStringLiteral("UPDATE JENISTR SET SUDAH = 'X'");
    for (const char *prefix : {"S_", "B_"})
        for (int m = 0; m <= 12; ++m)
            zeros += QStringLiteral(", %1%2 = 0").arg(prefix).arg(m, 2, 10, QLatin1Char('0'));
    for (const char *prefix : {"H_", "HB_"})
        for (int d = 1; d <= 31; ++d)
            zeros += QStringLiteral(", %1%2 = 0").arg(prefix).arg(d, 2, 10, QLatin1Char('0'));
    db.execute(zeros);
    // A single cent in one day's bank column is enough for 12001 to count as a type with posted
    // totals in the refusal and delete tests.
    db.execute(QStringLiteral("UPDATE JENISTR SET HB_17 = 0.01 WHERE JENISTR = '12001'"));
    // Maps 11001 in ACCKB, so renumbering or deleting that type is refused.
    db.execute(QStringLiteral("INSERT INTO ACCKB (DC, ACCNO, [DESC], JENISTR) VALUES ('D', '1301.0001.01', 'PIUTANG', '11001')"));
}

int rowOf(const formJENISTRANSAKSI &f, const QString &number)
{
    // Row index in the grid's first column, or -1 when the number isn't shown; the meanwhile test
    // uses -1 to see that a deleted type left the grid.
    return int(gridColumn(f.flexi, 0).indexOf(number));
}

// Every value of the type's row but the seven the screen writes, as text.
QStringList untouchedValues(Database &db, const QString &number)
{
    // No row gives an empty list.
    QueryRows q = db.exec(QStringLiteral("SELECT * FROM JENISTR WHERE JENISTR = ?"), {number});
    QStringList values;
    if (!q.next())
        return values;
    // Columns 0..6 are skipped. Columns 7..94 are the 88 totals, rendered through MoneyAmount so
    // that every backend gives text like '0.00'. Column 95, which is SUDAH, is read as plain text.
    for (int c = 7; c < q.record().count(); ++c)
        values << (c < 95 ? MoneyAmount::fromVariant(q.value(c)).toPlainString() : q.value(c).toString());
    return values;
}

} // namespace

// Each slot reads a Backend from its data row and opens its own TestDatabase for it, so every
// scenario runs once per backend row the _data function adds.
class TestFormJenisTransaksi : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;
    // Folder for the PDF that the print test extracts the preview text from.
    QTemporaryDir m_tmp;

    // Must run before the form is built, because the form reads its grid from the connected
    // database when it is constructed. Every test in this class works in period month 6.
    void openOn(const TestDatabase &t)
    {
        resetAppState();
        connectAppState(t.settings());
        appState().periodMonth = 6;
    }

private slots:
    // Created once and kept for the whole run; between tests, cleanup only resets the app state.
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void cleanup() { resetAppState(); }

    // A new type: the seven typed values, 88 totals at 0, SUDAH empty; an empty account
    // range stays empty. A later change keeps the totals and SUDAH.
    void addWritesWholeRow_data() { addBackendRows("add"); }
    void addWritesWholeRow()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openOn(t);
        formJENISTRANSAKSI f;
        // Shown and active, so that key clicks reach the fields.
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        // The number box ends as 12001: the letter is not taken and the last 5 does not get in, as
        // the stored value below shows.
        QTest::keyClicks(f.txt_kode, "1200x15");
        QTest::keyClicks(f.txt_ket, "setoran bank");
        // '1a2' ends as level 12.
        QTest::keyClicks(f.txt_level, "1a2");
        // Only the upper bound is set, so DARIACC is expected to be written empty.
        f.txt_sd->setValue("1101.9999.99");
        f.optJ_tidak->click();
        f.optR_D->click();
        clickButton(f.btn_tambah);
        // An add that passes every check shows no message at all.
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        QueryRows q = t.db().exec(kSelectAll);
        QVERIFY(q.next());
        // 96 columns: the 7 typed values, the 88 totals and SUDAH.
        QCOMPARE(q.record().count(), 96);
        QStringList typed;
        for (int c = 0; c < 7; ++c)
            typed << q.value(c).toString();
        // The description comes back uppercased; JUDUL T comes from optJ_tidak and DC D from
        // optR_D.
        QCOMPARE(typed, (QStringList{"12001", "SETORAN BANK", "", "1101.9999.99", "T", "12", "D"}));
        QStringList expected;
        for (int c = 0; c < 88; ++c)
            expected << "0.00";
        // A new row's SUDAH is empty, unlike the 'X' that fillTypes gives existing rows.
        expected << "";
        QCOMPARE(untouchedValues(t.db(), "12001"), expected);
        QCOMPARE(gridColumn(f.flexi, 0), QStringList{"12001"});
        // After the add, every field is cleared and neither radio pair has a choice.
        QCOMPARE(f.txt_kode->text(), QString());
        QVERIFY(!f.optR_D->isChecked() && !f.optR_C->isChecked() && !f.optJ_ya->isChecked() && !f.optJ_tidak->isChecked());
    }

    // Each check stops with its own message and writes nothing.
    void refusals_data()
    {
        // Columns: whether Tambah or Ubah is pressed, the number, level, Judul and flow to enter,
        // and the single message expected.
        addBackendColumn();
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("message");
        // The change cases start from a row chosen by their message in refusals: an ACCKB message
        // loads 11001, a 'jumlah' message loads 12001, and anything else loads 21001. So 11009
        // renumbers 11001, 12009 renumbers 12001, and 12001 collides with another type while 21001
        // is loaded.
        const struct { const char *name; bool adding; const char *number, *level, *judul, *flow, *message; } cases[] = {
            {"add without a number", true, "", "2", "T", "D", "Nomor Urut masih kosong"},
            {"add with a number in use", true, "11000", "2", "T", "D", "Nomor Urut 11000 = PENERIMAAN\r\nGunakan Nomor Urut lain"},
            {"renumber to another type's number", false, "12001", "2", "T", "D",
             "Nomor Urut 12001 = TRANSFER KELUAR\r\nGunakan Nomor Urut lain"},
            {"change without a level", false, "21001", "", "T", "D", "Level masih kosong"},
            {"mended: a level too large for its column", false, "21001", "99999999999", "T", "D",
             "Level 99999999999 terlalu besar"},
            {"add without the heading flag", true, "13000", "2", "", "D", "Judul belum di pilih"},
            {"add without the direction", true, "13000", "2", "T", "", "Cash In/Out Flow belum di pilih"},
            {"renumber a type ACCKB maps", false, "11009", "2", "T", "D",
             "Nomor Urut '11001' masih dipakai di ACCKB\r\nNomor Urut tidak dapat diubah"},
            {"renumber a type with posted totals", false, "12009", "2", "T", "C",
             "Nomor Urut '12001' masih mempunyai jumlah transaksi\r\nNomor Urut tidak dapat diubah"},
        };
        for (const auto &c : cases)
            newBackendRows(c.name, [&](QTestData &r) {
                r << c.adding << QString(c.number) << QString(c.level) << QString(c.judul) << QString(c.flow) << QString(c.message);
            });
    }
    void refusals()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, adding);
        QFETCH(QString, number);
        QFETCH(QString, level);
        QFETCH(QString, judul);
        QFETCH(QString, flow);
        QFETCH(QString, message);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        const QStringList before = queryRows(t.db(), kSelectAll);
        openOn(t);
        formJENISTRANSAKSI f;
        // The row a change starts from, picked from the expected message as described for the
        // cases above.
        const QString loaded = message.contains("ACCKB") ? "11001" : message.contains("jumlah") ? "12001" : "21001";
        // An add starts from cleared fields; a change first copies the chosen row so that Ubah has
        // a type to rewrite.
        if (adding)
            f.CLEAR_TEXT();
        else
            clickGridRow(f.flexi, rowOf(f, loaded));
        f.txt_kode->setText(number);
        f.txt_ket->setText("X");
        f.txt_level->setText(level);
        // An empty judul or flow leaves that radio pair with no choice, which the 'belum di pilih'
        // cases depend on.
        if (!judul.isEmpty())
            f.optJ_tidak->click();
        if (!flow.isEmpty())
            (flow == "D" ? f.optR_D : f.optR_C)->click();
        // Created after the row is loaded, so only the button's messages are recorded.
        ScriptedSeam seam;
        clickButton(adding ? f.btn_tambah : f.btn_ubah);
        QCOMPARE(seam.texts(), QStringList{message});
        QCOMPARE(seam.messages.at(0).title, kTitle);
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
        // Row for row, the table matches the snapshot: the refusal came before any write.
        QCOMPARE(queryRows(t.db(), kSelectAll), before);
    }

    // Another clerk's change was lost: a click copied the grid's copy of the type and Ubah
    // or Hapus went on without looking at the row. A click reads the type as stored; Ubah
    // and Hapus write nothing over a type changed or deleted since, say so and show it. The
    // posted totals are not the screen's: a posting meanwhile leaves the change free.
    void typeChangedMeanwhile_data()
    {
        // Columns, in the QFETCH order below: the other clerk's SQL, whether the row is clicked
        // again after it, the button, the expected message (empty when the write goes ahead), and
        // the row as stored at the end.
        addMeanwhileColumns();
        const QString desc = QStringLiteral("UPDATE JENISTR SET KETERANGAN = 'CHANGED BY ANOTHER CLERK' WHERE JENISTR = ?");
        const QString gone = QStringLiteral("DELETE FROM JENISTR WHERE JENISTR = ?");
        const QString changed = changedMeanwhileText("21001");
        const QString deleted = deletedMeanwhileText("21001");
        // Stored rows read JENISTR|KETERANGAN|LEVEL|DC|DARIACC; here the other clerk's description
        // stays and the screen's level 3 is not written.
        const QStringList clerk{"21001|CHANGED BY ANOTHER CLERK|2|C|5101.0001.01"};
        // Clicking again reads the changed row, so Ubah goes through and writes level 3 under the
        // new description without a message.
        newBackendRows("description changed, the row clicked again", [&](QTestData &r) {
            r << desc << true << "ubah" << QString() << QStringList{"21001|CHANGED BY ANOTHER CLERK|3|C|5101.0001.01"};
        });
        newBackendRows("description changed", [&](QTestData &r) { r << desc << false << "ubah" << changed << clerk; });
        newBackendRows("direction changed", [&](QTestData &r) {
            r << QStringLiteral("UPDATE JENISTR SET DC = 'D' WHERE JENISTR = ?") << false << "ubah" << changed
              << QStringList{"21001|BIAYA KANTOR|2|D|5101.0001.01"};
        });
        newBackendRows("account range changed", [&](QTestData &r) {
            r << QStringLiteral("UPDATE JENISTR SET DARIACC = '5101.0002.01' WHERE JENISTR = ?") << false << "ubah" << changed
              << QStringList{"21001|BIAYA KANTOR|2|C|5101.0002.01"};
        });
        // Only S_03 changes. Level 3 is written with no message, because a posted total does not
        // count as a change to the type.
        newBackendRows("a total posted", [&](QTestData &r) {
            r << QStringLiteral("UPDATE JENISTR SET S_03 = 1 WHERE JENISTR = ?") << false << "ubah" << QString()
              << QStringList{"21001|BIAYA KANTOR|3|C|5101.0001.01"};
        });
        newBackendRows("deleted", [&](QTestData &r) { r << gone << false << "ubah" << deleted << QStringList(); });
        // Hapus on a type that was changed meanwhile is refused with the changed text, and the
        // other clerk's row stays.
        newBackendRows("description changed, then deleted here", [&](QTestData &r) {
            r << desc << false << "hapus" << changed << clerk;
        });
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
        formJENISTRANSAKSI f;
        ScriptedSeam seam;
        // The description the field should hold once the stored row has been shown; empty when the
        // row is gone.
        const QString storedDesc = stored.isEmpty() ? QString() : stored.first().section('|', 1, 1);
        // Arguments: the row to click, the other clerk's SQL run on it, whether to click the row
        // again, and the field together with the text it should hold after that.
        clickThenTheirs(t, f.flexi, QStringLiteral("21001"), theirs, clickAgain, f.txt_ket, storedDesc);
        if (QTest::currentTestFailed())
            return;
        // The screen's own edit changes level 2 to 3; it shows up in stored only when the write
        // goes through.
        f.txt_level->setText("3");
        pressAndCompareTold(seam, button, f.btn_ubah, f.btn_hapus, message, kTitle);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(queryRows(t.db(), "SELECT JENISTR, KETERANGAN, [LEVEL], DC, DARIACC FROM JENISTR WHERE JENISTR = '21001'"),
                 stored);
        // When there is a message, the screen must also show the row as stored: the grid row only
        // if it still exists, and the fields reloaded (level back to 2) or cleared when the row is
        // gone.
        if (message.isEmpty())
            return;
        QCOMPARE(rowOf(f, "21001") >= 0, !stored.isEmpty());
        QCOMPARE(f.txt_kode->text(), stored.isEmpty() ? QString() : QStringLiteral("21001"));
        QCOMPARE(f.txt_ket->text(), storedDesc);
        QCOMPARE(f.txt_level->text(), stored.isEmpty() ? QString() : QStringLiteral("2"));
        if (!stored.isEmpty()) {
            QCOMPARE(f.optR_D->isChecked(), stored.first().section('|', 3, 3) == "D");
            QCOMPARE(f.txt_dari->value(), stored.first().section('|', 4, 4));
            QCOMPARE(f.flexi->text(rowOf(f, "21001"), 1), storedDesc);
        }
    }

    // A change rewrites the type copied into the fields, renumbering a free one; its totals
    // and SUDAH stay as they were.
    void changeKeepsTotals_data() { addBackendRows("change"); }
    void changeKeepsTotals()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        openOn(t);
        // Taken before the change: 88 totals, one of which is HB_17 at 0.01, and SUDAH 'X'.
        const QStringList totals = untouchedValues(t.db(), "12001");
        formJENISTRANSAKSI f;
        ScriptedSeam seam;
        clickGridRow(f.flexi, rowOf(f, "12001"));
        QCOMPARE(f.txt_ket->text(), QStringLiteral("TRANSFER KELUAR"));
        QVERIFY(f.optJ_tidak->isChecked() && f.optR_C->isChecked());
        // 12001 has no DARIACC, so the from box is empty.
        QCOMPARE(f.txt_dari->value(), QString());
        f.txt_ket->setText("TRANSFER ANTAR BANK");
        f.txt_dari->setValue("1102.0001.00");
        clickButton(f.btn_ubah);
        QCOMPARE(untouchedValues(t.db(), "12001"), totals);
        QCOMPARE(queryRows(t.db(), "SELECT KETERANGAN, DARIACC FROM JENISTR WHERE JENISTR = '12001'"),
                 QStringList{"TRANSFER ANTAR BANK|1102.0001.00"});

        // 11000 has no totals and no ACCKB mapping, so it may be renumbered; 10000 then sorts
        // first in the reloaded grid.
        clickGridRow(f.flexi, rowOf(f, "11000"));
        f.txt_kode->setText("10000");
        f.optJ_ya->click();
        clickButton(f.btn_ubah);
        QCOMPARE(gridColumn(f.flexi, 0), (QStringList{"10000", "11001", "12001", "21001"}));
        // SUDAH is still 'X' under the new number, so the renumber kept the rest of the row.
        QCOMPARE(untouchedValues(t.db(), "10000").last(), QStringLiteral("X"));
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
    }

    // Mended: a range bound of a cash/bank account ("1102.0002.") came back from the box
    // without its last dot, so any change wrote it so and the account fell out of the range.
    // A change of the description keeps both bounds; bounds typed as eight characters are
    // written with that dot.
    void changeKeepsCashBankBounds_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("typedFrom");
        QTest::addColumn<QString>("typedTo");
        newBackendRows("bounds as they were", [](QTestData &r) { r << "" << ""; });
        // Eight digits are typed: '11010001' is expected stored as '1101.0001.' and '11020002' as
        // '1102.0002.', so both rows expect the same bounds.
        newBackendRows("bounds typed", [](QTestData &r) { r << "11010001" << "11020002"; });
    }
    void changeKeepsCashBankBounds()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typedFrom);
        QFETCH(QString, typedTo);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        // Bounds in the four-digit, dot, four-digit, dot form, ending in a dot.
        t.db().execute(QStringLiteral("UPDATE JENISTR SET DARIACC = '1101.0001.', SDACC = '1102.0002.' WHERE JENISTR = '12001'"));
        openOn(t);
        formJENISTRANSAKSI f;
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        clickGridRow(f.flexi, rowOf(f, "12001"));
        // The boxes give back each bound with its last dot, as stored.
        QCOMPARE(f.txt_dari->value(), QStringLiteral("1101.0001."));
        QCOMPARE(f.txt_sd->value(), QStringLiteral("1102.0002."));
        if (!typedFrom.isEmpty()) {
            retypeInto(f.txt_dari, typedFrom);
            retypeInto(f.txt_sd, typedTo);
        }
        f.txt_ket->setText("TRANSFER ANTAR BANK");
        clickButton(f.btn_ubah);
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        // Both rows expect the same bounds, trailing dots kept, next to the new description.
        QCOMPARE(queryRows(t.db(), "SELECT KETERANGAN, DARIACC, SDACC FROM JENISTR WHERE JENISTR = '12001'"),
                 QStringList{"TRANSFER ANTAR BANK|1101.0001.|1102.0002."});
    }

    // A type stored with DC "d" (imported) showed as an out-going type, and "Ubah" wrote "C":
    // the stored direction is read as a code; one that is neither shows as out-going.
    void changeKeepsTheStoredDirection_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("dc");
        QTest::addColumn<QString>("written");
        // 'D', 'd' and 'D ' with a trailing space all read as in-flow and are written back as D;
        // 'C', 'c' and the unknown 'X' show and write as C.
        for (const char *dc : {"D", "d", "D "})
            newBackendRows(QStringLiteral("stored %1").arg(dc), [&](QTestData &r) { r << QString::fromLatin1(dc) << "D"; });
        for (const char *dc : {"C", "c", "X"})
            newBackendRows(QStringLiteral("stored %1").arg(dc), [&](QTestData &r) { r << QString::fromLatin1(dc) << "C"; });
    }
    void changeKeepsTheStoredDirection()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, dc);
        QFETCH(QString, written);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        // Overwrites DC of 11001 with the case's raw value before the form reads it.
        t.db().execute(QStringLiteral("UPDATE JENISTR SET DC = ? WHERE JENISTR = '11001'"), {dc});
        openOn(t);
        formJENISTRANSAKSI f;
        ScriptedSeam seam;
        clickGridRow(f.flexi, rowOf(f, "11001"));
        QCOMPARE(f.optR_D->isChecked(), written == "D");
        QCOMPARE(f.optR_C->isChecked(), written == "C");
        clickButton(f.btn_ubah);
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        QCOMPARE(queryRows(t.db(), "SELECT DC FROM JENISTR WHERE JENISTR = '11001'"), QStringList{written});
    }

    // The delete works on the typed number: the question (No the default), a number no type
    // has, the in-use refusals, and a plain delete reported.
    void deleteType_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("left");
        newBackendRows("free type", [](QTestData &r) { r << "21001" << "Nomor Urut = '21001' telah dihapus" << 3; });
        newBackendRows("type ACCKB maps", [](QTestData &r) {
            r << "11001" << "Nomor Urut '11001' masih dipakai di ACCKB\r\nNomor Urut tidak dapat dihapus" << 4;
        });
        newBackendRows("type with posted totals", [](QTestData &r) {
            r << "12001" << "Nomor Urut '12001' masih mempunyai jumlah transaksi\r\nNomor Urut tidak dapat dihapus" << 4;
        });
        newBackendRows("number no type has", [](QTestData &r) {
            r << "99999" << "Tidak ditemukan Nomor Urut = '99999' yang dapat dihapus" << 4;
        });
    }
    void deleteType()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, number);
        QFETCH(QString, result);
        QFETCH(int, left);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        openOn(t);
        formJENISTRANSAKSI f;
        ScriptedSeam seam;
        // Typed, not clicked in the grid: the delete goes by the number field alone.
        f.txt_kode->setText(number);
        // The first press is answered No, so it shows the question and deletes nothing; the two
        // presses give three messages.
        seam.answer(ui::Answer::No);
        clickButton(f.btn_hapus);
        seam.answer(ui::Answer::Yes);
        clickButton(f.btn_hapus);
        const QString question = "Hapus Nomor Urut '" + number + "' ?";
        QCOMPARE(seam.texts(), (QStringList{question, question, result}));
        // The question uses default button index 1 and the question icon; the result box carries
        // the form's title.
        QCOMPARE(seam.messages.at(0).defaultButton, 1);
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Question);
        QCOMPARE(seam.messages.at(2).title, kTitle);
        // After the delete questions, appState's confirmation style reads 292.
        QCOMPARE(appState().confirmStyle, 292);
        // Of the four types, only the free 21001 goes (3 left); the refused and unknown cases keep
        // 4, in both the table and the grid.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM JENISTR").toInt(), left);
        QCOMPARE(gridColumn(f.flexi, 0).size(), left);
    }

    // A header click sorts with its mark; the grid keys copy a row only when it differs
    // from the row the previous key copied.
    void sortAndKeys_data() { addBackendRows("sort"); }
    void sortAndKeys()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillTypes(t.db());
        openOn(t);
        formJENISTRANSAKSI f;
        QVERIFY(showActive(f));
        // Column 1 is the description, and BIAYA KANTOR, PENERIMAAN, PENERIMAAN PIUTANG, TRANSFER
        // KELUAR give this number order; the header gains a '> ' mark.
        clickGridHeader(f.flexi, 1);
        QCOMPARE(gridColumn(f.flexi, 0), (QStringList{"21001", "11000", "11001", "12001"}));
        QCOMPARE(gridHeaders(f.flexi).at(1), QStringLiteral("> Keterangan"));
        // Sorting copies nothing into the fields.
        QCOMPARE(f.txt_kode->text(), QString());
        // Row 3 is now 12001, the last row; clearing the fields lets each key's copy be seen.
        clickGridRow(f.flexi, 3);
        f.CLEAR_TEXT();
        // Down on the last row copies 12001: a click does not count as a key's copy.
        QTest::keyClick(f.flexi, Qt::Key_Down);
        QCOMPARE(f.txt_kode->text(), QStringLiteral("12001"));
        f.CLEAR_TEXT();
        // Down again stays on 12001, the row the previous key copied, so nothing is copied.
        QTest::keyClick(f.flexi, Qt::Key_Down);
        QCOMPARE(f.txt_kode->text(), QString());
        // The first Up also gives nothing; only the second Up copies 11001, the row above 12001 in
        // this order.
        QTest::keyClick(f.flexi, Qt::Key_Up);
        QCOMPARE(f.txt_kode->text(), QString());
        QTest::keyClick(f.flexi, Qt::Key_Up);
        QCOMPARE(f.txt_kode->text(), QStringLiteral("11001"));
    }

    // "Cetak" prints every type in number order in a preview window of its own.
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
        formJENISTRANSAKSI f;
        ScriptedSeam seam;
        clickButton(f.btn_cetak);
        QVERIFY(seam.messages.isEmpty());
        ReportPreview *preview = reportControl().lastPreview();
        QVERIFY(preview && preview->isWindow());
        QCOMPARE(preview->windowTitle(), QStringLiteral("Tabel Jenis Transaksi Kas/Bank"));
        // The preview goes to a PDF in m_tmp, and its text is taken before the previews are
        // closed.
        const QString text = lastPreviewPdfText(m_tmp.filePath("jenistr.pdf"));
        closeReportPreviews();
        // Empty account ranges leave nothing in the extracted line, so 11000 reads 'PENERIMAAN Y 1
        // D'; the count covers all four types, heading included.
        for (const char *line : {"TABEL JENIS TRANSAKSI KAS/BANK", "Cabang Jakarta", "11000 PENERIMAAN Y 1 D",
                                 "11001 PENERIMAAN PIUTANG 1301.0001.01 1301.9999.99 T 2 D",
                                 "21001 BIAYA KANTOR 5101.0001.01 5101.9999.99 T 2 C", "Jumlah: 4 jenis transaksi"})
            QVERIFY2(text.contains(QLatin1String(line)), qPrintable(text));
        // Number order: 11000 comes before 21001 even though BIAYA sorts first by description.
        QVERIFY(text.indexOf("11000 PENERIMAAN") < text.indexOf("21001 BIAYA"));
    }
};

QTEST_MAIN(TestFormJenisTransaksi)
#include "tst_formjenistransaksi.moc"
