/*
 * Tests Database::alterColumnType and Database::addColumn on each backend, using small tables
 * built in an empty database. Each test creates T (and for the view case U and views over them),
 * fills it through insertTexts, changes one column, and then checks the catalogue through
 * columns() and the rows through rowsOf. The checks cover rows, NOTRX identity numbers, column
 * sizes and dependent views. A failing change is judged by its DbError description and by T
 * keeping its two columns.
 */
#include <QTest>

#include "support/testdatabase.h"

namespace {

// The rows of T in identity order: "text|NOTRX" (text without trailing blanks).
QStringList rowsOf(Database &db, const QString &table, const QString &textColumn)
{
    // Each row becomes "text|NOTRX". The text is trimmed so CHAR padding does not count: "1  "
    // with NOTRX 1 reads "1|1".
    QStringList rows;
    // The table and column names are pasted into SQL text, so only the test's own names go here.
    QueryRows q = db.exec(QStringLiteral("SELECT %1, NOTRX FROM %2 ORDER BY NOTRX").arg(textColumn, table));
    while (q.next())
        rows << q.value(0).toString().trimmed() + QLatin1Char('|') + q.value(1).toString();
    return rows;
}

ColumnInfo columnOf(Database &db, const QString &table, const QString &column)
{
    // Names are matched case-insensitively because the engines may report them in another case. A
    // missing column gives a default ColumnInfo.
    for (const ColumnInfo &c : db.columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

void insertTexts(Database &db, const QString &table, const QStringList &texts)
{
    // Every row gets B = 7. Later filters on B = 7 (the view V2, the read-back in
    // alterRefusesLongerText) rely on it.
    for (const QString &t : texts)
        db.execute(QStringLiteral("INSERT INTO %1 (A, B) VALUES (?, ?)").arg(table), {t, 7});
}

} // namespace

class TestColumnChange : public QObject
{
    Q_OBJECT
private slots:
    void alterKeepsRowsAndIdentity_data();
    void alterKeepsRowsAndIdentity();
    void alterRefusesLongerText_data();
    void alterRefusesLongerText();
    void viewsKeepWorking_data();
    void viewsKeepWorking();
    void addIdentityNumbersRowsInOrder_data();
    void addIdentityNumbersRowsInOrder();
    void addPlainColumn_data();
    void addPlainColumn();
    void missingTableOrColumn_data();
    void missingTableOrColumn();
};

void TestColumnChange::alterKeepsRowsAndIdentity_data()
{
    addBackendColumn();
    newBackendRows(QStringLiteral("VARCHAR(5) to CHAR(3) with a deleted row"), [](QTestData &) {});
}

// A rebuilt table must keep each row's NOTRX and never give out a deleted row's number again.
void TestColumnChange::alterKeepsRowsAndIdentity()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
    Database &db = t.db();
    // The identity column comes from the dialect, so each engine gets its own NOTRX definition.
    db.execute(QStringLiteral("CREATE TABLE T (A VARCHAR(5), B INT, %1)").arg(db.dialect().identityColumn("NOTRX")));
    // The four rows get NOTRX 1 to 4. Deleting '22' and '4' leaves 1 and 3, with 4 already given
    // out.
    insertTexts(db, "T", {"1", "22", "333", "4"});
    db.execute(QStringLiteral("DELETE FROM T WHERE A IN ('22', '4')"));

    db.alterColumnType("T", "A", "CHAR(3)");

    const ColumnInfo a = columnOf(db, "T", "A");
    // Fixed-length text is VARCHAR on PostgreSQL, so that it reads back unpadded.
    QCOMPARE(a.typeName, backend == Backend::Sqlite ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"));
    QCOMPARE(a.size, 3);
    QVERIFY(columnOf(db, "T", "NOTRX").identity);
    // The surviving rows keep their numbers 1 and 3 through the rebuild, without being renumbered
    // to 1 and 2.
    QCOMPARE(rowsOf(db, "T", "A"), QStringList({"1|1", "333|3"}));
    // The next insert must get 5, not 4 (the deleted row's) and not 3.
    QCOMPARE(db.insertRow("T", {"5", 7}), qint64(5));
}

void TestColumnChange::alterRefusesLongerText_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("stored");
    // The "0012 " case is refused because the stored value is five characters long. It reads back
    // trimmed as "0012" only because the read-back trims.
    newBackendRows(QStringLiteral("five characters"), [](QTestData &r) { r << "00123" << true << "00123"; });
    newBackendRows(QStringLiteral("four with a trailing blank"), [](QTestData &r) { r << "0012 " << true << "0012"; });
    // Trailing blanks past three characters are not counted as data, so "001  " fits CHAR(3) and
    // the change goes through.
    newBackendRows(QStringLiteral("trailing blanks beyond the size"), [](QTestData &r) { r << "001  " << false << "001"; });
    newBackendRows(QStringLiteral("exactly three"), [](QTestData &r) { r << "abc" << false << "abc"; });
}

// The original server refuses to shorten a column below a value it holds; a silent cut
// would lose data.
void TestColumnChange::alterRefusesLongerText()
{
    QFETCH(Backend, backend);
    QFETCH(QString, value);
    QFETCH(bool, refused);
    QFETCH(QString, stored);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
    Database &db = t.db();
    db.execute(QStringLiteral("CREATE TABLE T (A VARCHAR(5), B INT)"));
    // The extra 'x' row also has B = 7. It is excluded by A <> 'x' in the read-back.
    insertTexts(db, "T", {"x", value});

    QString error;
    try {
        db.alterColumnType("T", "A", "CHAR(3)");
    } catch (const DbError &e) {
        error = e.description();
    }

    QCOMPARE(error, refused ? QStringLiteral("String or binary data would be truncated.") : QString());
    // A refused change leaves the size at 5; an accepted one makes it 3.
    QCOMPARE(columnOf(db, "T", "A").size, refused ? 5 : 3);
    // The value is trimmed because a CHAR(3) column may read back padded.
    QCOMPARE(db.scalar("SELECT A FROM T WHERE B = 7 AND A <> 'x'").toString().trimmed(), stored);
}

void TestColumnChange::viewsKeepWorking_data()
{
    addBackendColumn();
    QTest::addColumn<bool>("addIdentity");
    newBackendRows(QStringLiteral("column type changed"), [](QTestData &r) { r << false; });
    newBackendRows(QStringLiteral("identity added"), [](QTestData &r) { r << true; });
}

// A view over the table, and a view over that view, read the changed table afterwards.
void TestColumnChange::viewsKeepWorking()
{
    QFETCH(Backend, backend);
    QFETCH(bool, addIdentity);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
    Database &db = t.db();
    db.execute(QStringLiteral("CREATE TABLE T (A VARCHAR(5), B INT)"));
    db.execute(QStringLiteral("CREATE TABLE U (A VARCHAR(5), B INT)"));
    insertTexts(db, "T", {"t1", "t2"});
    insertTexts(db, "U", {"u1"});
    // V1 reads T and U, V2 reads V1, and OTHER reads only U. Both a direct and an indirect
    // dependant of T are covered, plus a view that does not depend on T.
    db.execute(QStringLiteral("CREATE VIEW V1 AS SELECT A, B FROM T UNION ALL SELECT A, B FROM U"));
    db.execute(QStringLiteral("CREATE VIEW V2 AS SELECT A FROM V1 WHERE B = 7"));
    db.execute(QStringLiteral("CREATE VIEW OTHER AS SELECT A FROM U"));

    if (addIdentity)
        db.addColumn("T", "NOTRX", "bigint IDENTITY(1,1)", "not null");
    else
        db.alterColumnType("T", "A", "CHAR(3)");

    // Two T rows plus one U row make 3. V2 also gives 3 because every row has B = 7.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM V1").toInt(), 3);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM V2").toInt(), 3);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM OTHER").toInt(), 1);
    db.execute(QStringLiteral("INSERT INTO T (A, B) VALUES ('t3', 7)"));
    // After a new T row, V2 gives 4. The nested view still reads T's live rows, not a copy taken
    // during the change.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM V2").toInt(), 4);
}

void TestColumnChange::addIdentityNumbersRowsInOrder_data()
{
    addBackendColumn();
    newBackendRows(QStringLiteral("three rows out of alphabetical order"), [](QTestData &) {});
}

void TestColumnChange::addIdentityNumbersRowsInOrder()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
    Database &db = t.db();
    db.execute(QStringLiteral("CREATE TABLE T (A VARCHAR(5), B INT)"));
    // The rows go in as c, a, b, so numbering in insertion order differs from alphabetical order.
    insertTexts(db, "T", {"c", "a", "b"});

    db.addColumn("T", "NOTRX", "bigint IDENTITY(1,1)", "not null");

    const QList<ColumnInfo> cols = db.columns("T");
    QCOMPARE(cols.size(), 3);
    QVERIFY(cols.last().identity);
    // The identity numbers follow insertion order: c gets 1, a gets 2, b gets 3.
    QCOMPARE(rowsOf(db, "T", "A"), QStringList({"c|1", "a|2", "b|3"}));
    // The next insert continues at 4 after the three numbers the new column gave out.
    QCOMPARE(db.insertRow("T", {"d", 7}), qint64(4));
}

void TestColumnChange::addPlainColumn_data()
{
    addBackendColumn();
    newBackendRows(QStringLiteral("VARCHAR(10)"), [](QTestData &) {});
}

void TestColumnChange::addPlainColumn()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
    Database &db = t.db();
    db.execute(QStringLiteral("CREATE TABLE T (A VARCHAR(5), B INT)"));
    insertTexts(db, "T", {"a"});

    db.addColumn("T", "C", "VARCHAR(10)", "null");

    const ColumnInfo c = columnOf(db, "T", "C");
    QCOMPARE(c.size, 10);
    // The existing row gets NULL in the new nullable column.
    QVERIFY(db.scalar("SELECT C FROM T").isNull());
}

void TestColumnChange::missingTableOrColumn_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("identity");
    QTest::addColumn<QString>("description");
    newBackendRows(QStringLiteral("alter, missing table"), [](QTestData &r) {
        r << "NOSUCH" << "A" << false << "Invalid object name 'NOSUCH'.";
    });
    newBackendRows(QStringLiteral("add identity, missing table"), [](QTestData &r) {
        r << "NOSUCH" << "NOTRX" << true << "Invalid object name 'NOSUCH'.";
    });
    newBackendRows(QStringLiteral("alter, missing column"), [](QTestData &r) {
        r << "T" << "NOURUT" << false << "Invalid column name 'NOURUT'.";
    });
}

void TestColumnChange::missingTableOrColumn()
{
    QFETCH(Backend, backend);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, identity);
    QFETCH(QString, description);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
    Database &db = t.db();
    // T exists, so the missing-column case gets past the table lookup and fails on the column.
    db.execute(QStringLiteral("CREATE TABLE T (A VARCHAR(5), B INT)"));

    QString error;
    try {
        if (identity)
            db.addColumn(table, column, "bigint IDENTITY(1,1)", "not null");
        else
            db.alterColumnType(table, column, "CHAR(3)");
    } catch (const DbError &e) {
        error = e.description();
    }
    QCOMPARE(error, description);
    // T still has exactly A and B after each failure, so a failed change leaves no partial column
    // behind.
    QCOMPARE(db.columnNames("T").size(), 2);
}

QTEST_MAIN(TestColumnChange)
#include "tst_columnchange.moc"
