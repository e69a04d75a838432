/*
 * Qt Test cases for BulkInsert, each run once per backend against the month ledger table [04GT0].
 * A test opens a TransactionGuard, builds a BulkInsert on the table, feeds it rows through add(),
 * then calls finish() and commits, and reads the result back in NOTRX order. Where a bulk result
 * needs a reference, the same row is first written by insertRow() and the two are compared. The
 * failure cases break the guard, add, finish, commit order with a short row, a dropped table, a
 * thrown exception or a refused value, and then check that the table reads as before and the
 * connection still works.
 */
#include <QTest>

#include <QDateTime>
#include <stdexcept>

#include "core/moneyamount.h"
#include "platform/db/bulkinsert.h"
#include "platform/db/dbvalue.h"
#include "support/sampledata.h"
#include "support/testdatabase.h"

namespace {

// Positions in the 16-value ledger row for the columns the tests change. They index both a
// sample::ledgerLine list and ledgerColumnNames, so each value must match that array's order.
enum LedgerColumn { TRDATE = 1, TRAMT = 6, TRDESC = 8, SEQNO = 9, JENISKB = 11, UPDATE = 14, USERID = 15 };
// Sixteen names in positional order, the same count BulkInsert reports. [UPDATE] keeps its
// brackets because valuesArriveAsData pastes these names straight into SQL text.
const char *const ledgerColumnNames[] = {"REFNO", "TRDATE", "ACCNO", "VA_KODE", "RATE", "DC", "TRAMT", "TRAVA",
                                         "TRDESC", "SEQNO", "SRC", "JENISKB", "JENISTR", "TK", "[UPDATE]", "USERID"};

// A stored value as text that reads the same on both engines: NULL, dates with their time,
// amounts as plain decimals, the rest as it reads.
QString readBack(const QVariant &stored, int column)
{
    // The null check comes before the switch, so a NULL date or amount reads as the word NULL and
    // never reaches the date or amount converters.
    if (stored.isNull())
        return QStringLiteral("NULL");
    switch (column) {
    case TRDATE:
    case UPDATE:
        // The time is always printed, so a date stored without one reads as midnight: QDate(2017,
        // 12, 31) reads back as "2017-12-31 00:00:00" on either engine.
        return dbvalue::toDateTime(stored).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case TRAMT:
        // The amount goes through MoneyAmount whatever type the engine returned, so both engines
        // give the same plain decimal text.
        return MoneyAmount::fromVariant(stored).toPlainString();
    default:
        return stored.toString();
    }
}

// An amount as the program binds it.
QVariant amount(const char *text)
{
    // The text must parse, because the result of parse() is dereferenced directly; callers pass
    // only literals.
    return MoneyAmount::parse(QLatin1String(text))->toVariant();
}

} // namespace

class TestBulkInsert : public QObject
{
    Q_OBJECT
private slots:
    // Rows arrive whole and in order, with identity numbers after those used before, over
    // several full batches and a part batch; awkward text, null and dates travel bound.
    void rowsArriveInOrder_data()
    {
        // The backend column comes first and the row count second, matching the order of the
        // QFETCH calls in the test.
        addBackendColumn();
        QTest::addColumn<int>("rows");
        for (int rows : {1, 7, 1001})
            newBackendRows(QStringLiteral("%1 rows").arg(rows), [rows](QTestData &row) { row << rows; });
    }
    void rowsArriveInOrder()
    {
        QFETCH(Backend, backend);
        QFETCH(int, rows);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        // Writing a row and then deleting it uses up NOTRX 1, so the bulk rows must start at 2.
        // That shows the identity continues after numbers given out earlier.
        TARVIK_NO_DBERROR(db.insertRow(QStringLiteral("[04GT0]"), sample::ledgerLine("OLD", "D", "1.00")));
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("DELETE FROM [04GT0]")));
        TARVIK_NO_DBERROR({
            TransactionGuard guard(db);
            BulkInsert insert(db, QStringLiteral("[04GT0]"));
            QCOMPARE(insert.columns().size(), 16);
            QVariantList line = sample::ledgerLine(QString(), "D", QString());
            for (int i = 0; i < rows; ++i) {
                // The REFNO is zero-padded to five digits: row 7 becomes JV00007. The read-back
                // builds the same text to compare.
                line[0] = QStringLiteral("JV%1").arg(i, 5, 10, QLatin1Char('0'));
                // TRAMT and TRAVA get the same cents, i * 101 + 1: row 0 gets 0.01 and row 3 gets
                // 3.04. Every row therefore differs, and a swapped or lost row shows up.
                line[6] = line[7] = MoneyAmount::fromCents(i * 101 + 1).toVariant();
                // Only the first row carries the awkward text. The rest share a plain one, so a
                // misplaced value is caught at row 0.
                line[8] = i == 0 ? QVariant(sample::awkwardText()) : QVariant(QStringLiteral("line"));
                // Position 14 is UPDATE. Row 0 binds NULL, and the other rows cycle through April:
                // row 1 gets the 2nd, row 29 the 30th and row 30 the 1st again.
                line[14] = i == 0 ? QVariant() : QVariant(QDate(2017, 4, 1 + i % 30));
                insert.add(line);
            }
            insert.finish();
            QCOMPARE(insert.rowCount(), qint64(rows));
            guard.commit();
        });
        // Ordering by NOTRX makes the read order the insert order, and that is what the index i
        // below relies on.
        QueryRows q = db.exec(QStringLiteral("SELECT REFNO, TRAMT, TRDESC, [UPDATE], NOTRX FROM [04GT0] ORDER BY NOTRX"));
        int i = 0;
        while (q.next()) {
            QCOMPARE(q.value(0).toString(), QStringLiteral("JV%1").arg(i, 5, 10, QLatin1Char('0')));
            QCOMPARE(MoneyAmount::fromVariant(q.value(1)), MoneyAmount::fromCents(i * 101 + 1));
            QCOMPARE(q.value(2).toString(), i == 0 ? sample::awkwardText() : QStringLiteral("line"));
            QCOMPARE(q.value(3).isNull(), i == 0);
            if (i > 0)
                QCOMPARE(dbvalue::toDate(q.value(3)), QDate(2017, 4, 1 + i % 30));
            // The expected NOTRX is i + 2 because the deleted OLD row took 1. Row 0 must read 2,
            // and row 1000 must read 1002.
            QCOMPARE(q.value(4).toLongLong(), qint64(i + 2));
            ++i;
        }
        // Checking the count after the loop catches a read that ends early, which the per-row
        // checks alone would miss.
        QCOMPARE(i, rows);
    }

    // A failing row ends the insert with an error, and the transaction leaves the table as it
    // was, also when earlier batches were sent already. A row of the wrong width is refused.
    void failuresLeaveTheTable_data() { addBackendRows(QStringLiteral("month ledger")); }
    void failuresLeaveTheTable()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        // KEEP is written outside any transaction. It is the state both failing inserts must come
        // back to.
        TARVIK_NO_DBERROR(db.insertRow(QStringLiteral("[04GT0]"), sample::ledgerLine("KEEP", "D", "1.00")));
        try {
            TransactionGuard guard(db);
            // The delete runs inside the guard, so only a rollback can bring KEEP back. A partial
            // commit would show as a changed count below.
            db.execute(QStringLiteral("DELETE FROM [04GT0]"));
            BulkInsert insert(db, QStringLiteral("[04GT0]"));
            // Three hundred good rows go in before the bad one, so the failure comes after work
            // has already been handed to the insert.
            for (int i = 0; i < 300; ++i)
                insert.add(sample::ledgerLine(QStringLiteral("NEW"), "D", QStringLiteral("1.00")));
            // A two-value row against 16 columns must throw DbError from add() with the
            // description checked below.
            insert.add({QStringLiteral("too"), QStringLiteral("few")});
            // This is reached only if add() accepted the short row. Leaving the block without
            // commit() destroys the guard and rolls back.
            QFAIL("no error");
        } catch (const DbError &e) {
            QCOMPARE(e.description(), QStringLiteral("Column name or number of supplied values does not match "
                                                     "table definition."));
        }
        try {
            TransactionGuard guard(db);
            db.execute(QStringLiteral("DELETE FROM [04GT0]"));
            BulkInsert insert(db, QStringLiteral("[04GT0]"));
            QVariantList line = sample::ledgerLine(QStringLiteral("NEW"), "D", QStringLiteral("1.00"));
            insert.add(line);
            // Dropping the table inside the same transaction makes the next batch fail. The
            // rollback also undoes the drop, so the counts after the block can still read [04GT0].
            db.execute(QStringLiteral("DROP TABLE [04GT0]")); // the server refuses the next batch
            insert.add(line);
            insert.finish();
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY(!e.description().isEmpty());
        }
        // After both failures, exactly one row remains and it is KEEP. Neither the deletes nor any
        // bulk rows survived.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [04GT0]")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT REFNO FROM [04GT0]")).toString(), QStringLiteral("KEEP"));
        // The constructor itself throws for a missing table; it reads the column list up front, as
        // the columns() check in rowsArriveInOrder shows.
        QVERIFY_THROWS_EXCEPTION(DbError, BulkInsert(db, QStringLiteral("NOSUCHTABLE")));
    }
    // Values that would be markers in PostgreSQL's COPY text (tab, newline, carriage return,
    // backslash, \N, \.) travel as data; NULL stays apart from the empty text; amounts keep
    // every digit their column takes; dates keep their day and time. A row sent in bulk reads
    // back as written, and as the same row written by insertRow().
    void valuesArriveAsData_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        struct Case
        {
            const char *name;
            int column;
            QVariant value;
            QString stored;
        };
        // The last character lies outside the Basic Multilingual Plane and is built from UCS-4, so
        // in QString it takes two UTF-16 units.
        const QString beyondAscii = QStringLiteral("\u00DCn\u00EFc\u00F8d\u00E9 \u20AC ") + QString::fromUcs4(U"\U0001F600");
        // Each case sets one column of an otherwise standard line. stored is what readBack must
        // give: an empty or null QString stores the empty text, while QVariant() and QDate() store
        // NULL. 90071992547409.93 is 9007199254740993 cents, one above 2^53, so a double cannot
        // hold it exactly. The integer cases are the two ends of a 32-bit int.
        const QList<Case> cases = {
            {"tab inside a text", TRDESC, QStringLiteral("a\tb\t"), QStringLiteral("a\tb\t")},
            {"newlines inside a text", TRDESC, QStringLiteral("one\ntwo\r\nthree\r"), QStringLiteral("one\ntwo\r\nthree\r")},
            {"backslashes", TRDESC, QStringLiteral("C:\\GL\\ \\\\ \\t \\n end\\"), QStringLiteral("C:\\GL\\ \\\\ \\t \\n end\\")},
            {"text that reads as COPY's NULL", TRDESC, QStringLiteral("\\N"), QStringLiteral("\\N")},
            {"text that reads as COPY's end of data", TRDESC, QStringLiteral("\\."), QStringLiteral("\\.")},
            {"backslash ending the last column", USERID, QStringLiteral("ADMIN\\"), QStringLiteral("ADMIN\\")},
            {"newline in the last column", USERID, QStringLiteral("AD\nMIN"), QStringLiteral("AD\nMIN")},
            {"quotes and a semicolon", TRDESC, sample::awkwardText(), sample::awkwardText()},
            {"double quotes and commas", TRDESC, QStringLiteral("\"a\",\"b\",'c'"), QStringLiteral("\"a\",\"b\",'c'")},
            {"letters beyond ASCII", TRDESC, beyondAscii, beyondAscii},
            {"empty text", TRDESC, QStringLiteral(""), QString()},
            {"null QString writes the empty text", JENISKB, QString(), QString()},
            {"NULL text", TRDESC, QVariant(), QStringLiteral("NULL")},
            {"largest amount of the column", TRAMT, amount("9999999999999999.99"), QStringLiteral("9999999999999999.99")},
            {"smallest amount of the column", TRAMT, amount("-9999999999999999.99"), QStringLiteral("-9999999999999999.99")},
            {"amount beyond a double's cents", TRAMT, amount("90071992547409.93"), QStringLiteral("90071992547409.93")},
            {"NULL amount", TRAMT, QVariant(), QStringLiteral("NULL")},
            {"integer", SEQNO, 2147483647, QStringLiteral("2147483647")},
            {"negative integer", SEQNO, qint64(-2147483647) - 1, QStringLiteral("-2147483648")},
            {"date", TRDATE, QDate(2017, 12, 31), QStringLiteral("2017-12-31 00:00:00")},
            {"the zero date", UPDATE, QDate(1899, 12, 30), QStringLiteral("1899-12-30 00:00:00")},
            {"no date", UPDATE, QDate(), QStringLiteral("NULL")},
            {"date and time", UPDATE, QDateTime(QDate(2017, 2, 28), QTime(23, 59, 58)), QStringLiteral("2017-02-28 23:59:58")},
        };
        for (const Case &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) { row << c.column << c.value << c.stored; });
    }
    void valuesArriveAsData()
    {
        QFETCH(Backend, backend);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        QVariantList line = sample::ledgerLine(QStringLiteral("ONE"), "D", QStringLiteral("1.00"));
        // column is a LedgerColumn value and is used directly as the list index.
        line[column] = value;
        // The reference row ONE goes in first through insertRow(), so NOTRX order reads ONE,
        // BULK1, BULK2.
        TARVIK_NO_DBERROR(db.insertRow(QStringLiteral("[04GT0]"), line));
        TARVIK_NO_DBERROR({
            TransactionGuard guard(db);
            BulkInsert insert(db, QStringLiteral("[04GT0]"));
            for (const char *refno : {"BULK1", "BULK2"}) {
                line[0] = QString::fromLatin1(refno);
                insert.add(line);
            }
            insert.finish();
            guard.commit();
        });
        // The column under test is read by its name from ledgerColumnNames. TRDESC, SEQNO and
        // USERID are always read as well, to check that the value did not spill into its
        // neighbours.
        QueryRows q = db.exec(QStringLiteral("SELECT REFNO, %1, TRDESC, SEQNO, USERID FROM [04GT0] ORDER BY NOTRX")
                                  .arg(QString::fromLatin1(ledgerColumnNames[column])));
        QStringList refnos;
        while (q.next()) {
            refnos << q.value(0).toString();
            // All three rows, one written singly and two in bulk, must give the same stored text.
            // A bulk row therefore reads the same as a row from insertRow().
            QCOMPARE(readBack(q.value(1), column), stored);
            // The columns around it keep their own values.
            if (column != TRDESC)
                QCOMPARE(q.value(2).toString(), QStringLiteral("line"));
            if (column != SEQNO)
                QCOMPARE(q.value(3).toInt(), 0);
            if (column != USERID)
                QCOMPARE(q.value(4).toString(), QStringLiteral("ADMIN"));
        }
        QCOMPARE(refnos, (QStringList{QStringLiteral("ONE"), QStringLiteral("BULK1"), QStringLiteral("BULK2")}));
    }

    // An insert given up between add() and finish(), by an error of the caller's while its
    // COPY is open on the server, leaves the connection ready: the transaction rolls back to
    // the table as it was and the next write runs.
    void abandonedInsertLeavesTheConnectionReady_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("rows");
        // The counts are 10 and 5000 rows, so the insert is given up both early and after many
        // rows.
        for (int rows : {10, 5000})
            newBackendRows(QStringLiteral("%1 rows added").arg(rows), [rows](QTestData &row) { row << rows; });
    }
    void abandonedInsertLeavesTheConnectionReady()
    {
        QFETCH(Backend, backend);
        QFETCH(int, rows);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        TARVIK_NO_DBERROR(db.insertRow(QStringLiteral("[04GT0]"), sample::ledgerLine("KEEP", "D", "1.00")));
        bool abandoned = false;
        try {
            TransactionGuard guard(db);
            db.execute(QStringLiteral("DELETE FROM [04GT0]"));
            // BulkInsert is declared after the guard, so on the throw it is destroyed first, while
            // the transaction is still open. The guard then rolls back.
            BulkInsert insert(db, QStringLiteral("[04GT0]"));
            const QVariantList line = sample::ledgerLine(QStringLiteral("NEW"), "D", QStringLiteral("1.00"));
            for (int i = 0; i < rows; ++i)
                insert.add(line);
            // A non-DbError exception leaves the block with add() called and finish() not called.
            throw std::runtime_error("the next row does not read");
        } catch (const std::runtime_error &) {
            abandoned = true;
        }
        QVERIFY(abandoned);
        // The reads, and a new committed write on the same connection, must all run without a
        // DbError after the given-up insert.
        TARVIK_NO_DBERROR({
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [04GT0]")).toInt(), 1);
            QCOMPARE(db.scalar(QStringLiteral("SELECT REFNO FROM [04GT0]")).toString(), QStringLiteral("KEEP"));
            TransactionGuard guard(db);
            db.insertRow(QStringLiteral("[04GT0]"), sample::ledgerLine("NEXT", "D", "2.00"));
            guard.commit();
        });
        // Two rows means KEEP plus NEXT. Nothing from the given-up insert stayed.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [04GT0]")).toInt(), 2);
    }

    // A row the engine refuses, among rows it takes, ends the bulk insert with the message a
    // single insert of that row gets, and the transaction leaves nothing of the insert.
    void refusedRowFailsAsASingleInsert_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        // Sixty-one characters go into TRDESC, the column the case name says it exceeds.
        newBackendRows(QStringLiteral("text longer than its column"),
                       [](QTestData &row) { row << int(TRDESC) << QVariant(QString(61, QLatin1Char('x'))); });
        // The amount has seventeen integer digits, one more than the largest amount the value
        // cases store.
        newBackendRows(QStringLiteral("amount beyond its column"),
                       [](QTestData &row) { row << int(TRAMT) << amount("12345678901234567.00"); });
    }
    void refusedRowFailsAsASingleInsert()
    {
        QFETCH(Backend, backend);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        QVariantList refused = sample::ledgerLine(QStringLiteral("BAD"), "D", QStringLiteral("1.00"));
        refused[column] = value;
        // single stays empty if the engine takes the row. The guard is never committed, so this
        // probe writes nothing either way.
        QString single;
        try {
            TransactionGuard guard(db);
            db.insertRow(QStringLiteral("[04GT0]"), refused);
        } catch (const DbError &e) {
            single = e.description();
        }
        QString bulk;
        try {
            TransactionGuard guard(db);
            BulkInsert insert(db, QStringLiteral("[04GT0]"));
            const QVariantList line = sample::ledgerLine(QStringLiteral("GOOD"), "D", QStringLiteral("1.00"));
            // The refused row sits at 2500 of 3000, after many good rows that may already have
            // been sent.
            for (int i = 0; i < 3000; ++i)
                insert.add(i == 2500 ? refused : line);
            insert.finish();
            guard.commit();
        } catch (const DbError &e) {
            bulk = e.description();
        }
        // The bulk error must read exactly like the single-row error, or both must be empty.
        QCOMPARE(bulk, single);
        // If the engine took the row singly, the bulk insert commits all 3000 rows. Otherwise its
        // rollback leaves the table empty.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [04GT0]")).toInt(), single.isEmpty() ? 3000 : 0);
    }

};

// The tests run under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestBulkInsert)
#include "tst_bulkinsert.moc"
