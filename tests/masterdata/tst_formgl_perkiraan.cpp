/*
 * Tests the chart-of-accounts screen formGL_PERKIRAAN and the ChartOfAccounts layer beneath it,
 * each case once per database backend. Helpers write GM0 rows directly, and openOn points the
 * shared app state at the test database and sets the working month. Most tests then build the
 * form, drive its fields, grid and buttons, and let a ScriptedSeam record every message and supply
 * answers. Each test then compares the messages, the grid, the fields and the stored rows. The
 * add, remove and change tests call ChartOfAccounts directly inside writeOnce, with no form.
 */
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "data/writetransaction.h"
#include "tables/writeonce.h"
#include "data/appstate.h"
#include "controls/sorvelbutton.h"
#include "tables/chartofaccounts.h"
#include "masterdata/formgl_perkiraan.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/listeditgrid.h"
#include "support/appstatefixture.h"
#include "support/refusingtrigger.h"
#include "support/gridtesting.h"
#include "support/isolatedhome.h"
#include "support/meanwhiletesting.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// The whole table in account-number order. Tests take it before and after an action and compare
// the two, so an action refused or rolled back is shown to have written nothing, whatever order
// the rows went in.
const QString kSelectAll = QStringLiteral("SELECT * FROM GM0 ORDER BY ACCNO");

// Turns whole cents into the value the money columns take; for example, 150000025 cents is the
// 1,500,000.25 that openingBalanceByMonth expects to see in month 1.
QVariant money(qint64 cents)
{
    return MoneyAmount::fromCents(cents).toVariant();
}

// Writes one GM0 row by position: number, description, level, currency "1", posting as 1 or 0, the
// PY12 opening, then the twelve months. The list carries no column names, so its order must match
// the table's, which addWritesWholeRow checks as 18 values.
void insertAccount(Database &db, const QString &accno, const QString &desc, int level, bool posting,
                   qint64 py12Cents = 0, int movementMonth = 0, qint64 movementCents = 0)
{
    QVariantList values{accno, desc, level, QStringLiteral("1"), posting ? 1 : 0, money(py12Cents)};
    // Only movementMonth gets the movement. For example, month 3 and 1000 cents put 10.00 in the
    // third month and zero in the other eleven. The default month 0 matches no month, so all
    // twelve stay zero.
    for (int m = 1; m <= 12; ++m)
        values << money(m == movementMonth ? movementCents : 0);
    db.insertRow(QStringLiteral("GM0"), values);
}

// A heading, two posting accounts under it (one with an opening balance, one described in
// lower case) and a posting account with a movement in March; currencies "1" and "2".
void fillChart(Database &db)
{
    insertAccount(db, "1101.0000.00", "KAS DAN BANK", 1, false);
    insertAccount(db, "1101.0001.00", "KAS BESAR", 2, true, 150000025);
    insertAccount(db, "1101.0002.00", "kas kecil", 2, true);
    insertAccount(db, "2101.0001.00", "HUTANG DAGANG", 2, true, 0, 3, 1000);
    // GM0 rows here all use currency "1"; this second currency exists only so currencyLookup can
    // resolve code "2" to a name.
    db.execute(QStringLiteral("INSERT INTO VA0 (va_kode, va_nama) VALUES ('2', 'US DOLLAR')"));
}

// Reads PY12 back as a MoneyAmount, so tests compare it exactly with fromCents and not as text or
// floating point.
MoneyAmount storedOpening(Database &db, const QString &accno)
{
    return MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT PY12 FROM GM0 WHERE ACCNO = ?"), {accno}));
}

// The account's rows as "ACCNO|DESC|LEVEL|PY12".
QStringList storedAccount(Database &db, const QString &accno)
{
    // An empty list means the account is not stored; rowChangedMeanwhile uses that for a row
    // deleted by the other clerk.
    QStringList rows;
    QueryRows q = db.exec(QStringLiteral("SELECT ACCNO, [DESC], [LEVEL], PY12 FROM GM0 WHERE ACCNO = ?"), {accno});
    // ACCNO is the key, so this gives at most one row; each row's PY12 is shown as plain text,
    // e.g. "12.50".
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            MoneyAmount::fromVariant(q.value(3)).toPlainString()}
                    .join('|');
    return rows;
}

// The row index of the number in the grid's first column, or -1 when the grid lacks it, because
// QStringList::indexOf returns -1 for a missing value. Tests use it both to click a row and to
// check that a row is present.
int rowOf(const formGL_PERKIRAAN &f, const QString &accno)
{
    return int(gridColumn(f.FLEXI, 0).indexOf(accno));
}

// Fills the fields as a user types them.
void typeAccount(formGL_PERKIRAAN &f, const QString &accno, const QString &desc, const QString &curr,
                 const QString &level, QRadioButton *posting)
{
    // setValue puts the number straight into the box and skips keystrokes; cashBankNumbers types
    // key by key where the mask matters.
    f.txt_kode->setValue(accno);
    f.txt_keterangan->setText(desc);
    f.txt_curr->setText(curr);
    f.txt_level->setText(level);
    // A null button leaves the posting choice as it stands, which is how refusals gets the case
    // where posting was never chosen.
    if (posting)
        posting->click();
}

} // namespace

// Each data function adds a backend column and one row per backend, so every case runs against
// each database kind. m_home is built once for the whole run.
class TestFormGlPerkiraan : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;

    // Must run before a formGL_PERKIRAAN is built. opensWithGrid shows the grid is filled from the
    // connected database at construction, and the opening-balance rules follow periodMonth. Reset
    // first so that no connection or month from an earlier test carries over.
    void openOn(const TestDatabase &t, int month)
    {
        resetAppState();
        connectAppState(t.settings());
        appState().periodMonth = month;
    }

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    // Resets the shared app state after every test function, so the next one starts unconnected.
    void cleanup() { resetAppState(); }

    // An add writes the 18 values of GM0 in table order: the five typed, PY12, and the twelve
    // months at 0; the opening balance only when one is given.
    void addWritesWholeRow_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("withOpening");
        newBackendRows("with an opening balance", [](QTestData &row) { row << true; });
        newBackendRows("without an opening balance", [](QTestData &row) { row << false; });
    }
    void addWritesWholeRow()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, withOpening);
        TARVIK_TEST_DATABASE(t, backend);
        ChartOfAccounts chart(t.db());
        // -123456789 cents is stored and read back as "-1234567.89"; with no opening the PY12
        // column holds 0.00.
        const std::optional<MoneyAmount> opening = withOpening ? std::optional(MoneyAmount::fromCents(-123456789))
                                                               : std::nullopt;
        WriteResult result = WriteResult::NotFound;
        // writeOnce runs the lambda in one write transaction and hands back its WriteResult;
        // TARVIK_NO_DBERROR fails the test if a database error escapes.
        TARVIK_NO_DBERROR(result = writeOnce(t.db(), [&](WriteTransaction &w) {
            return chart.add(w, {"1101.0001.00", "KAS 'BESAR'", 2, "1", true}, opening);
        }));
        QCOMPARE(result, WriteResult::Done);
        // The apostrophe in the description has to reach the table unchanged; posting true is
        // stored as "1" and level 2 as "2".
        QStringList expected{"1101.0001.00", "KAS 'BESAR'", "2", "1", "1", withOpening ? "-1234567.89" : "0.00"};
        for (int m = 1; m <= 12; ++m)
            expected << "0.00";
        QueryRows q = t.db().exec(kSelectAll);
        QVERIFY(q.next());
        QStringList stored;
        // The first five columns are compared as text and the other thirteen as money, so backends
        // that store decimals differently give the same strings.
        for (int c = 0; c < 18; ++c)
            stored << (c < 5 ? q.value(c).toString() : MoneyAmount::fromVariant(q.value(c)).toPlainString());
        QCOMPARE(stored, expected);
        QVERIFY(!q.next());

        // A second add under a number that already exists returns CodeTaken, and the count below
        // shows it inserted no second row.
        TARVIK_NO_DBERROR(result = writeOnce(t.db(), [&](WriteTransaction &w) {
            return chart.add(w, {"1101.0001.00", "OTHER", 1, "1", false}, std::nullopt);
        }));
        QCOMPARE(result, WriteResult::CodeTaken);
        QCOMPARE(queryRows(t.db(), kSelectAll).size(), 1);
    }

    // A delete that would lose money is refused whole; any other account goes.
    void removeRefusesBalance_data()
    {
        addBackendColumn();
        QTest::addColumn<qint64>("py12");
        QTest::addColumn<int>("month");
        QTest::addColumn<qint64>("movement");
        QTest::addColumn<WriteResult>("result");
        // Any amount other than zero counts as money: 5 cents of opening balance, or a single -1
        // cent in December, is enough to return HasBalance.
        const struct { const char *name; qint64 py12; int month; qint64 movement; WriteResult result; } cases[] = {
            {"no balance at all", 0, 0, 0, WriteResult::Done},
            {"an opening balance", 5, 0, 0, WriteResult::HasBalance},
            {"a negative movement of one cent in December", 0, 12, -1, WriteResult::HasBalance},
            {"a movement in January", 0, 1, 250000, WriteResult::HasBalance},
        };
        for (const auto &c : cases)
            newBackendRows(c.name, [&](QTestData &row) { row << c.py12 << c.month << c.movement << c.result; });
    }
    void removeRefusesBalance()
    {
        QFETCH(Backend, backend);
        QFETCH(qint64, py12);
        QFETCH(int, month);
        QFETCH(qint64, movement);
        QFETCH(WriteResult, result);
        TARVIK_TEST_DATABASE(t, backend);
        insertAccount(t.db(), "1101.0001.00", "KAS", 2, true, py12, month, movement);
        // This second account must survive every case, which shows that a remove touches only the
        // number it is given.
        insertAccount(t.db(), "1101.0002.00", "KAS KECIL", 2, true);
        ChartOfAccounts chart(t.db());
        WriteResult got = WriteResult::NotFound;
        TARVIK_NO_DBERROR(got = writeOnce(t.db(), [&](WriteTransaction &w) {
            return chart.remove(w, "1101.0001.00", std::nullopt);
        }));
        QCOMPARE(got, result);
        // find gives a value exactly while the account is still stored, so it must be gone only
        // when the remove returned Done.
        QCOMPARE(chart.find("1101.0001.00").has_value(), result != WriteResult::Done);
        QVERIFY(chart.find("1101.0002.00"));
    }

    // A change whose second statement fails leaves the account as it was.
    void failureMidChangeLeavesTable_data() { addBackendRows("opening balance update fails"); }
    void failureMidChangeLeavesTable()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillChart(t.db());
        const QStringList before = queryRows(t.db(), kSelectAll);
        // The trigger rejects only UPDATEs that change PY12. The change below sets the opening to
        // 1 cent against a stored 150000025, so that statement fails with the description and
        // level already sent. The table must still equal before, so those go too.
        refuseWrites(t.db(), "GM0", "UPDATE", "NEW.PY12 <> OLD.PY12", "injected failure");
        ChartOfAccounts chart(t.db());
        QString error;
        try {
            // The change is given the row as it was read, together with the new values.
            const auto read = chart.account("1101.0001.00");
            writeOnce(t.db(), [&](WriteTransaction &w) {
                return chart.change(w, *read, {"1101.0001.00", "KAS BARU", 3, "2", true}, MoneyAmount::fromCents(1));
            });
        } catch (const DbError &e) {
            error = e.description();
        }
        // The trigger's text must come through in the DbError's description, so the caller can
        // show the real cause.
        QVERIFY2(error.contains("injected failure"), qPrintable(error));
        QCOMPARE(queryRows(t.db(), kSelectAll), before);
    }

    // The grid on opening: every account in number order, the currency under "SRC" and the
    // posting flag as "True"/"False"; an empty chart shows one blank row.
    void opensWithGrid_data() { addBackendRows("grid"); }
    void opensWithGrid()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openOn(t, 5);
        {
            formGL_PERKIRAAN empty;
            // With no accounts the grid still holds one blank row, and clicking that row fills no
            // field.
            QCOMPARE(gridColumn(empty.FLEXI, 0), QStringList{""});
            clickGridRow(empty.FLEXI, 0);
            QCOMPARE(empty.txt_kode->value(), QString());
        }
        fillChart(t.db());
        formGL_PERKIRAAN f;
        QCOMPARE(f.windowTitle(), QStringLiteral("::: Kalmera Vuradod"));
        QCOMPARE(gridHeaders(f.FLEXI), (QStringList{"KODE", "KETERANGAN", "SRC", "LEVEL", "POSTING"}));
        QCOMPARE(gridColumn(f.FLEXI, 0), (QStringList{"1101.0000.00", "1101.0001.00", "1101.0002.00", "2101.0001.00"}));
        QCOMPARE(gridColumn(f.FLEXI, 2), (QStringList{"1", "1", "1", "1"}));
        QCOMPARE(gridColumn(f.FLEXI, 4), (QStringList{"False", "True", "True", "True"}));
        // The first row starts selected. In month 5 the opening-balance box is disabled, and
        // neither posting button is chosen.
        QCOMPARE(f.FLEXI->selectedRow(), 0);
        QVERIFY(!f.tdbSAWAL->isEnabled());
        QVERIFY(!f.opt_y->isChecked() && !f.opt_n->isChecked());
    }

    // Each check of the fields stops with its own message, and nothing is written.
    void refusals_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("accno");
        QTest::addColumn<QString>("curr");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("posting");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each case gives the button pressed, the field values, the one message expected, and the
        // name of the widget that must hold focus after it. An empty focus skips the focus check
        // for the posting case.
        const struct { const char *name, *button, *accno, *curr, *desc, *level, *posting, *message, *focus; } cases[] = {
            {"add without a number", "tambah", "", "1", "X", "2", "y", "Kode masih kosong", "txt_kode"},
            {"add with a number in use", "tambah", "1101.0002.00", "1", "X", "2", "y",
             "Kode Perkiraan '1101.0002.00' = kas kecil\r\nGunakan kode lain", "txt_keterangan"},
            {"change to another account's number", "ubah", "1101.0002.00", "1", "X", "2", "y",
             "Kode Perkiraan '1101.0002.00' = kas kecil\r\nGunakan kode lain", "txt_keterangan"},
            {"add without a currency", "tambah", "1102.0001.00", "", "X", "2", "y", "Currency masih kosong", "txt_curr"},
            {"add without a description", "tambah", "1102.0001.00", "1", "", "2", "y", "Keterangan masih kosong",
             "txt_keterangan"},
            {"change without a level", "ubah", "1101.0001.00", "1", "X", "", "y", "Level masih kosong", "txt_level"},
            {"add without posting chosen", "tambah", "1102.0001.00", "1", "X", "2", "", "Posting belum di pilih", ""},
        };
        for (const auto &c : cases)
            newBackendRows(c.name, [&](QTestData &row) {
                row << QString(c.button) << QString(c.accno) << QString(c.curr) << QString(c.desc) << QString(c.level)
                    << QString(c.posting) << QString(c.message) << QString(c.focus);
            });
    }
    void refusals()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, button);
        QFETCH(QString, accno);
        QFETCH(QString, curr);
        QFETCH(QString, desc);
        QFETCH(QString, level);
        QFETCH(QString, posting);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TARVIK_TEST_DATABASE(t, backend);
        fillChart(t.db());
        const QStringList before = queryRows(t.db(), kSelectAll);
        openOn(t, 1);
        formGL_PERKIRAAN f;
        QVERIFY(showActive(f));
        // An add starts from cleared fields. A change first loads 1101.0001.00 from the grid, so
        // the change case refuses to renumber an existing account onto 1101.0002.00, whose
        // description the message quotes.
        if (button == "tambah")
            f.CLEAR_TEXT();
        else
            clickGridRow(f.FLEXI, rowOf(f, "1101.0001.00"));
        typeAccount(f, accno, desc, curr, level, posting == "y" ? f.opt_y : nullptr);
        ScriptedSeam seam;
        clickButton(button == "tambah" ? f.btn_tambah : f.btn_ubah);
        QCOMPARE(seam.texts(), QStringList{message});
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
        QCOMPARE(seam.messages.at(0).title, QStringLiteral("Data Perkiraan"));
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(queryRows(t.db(), kSelectAll), before);
        // The refusal leaves the typed description in place, so the user can correct the field and
        // not retype everything.
        QCOMPARE(f.txt_keterangan->text(), desc);
    }

    // The opening balance: shown, editable and written for a posting account in month 1
    // only; a change in another month keeps the stored one.
    void openingBalanceByMonth_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<qint64>("afterChange");
        QTest::addColumn<qint64>("newPosting");
        QTest::addColumn<qint64>("newHeading");
        // Month 1 shows the stored 1,500,000.25 and writes the 9.99 typed over it; the new posting
        // account gets 7.77 and the heading gets 0. In months 2 and 12 the box shows 0.00 and is
        // disabled; the change keeps 150000025 cents and new accounts get 0.
        newBackendRows("month 1", [](QTestData &row) { row << 1 << "1,500,000.25" << true << qint64(999) << qint64(777) << qint64(0); });
        newBackendRows("month 2", [](QTestData &row) { row << 2 << "0.00" << false << qint64(150000025) << qint64(0) << qint64(0); });
        newBackendRows("month 12", [](QTestData &row) { row << 12 << "0.00" << false << qint64(150000025) << qint64(0) << qint64(0); });
    }
    void openingBalanceByMonth()
    {
        QFETCH(Backend, backend);
        QFETCH(int, month);
        QFETCH(QString, shown);
        QFETCH(bool, editable);
        QFETCH(qint64, afterChange);
        QFETCH(qint64, newPosting);
        QFETCH(qint64, newHeading);
        TARVIK_TEST_DATABASE(t, backend);
        fillChart(t.db());
        openOn(t, month);
        formGL_PERKIRAAN f;
        ScriptedSeam seam;
        clickGridRow(f.FLEXI, rowOf(f, "1101.0001.00"));
        QCOMPARE(f.tdbSAWAL->text(), shown);
        QCOMPARE(f.tdbSAWAL->isEnabled(), editable);
        // setValue fills the box even when it is disabled, so in months other than 1 this shows
        // the value is ignored on save, not merely out of reach.
        f.tdbSAWAL->setValue(MoneyAmount::fromCents(999));
        clickButton(f.btn_ubah);
        QCOMPARE(storedOpening(t.db(), "1101.0001.00"), MoneyAmount::fromCents(afterChange));

        typeAccount(f, "1102.0001.00", "BANK", "1", "2", f.opt_y);
        f.tdbSAWAL->setValue(MoneyAmount::fromCents(777));
        clickButton(f.btn_tambah);
        QCOMPARE(storedOpening(t.db(), "1102.0001.00"), MoneyAmount::fromCents(newPosting));

        // A heading chosen after a posting account's balance was shown stores none.
        typeAccount(f, "1102.0000.00", "BANK-BANK", "1", "1", f.opt_y);
        f.tdbSAWAL->setValue(MoneyAmount::fromCents(555));
        // Choosing heading disables the box, and the 5.55 already in it must not reach the table.
        f.opt_n->click();
        QVERIFY(!f.tdbSAWAL->isEnabled());
        clickButton(f.btn_tambah);
        QCOMPARE(storedOpening(t.db(), "1102.0000.00"), MoneyAmount::fromCents(newHeading));
        // None of the three saves may raise any message, whichever month it is.
        QVERIFY(seam.messages.isEmpty());
    }

    // Add appends the stored row to the grid; change rewrites its row; both clear the fields.
    void addAndChangeEditGridInPlace_data() { addBackendRows("grid in place"); }
    void addAndChangeEditGridInPlace()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillChart(t.db());
        openOn(t, 5);
        formGL_PERKIRAAN f;
        ScriptedSeam seam;
        // The spaces around the description are trimmed before the row appears. The new row goes
        // at the end of the grid even though 1001 sorts before every other number, and the number
        // field is cleared.
        typeAccount(f, "1001.0001.00", "  KAS PUSAT  ", "2", "2", f.opt_n);
        clickButton(f.btn_tambah);
        QCOMPARE(gridColumn(f.FLEXI, 0).last(), QStringLiteral("1001.0001.00"));
        QCOMPARE(gridColumn(f.FLEXI, 1).last(), QStringLiteral("KAS PUSAT"));
        QCOMPARE(gridColumn(f.FLEXI, 4).last(), QStringLiteral("False"));
        QCOMPARE(f.txt_kode->value(), QString());

        clickGridRow(f.FLEXI, rowOf(f, "1101.0002.00"));
        QCOMPARE(f.txt_keterangan->text(), QStringLiteral("kas kecil"));
        QVERIFY(f.opt_y->isChecked());
        f.txt_keterangan->setText("KAS KECIL CABANG");
        f.txt_level->setText("3");
        f.opt_n->click();
        clickButton(f.btn_ubah);
        const int row = rowOf(f, "1101.0002.00");
        QCOMPARE(f.FLEXI->text(row, 1), QStringLiteral("KAS KECIL CABANG"));
        QCOMPARE(f.FLEXI->text(row, 3), QStringLiteral("3"));
        QCOMPARE(f.FLEXI->text(row, 4), QStringLiteral("False"));
        // After a change the selection stays on the changed row.
        QCOMPARE(f.FLEXI->selectedRow(), row);
        QCOMPARE(f.txt_kode->value(), QString());
        QVERIFY(seam.messages.isEmpty());
        // The grid is checked against the table too, so the change reached the database and not
        // just the screen.
        QCOMPARE(t.db().scalar("SELECT [DESC] FROM GM0 WHERE ACCNO = '1101.0002.00'").toString(),
                 QStringLiteral("KAS KECIL CABANG"));
        QCOMPARE(t.db().scalar("SELECT POSTING FROM GM0 WHERE ACCNO = '1101.0002.00'").toInt(), 0);
    }

    // The chart holds the cash/bank accounts under their own numbers, which end at the second
    // dot: typed so, or copied from the grid, such a number keeps its dot.
    void cashBankNumbers_data() { addBackendRows("cash/bank numbers"); }
    void cashBankNumbers()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        // The number ends at the second dot, ten characters with no final digits, as these
        // cash/bank accounts are stored.
        insertAccount(t.db(), "1101.0001.", "KAS BESAR", 3, true);
        openOn(t, 5);
        formGL_PERKIRAAN f;
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        clickGridRow(f.FLEXI, 0);
        f.txt_keterangan->setText("KAS BESAR PUSAT");
        clickButton(f.btn_ubah);
        typeAccount(f, QString(), "KAS KECIL", "1", "3", f.opt_y);
        f.txt_kode->setFocus();
        QTest::keyClicks(f.txt_kode, "11010002");
        // The masked box shows the eight digits typed with the dots filled in and the empty part
        // as underscores. The add below stores it as "1101.0002.", ending at the dot, which the
        // query checks.
        QCOMPARE(f.txt_kode->displayText(), QStringLiteral("1101.0002.__"));
        clickButton(f.btn_tambah);
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        QCOMPARE(queryRows(t.db(), "SELECT ACCNO, [DESC] FROM GM0 ORDER BY ACCNO"),
                 (QStringList{"1101.0001.|KAS BESAR PUSAT", "1101.0002.|KAS KECIL"}));

        // Deleted by its typed eight characters, then from the grid.
        retypeInto(f.txt_kode, "11010002");
        seam.answer(ui::Answer::Yes);
        clickButton(f.btn_hapus);
        clickGridRow(f.FLEXI, rowOf(f, "1101.0001."));
        seam.answer(ui::Answer::Yes);
        clickButton(f.btn_hapus);
        QCOMPARE(seam.texts(), (QStringList{"Hapus Kode Perkiraan ini ? 1101.0002.", "Hapus Kode Perkiraan ini ? 1101.0001."}));
        QCOMPARE(queryRows(t.db(), "SELECT ACCNO FROM GM0"), QStringList());
    }

    // Mended: "Ubah" on a number no account has, or with nothing loaded, says so and writes
    // nothing, instead of clearing the fields as if it had worked.
    void changeNeedsLoadedAccount_data() { addBackendRows("change refusals"); }
    void changeNeedsLoadedAccount()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillChart(t.db());
        const QStringList before = queryRows(t.db(), kSelectAll);
        openOn(t, 5);
        formGL_PERKIRAAN f;
        ScriptedSeam seam;
        // Typed fields with no row loaded give the first refusal. The second comes from a loaded
        // row whose number was retyped to one no account has. Both leave the fields and the table
        // alone.
        typeAccount(f, "1101.0001.00", "KAS", "1", "2", f.opt_y);
        clickButton(f.btn_ubah);
        clickGridRow(f.FLEXI, rowOf(f, "1101.0001.00"));
        f.txt_kode->setValue("9999.0001.00");
        clickButton(f.btn_ubah);
        QCOMPARE(seam.texts(), (QStringList{"Belum ada data yang dipilih untuk diubah",
                                            "Tidak ditemukan Kode Perkiraan = '9999.0001.00' yang dapat diubah"}));
        for (const ui::Message &m : seam.messages)
            QCOMPARE(m.title, QStringLiteral("Data Perkiraan"));
        QCOMPARE(f.txt_kode->value(), QStringLiteral("9999.0001.00"));
        QCOMPARE(queryRows(t.db(), kSelectAll), before);
    }

    // Delete: the question defaults to Yes; No keeps the account; an account with money is
    // refused; deleting the last one leaves the grid with one blank row.
    void deleteAccount_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("accno");
        QTest::addColumn<ui::Answer>("answer");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("refusal");
        // Each case's list is the accounts left in number order, and it must match both the grid's
        // first column and the table.
        const QStringList all{"1101.0000.00", "1101.0001.00", "1101.0002.00", "2101.0001.00"};
        newBackendRows("answered No", [&](QTestData &row) { row << "1101.0002.00" << ui::Answer::No << all << ""; });
        newBackendRows("account without money", [&](QTestData &row) {
            row << "1101.0002.00" << ui::Answer::Yes << QStringList{"1101.0000.00", "1101.0001.00", "2101.0001.00"} << "";
        });
        newBackendRows("account with an opening balance", [&](QTestData &row) {
            row << "1101.0001.00" << ui::Answer::Yes << all
                << "Kode Perkiraan '1101.0001.00' masih mempunyai saldo\r\nKode Perkiraan tidak dapat dihapus";
        });
        newBackendRows("account with a movement", [&](QTestData &row) {
            row << "2101.0001.00" << ui::Answer::Yes << all
                << "Kode Perkiraan '2101.0001.00' masih mempunyai saldo\r\nKode Perkiraan tidak dapat dihapus";
        });
    }
    void deleteAccount()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, accno);
        QFETCH(ui::Answer, answer);
        QFETCH(QStringList, after);
        QFETCH(QString, refusal);
        TARVIK_TEST_DATABASE(t, backend);
        fillChart(t.db());
        openOn(t, 5);
        formGL_PERKIRAAN f;
        ScriptedSeam seam;
        clickGridRow(f.FLEXI, rowOf(f, accno));
        seam.answer(answer);
        clickButton(f.btn_hapus);
        QCOMPARE(seam.messages.at(0).text, QStringLiteral("Hapus Kode Perkiraan ini ? ") + accno);
        QCOMPARE(seam.messages.at(0).title, QStringLiteral("Hapus"));
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Question);
        QCOMPARE(seam.messages.at(0).buttons, ui::Buttons::YesNo);
        QCOMPARE(seam.messages.at(0).defaultButton, 0);
        // Every message after the question is the refusal or nothing, so an answer of No, or a
        // delete that goes through, shows only the question.
        QCOMPARE(seam.texts().mid(1), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(gridColumn(f.FLEXI, 0), after);
        QCOMPARE(queryRows(t.db(), "SELECT ACCNO FROM GM0 ORDER BY ACCNO"), after);
    }

    void deleteLastAccount_data() { addBackendRows("last account"); }
    void deleteLastAccount()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        insertAccount(t.db(), "1101.0001.00", "KAS", 2, true);
        openOn(t, 5);
        formGL_PERKIRAAN f;
        ScriptedSeam seam;
        seam.answer(ui::Answer::Yes);
        // The last account is deleted by its typed number. Its grid then shows the blank row, and
        // the add that follows replaces that row, not adding after it, so the grid holds only the
        // new number.
        f.txt_kode->setValue("1101.0001.00");
        clickButton(f.btn_hapus);
        QCOMPARE(gridColumn(f.FLEXI, 0), QStringList{""});
        typeAccount(f, "1101.0009.00", "KAS BARU", "1", "2", f.opt_y);
        clickButton(f.btn_tambah);
        QCOMPARE(gridColumn(f.FLEXI, 0), QStringList{"1101.0009.00"});
        // The one message is the delete question: neither the add nor the blank row brings a
        // message of its own.
        QCOMPARE(seam.messages.size(), 1);
    }

    // Arrow keys copy the row being left; Enter copies the selected row and moves to the
    // number field; a header click sorts case-sensitively, reverses on the second click,
    // keeps the headings and fills no field.
    void gridKeysAndSort_data() { addBackendRows("keys and sort"); }
    void gridKeysAndSort()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillChart(t.db());
        openOn(t, 5);
        formGL_PERKIRAAN f;
        QVERIFY(showActive(f));
        // After clicking row 1, Down copies the row being left (1101.0001.00) while the selection
        // moves on to row 2. A second Down copies 1101.0002.00, and Return copies the
        // then-selected row 3 and moves focus to the number field.
        clickGridRow(f.FLEXI, 1);
        QTest::keyClick(f.FLEXI, Qt::Key_Down);
        QCOMPARE(f.txt_kode->value(), QStringLiteral("1101.0001.00"));
        QCOMPARE(f.FLEXI->selectedRow(), 2);
        QTest::keyClick(f.FLEXI, Qt::Key_Down);
        QCOMPARE(f.txt_kode->value(), QStringLiteral("1101.0002.00"));
        QTest::keyClick(f.FLEXI, Qt::Key_Return);
        QCOMPARE(f.txt_kode->value(), QStringLiteral("2101.0001.00"));
        QCOMPARE(QApplication::focusWidget(), f.txt_kode);

        // The fields are cleared first, so the final check proves that sorting fills nothing.
        f.CLEAR_TEXT();
        clickGridHeader(f.FLEXI, 1);
        // An ascending sort puts the lower-case "kas kecil" after every upper-case description; a
        // second click on the same header reverses the whole order.
        QCOMPARE(gridColumn(f.FLEXI, 1), (QStringList{"HUTANG DAGANG", "KAS BESAR", "KAS DAN BANK", "kas kecil"}));
        clickGridHeader(f.FLEXI, 1);
        QCOMPARE(gridColumn(f.FLEXI, 1), (QStringList{"kas kecil", "KAS DAN BANK", "KAS BESAR", "HUTANG DAGANG"}));
        // Sorting by column 0 restores number order, and the header texts are still the five
        // headings.
        clickGridHeader(f.FLEXI, 0);
        QCOMPARE(gridColumn(f.FLEXI, 0), (QStringList{"1101.0000.00", "1101.0001.00", "1101.0002.00", "2101.0001.00"}));
        QCOMPARE(gridHeaders(f.FLEXI), (QStringList{"KODE", "KETERANGAN", "SRC", "LEVEL", "POSTING"}));
        QCOMPARE(f.txt_kode->value(), QString());
    }

    // The search boxes select the first row beginning with what is typed (upper-cased);
    // text that matches nothing leaves the selection; the fields are not filled.
    void search_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        // Each case gives the search box, the text typed and the row expected. "9" matches no
        // number, so the selection stays on row 2. "kas k" reaches the lower-case "kas kecil", and
        // "*DAG" finds DAG inside "HUTANG DAGANG".
        newBackendRows("number prefix", [](QTestData &r) { r << "txt_SrcKode" << "1101.0" << 0; });
        newBackendRows("second number", [](QTestData &r) { r << "txt_SrcKode" << "21" << 3; });
        newBackendRows("number nobody has", [](QTestData &r) { r << "txt_SrcKode" << "9" << 2; });
        newBackendRows("description typed in lower case", [](QTestData &r) { r << "txt_SrcKeterangan" << "kas k" << 2; });
        newBackendRows("description with a wildcard", [](QTestData &r) { r << "txt_SrcKeterangan" << "*DAG" << 3; });
    }
    void search()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, row);
        TARVIK_TEST_DATABASE(t, backend);
        fillChart(t.db());
        openOn(t, 5);
        formGL_PERKIRAAN f;
        // Starting on row 2, not on row 0, is what tells a search that matched nothing apart from
        // one that landed on the first row.
        f.FLEXI->selectRow(2);
        QTest::keyClicks(f.findChild<QLineEdit *>(box), typed);
        QCOMPARE(f.FLEXI->selectedRow(), row);
        QCOMPARE(f.txt_kode->value(), QString());
    }

    // Leaving the currency empty opens the lookup on every currency; cancelled, the box
    // stays empty and the add stops at the currency. A chosen code shows its name.
    void currencyLookup_data() { addBackendRows("currency lookup"); }
    void currencyLookup()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillChart(t.db());
        openOn(t, 5);
        formGL_PERKIRAAN f;
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        f.txt_curr->setFocus();
        QTest::keyClick(f.txt_curr, Qt::Key_Tab);
        // Tabbing out of the empty currency box opened exactly one lookup dialog; the box is still
        // empty afterwards.
        QCOMPARE(seam.dialogTitles.size(), 1);
        QCOMPARE(f.txt_curr->text(), QString());
        typeAccount(f, "1102.0001.00", "BANK", "", "2", f.opt_y);
        clickButton(f.btn_tambah);
        QCOMPARE(seam.texts(), QStringList{"Currency masih kosong"});

        // Of the keys "x" and "2", only the digit reaches the box.
        QTest::keyClicks(f.txt_curr, "x2");
        QCOMPARE(f.txt_curr->text(), QStringLiteral("2"));
        QTest::keyClick(f.txt_curr, Qt::Key_Return);
        settle();
        // Return on a known code puts its name in the label and moves focus to the description,
        // and the count shows that no second lookup opened.
        QCOMPARE(f.lbl_curr->text(), QStringLiteral("US DOLLAR"));
        QCOMPARE(QApplication::focusWidget(), f.txt_keterangan);
        QCOMPARE(seam.dialogTitles.size(), 1);
    }

    // Another clerk's change was lost: a click copied the grid's copy of the row, not the row
    // as stored, and Ubah wrote the fields over whatever the row held by then. A click reads
    // the row; Ubah and Hapus write nothing over a row changed or deleted since, say so and
    // show the row as stored now.
    void rowChangedMeanwhile_data()
    {
        addMeanwhileColumns();
        QTest::addColumn<QString>("accno");
        const QString desc = QStringLiteral("UPDATE GM0 SET [DESC] = 'CHANGED BY ANOTHER CLERK' WHERE ACCNO = ?");
        const QString gone = QStringLiteral("DELETE FROM GM0 WHERE ACCNO = ?");
        enum Told { Nothing, Changed, Deleted };
        const QString clerk = QStringLiteral("1202.0001.00|CHANGED BY ANOTHER CLERK|2|0.00");
        const struct { const char *name; const char *accno; QString theirs; bool clickAgain; const char *button;
                       Told told; QStringList stored; } cases[] = {
            {"description changed, the row clicked again", "1202.0001.00", desc, true, "ubah", Nothing,
             {"1202.0001.00|CHANGED BY ANOTHER CLERK|5|0.00"}},
            {"description changed", "1202.0001.00", desc, false, "ubah", Changed, {clerk}},
            {"tail of a 50-character description changed", "1202.0002.00",
             QStringLiteral("UPDATE GM0 SET [DESC] = 'PIUTANG KARYAWAN KANTOR CABANG JAKARTA SELATAN NO2' WHERE ACCNO = ?"),
             false, "ubah", Changed, {"1202.0002.00|PIUTANG KARYAWAN KANTOR CABANG JAKARTA SELATAN NO2|2|0.00"}},
            {"opening balance changed", "1202.0001.00", QStringLiteral("UPDATE GM0 SET PY12 = 12.5 WHERE ACCNO = ?"),
             false, "ubah", Changed, {"1202.0001.00|PIUTANG KARYAWAN|2|12.50"}},
            {"deleted", "1202.0001.00", gone, false, "ubah", Deleted, {}},
            {"description changed, then deleted here", "1202.0001.00", desc, false, "hapus", Changed, {clerk}},
            {"deleted, then deleted here", "1202.0001.00", gone, false, "hapus", Deleted, {}},
        };
        for (const auto &c : cases)
            newBackendRows(c.name, [&](QTestData &row) {
                const QString accno(c.accno);
                row << c.theirs << c.clickAgain << QString(c.button)
                    << (c.told == Changed ? changedMeanwhileText(accno)
                                          : c.told == Deleted ? deletedMeanwhileText(accno) : QString())
                    << c.stored << accno;
            });
    }
    void rowChangedMeanwhile()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, accno);
        QFETCH(QString, theirs);
        QFETCH(bool, clickAgain);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        TARVIK_TEST_DATABASE(t, backend);
        insertAccount(t.db(), "1202.0001.00", "PIUTANG KARYAWAN", 2, true);
        insertAccount(t.db(), "1202.0002.00", "PIUTANG KARYAWAN KANTOR CABANG JAKARTA SELATAN NO1", 2, true);
        openOn(t, 1);
        formGL_PERKIRAAN f;
        ScriptedSeam seam;
        // The expected description is the second field of the stored row, or empty when the other
        // clerk deleted the account.
        const QString storedDesc = stored.isEmpty() ? QString() : stored.first().section('|', 1, 1);
        // Clicks the row, runs the other clerk's statement, and clicks again when asked. A failed
        // QCOMPARE inside a helper returns only from that helper, so the test has to check for
        // failure and stop itself.
        clickThenTheirs(t, f.FLEXI, accno, theirs, clickAgain, f.txt_keterangan, storedDesc);
        if (QTest::currentTestFailed())
            return;
        // Level 5 is this screen's own edit. In the case where the row is clicked again after the
        // other clerk's change, the new click reads that change, so the save stores their
        // description with level 5.
        f.txt_level->setText("5");
        pressAndCompareTold(seam, button, f.btn_ubah, f.btn_hapus, message, QStringLiteral("Data Perkiraan"));
        if (QTest::currentTestFailed())
            return;
        // Only the one refused case stores the other clerk's values unchanged; a delete leaves
        // nothing.
        QCOMPARE(storedAccount(t.db(), accno), stored);
        if (message.isEmpty())
            return;
        // What is stored now is shown: the row and its fields, or neither when it has gone.
        QCOMPARE(rowOf(f, accno) >= 0, !stored.isEmpty());
        QCOMPARE(f.txt_kode->value(), stored.isEmpty() ? QString() : accno);
        QCOMPARE(f.txt_keterangan->text(), storedDesc);
        QCOMPARE(f.txt_level->text(), stored.isEmpty() ? QString() : QStringLiteral("2"));
        // The opening-balance box shows the stored PY12, for example "12.50" after the other
        // clerk's change; it shows "0.00" once the row has gone.
        QCOMPARE(f.tdbSAWAL->text(), stored.isEmpty() ? QStringLiteral("0.00") : stored.first().section('|', 3, 3));
        if (!stored.isEmpty())
            QCOMPARE(f.FLEXI->text(rowOf(f, accno), 1), storedDesc);
    }

    // A database error during an add shows its description under "Terjadi Kesalahan"; the
    // grid shows no row the table does not hold and the fields keep what was typed.
    void databaseErrorKeepsGrid_data() { addBackendRows("insert fails"); }
    void databaseErrorKeepsGrid()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillChart(t.db());
        // An empty condition makes the trigger reject every insert into GM0, so the add fails
        // whatever was typed.
        refuseWrites(t.db(), "GM0", "INSERT", QString(), "injected failure");
        openOn(t, 1);
        formGL_PERKIRAAN f;
        ScriptedSeam seam;
        typeAccount(f, "1102.0001.00", "BANK", "1", "2", f.opt_y);
        clickButton(f.btn_tambah);
        QCOMPARE(seam.messages.size(), 1);
        QVERIFY2(seam.messages.at(0).text.contains("injected failure"), qPrintable(seam.messages.at(0).text));
        QCOMPARE(seam.messages.at(0).title, QStringLiteral("Terjadi Kesalahan"));
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
        // The grid keeps just the four accounts of fillChart, and the typed number stays in its
        // field for another try.
        QCOMPARE(gridColumn(f.FLEXI, 0).size(), 4);
        QCOMPARE(f.txt_kode->value(), QStringLiteral("1102.0001.00"));
        // The failed add must not leave a transaction open on the shared connection.
        QVERIFY(!appState().connection->inTransaction());
    }
};

QTEST_MAIN(TestFormGlPerkiraan)
#include "tst_formgl_perkiraan.moc"
