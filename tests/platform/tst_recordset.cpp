/*
 * Exercises Recordset, the updatable cursor over a query or a bare table name, against both
 * engines. Two helpers feed the cases: one inserts three layout lines into DT0, and the other
 * reads one column back so each case can check what actually reached the table. The cases follow a
 * recordset through walking its rows, changing and re-saving the current row, adding rows with
 * identity numbers, saving a pending row when the cursor moves, and deleting. They also check that
 * an update or delete aimed at a row removed behind the recordset throws, that views, joins and
 * column lists are read-only, and that a bad source throws at construction.
 */
#include <QTest>

#include "core/moneyamount.h"
#include "platform/db/dbvalue.h"
#include "platform/db/recordset.h"
#include "support/sampledata.h"
#include "support/testdatabase.h"

namespace {

// awkward is text from the shared sample helper, used for columns wide enough to hold it.
const QString awkward = sample::awkwardText();
// The same for a column of 30 characters.
const QString awkward30 = QStringLiteral("O'B; DROP TABLE DT0 -- \u00DCn\u00EFc\u00F8d\u00E9");

// Adds rows with RPNO 00010, 00020 and 00030, with DESC set to "LINE " plus the number. The eleven
// values follow the column order that fieldCount reports, and the last three are zero amounts.
void addLayoutLines(Database &db)
{
    // The insert is prepared once and then run for each of the three rows.
    PreparedStatement insert = db.prepareInsertRow(QStringLiteral("DT0"));
    for (const char *no : {"00010", "00020", "00030"})
        insert.run({QStringLiteral("NR"), QString::fromLatin1(no), QStringLiteral("LINE %1").arg(QLatin1String(no)), 1,
                    QStringLiteral("B"), QString(), QString(), QStringLiteral("+"), MoneyAmount().toVariant(),
                    MoneyAmount().toVariant(), MoneyAmount().toVariant()});
}

// Returns the first column of every row the query yields, as strings in the query's order.
QStringList column(Database &db, const QString &sql)
{
    QStringList values;
    QueryRows q = db.exec(sql);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

} // namespace

// The client-side updatable recordset on both engines (PostgreSQL rows are located by
// ctid, which moves when a row is updated; SQLite rows by rowid).
class TestRecordset : public QObject
{
    Q_OBJECT
private slots:
    // Checks navigation, field lookup and the edges of the recordset on the three layout lines.
    void walksAllRows_data()
    {
        addBackendRows(QStringLiteral("layout lines"));
    }
    void walksAllRows()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        addLayoutLines(t.db());
        Recordset rs(t.db(), QStringLiteral("SELECT * FROM DT0 ORDER BY RPNO"));
        QVERIFY(rs.isOpen());
        // A SELECT * over a single table is updatable.
        QVERIFY(rs.isUpdatable());
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.fieldCount(), 11);
        QCOMPARE(rs.fieldName(2).toUpper(), QStringLiteral("DESC"));
        // The field lookup accepts a bracketed name in any case and returns -1 for a name that
        // does not exist.
        QCOMPARE(rs.fieldIndex(QStringLiteral("[desc]")), 2);
        QCOMPARE(rs.fieldIndex(QStringLiteral("NOSUCH")), -1);
        QVERIFY(!rs.bof() && !rs.eof());
        QStringList seen;
        for (; !rs.eof(); rs.moveNext())
            seen << rs.value(QStringLiteral("RPNO")).toString();
        QCOMPARE(seen, (QStringList{QStringLiteral("00010"), QStringLiteral("00020"), QStringLiteral("00030")}));
        // Once the cursor is past the last row, reading a value throws.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.value(0));
        rs.moveLast();
        QCOMPARE(rs.value(1).toString(), QStringLiteral("00030"));
        // From the last row, at index 2, three steps back reach index 1, then 0, then the position
        // before the first row, which reports bof.
        rs.movePrevious();
        rs.movePrevious();
        rs.movePrevious();
        QVERIFY(rs.bof());
        rs.moveFirst();
        QCOMPARE(rs.value(QStringLiteral("[DESC]")).toString(), QStringLiteral("LINE 00010"));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.value(QStringLiteral("NOSUCH")));
    }

    // Changes reach the table at update(); a row can be changed again after its first
    // update (on PostgreSQL its ctid has moved by then).
    void updatesTheCurrentRow_data()
    {
        addBackendRows(QStringLiteral("layout lines"));
    }
    void updatesTheCurrentRow()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        addLayoutLines(db);
        // A bare table name is accepted as a source, and moveNext puts the cursor on row 00020.
        Recordset rs(db, QStringLiteral("DT0"));
        rs.moveNext();
        rs.setValue(QStringLiteral("DESC"), awkward30);
        rs.setValue(QStringLiteral("JUMLAH1"), MoneyAmount::fromCents(123456).toVariant());
        TARVIK_NO_DBERROR(rs.update());
        QCOMPARE(rs.value(QStringLiteral("DESC")).toString(), awkward30);
        // This second update reaches the same row. On PostgreSQL that means the recordset must
        // already hold the ctid the first update gave the row.
        rs.setValue(QStringLiteral("JUMLAH1"), MoneyAmount::fromCents(-1).toVariant());
        TARVIK_NO_DBERROR(rs.update());
        rs.setValue(QStringLiteral("LEVEL"), 3);
        TARVIK_NO_DBERROR(rs.update());
        // Only row 00020 has changed, and the count of 3 shows that the updates added no rows.
        QCOMPARE(column(db, QStringLiteral("SELECT [DESC] FROM DT0 ORDER BY RPNO")),
                 (QStringList{QStringLiteral("LINE 00010"), awkward30, QStringLiteral("LINE 00030")}));
        QCOMPARE(MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT JUMLAH1 FROM DT0 WHERE RPNO = ?"),
                                                    {QStringLiteral("00020")})).cents(),
                 qint64(-1));
        QCOMPARE(db.scalar(QStringLiteral("SELECT [LEVEL] FROM DT0 WHERE [DESC] = ?"), {awkward30}).toInt(), 3);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DT0")).toInt(), 3);
        // A change abandoned with cancelUpdate() reads back as stored.
        rs.setValue(QStringLiteral("DESC"), QStringLiteral("NOT SAVED"));
        // cancelUpdate drops the pending DESC, so the next read returns the value that was last
        // saved.
        rs.cancelUpdate();
        QCOMPARE(rs.value(QStringLiteral("DESC")).toString(), awkward30);
    }

    // New rows get their identity number and stored values back; text goes in as typed.
    void addsRows_data()
    {
        addBackendRows(QStringLiteral("work table"));
    }
    // The Schema content leaves HISGT0 empty, so the identity numbers handed back start at 1.
    void addsRows()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        Recordset rs(db, QStringLiteral("HISGT0"));
        for (int i = 1; i <= 2; ++i) {
            rs.addNew();
            rs.setValue(QStringLiteral("REFNO"), QStringLiteral("JV'%1").arg(i));
            // The date is set as a QDate, but after update it reads back as a QDateTime at
            // midnight.
            rs.setValue(QStringLiteral("TRDATE"), QDate(2017, 3, 31));
            rs.setValue(QStringLiteral("TRAMT"), MoneyAmount::fromCents(123456).toVariant());
            rs.setValue(QStringLiteral("TRDESC"), awkward);
            TARVIK_NO_DBERROR(rs.update());
            QCOMPARE(rs.value(QStringLiteral("NOTRX")).toLongLong(), qint64(i));
            QCOMPARE(rs.value(QStringLiteral("TRDATE")).toDateTime(), QDateTime(QDate(2017, 3, 31), QTime(0, 0)));
        }
        QCOMPARE(rs.recordCount(), 2);
        // A source can be a query with bound parameters. Matching on awkward finds exactly the two
        // rows added above.
        Recordset again(db, QStringLiteral("SELECT * FROM HISGT0 WHERE TRDESC = ? ORDER BY NOTRX"), {awkward});
        QCOMPARE(again.recordCount(), 2);
        // The apostrophe in JV'1 is stored as typed.
        QCOMPARE(again.value(QStringLiteral("REFNO")).toString(), QStringLiteral("JV'1"));
        QCOMPARE(MoneyAmount::fromVariant(again.value(QStringLiteral("TRAMT"))).cents(), qint64(123456));
        QCOMPARE(again.value(QStringLiteral("TRDATE")).typeId(), QMetaType::QDateTime);
    }

    // As on the original cursor, moving off a new or changed row saves it.
    void movingOffARowSavesIt_data()
    {
        addBackendRows(QStringLiteral("layout lines"));
    }
    // A row that was added or changed but not updated is saved when the cursor moves off it.
    void movingOffARowSavesIt()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        addLayoutLines(db);
        Recordset rs(db, QStringLiteral("SELECT * FROM DT0 ORDER BY RPNO"));
        rs.addNew();
        rs.setValue(QStringLiteral("RPCODE"), QStringLiteral("RL"));
        rs.setValue(QStringLiteral("RPNO"), QStringLiteral("00005"));
        // Moving away saves the new row, 00005. The first row is still 00010, which shows the
        // saved row is not sorted into place by the ORDER BY.
        TARVIK_NO_DBERROR(rs.moveFirst());
        QCOMPARE(rs.value(QStringLiteral("RPNO")).toString(), QStringLiteral("00010"));
        rs.setValue(QStringLiteral("DESC"), QStringLiteral("FIRST"));
        TARVIK_NO_DBERROR(rs.moveNext());
        QCOMPARE(column(db, QStringLiteral("SELECT RPNO FROM DT0 WHERE RPCODE = 'RL'")), QStringList{QStringLiteral("00005")});
        QCOMPARE(column(db, QStringLiteral("SELECT [DESC] FROM DT0 WHERE RPNO = '00010'")), QStringList{QStringLiteral("FIRST")});
        // The untouched row 00020 keeps its original DESC.
        QCOMPARE(column(db, QStringLiteral("SELECT [DESC] FROM DT0 WHERE RPNO = '00020'")), QStringList{QStringLiteral("LINE 00020")});
    }

    void deletesTheCurrentRow_data()
    {
        addBackendRows(QStringLiteral("layout lines"));
    }
    // Deletes a row right after updating it, then deletes a second row, and checks where the
    // cursor ends up.
    void deletesTheCurrentRow()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        addLayoutLines(db);
        Recordset rs(db, QStringLiteral("SELECT * FROM DT0 ORDER BY RPNO"));
        rs.moveNext();
        rs.setValue(QStringLiteral("LEVEL"), 2);
        rs.update();
        // On PostgreSQL this delete comes after an update that moved the row's ctid.
        rs.deleteCurrent();
        // After a delete, moveNext lands on the row that followed the deleted one, here 00030.
        rs.moveNext();
        QCOMPARE(rs.value(QStringLiteral("RPNO")).toString(), QStringLiteral("00030"));
        rs.moveFirst();
        rs.deleteCurrent();
        QCOMPARE(column(db, QStringLiteral("SELECT RPNO FROM DT0")), QStringList{QStringLiteral("00030")});
        // The count drops by one on each delete: 3, then 2, then 1.
        QCOMPARE(rs.recordCount(), 1);
    }

    // Fault: a row gone from the table under the recordset was "updated" without effect and
    // without an error; the change is lost, so the update must fail.
    void updateOfAVanishedRowFails_data()
    {
        addBackendRows(QStringLiteral("row deleted by a statement"));
    }
    void updateOfAVanishedRowFails()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        addLayoutLines(db);
        Recordset rs(db, QStringLiteral("SELECT * FROM DT0 ORDER BY RPNO"));
        // The statement removes the row the recordset is sitting on, 00010.
        db.execute(QStringLiteral("DELETE FROM DT0 WHERE RPNO = ?"), {QStringLiteral("00010")});
        rs.setValue(QStringLiteral("DESC"), QStringLiteral("LOST"));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.update());
        // The failed change is dropped here, so moving off the row does not try to save it again.
        rs.cancelUpdate();
        rs.moveNext();
        // Both calls sit in one lambda, so the check passes whichever of the two throws on the
        // vanished row.
        QVERIFY_THROWS_EXCEPTION(DbError, [&] { rs.moveFirst(); rs.deleteCurrent(); }());
        // A count of 2 shows the failed delete removed no other row.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DT0")).toInt(), 2);
    }

    // Views, joins and column lists are read-only; their dates read as QDateTime too.
    void readOnlySources_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("source");
        newBackendRows(QStringLiteral("column list"), [](QTestData &r) { r << QStringLiteral("SELECT REFNO, TRDATE FROM [01GT0]"); });
        newBackendRows(QStringLiteral("view"), [](QTestData &r) { r << QStringLiteral("VIEW_GLJOURNAL"); });
        newBackendRows(QStringLiteral("select from a view"), [](QTestData &r) { r << QStringLiteral("SELECT * FROM VIEW_GLJOURNAL WHERE DC = 'D'"); });
        newBackendRows(QStringLiteral("join"), [](QTestData &r) {
            r << QStringLiteral("SELECT * FROM [01GT0] A JOIN GM0 B ON A.ACCNO = B.ACCNO");
        });
    }
    // Each source must yield the single ledger line inserted here, so the demo [01GT0] holds no
    // other row, and for the join, this line's account matches exactly one GM0 row.
    void readOnlySources()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, source);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = t.db();
        QVariantList line = sample::ledgerLine(QStringLiteral("JV1"), QStringLiteral("D"), QStringLiteral("10.00"),
                                               QDate(2017, 1, 5));
        line[2] = QStringLiteral("1201.0001.00");
        db.insertRow(QStringLiteral("[01GT0]"), line);
        std::unique_ptr<Recordset> opened;
        // The recordset is built inside the error check so that a failure to open is reported as a
        // test failure. The unique_ptr lets it outlive that macro.
        TARVIK_NO_DBERROR(opened = std::make_unique<Recordset>(db, source));
        Recordset &rs = *opened;
        QVERIFY(!rs.isUpdatable());
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(QStringLiteral("REFNO")).toString(), QStringLiteral("JV1"));
        QCOMPARE(rs.value(QStringLiteral("TRDATE")).typeId(), QMetaType::QDateTime);
        QCOMPARE(rs.value(QStringLiteral("TRDATE")).toDateTime(), QDateTime(QDate(2017, 1, 5), QTime(0, 0)));
        // On a read-only source both setValue and addNew throw.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.setValue(QStringLiteral("REFNO"), QStringLiteral("JV2")));
        QVERIFY_THROWS_EXCEPTION(DbError, rs.addNew());
    }

    void badSourceThrows_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("source");
        newBackendRows(QStringLiteral("missing table"), [](QTestData &r) { r << QStringLiteral("NOSUCHTABLE"); });
        newBackendRows(QStringLiteral("malformed"), [](QTestData &r) { r << QStringLiteral("SELECT * FROM GM0 WHERE"); });
    }
    // A missing table or malformed SQL throws when the recordset is constructed, not when it is
    // first read.
    void badSourceThrows()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, source);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        QVERIFY_THROWS_EXCEPTION(DbError, Recordset(t.db(), source));
    }
};

// The tests need no GUI application object.
QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
