/*
 * Qt Test cases for the Database connection layer, each run per backend through addBackendColumn
 * or addBackendRows and a TARVIK_TEST_DATABASE fixture. The fixture holds an empty, schema-only or
 * demo database. Most tests write through insertRow() or execute() with bound values and read back
 * through scalar() or exec(), comparing against fixed values or a second connection from
 * openAnother(). main() sets TZ before the application starts, and initTestCase checks the
 * resulting offset, so every local-time conversion in the date tests has one fixed offset.
 */
#include <QTest>
#include <ctime>

#include "core/moneyamount.h"
#include "data/schema.h"
#include "platform/db/dbvalue.h"
#include "support/plantedreadfailure.h"
#include "support/sampledata.h"
#include "support/testdatabase.h"

namespace {

// The awkward text is fetched once and shared by every test that stores it.
const QString awkward = sample::awkwardText();
using sample::ledgerLine;

// Gives the column names of [05GT0] in schema order, leaving out the one named skip. Names are
// compared exactly, case included.
QStringList ledgerColumnsWithout(const QString &skip)
{
    QStringList defs;
    for (const schema::Column &c : schema::table(QStringLiteral("[05GT0]")).columns)
        if (c.name != skip)
            defs << c.name;
    return defs;
}

} // namespace

// The connection layer on both engines: catalogue, positional inserts with the identity
// number read back, transactions, dates and awkward text.
class TestDatabaseLayer : public QObject
{
    Q_OBJECT
private slots:
    // +7 hours is the offset of the zone main() sets. If TZ was not honoured, the run stops here
    // instead of giving misleading date results.
    void initTestCase() { QCOMPARE(QDateTime::currentDateTime().offsetFromUtc(), 7 * 3600); }

    void tableExists_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("exists");
        // The cases cover a missing name, an empty table named ERROR, a bracketed month table, a
        // name in another case, and a view, all of which count. A work table absent from a fresh
        // schema must answer false, and so must a name holding quotes; that name must neither
        // match nor break the query.
        newBackendRows(QStringLiteral("missing table"), [](QTestData &r) { r << QStringLiteral("NOSUCHTABLE") << false; });
        newBackendRows(QStringLiteral("empty table"), [](QTestData &r) { r << QStringLiteral("ERROR") << true; });
        newBackendRows(QStringLiteral("month table in brackets"), [](QTestData &r) { r << QStringLiteral("[07GT0]") << true; });
        newBackendRows(QStringLiteral("name in another case"), [](QTestData &r) { r << QStringLiteral("tbluser") << true; });
        newBackendRows(QStringLiteral("view"), [](QTestData &r) { r << QStringLiteral("VIEW_GLJOURNAL") << true; });
        newBackendRows(QStringLiteral("work table made at first use"), [](QTestData &r) { r << QStringLiteral("tmpERRKB") << false; });
        newBackendRows(QStringLiteral("name with a quote"), [](QTestData &r) { r << QStringLiteral("GM0' OR '1'='1") << false; });
    }
    void tableExists()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(bool, exists);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        QCOMPARE(t.db().tableExists(table), exists);
    }

    // Decided: "missing" answers false, a catalogue that cannot be read throws.
    void tableExistsThrowsWhenItCannotAsk_data()
    {
        addBackendRows(QStringLiteral("closed connection"));
    }
    void tableExistsThrowsWhenItCannotAsk()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        // On a closed connection, the catalogue query cannot run, so tableExists must throw rather
        // than answer false.
        t.db().close();
        QVERIFY_THROWS_EXCEPTION(DbError, t.db().tableExists(QStringLiteral("GM0")));
    }

    void columnsDescribeTheTable_data()
    {
        addBackendRows(QStringLiteral("month ledger"));
    }
    void columnsDescribeTheTable()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        // The count of 17 is one more than the 16 values a positional insert takes; the extra one
        // is the identity column NOTRX.
        const QList<ColumnInfo> cols = t.db().columns(QStringLiteral("[01GT0]"));
        QCOMPARE(cols.size(), 17);
        const auto find = [&](const QString &name) {
            for (const ColumnInfo &c : cols)
                if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                    return c;
            return ColumnInfo();
        };
        QCOMPARE(find(QStringLiteral("REFNO")).kind, ColumnInfo::Kind::Text);
        QCOMPARE(find(QStringLiteral("REFNO")).size, 15);
        QCOMPARE(find(QStringLiteral("SRC")).size, 3);
        QCOMPARE(find(QStringLiteral("TRDATE")).kind, ColumnInfo::Kind::DateTime);
        QCOMPARE(find(QStringLiteral("TRAMT")).kind, ColumnInfo::Kind::Decimal);
        QCOMPARE(find(QStringLiteral("SEQNO")).kind, ColumnInfo::Kind::Integer);
        // Size is -1 for a non-text column; precision and scale carry its numeric shape instead.
        QCOMPARE(find(QStringLiteral("TRAMT")).size, -1);
        QCOMPARE(find(QStringLiteral("TRAMT")).precision, 18);
        QCOMPARE(find(QStringLiteral("TRAMT")).scale, 2);
        QCOMPARE(find(QStringLiteral("RATE")).scale, 4);
        // Scale is -1 for a text column.
        QCOMPARE(find(QStringLiteral("REFNO")).scale, -1);
        QVERIFY(find(QStringLiteral("NOTRX")).identity);
        QVERIFY(!find(QStringLiteral("REFNO")).identity);
        // Unlike tableExists on a closed connection, columns() of a missing table gives an empty
        // list and does not throw.
        QVERIFY(t.db().columns(QStringLiteral("NOSUCHTABLE")).isEmpty());
    }

    // Identity numbers come back from the insert itself and are never reused after a delete.
    void insertRowReturnsTheNewNumber_data()
    {
        addBackendRows(QStringLiteral("month ledger"));
    }
    void insertRowReturnsTheNewNumber()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const qint64 first = db.insertRow(QStringLiteral("[05GT0]"), ledgerLine(QStringLiteral("JV1"), QStringLiteral("D"), QStringLiteral("1.00")));
        const qint64 second = db.insertRow(QStringLiteral("[05GT0]"), ledgerLine(QStringLiteral("JV1"), QStringLiteral("C"), QStringLiteral("1.00")));
        // The first two inserts return 1 and 2.
        QCOMPARE(first, qint64(1));
        QCOMPARE(second, qint64(2));
        QCOMPARE(db.scalar(QStringLiteral("SELECT DC FROM [05GT0] WHERE NOTRX = ?"), {second}).toString(), QStringLiteral("C"));
        db.execute(QStringLiteral("DELETE FROM [05GT0] WHERE NOTRX = ?"), {second});
        // After 2 is deleted, the next insert returns 3, so a deleted row's number is not handed
        // out again.
        QCOMPARE(db.insertRow(QStringLiteral("[05GT0]"), ledgerLine(QStringLiteral("JV2"), QStringLiteral("D"), QStringLiteral("2.00"))),
                 qint64(3));
        // JENISKB has no identity column, so insertRow returns 0.
        QCOMPARE(db.insertRow(QStringLiteral("JENISKB"), {QStringLiteral("01"), QStringLiteral("KAS"), QStringLiteral("T"),
                                                          QStringLiteral("T"), QStringLiteral("T")}),
                 qint64(0));
    }

    // "A 16-value positional INSERT into [05GT0] succeeds whether or not the table has NOTRX
    // yet, and wherever NOTRX stands."
    void sixteenValuesFitEveryLedgerLayout_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("notrxPlace");
        newBackendRows(QStringLiteral("no NOTRX yet"), [](QTestData &r) { r << QStringLiteral("none"); });
        newBackendRows(QStringLiteral("NOTRX last"), [](QTestData &r) { r << QStringLiteral("last"); });
        newBackendRows(QStringLiteral("NOTRX first"), [](QTestData &r) { r << QStringLiteral("first"); });
        newBackendRows(QStringLiteral("NOTRX in the middle"), [](QTestData &r) { r << QStringLiteral("middle"); });
    }
    void sixteenValuesFitEveryLedgerLayout()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, notrxPlace);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const Dialect &d = db.dialect();
        QStringList defs;
        // [05GT0] is rebuilt from the schema without NOTRX, each column quoted and typed by the
        // dialect, so NOTRX can then be put where the test row says.
        for (const QString &name : ledgerColumnsWithout(QStringLiteral("NOTRX"))) {
            // The lookup always finds the column, because its names come from the same schema
            // table.
            const schema::Column c = [&] {
                for (const schema::Column &col : schema::table(QStringLiteral("[05GT0]")).columns)
                    if (col.name == name)
                        return col;
                return schema::Column();
            }();
            defs << d.quoteName(c.name) + QLatin1Char(' ') + d.columnType(c.type);
        }
        const QString identity = d.identityColumn(QStringLiteral("NOTRX"));
        if (notrxPlace == QLatin1String("last"))
            defs << identity;
        else if (notrxPlace == QLatin1String("first"))
            defs.prepend(identity);
        else if (notrxPlace == QLatin1String("middle"))
            defs.insert(7, identity);
        TARVIK_NO_DBERROR(db.dropViewIfExists(QStringLiteral("VIEW_GLALL"))); // it reads every month table
        // The month table is dropped and created again with the chosen layout.
        TARVIK_NO_DBERROR(db.dropTableIfExists(QStringLiteral("[05GT0]")));
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("CREATE TABLE [05GT0] (%1)").arg(defs.join(QStringLiteral(", ")))));

        qint64 id = -1;
        TARVIK_NO_DBERROR(id = db.insertRow(QStringLiteral("[05GT0]"), ledgerLine(QStringLiteral("JV5"), QStringLiteral("D"), QStringLiteral("1234.56"))));
        // A table without NOTRX returns 0, as JENISKB did. Otherwise the first row gets 1.
        QCOMPARE(id, notrxPlace == QLatin1String("none") ? qint64(0) : qint64(1));
        QueryRows q = db.exec(QStringLiteral("SELECT REFNO, TRAMT, USERID, TRDATE FROM [05GT0]"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("JV5"));
        // ledgerLine's "1234.56" must read back as 123456 cents, whatever the column order.
        QCOMPARE(MoneyAmount::fromVariant(q.value(1)).cents(), qint64(123456));
        QCOMPARE(q.value(2).toString(), QStringLiteral("ADMIN"));
        QCOMPARE(dbvalue::toDate(q.value(3)), QDate(2017, 5, 2));
    }

    // A positional insert with more or fewer values than the table's columns fails and
    // writes nothing.
    void wrongValueCountFails_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("count");
        newBackendRows(QStringLiteral("15 values"), [](QTestData &r) { r << 15; });
        newBackendRows(QStringLiteral("17 values"), [](QTestData &r) { r << 17; });
    }
    void wrongValueCountFails()
    {
        QFETCH(Backend, backend);
        QFETCH(int, count);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        QVariantList values = ledgerLine(QStringLiteral("JV9"), QStringLiteral("D"), QStringLiteral("1.00"));
        // The line is trimmed to 15 values or padded with empty texts to 17, one fewer or one more
        // than the table's 16 insertable columns.
        while (values.size() > count)
            values.removeLast();
        while (values.size() < count)
            values << QString();
        QVERIFY_THROWS_EXCEPTION(DbError, t.db().insertRow(QStringLiteral("[01GT0]"), values));
        // The prepared form must refuse the wrong count too, not only insertRow().
        PreparedStatement insert = t.db().prepareInsertRow(QStringLiteral("[01GT0]"));
        QVERIFY_THROWS_EXCEPTION(DbError, insert.run(values));
        // Neither failed insert left a row in [01GT0].
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM [01GT0]")).toInt(), 0);
    }

    // A failed multi-statement write leaves the database as it was.
    void failedTransactionLeavesNoTrace_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("nested");
        newBackendRows(QStringLiteral("one guard"), [](QTestData &r) { r << false; });
        newBackendRows(QStringLiteral("failure in an inner guard"), [](QTestData &r) { r << true; });
    }
    void failedTransactionLeavesNoTrace()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, nested);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = t.db();
        // The account count before the transaction is what the checks after the rollback compare
        // against.
        const int accounts = db.scalar(QStringLiteral("SELECT COUNT(*) FROM GM0")).toInt();
        bool failed = false;
        try {
            TransactionGuard outer(db);
            // An existing row is deleted and a ledger line is written, so the rollback has real
            // work of both kinds to undo.
            db.execute(QStringLiteral("DELETE FROM GM0 WHERE ACCNO = ?"), {QStringLiteral("1000.0000.00")});
            db.insertRow(QStringLiteral("[02GT0]"), ledgerLine(QStringLiteral("JV1"), QStringLiteral("D"), QStringLiteral("5.00")));
            if (nested) {
                try {
                    TransactionGuard inner(db);
                    db.execute(QStringLiteral("UPDATE GM0 SET [DESC] = ?"), {QStringLiteral("CHANGED")});
                    // The inner guard's failure is caught inside. The test then expects
                    // outer.commit() to throw DbError rather than commit the outer work.
                    db.execute(QStringLiteral("UPDATE NOSUCHTABLE SET x = 1"));
                    inner.commit();
                } catch (const DbError &) {
                }
                outer.commit(); // the inner failure makes the whole transaction roll back
            } else {
                // Without nesting, this statement throws and the outer guard is destroyed
                // uncommitted.
                db.execute(QStringLiteral("INSERT INTO NOSUCHTABLE VALUES (1)"));
                outer.commit();
            }
        } catch (const DbError &) {
            failed = true;
        }
        QVERIFY(failed);
        // No transaction may be left open after the failure.
        QVERIFY(!db.inTransaction());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GM0")).toInt(), accounts);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GM0 WHERE [DESC] = ?"), {QStringLiteral("CHANGED")}).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [02GT0]")).toInt(), 0);
        // The connection goes on working after the rollback.
        TransactionGuard again(db);
        db.insertRow(QStringLiteral("[02GT0]"), ledgerLine(QStringLiteral("JV2"), QStringLiteral("D"), QStringLiteral("5.00")));
        again.commit();
        // A second connection sees the committed row, so the commit reached the database and not
        // only this connection's view.
        QCOMPARE(t.openAnother()->scalar(QStringLiteral("SELECT COUNT(*) FROM [02GT0]")).toInt(), 1);
    }

    // Fault: the embedded file stayed in its rollback journal, so one station's long write
    // locked every other station out and each save waited for the disk.
    void readersAreNotBlockedByALongWrite_data() { addBackendRows(QStringLiteral("30,000 rows in one transaction")); }
    void readersAreNotBlockedByALongWrite()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // A scratch table is created for this test alone, so the counts depend on nothing else.
        db.execute(QStringLiteral("CREATE TABLE TMP_LONGWRITE (ID INT, TXT VARCHAR(200))"));
        const std::unique_ptr<Database> other = t.openAnother();
        QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_LONGWRITE")).toInt(), 0);
        // More than the engine keeps in memory, so the writer has to put pages into the file
        // before it commits.
        TransactionGuard guard(db);
        // A recursive CTE makes 30,000 rows of 180 characters in one statement, all inside the
        // open transaction.
        db.execute(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 30000) "
                                  "INSERT INTO TMP_LONGWRITE (ID, TXT) SELECT x, ? FROM c"),
                   {QString(180, QLatin1Char('x'))});
        int seen = -1;
        // The second connection must read without a DbError while the write is open, and must see
        // none of the uncommitted rows.
        TARVIK_NO_DBERROR(seen = other->scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_LONGWRITE")).toInt());
        QCOMPARE(seen, 0);
        guard.commit();
        // After the commit, the same second connection sees all 30,000 rows.
        QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM TMP_LONGWRITE")).toInt(), 30000);
    }

    // Fault: a save was confirmed before it reached the disk (the embedded log synced only at
    // checkpoints, the test servers confirm commits first), so a power cut could undo it.
    // Each connection, the one that made the database and one that finds it, reads back
    // the engine's settings.
    void commitsAreOnDiskWhenConfirmed_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected");
        // The rows are added with newRow directly and name their backend, because each setting
        // exists on one engine only.
        QTest::newRow("sqlite: the write-ahead log") << Backend::Sqlite << "PRAGMA journal_mode" << "wal";
        QTest::newRow("sqlite: the log synced at every commit") << Backend::Sqlite << "PRAGMA synchronous" << "2";
        QTest::newRow("postgres: commits wait for the disk") << Backend::Postgres << "SHOW synchronous_commit" << "on";
    }
    void commitsAreOnDiskWhenConfirmed()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        const std::unique_ptr<Database> other = t.openAnother();
        // Both the connection that made the database and one opened later must report the setting.
        for (Database *db : {&t.db(), other.get()})
            QCOMPARE(db->scalar(setting).toString(), expected);
    }

    // Dates go in as QDate/QDateTime and come out the same on both engines, also away
    // from UTC (the test runs in Asia/Jakarta); ranges and order work on the stored values.
    void datesRoundTrip_data()
    {
        addBackendRows(QStringLiteral("dates"));
    }
    void datesRoundTrip()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const QDateTime stamp(QDate(2017, 3, 31), QTime(23, 59, 58));
        // The days go in out of order, so the ORDER BY below is what sorts them.
        const QList<QDate> days = {QDate(2017, 3, 1), QDate(2017, 3, 31), QDate(2017, 2, 28), QDate(2017, 4, 1)};
        int i = 0;
        for (const QDate &day : days) {
            QVariantList line = ledgerLine(QStringLiteral("JV%1").arg(++i), QStringLiteral("D"), QStringLiteral("1.00"));
            line[1] = day;
            // Position 14 is UPDATE; every line gets the same date and time.
            line[14] = stamp;
            db.insertRow(QStringLiteral("[03GT0]"), line);
        }
        QueryRows q = db.exec(QStringLiteral("SELECT TRDATE, [UPDATE] FROM [03GT0] ORDER BY TRDATE"));
        QList<QDate> read;
        while (q.next()) {
            read << dbvalue::toDate(q.value(0));
            // A date bound as QDate reads back at midnight.
            QCOMPARE(dbvalue::toDateTime(q.value(0)).time(), QTime(0, 0));
            QCOMPARE(dbvalue::toDateTime(q.value(1)), stamp);
        }
        QCOMPARE(read, (QList<QDate>{QDate(2017, 2, 28), QDate(2017, 3, 1), QDate(2017, 3, 31), QDate(2017, 4, 1)}));
        // The month's lines: from its first day up to (not including) the next month's.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0] WHERE TRDATE >= ? AND TRDATE < ?"),
                           {QDate(2017, 3, 1), QDate(2017, 4, 1)}).toInt(),
                 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0] WHERE TRDATE = ?"), {QDate(2017, 3, 31)}).toInt(), 1);
        // Comparing against the bound date-time matches all four rows, so the stored value equals
        // what was bound.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0] WHERE [UPDATE] = ?"), {stamp}).toInt(), 4);
        // All four 2017 dates lie before the server's current date.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0] WHERE TRDATE < GETDATE()")).toInt(), 4);
    }

    void serverDateIsNow_data()
    {
        addBackendRows(QStringLiteral("server date"));
    }
    void serverDateIsNow()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
        const QDateTime server = t.db().serverDate();
        QVERIFY(server.isValid());
        // The server date must be real, not the zero date.
        QVERIFY(!dbvalue::isZeroDate(server));
        // The server's clock may run in its own zone; it is still today's date within a day.
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 24 * 3600);
    }

    // Bound values are stored as typed: quotes, semicolons and non-ASCII letters included.
    void awkwardTextIsStoredAsTyped_data()
    {
        addBackendRows(QStringLiteral("quotes and accents"));
    }
    void awkwardTextIsStoredAsTyped()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // The REFNO itself holds a quote and a semicolon, and it is used as a bound value in the
        // WHERE below.
        QVariantList line = ledgerLine(QStringLiteral("O'B;1"), QStringLiteral("D"), QStringLiteral("1.00"));
        line[8] = awkward;
        db.insertRow(QStringLiteral("[01GT0]"), line);
        QCOMPARE(db.scalar(QStringLiteral("SELECT TRDESC FROM [01GT0] WHERE REFNO = ?"), {QStringLiteral("O'B;1")}).toString(), awkward);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [01GT0] WHERE TRDESC = ?"), {awkward}).toInt(), 1);
        // The catalogue still answers after the awkward text, so the text ran as data and not as
        // SQL.
        QVERIFY(db.tableExists(QStringLiteral("GM0")));
    }

    // Fault: the drivers bind a null QString as NULL, so a field written "as ''" became NULL
    // and "JENISTR = ''" missed it; an invalid date was written as " 00:00:00" text.
    void emptyValuesBindAsTheScreensWriteThem_data()
    {
        addBackendColumn();
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("null");
        // A null or empty QString must bind as the empty text. QVariant(), a QVariant typed
        // QString but null, and an invalid date or date-time must bind as NULL.
        newBackendRows(QStringLiteral("null QString is ''"), [](QTestData &r) { r << QVariant(QString()) << QStringLiteral("JENISTR") << false; });
        newBackendRows(QStringLiteral("empty QString is ''"), [](QTestData &r) { r << QVariant(QStringLiteral("")) << QStringLiteral("JENISTR") << false; });
        newBackendRows(QStringLiteral("QVariant() is NULL"), [](QTestData &r) { r << QVariant() << QStringLiteral("JENISTR") << true; });
        newBackendRows(QStringLiteral("typed null text is NULL"), [](QTestData &r) {
            r << QVariant(QMetaType::fromType<QString>()) << QStringLiteral("JENISTR") << true;
        });
        newBackendRows(QStringLiteral("invalid date is NULL"), [](QTestData &r) { r << QVariant(QDate()) << QStringLiteral("TRDATE") << true; });
        newBackendRows(QStringLiteral("invalid date-time is NULL"), [](QTestData &r) { r << QVariant(QDateTime()) << QStringLiteral("TRDATE") << true; });
    }
    void emptyValuesBindAsTheScreensWriteThem()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, value);
        QFETCH(QString, column);
        QFETCH(bool, null);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // Only REFNO and the column under test are written, so any other NULL column does not
        // affect the counts.
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("INSERT INTO [01GT0] (REFNO, %1) VALUES (?, ?)").arg(column),
                                     {QStringLiteral("JV1"), value}));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [01GT0] WHERE %1 IS NULL").arg(column)).toInt(), null ? 1 : 0);
        if (!null)
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [01GT0] WHERE JENISTR = ''")).toInt(), 1);
    }

    // Fault: the embedded engine hands out 1.005 as the double just below it, which read
    // as 1.00 there and as 1.01 on PostgreSQL; both now round the decimal half away from zero.
    void amountsReadAlikeOnBothEngines_data()
    {
        addBackendColumn();
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<qint64>("cents");
        // Cents are rounded half away from zero: 1.0050 gives 101, -0.2850 gives -29, and 2.6749
        // gives 267. The double 2.675 gives 268.
        newBackendRows(QStringLiteral("rate 1.0050"), [](QTestData &r) { r << QVariant(QStringLiteral("1.0050")) << qint64(101); });
        newBackendRows(QStringLiteral("rate -0.2850"), [](QTestData &r) { r << QVariant(QStringLiteral("-0.2850")) << qint64(-29); });
        newBackendRows(QStringLiteral("rate 2.6749"), [](QTestData &r) { r << QVariant(QStringLiteral("2.6749")) << qint64(267); });
        newBackendRows(QStringLiteral("rate bound as double 2.675"), [](QTestData &r) { r << QVariant(2.675) << qint64(268); });
    }
    void amountsReadAlikeOnBothEngines()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, written);
        QFETCH(qint64, cents);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // The same value goes into KB.FASILITAS and [01GT0].RATE, and both must read as the same
        // cents.
        db.execute(QStringLiteral("INSERT INTO KB (ACCNO, FASILITAS) VALUES (?, ?)"), {QStringLiteral("1101.0001."), written});
        db.execute(QStringLiteral("INSERT INTO [01GT0] (REFNO, RATE) VALUES (?, ?)"), {QStringLiteral("JV1"), written});
        QCOMPARE(MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT FASILITAS FROM KB"))).cents(), cents);
        QCOMPARE(MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT RATE FROM [01GT0]"))).cents(), cents);
    }

    // A read whose engine fails on a row ended as if the rows had ended there: the rows
    // before it come, then the failing step throws DbError with the engine's message and
    // the statement; a failure on the first row stops the statement itself, and a read
    // that the failure does not reach ends at its last row.
    void readStopsWhereTheEngineFails_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("failingRow");
        QTest::addColumn<QList<int>>("rowsRead");
        QTest::addColumn<bool>("fails");
        newBackendRows(QStringLiteral("first row"), [](QTestData &r) { r << 1 << QList<int>() << true; });
        newBackendRows(QStringLiteral("third row"), [](QTestData &r) { r << 3 << QList<int>{1, 2} << true; });
        newBackendRows(QStringLiteral("last row"), [](QTestData &r) { r << 5 << QList<int>{1, 2, 3, 4} << true; });
        newBackendRows(QStringLiteral("past the last row"), [](QTestData &r) { r << 6 << QList<int>{1, 2, 3, 4, 5} << false; });
    }
    void readStopsWhereTheEngineFails()
    {
        QFETCH(Backend, backend);
        QFETCH(int, failingRow);
        QFETCH(QList<int>, rowsRead);
        QFETCH(bool, fails);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
        Database &db = t.db();
        db.execute(QStringLiteral("CREATE TABLE numbers (N INTEGER)"));
        // The table holds N = 1 to 5 in insert order.
        for (int n = 1; n <= 5; ++n)
            db.execute(QStringLiteral("INSERT INTO numbers (N) VALUES (?)"), {n});
        // The planted failure hits the given row. With row 3, rows 1 and 2 are read and the third
        // step throws; with row 6, all five rows come and nothing fails.
        plantReadFailure(db, QStringLiteral("numbers"), failingRow, {}, QStringLiteral("disk I/O error"));
        const QString sql = QStringLiteral("SELECT N FROM numbers");

        QList<int> read;
        QString failure;
        QString statement;
        try {
            // exec() sits inside the try because a failure on the first row must throw from exec()
            // itself.
            auto q = db.exec(sql);
            while (q.next())
                read << q.value(0).toInt();
        } catch (const DbError &e) {
            failure = e.description();
            statement = e.statement();
        }

        QCOMPARE(read, rowsRead);
        QVERIFY2(failure.contains(QStringLiteral("disk I/O error")) == fails, qPrintable(failure));
        // The statement is carried on the DbError only when the read fails, and then it is exactly
        // the SQL that was run.
        QCOMPARE(statement, fails ? sql : QString());
    }

    // The month's views are redefined for the working month and read its tables.
    void redefinedViewReadsTheMonth_data()
    {
        addBackendRows(QStringLiteral("July"));
    }
    void redefinedViewReadsTheMonth()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        db.insertRow(QStringLiteral("[07GT0]"), ledgerLine(QStringLiteral("JV7"), QStringLiteral("D"), QStringLiteral("7.07")));
        db.insertRow(QStringLiteral("[01GT0]"), ledgerLine(QStringLiteral("JV1"), QStringLiteral("D"), QStringLiteral("1.01")));
        // Before the view is redefined, it reads month 1, so JV1 appears and JV7 does not.
        QCOMPARE(db.scalar(QStringLiteral("SELECT REFNO FROM VIEW_GLJOURNAL")).toString(), QStringLiteral("JV1"));
        db.redefineView(QStringLiteral("VIEW_GLJOURNAL"), schema::glJournalViewSelect(7));
        // Redefining a second time with the same definition must work over the existing view.
        db.redefineView(QStringLiteral("VIEW_GLJOURNAL"), schema::glJournalViewSelect(7));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VIEW_GLJOURNAL")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT REFNO FROM VIEW_GLJOURNAL")).toString(), QStringLiteral("JV7"));
        // A redefined view still answers tableExists.
        QVERIFY(db.tableExists(QStringLiteral("VIEW_GLJOURNAL")));
    }
};

int main(int argc, char *argv[])
{
    // Dates must not move with the client's zone.
    qputenv("TZ", "Asia/Jakarta");
    tzset();
    QCoreApplication app(argc, argv);
    TestDatabaseLayer test;
    // The test object is run directly with the command-line arguments, so Qt Test options such as
    // choosing single functions still work.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_database.moc"
