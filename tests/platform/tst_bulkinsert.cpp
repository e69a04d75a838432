#include <QTest>

#include "core/moneyamount.h"
#include "platform/db/bulkinsert.h"
#include "platform/db/dbvalue.h"
#include "support/sampledata.h"
#include "support/testdatabase.h"

class TestBulkInsert : public QObject
{
    Q_OBJECT
private slots:
    // Rows arrive whole and in order, with identity numbers after those used before, over
    // several full batches and a part batch; awkward text, null and dates travel bound.
    void rowsArriveInOrder_data()
    {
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
        TARVIK_NO_DBERROR(db.insertRow(QStringLiteral("[04GT0]"), sample::ledgerLine("OLD", "D", "1.00")));
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("DELETE FROM [04GT0]")));
        TARVIK_NO_DBERROR({
            TransactionGuard guard(db);
            BulkInsert insert(db, QStringLiteral("[04GT0]"));
            QCOMPARE(insert.columns().size(), 16);
            QVariantList line = sample::ledgerLine(QString(), "D", QString());
            for (int i = 0; i < rows; ++i) {
                line[0] = QStringLiteral("JV%1").arg(i, 5, 10, QLatin1Char('0'));
                line[6] = line[7] = MoneyAmount::fromCents(i * 101 + 1).toVariant();
                line[8] = i == 0 ? QVariant(sample::awkwardText()) : QVariant(QStringLiteral("line"));
                line[14] = i == 0 ? QVariant() : QVariant(QDate(2017, 4, 1 + i % 30));
                insert.add(line);
            }
            insert.finish();
            QCOMPARE(insert.rowCount(), qint64(rows));
            guard.commit();
        });
        QSqlQuery q = db.exec(QStringLiteral("SELECT REFNO, TRAMT, TRDESC, [UPDATE], NOTRX FROM [04GT0] ORDER BY NOTRX"));
        int i = 0;
        while (q.next()) {
            QCOMPARE(q.value(0).toString(), QStringLiteral("JV%1").arg(i, 5, 10, QLatin1Char('0')));
            QCOMPARE(MoneyAmount::fromVariant(q.value(1)), MoneyAmount::fromCents(i * 101 + 1));
            QCOMPARE(q.value(2).toString(), i == 0 ? sample::awkwardText() : QStringLiteral("line"));
            QCOMPARE(q.value(3).isNull(), i == 0);
            if (i > 0)
                QCOMPARE(dbvalue::toDate(q.value(3)), QDate(2017, 4, 1 + i % 30));
            QCOMPARE(q.value(4).toLongLong(), qint64(i + 2));
            ++i;
        }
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
        TARVIK_NO_DBERROR(db.insertRow(QStringLiteral("[04GT0]"), sample::ledgerLine("KEEP", "D", "1.00")));
        try {
            TransactionGuard guard(db);
            db.execute(QStringLiteral("DELETE FROM [04GT0]"));
            BulkInsert insert(db, QStringLiteral("[04GT0]"));
            for (int i = 0; i < 300; ++i)
                insert.add(sample::ledgerLine(QStringLiteral("NEW"), "D", QStringLiteral("1.00")));
            insert.add({QStringLiteral("too"), QStringLiteral("few")});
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
            db.execute(QStringLiteral("DROP TABLE [04GT0]")); // the server refuses the next batch
            insert.add(line);
            insert.finish();
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY(!e.description().isEmpty());
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [04GT0]")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT REFNO FROM [04GT0]")).toString(), QStringLiteral("KEEP"));
        QVERIFY_THROWS_EXCEPTION(DbError, BulkInsert(db, QStringLiteral("NOSUCHTABLE")));
    }
};

QTEST_GUILESS_MAIN(TestBulkInsert)
#include "tst_bulkinsert.moc"
