/*
 * Runs YearEndClosing directly against a 2017 database, with no screen involved. seedYear fills
 * GM0, KB, JENISTR and three months of ledger, journal and trans rows, with NULLs and awkward
 * decimals mixed in. amounts() turns a table's columns into text rows so a state can be
 * snapshotted and compared as a string list. The closing takes a callback called with each month
 * table's name as it is reached. One test records those names to check the order of emptying; the
 * other throws from the callback to inject a failure at a chosen table and then checks that
 * nothing changed.
 */
#include <QTest>

#include "data/datahelpers.h"
#include "data/schema.h"
#include "platform/db/dbvalue.h"
#include "posting/yearend/yearendclosing.h"
#include "support/testdatabase.h"
#include "posting/postingfixture.h"

using namespace postingfixture;

namespace {

// A NULL stays "NULL" rather than 0.00, so a column the closing left NULL would show up in a
// comparison.
QString amount(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("NULL") : MoneyAmount::fromVariant(v).toPlainString();
}

// Every amount column of a table, row by row in account order, as text.
QStringList amounts(const Database &db, const QString &table, const QStringList &columns,
                    const QString &key = QStringLiteral("ACCNO"))
{
    QStringList rows;
    // The arg order fills %1 with the column list, %2 with the table and %3 with the key, which is
    // both the first column selected and the sort order.
    QueryRows q = db.exec(QStringLiteral("SELECT %3, %1 FROM %2 ORDER BY %3").arg(columns.join(QLatin1Char(',')), table, key));
    while (q.next()) {
        QStringList row{q.value(0).toString()};
        for (int i = 1; i <= columns.size(); ++i)
            row << amount(q.value(i));
        rows << row.join(QLatin1Char(' '));
    }
    return rows;
}

// Zero-padded two-digit suffixes: ("CY", 1, 12) gives CY01 to CY12 and ("S_", 0, 12) gives S_00 to
// S_12, thirteen columns.
QStringList series(const QString &prefix, int from, int to)
{
    QStringList columns;
    for (int i = from; i <= to; ++i)
        columns << prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return columns;
}

const QStringList gm0Columns = QStringList{QStringLiteral("PY12")} + series(QStringLiteral("CY"), 1, 12);
const QStringList kbColumns = series(QStringLiteral("S_"), 0, 12);

// A year of books: two accounts with movements (one with NULLs), a cash/bank account,
// lines in several month tables, a transaction type with totals.
void seedYear(Database &db)
{
    // 0.10 in PY12 and in each of the twelve CY months; closed, they sum to 1.30.
    addAccount(db, QStringLiteral("1101.0001.00"), QStringLiteral("KAS"), 1, QStringLiteral("0.10"));
    // A NULL balance whose three filled columns roll into 1000.00 - 250.25 + 0.01 = 749.76, each
    // NULL counting as 0.
    addAccount(db, QStringLiteral("4101.0001.00"), QStringLiteral("PENDAPATAN"), 1, QVariant());
    db.execute(QStringLiteral("UPDATE GM0 SET PY12 = 1000.00, CY05 = -250.25, CY12 = 0.01 WHERE ACCNO = '4101.0001.00'"));
    QString kbColumnsList = kbColumns.join(QLatin1Char(','));
    // Fills S_00 with 0.20 and S_01 to S_12 with 1.01 to 1.12, leaving month 7 NULL: 0.20 + 12.78
    // - 1.07 = 11.91 brought forward.
    QVariantList kb{QStringLiteral("1101.0001."), QStringLiteral("KAS BESAR 01"), QStringLiteral("0.20")};
    for (int m = 1; m <= 12; ++m)
        kb << (m == 7 ? QVariant() : QVariant(QStringLiteral("1.%1").arg(m, 2, 10, QLatin1Char('0'))));
    // One placeholder per bound value, fifteen in all, matching ACCNO, NAME and the thirteen S_
    // columns.
    db.execute(QStringLiteral("INSERT INTO KB (ACCNO, NAME, %1) VALUES (%2)")
                   .arg(kbColumnsList, QStringList(kb.size(), QStringLiteral("?")).join(QLatin1Char(','))),
               kb);
    // Three months with one row in each of their three tables: nine rows for monthRows to count.
    for (int m : {1, 6, 12}) {
        addLine(db, schema::ledgerTableName(m), QStringLiteral("JV%1").arg(m), QStringLiteral("1101.0001.00"),
                QStringLiteral("D"), QStringLiteral("5.00"), QDate(2017, m, 2));
        addLine(db, schema::journalTableName(m), QStringLiteral("CR%1").arg(m), QStringLiteral("1101.0001."),
                QStringLiteral("D"), QStringLiteral("5.00"), QDate(2017, m, 2));
        db.execute(QStringLiteral("INSERT INTO %1 (PU_NO, ACCNO, TRAMT) VALUES (?, ?, ?)").arg(schema::transTableName(m)),
                   {QStringLiteral("00001"), QStringLiteral("1101.0001."), QStringLiteral("5.00")});
    }
    // A JENISTR row snapshotted before the closing and compared after it, to show the closing
    // leaves transaction-type totals alone.
    db.execute(QStringLiteral("INSERT INTO JENISTR (JENISTR, KETERANGAN, S_01, H_05, B_12) VALUES ('11001', 'SETORAN', 9.99, 1.11, 2.22)"));
}

// Counts the rows in all 36 month tables: ledger, journal and trans for each month.
int monthRows(const Database &db)
{
    int rows = 0;
    for (int m = 1; m <= 12; ++m)
        for (const QString &t : {schema::ledgerTableName(m), schema::journalTableName(m), schema::transTableName(m)})
            rows += rowCount(db, t);
    return rows;
}

QDate fiscalStart(Database &db)
{
    return dbvalue::toDate(getParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3")));
}

} // namespace

class TestYearEndClosing : public QObject
{
    Q_OBJECT
private slots:
    // The year's movements roll into the balances brought forward (exactly; a NULL counts
    // as 0) and are cleared, the 36 month tables are emptied in order, X_TAHUN moves a year
    // on, JENISTR stays. A second closing moves X_TAHUN again and changes no balance.
    void closesYear_data() { addBackendRows(QStringLiteral("2017")); }
    void closesYear()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema, QStringLiteral("tarvik_test_closing"), 2017);
        Database &db = t.db();
        seedYear(db);
        const QStringList jenistr = amounts(db, QStringLiteral("JENISTR"), {QStringLiteral("S_01"), QStringLiteral("H_05"), QStringLiteral("B_12")}, QStringLiteral("JENISTR"));
        QCOMPARE(monthRows(db), 9);

        QStringList emptied;
        YearEndClosing closing(db, [&](const QString &table) { emptied << table; });
        QDate next;
        TARVIK_NO_DBERROR(next = closing.close(fiscalStart(db)));
        QCOMPARE(next, QDate(2018, 1, 1));
        QCOMPARE(fiscalStart(db), QDate(2018, 1, 1));

        const QString zeros = QStringList(12, QStringLiteral("0.00")).join(QLatin1Char(' '));
        const QStringList closedGm0{QStringLiteral("1101.0001.00 1.30 ") + zeros, QStringLiteral("4101.0001.00 749.76 ") + zeros};
        const QStringList closedKb{QStringLiteral("1101.0001. 11.91 ") + zeros};
        QCOMPARE(amounts(db, QStringLiteral("GM0"), gm0Columns), closedGm0);
        QCOMPARE(amounts(db, QStringLiteral("KB"), kbColumns), closedKb);
        // 0.10 thirteen times is 1.30 exactly, not the floating-point sum just beside it.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GM0 WHERE PY12 = 1.3")).toInt(), 1);
        QCOMPARE(monthRows(db), 0);
        QCOMPARE(amounts(db, QStringLiteral("JENISTR"), {QStringLiteral("S_01"), QStringLiteral("H_05"), QStringLiteral("B_12")}, QStringLiteral("JENISTR")), jenistr);

        // The twelve ledger tables [01GT0] to [12GT0] come first, then each month's journal table
        // followed by its trans table.
        QStringList expectedOrder = series(QStringLiteral("["), 1, 12).replaceInStrings(QRegularExpression(QStringLiteral("$")), QStringLiteral("GT0]"));
        for (int m = 1; m <= 12; ++m)
            expectedOrder << schema::journalTableName(m) << schema::transTableName(m);
        QCOMPARE(emptied, expectedOrder);

        // A second run over books already closed only moves X_TAHUN, because every CY month is now
        // zero.
        TARVIK_NO_DBERROR(next = YearEndClosing(db).close(fiscalStart(db)));
        QCOMPARE(fiscalStart(db), QDate(2019, 1, 1));
        QCOMPARE(amounts(db, QStringLiteral("GM0"), gm0Columns), closedGm0);
        QCOMPARE(amounts(db, QStringLiteral("KB"), kbColumns), closedKb);
    }

    // A closing that fails part-way leaves balances, month tables and X_TAHUN as they were.
    void failedClosingChangesNothing_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("failAt");
        // Failure points at the first table emptied, one in the middle and the last.
        for (const char *table : {"[01GT0]", "JOURNAL05", "TRANS12"})
            newBackendRows(QStringLiteral("before %1").arg(QLatin1String(table)),
                           [&](QTestData &row) { row << QString::fromLatin1(table); });
    }
    void failedClosingChangesNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, failAt);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema, QStringLiteral("tarvik_test_closing"), 2017);
        Database &db = t.db();
        seedYear(db);
        const QStringList gm0 = amounts(db, QStringLiteral("GM0"), gm0Columns);
        const QStringList kb = amounts(db, QStringLiteral("KB"), kbColumns);

        // Throwing as the chosen table is reached aborts the closing there; even at TRANS12 the
        // balances already rolled must be back as they were.
        YearEndClosing closing(db, [&](const QString &table) {
            if (table == failAt)
                throw DbError(QStringLiteral("injected failure"));
        });
        QVERIFY_THROWS_EXCEPTION(DbError, closing.close(fiscalStart(db)));
        QCOMPARE(amounts(db, QStringLiteral("GM0"), gm0Columns), gm0);
        QCOMPARE(amounts(db, QStringLiteral("KB"), kbColumns), kb);
        QCOMPARE(monthRows(db), 9);
        QCOMPARE(fiscalStart(db), QDate(2017, 1, 1));
    }
};

QTEST_GUILESS_MAIN(TestYearEndClosing)
#include "tst_yearendclosing.moc"
