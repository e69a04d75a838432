/*
 * Tests the two check screens on each backend. formCHECKDATATRX lists reference and account of
 * offending lines, and formCHECKUNBALANCE2 lists references whose debit and credit sums differ.
 * openBooks connects appState for March as ADMIN, adds the account kas with flag 1 and aktiva with
 * flag 0, and plants one ERROR row. Each test then adds lines through postingfixture, presses
 * Periksa through periksa(), and reads the grid with gridRows and the messages through
 * ScriptedSeam. Further tests check that amount columns are wide enough for their text, that sums
 * beyond one amount still list, that spellings of a reference are grouped, and that database
 * errors are reported.
 */
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include "data/appstate.h"
#include "controls/sorvelbutton.h"
#include "core/moneyamount.h"
#include "platform/db/dberror.h"
#include "posting/checks/formcheckdatatrx.h"
#include "posting/checks/formcheckunbalance2.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "posting/postingfixture.h"

using namespace postingfixture;

namespace {

// The grid's rows as text, cells joined by "|".
QStringList gridRows(const QTableView *grid)
{
    // Reads the display role of every cell, so the rows hold the texts the grid shows, such as
    // "1,000.00", not the raw numbers.
    const QAbstractItemModel *m = grid->model();
    QStringList rows;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Header names come from the model's horizontal header data, in column order.
QStringList headers(const QTableView *grid)
{
    QStringList names;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        names << grid->model()->headerData(c, Qt::Horizontal).toString();
    return names;
}

template <typename Screen>
void periksa(Screen &screen)
{
    // The grid and the seam are read only after settle() returns from the click.
    QTest::mouseClick(screen.btn_periksa, Qt::LeftButton);
    settle();
}

// Expects exactly one message, with the Exclamation icon, and the given text and title.
void compareMessage(const ScriptedSeam &seam, const QString &text, const QString &title)
{
    QCOMPARE(seam.messages.size(), 1);
    QCOMPARE(seam.messages[0].text, text);
    QCOMPARE(seam.messages[0].icon, ui::Icon::Exclamation);
    QCOMPARE(seam.messages[0].title, title);
}

// A database error shows "<number> - <description>", critical, under the screen's caption.
void compareDbError(const ScriptedSeam &seam)
{
    QCOMPARE(seam.messages.size(), 1);
    // The text must start with the number a DbError built from an empty string carries, followed
    // by " - ".
    QVERIFY2(seam.messages[0].text.startsWith(QString::number(DbError(QString()).number()) + QStringLiteral(" - ")),
             qPrintable(seam.messages[0].text));
    QCOMPARE(seam.messages[0].icon, ui::Icon::Critical);
    // Both check screens use this same caption for database errors.
    QCOMPARE(seam.messages[0].title, QStringLiteral("::: Kalmera Vuradod"));
}

} // namespace

class TestCheckScreens : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;

    void openBooks(TestDatabase &t)
    {
        connectAppState(t.settings());
        appState().userName = QStringLiteral("ADMIN");
        appState().periodMonth = 3;
        addAccount(t.db(), kas, QStringLiteral("KAS BESAR"), 1);
        addAccount(t.db(), aktiva, QStringLiteral("AKTIVA"), 0);
        // The OLD row lets checkDataLists show that the data check leaves the ERROR table alone.
        t.db().execute(QStringLiteral("INSERT INTO ERROR (refno, accno, Kode) VALUES ('OLD', '0000', '1')"));
    }

private slots:
    // One isolated home serves the whole test case; appState is reset before and after each test.
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    // The account check lists reference and account of every offending line of both
    // tables; with none it says so and the grid keeps what it showed. ERROR is never touched.
    void checkDataLists_data() { addBackendRows(QStringLiteral("March")); }
    void checkDataLists()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openBooks(t);
        Database &db = t.db();
        addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), QStringLiteral("10.00"));
        formCHECKDATATRX screen;
        QAbstractItemModelTester tester(screen.flexi->model());
        QVERIFY(showActive(screen));
        QCOMPARE(headers(screen.flexi), (QStringList{"REFNO", "ACCNO"}));
        {
            ScriptedSeam seam;
            // With only a kas line, which the data check accepts, it reports no errors and the
            // grid stays empty.
            periksa(screen);
            compareMessage(seam, QStringLiteral("Data tidak ada yang error"), QStringLiteral("Cek Data Transaksi"));
            QVERIFY(gridRows(screen.flexi).isEmpty());
        }
        // The unknown account 9999.9999.99 and the flag-0 account aktiva are the two offending
        // lines, one in each March table.
        addLine(db, gt, QStringLiteral("JV1"), QStringLiteral("9999.9999.99"), QStringLiteral("C"), QStringLiteral("10.00"));
        addLine(db, journal, QStringLiteral("CR1"), aktiva, QStringLiteral("D"), QStringLiteral("5.00"));
        // An April line on aktiva must not be listed, since periodMonth is 3.
        addLine(db, QStringLiteral("[04GT0]"), QStringLiteral("JV9"), aktiva, QStringLiteral("D"), QStringLiteral("5.00"));
        const QStringList listed{QStringLiteral("JV1|9999.9999.99"), QStringLiteral("CR1|") + aktiva};
        {
            ScriptedSeam seam;
            periksa(screen);
            QVERIFY(seam.messages.isEmpty());
            QCOMPARE(gridRows(screen.flexi), listed);
        }
        // After both March tables are emptied, the message comes back but the grid still shows the
        // previous list.
        db.execute(QStringLiteral("DELETE FROM [03GT0]"));
        db.execute(QStringLiteral("DELETE FROM JOURNAL03"));
        {
            ScriptedSeam seam;
            periksa(screen);
            compareMessage(seam, QStringLiteral("Data tidak ada yang error"), QStringLiteral("Cek Data Transaksi"));
            QCOMPARE(gridRows(screen.flexi), listed);
        }
        QCOMPARE(rowCount(db, QStringLiteral("ERROR")), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT refno FROM ERROR")).toString(), QStringLiteral("OLD"));
    }

    // The unbalance check lists each reference whose debits and credits differ over both
    // tables, once, with both sums (0 for a side without lines); a balanced month says so
    // and leaves the grid as it was. Other months never show.
    void unbalanceLists_data() { addBackendRows(QStringLiteral("March")); }
    void unbalanceLists()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openBooks(t);
        Database &db = t.db();
        // JV0 debits 0.10 + 0.20 in gt against a 0.30 credit in journal; it balances only if the
        // sums are exact decimals, since binary doubles make 0.1 + 0.2 differ from 0.3.
        addLine(db, gt, QStringLiteral("JV0"), kas, QStringLiteral("D"), QStringLiteral("0.10"));
        addLine(db, gt, QStringLiteral("JV0"), kas, QStringLiteral("D"), QStringLiteral("0.20"));
        addLine(db, journal, QStringLiteral("JV0"), kas, QStringLiteral("C"), QStringLiteral("0.30"));
        // JV9 is unbalanced but lies in April, so it must not show.
        addLine(db, QStringLiteral("[04GT0]"), QStringLiteral("JV9"), kas, QStringLiteral("D"), QStringLiteral("5.00"));
        formCHECKUNBALANCE2 screen;
        QAbstractItemModelTester tester(screen.flexi->model());
        QVERIFY(showActive(screen));
        QCOMPARE(headers(screen.flexi), (QStringList{"REFNO", "DEBET", "KREDIT"}));
        {
            ScriptedSeam seam;
            periksa(screen);
            compareMessage(seam, QStringLiteral("Data sudah seimbang"), QStringLiteral("Cek Unbalance"));
            QVERIFY(gridRows(screen.flexi).isEmpty());
        }
        addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), QStringLiteral("1000.00"));
        addLine(db, gt, QStringLiteral("JV1"), aktiva, QStringLiteral("C"), QStringLiteral("900.00"));
        addLine(db, journal, QStringLiteral("CR1"), kas, QStringLiteral("D"), QStringLiteral("50.00"));
        addLine(db, gt, QStringLiteral("JV2"), kas, QStringLiteral("D"), QStringLiteral("1234567.89"));
        addLine(db, journal, QStringLiteral("JV2"), kas, QStringLiteral("C"), QStringLiteral("60.00"));
        // Rows are ordered by reference. CR1 has no credit line, so its credit is 0.00. JV2's
        // sides come from different tables. Amounts show with thousands separators.
        const QStringList listed{QStringLiteral("CR1|50.00|0.00"), QStringLiteral("JV1|1,000.00|900.00"),
                                 QStringLiteral("JV2|1,234,567.89|60.00")};
        {
            ScriptedSeam seam;
            periksa(screen);
            QVERIFY(seam.messages.isEmpty());
            QCOMPARE(gridRows(screen.flexi), listed);
            // The amount columns are right-aligned.
            QCOMPARE(screen.flexi->model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
                     Qt::AlignRight);
        }
        // Only the balanced JV0 remains, so the check reports balance while the grid keeps the
        // three earlier rows.
        db.execute(QStringLiteral("DELETE FROM [03GT0] WHERE REFNO <> 'JV0'"));
        db.execute(QStringLiteral("DELETE FROM JOURNAL03 WHERE REFNO <> 'JV0'"));
        {
            ScriptedSeam seam;
            periksa(screen);
            compareMessage(seam, QStringLiteral("Data sudah seimbang"), QStringLiteral("Cek Unbalance"));
            QCOMPARE(gridRows(screen.flexi), listed);
        }
    }

    // A large debit showed as "1,…" while the grid had room to spare: the amount columns
    // kept the widths they were given. They now take the widest amount they can hold.
    void unbalanceShowsWholeAmounts_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        // 999999999999999.99 has fifteen integer digits; the second row checks that negative sums
        // also fit.
        newBackendRows("fifteen digits", [](QTestData &r) { r << "999999999999999.99" << "0.01"; });
        newBackendRows("negative sums", [](QTestData &r) { r << "-888888888888888.88" << "-777777777777777.77"; });
    }
    void unbalanceShowsWholeAmounts()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        TARVIK_TEST_DATABASE(t, backend);
        openBooks(t);
        addLine(t.db(), gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), debit);
        addLine(t.db(), journal, QStringLiteral("JV1"), aktiva, QStringLiteral("C"), credit);
        formCHECKUNBALANCE2 screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        periksa(screen);
        QCOMPARE(gridRows(screen.flexi).size(), 1);
        // A cell's text is cut when it is wider than the cell less the item's text margins.
        const int margins = 2 * (screen.flexi->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, screen.flexi) + 1);
        for (int column : {1, 2}) {
            const QModelIndex cell = screen.flexi->model()->index(0, column);
            const QString text = cell.data().toString();
            QVERIFY2(screen.flexi->visualRect(cell).width() >= screen.flexi->fontMetrics().horizontalAdvance(text) + margins,
                     qPrintable(text));
        }
        // And so does the widest sum of the columns' type, NUMERIC(18,2).
        const QString widest = MoneyAmount::fromCents(-999'999'999'999'999'999).toGroupedString();
        for (int column : {1, 2})
            QVERIFY2(screen.flexi->columnWidth(column) >= screen.flexi->fontMetrics().horizontalAdvance(widest) + margins,
                     qPrintable(QString::number(screen.flexi->columnWidth(column))));
        // Widening the columns must still keep the whole header inside the viewport.
        QVERIFY(screen.flexi->horizontalHeader()->length() <= screen.flexi->viewport()->width());
    }

    // CEK UNBALANCE on the embedded engine refused the whole list with "Arithmetic overflow
    // ..." when a voucher's side passed the largest amount; the server listed it. Such sums
    // are listed on both engines, whole (their columns widen), up to what the program's
    // amount holds.
    void unbalanceShowsSidesBeyondOneAmount_data() { addBackendRows(QStringLiteral("nine of the largest amount")); }
    void unbalanceShowsSidesBeyondOneAmount()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openBooks(t);
        // Nine debits of 9999999999999999.99 sum to 89,999,999,999,999,999.91, beyond
        // NUMERIC(18,2); JV2 gets the same sum negated.
        for (int i = 0; i < 9; ++i) {
            addLine(t.db(), gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), QStringLiteral("9999999999999999.99"));
            addLine(t.db(), gt, QStringLiteral("JV2"), kas, QStringLiteral("D"), QStringLiteral("-9999999999999999.99"));
        }
        addLine(t.db(), journal, QStringLiteral("JV1"), aktiva, QStringLiteral("C"), QStringLiteral("0.01"));
        formCHECKUNBALANCE2 screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        periksa(screen);
        // No message at all, neither an error nor "Data sudah seimbang".
        QCOMPARE(seam.texts(), QStringList());
        QCOMPARE(gridRows(screen.flexi), QStringList({"JV1|89,999,999,999,999,999.91|0.01",
                                                      "JV2|-89,999,999,999,999,999.91|0.00"}));
        const int margins = 2 * (screen.flexi->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, screen.flexi) + 1);
        // Only the debit column holds the oversized sums, so only its cells are measured.
        for (int row : {0, 1}) {
            const QModelIndex cell = screen.flexi->model()->index(row, 1);
            QVERIFY2(screen.flexi->visualRect(cell).width()
                         >= screen.flexi->fontMetrics().horizontalAdvance(cell.data().toString()) + margins,
                     qPrintable(cell.data().toString()));
        }
    }

    // A reference spelt "JV1" in one line and "jv1 " in another was listed twice, each
    // spelling with its own sums, though a reference compares as a code: one voucher, its
    // sums over every spelling, shown with the lowest spelling.
    void unbalanceGroupsSpellingsOfAReference_data() { addBackendRows(QStringLiteral("three spellings")); }
    void unbalanceGroupsSpellingsOfAReference()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openBooks(t);
        Database &db = t.db();
        // Debit 100.00 on "jv1 " against credits 40.00 on "JV1" and 10.00 on "Jv1" give one row
        // JV1|100.00|50.00, named "JV1" because that spelling sorts lowest.
        addLine(db, gt, QStringLiteral("jv1 "), kas, QStringLiteral("D"), QStringLiteral("100.00"));
        addLine(db, journal, QStringLiteral("JV1"), aktiva, QStringLiteral("C"), QStringLiteral("40.00"));
        addLine(db, gt, QStringLiteral("Jv1"), aktiva, QStringLiteral("C"), QStringLiteral("10.00"));
        // km5 and "KM5 " balance at 25.00 once grouped, so that reference is not listed.
        addLine(db, gt, QStringLiteral("km5"), kas, QStringLiteral("D"), QStringLiteral("25.00"));
        addLine(db, journal, QStringLiteral("KM5 "), aktiva, QStringLiteral("C"), QStringLiteral("25.00"));
        formCHECKUNBALANCE2 screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        periksa(screen);
        QVERIFY(seam.messages.isEmpty());
        QCOMPARE(gridRows(screen.flexi), QStringList{QStringLiteral("JV1|100.00|50.00")});
    }

    // Either check reports a database error as "<number> - <description>" and stays open.
    void checksReportErrors_data() { addBackendRows(QStringLiteral("month table missing")); }
    void checksReportErrors()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openBooks(t);
        // The views are dropped before JOURNAL03, and with JOURNAL03 gone both checks run into a
        // database error.
        t.db().execute(QStringLiteral("DROP VIEW VIEW_GLALL"));
        t.db().execute(QStringLiteral("DROP VIEW VIEW_GLJOURNAL"));
        t.db().execute(QStringLiteral("DROP VIEW VIEW_LISTUNBAL"));
        t.db().execute(QStringLiteral("DROP TABLE JOURNAL03"));
        {
            formCHECKDATATRX screen;
            QVERIFY(showActive(screen));
            ScriptedSeam seam;
            periksa(screen);
            compareDbError(seam);
            // After the error the screen stays open.
            QVERIFY(screen.isVisible());
        }
        {
            formCHECKUNBALANCE2 screen;
            QVERIFY(showActive(screen));
            ScriptedSeam seam;
            periksa(screen);
            compareDbError(seam);
            QVERIFY(screen.isVisible());
        }
    }
};

QTEST_MAIN(TestCheckScreens)
#include "tst_checkscreens.moc"
