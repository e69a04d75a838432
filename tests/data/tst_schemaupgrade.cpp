/*
 * Checks SchemaUpgrade against a database in the older layout, on each test backend. Each test
 * builds its tables with plain SQL, often through createOldLayout. It then runs the whole
 * updateStructure or one of its steps while a ScriptedSeam records the messages the user would
 * see. Afterwards it reads the result back from the catalogue with columnOf, upperNames,
 * numberedRows and layoutSnapshot. A test that runs twice compares snapshots, so any rebuild or
 * alter on the second run shows up as a difference.
 */
#include <QTest>

#include "data/schema.h"
#include "data/schemaupgrade.h"
#include "support/indexcheck.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"

namespace {

// The last message of every full run, titled "Info" and not system-modal, which sets it apart from
// the error messages before it.
const QString closing = QStringLiteral("CREATE/UPDATE STRUCTURE FIELD TELAH SELESAI");

QString two(int m)
{
    // Pads a month number to two digits: 7 gives "07" and 12 gives "12", which produces the names
    // [07GT0] and JOURNAL07.
    return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

// Has 16 columns and no NOTRX; the name needs brackets because it starts with a digit. The
// expected HISGT0 column list is these 16 plus NOTRX.
const char *const oldLedger =
    "CREATE TABLE [%1GT0] (REFNO VARCHAR(15), TRDATE TIMESTAMP, ACCNO VARCHAR(12), VA_KODE CHAR(1), "
    "RATE NUMERIC(10,4), DC CHAR(1), TRAMT NUMERIC(18,2), TRAVA NUMERIC(18,2), TRDESC VARCHAR(60), "
    "SEQNO INT, SRC CHAR(3), JENISKB CHAR(2), JENISTR CHAR(5), TK CHAR(1), [UPDATE] TIMESTAMP, "
    "USERID VARCHAR(30))";
// Also has 16 columns, with NOURUT as VARCHAR(5). The insertRow call further down passes 16 values
// for these, because NOTRX is an identity column and receives no value.
const char *const oldJournal =
    "CREATE TABLE JOURNAL%1 (REFNO VARCHAR(15), TRDATE TIMESTAMP, ACCNO VARCHAR(12), VA_KODE CHAR(1), "
    "RATE NUMERIC(19,4), DC CHAR(1), TRAMT NUMERIC(18,2), TRAVA NUMERIC(18,2), TRDESC VARCHAR(50), "
    "SRC CHAR(3), KD_CAB CHAR(1), TR_POST SMALLINT, JENISKB CHAR(2), JENISTR CHAR(5), TK CHAR(1), "
    "NOURUT VARCHAR(5))";
// Its 28 columns, plus NOTRX, are the column list expected for HISTRANS.
const char *const oldTrans =
    "CREATE TABLE TRANS%1 (PU_NO CHAR(5), BT_NO VARCHAR(11), CEK_NO VARCHAR(12), ACCNO VARCHAR(12), "
    "TR_TYPE CHAR(2), TRDATE TIMESTAMP, DUE_DATE TIMESTAMP, DC CHAR(1), TRAVA NUMERIC(18,2), "
    "TRAMT NUMERIC(18,2), TRDESC VARCHAR(50), VA_KODE CHAR(1), RATE NUMERIC(10,4), BK_STAT CHAR(5), "
    "KB CHAR(1), CASH SMALLINT, SRC CHAR(3), TR_POST SMALLINT, KD_CAB CHAR(1), EOD SMALLINT, "
    "KASBANK VARCHAR(12), LAWAN VARCHAR(12), JENISTR CHAR(3), RATEBUNGA NUMERIC(10,4), "
    "PERIODE1 TIMESTAMP, PERIODE2 TIMESTAMP, JENISKB CHAR(2), NOURUT VARCHAR(5))";

// A database as older installations have it: no work tables, NOURUT VARCHAR(5), no NOTRX,
// TRANS07 missing; a view over JOURNAL01 and a view over that view; rows in month 1.
void createOldLayout(Database &db, const QStringList &journal01Nourut = {"002", "001", "003"})
{
    for (int m = 1; m <= 12; ++m) {
        db.execute(QString::fromLatin1(oldLedger).arg(two(m)));
        db.execute(QString::fromLatin1(oldJournal).arg(two(m)));
        // TRANS07 is left out on purpose, so the upgrade meets a month table that does not exist
        // and must report it.
        if (m != 7)
            db.execute(QString::fromLatin1(oldTrans).arg(two(m)));
    }
    // VIEW_OLDALL reads from VIEW_OLDJOURNAL, so rebuilding JOURNAL01 must leave two levels of
    // dependent views working; the view counts at the end of upgradesOldLayout check this.
    db.execute("CREATE VIEW VIEW_OLDJOURNAL AS SELECT REFNO, ACCNO, NOURUT FROM JOURNAL01");
    db.execute("CREATE VIEW VIEW_OLDALL AS SELECT REFNO, ACCNO FROM VIEW_OLDJOURNAL "
               "UNION ALL SELECT REFNO, ACCNO FROM [01GT0]");
    // The rows go in the given order, not in order of value, so NOTRX has to follow insertion
    // order. The account takes the first two characters of the value: "002" gives "1100.0000.00".
    for (const QString &n : journal01Nourut)
        db.execute("INSERT INTO JOURNAL01 (REFNO, ACCNO, DC, TRAMT, NOURUT) VALUES ('CR01A', ?, 'D', 10.5, ?)",
                   {QStringLiteral("1100.0000.") + n.left(2), n});
    // GL2, GL1, GL3 are inserted out of order for the same reason, to test the numbering of the
    // ledger table.
    for (const char *r : {"GL2", "GL1", "GL3"})
        db.execute("INSERT INTO [01GT0] (REFNO, ACCNO, DC, TRAMT) VALUES (?, '2100.0000.01', 'C', 3)", {r});
    // A single TRANS01 row, used to show that NOURUT '001' survives the shrink to CHAR(3).
    db.execute("INSERT INTO TRANS01 (BT_NO, NOURUT) VALUES ('CR01A', '001')");
}

// Matches without regard to case, because the backends report names in different cases. If the
// column is absent it returns a default ColumnInfo with an empty name, which alterColumnSizeCases
// relies on.
ColumnInfo columnOf(Database &db, const QString &table, const QString &column)
{
    for (const ColumnInfo &c : db.columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

// Upper-cases the names so that comparing column lists does not depend on how the backend stores
// them.
QStringList upperNames(Database &db, const QString &table)
{
    QStringList names;
    for (const QString &n : db.columnNames(table))
        names << n.toUpper();
    return names;
}

// "value|NOTRX" in NOTRX order.
QStringList numberedRows(Database &db, const QString &table, const QString &column)
{
    QStringList rows;
    // Sorting by NOTRX shows both the numbers and whether the rows kept their order.
    QueryRows q = db.exec(QStringLiteral("SELECT %1, NOTRX FROM %2 ORDER BY NOTRX").arg(column, table));
    while (q.next())
        rows << q.value(0).toString().trimmed() + QLatin1Char('|') + q.value(1).toString();
    return rows;
}

// What a run would change if it rebuilt or altered anything: the stored definitions and,
// on PostgreSQL, the storage of every table (a rewrite gives it new storage).
QStringList layoutSnapshot(Database &db)
{
    // On SQLite the stored CREATE text changes whenever a table is rebuilt or altered. On
    // PostgreSQL, relfilenode changes when a table is rewritten, and oid changes when it is
    // dropped and created again.
    const QString sql = db.dialect().isSqlite()
        ? QStringLiteral("SELECT type || ' ' || name || ' ' || sql FROM sqlite_master ORDER BY rowid")
        : QStringLiteral("SELECT c.relname || ' ' || c.oid || ' ' || c.relfilenode FROM pg_class c "
                         "JOIN pg_namespace n ON n.oid = c.relnamespace "
                         "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v') ORDER BY c.relname");
    QStringList rows;
    QueryRows q = db.exec(sql);
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

void compareMessage(const ui::Message &m, const QString &text, const QString &title, bool systemModal)
{
    QCOMPARE(m.text, text);
    QCOMPARE(m.title, title);
    QCOMPARE(m.icon, ui::Icon::Information);
    QCOMPARE(m.buttons, ui::Buttons::Ok);
    QCOMPARE(m.systemModal, systemModal);
}

// CHAR(3) as the catalogue reports it: PostgreSQL keeps fixed-length text as VARCHAR.
QString fixedText3(Backend backend)
{
    return backend == Backend::Sqlite ? QStringLiteral("CHAR3") : QStringLiteral("VARCHAR3");
}

} // namespace

// Each slot has a _data partner that adds one row per backend, so every case runs on SQLite and on
// PostgreSQL.
class TestSchemaUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void upgradesOldLayout_data();
    void upgradesOldLayout();
    void secondRunChangesNothing_data();
    void secondRunChangesNothing();
    void refusedColumnIsReportedAndSkipped_data();
    void refusedColumnIsReportedAndSkipped();
    void alterColumnSizeCases_data();
    void alterColumnSizeCases();
    void addColumnIfMissingCases_data();
    void addColumnIfMissingCases();
};

void TestSchemaUpgrade::upgradesOldLayout_data()
{
    addBackendColumn();
    newBackendRows(QStringLiteral("old layout, TRANS07 missing"), [](QTestData &) {});
}

void TestSchemaUpgrade::upgradesOldLayout()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
    Database &db = t.db();
    createOldLayout(db);
    ScriptedSeam seam;

    // Runs every step of the upgrade in a single call, with no user answers scripted.
    SchemaUpgrade(db).updateStructure();

    // Exactly two messages are expected: the missing TRANS07 is reported once, as a system-modal
    // "Informasi", and then the closing message follows.
    QCOMPARE(seam.messages.size(), 2);
    compareMessage(seam.messages.at(0), "Invalid object name 'TRANS07'.", "Informasi", true);
    compareMessage(seam.messages.at(1), closing, "Info", false);

    QCOMPARE(upperNames(db, "HISGT0"),
             QStringList({"REFNO", "TRDATE", "ACCNO", "VA_KODE", "RATE", "DC", "TRAMT", "TRAVA", "TRDESC",
                          "SEQNO", "SRC", "JENISKB", "JENISTR", "TK", "UPDATE", "USERID", "NOTRX"}));
    QCOMPARE(upperNames(db, "HISTRANS"),
             QStringList({"PU_NO", "BT_NO", "CEK_NO", "ACCNO", "TR_TYPE", "TRDATE", "DUE_DATE", "DC", "TRAVA",
                          "TRAMT", "TRDESC", "VA_KODE", "RATE", "BK_STAT", "KB", "CASH", "SRC", "TR_POST",
                          "KD_CAB", "EOD", "KASBANK", "LAWAN", "JENISTR", "RATEBUNGA", "PERIODE1", "PERIODE2",
                          "JENISKB", "NOURUT", "NOTRX"}));
    // The work tables get NOTRX as an identity column, placed after the old ledger or transaction
    // columns.
    QVERIFY(columnOf(db, "HISGT0", "NOTRX").identity);
    QVERIFY(columnOf(db, "HISTRANS", "NOTRX").identity);
    QCOMPARE(columnOf(db, "HISTRANS", "NOURUT").size, 3);

    // Journal and trans tables get NOURUT shrunk to three characters. Ledger and journal tables
    // get NOTRX as their last column. Trans tables get no NOTRX.
    for (int m = 1; m <= 12; ++m) {
        const QStringList tables = m == 7 ? QStringList{schema::journalTableName(m)}
                                          : QStringList{schema::journalTableName(m), schema::transTableName(m)};
        for (const QString &table : tables) {
            const ColumnInfo nourut = columnOf(db, table, "NOURUT");
            QCOMPARE(nourut.typeName + QString::number(nourut.size), fixedText3(backend));
        }
        for (const QString &table : {schema::ledgerTableName(m), schema::journalTableName(m)}) {
            const ColumnInfo last = db.columns(table).last();
            QCOMPARE(last.name.toUpper(), QStringLiteral("NOTRX"));
            QVERIFY(last.identity);
        }
        if (m != 7)
            QVERIFY(!upperNames(db, schema::transTableName(m)).contains("NOTRX"));
    }
    QVERIFY(!db.tableExists("TRANS07"));

    // Every month and work table there is has its indexes, also the tables the column steps
    // rebuilt; the missing TRANS07 gave no message of its own for them.
    QStringList indexed = {"HISGT0", "HISTRANS"};
    for (int m = 1; m <= 12; ++m) {
        indexed << schema::ledgerTableName(m) << schema::journalTableName(m);
        if (m != 7)
            indexed << schema::transTableName(m);
    }
    for (const QString &table : indexed) {
        QStringList expected;
        for (const schema::Index &i : schema::indexesOf(table))
            expected << i.name.toUpper();
        expected.sort();
        // schema::indexesOf gives two indexes for each of these tables, and the database must hold
        // exactly those names.
        QCOMPARE(expected.size(), 2);
        QCOMPARE(indexNames(db, table), expected);
    }

    // The rows stay, in their order, and are numbered 1..n; the next row gets n + 1.
    QCOMPARE(numberedRows(db, "JOURNAL01", "NOURUT"), QStringList({"002|1", "001|2", "003|3"}));
    QCOMPARE(numberedRows(db, "[01GT0]", "REFNO"), QStringList({"GL2|1", "GL1|2", "GL3|3"}));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM JOURNAL01 WHERE TRAMT = 10.5").toInt(), 3);
    QCOMPARE(db.scalar("SELECT NOURUT FROM TRANS01").toString().trimmed(), QStringLiteral("001"));
    // With NOTRX at 3, the next identity value is 4. The 16 empty values fill every column except
    // NOTRX.
    QCOMPARE(db.insertRow("JOURNAL01", QVariantList(16)), qint64(4));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM VIEW_OLDJOURNAL").toInt(), 4);
    // 4 journal rows through VIEW_OLDJOURNAL plus the 3 ledger rows give 7.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM VIEW_OLDALL").toInt(), 7);
}

void TestSchemaUpgrade::secondRunChangesNothing_data()
{
    addBackendColumn();
    newBackendRows(QStringLiteral("after upgrading the old layout"), [](QTestData &) {});
}

void TestSchemaUpgrade::secondRunChangesNothing()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
    Database &db = t.db();
    createOldLayout(db);
    ScriptedSeam seam;
    SchemaUpgrade(db).updateStructure();
    // Taken after the first run, so the second run has to match it exactly, with no rebuild,
    // rewrite or alter.
    const QStringList before = layoutSnapshot(db);
    // Cleared so that only the second run's messages are compared.
    seam.clear();

    SchemaUpgrade(db).updateStructure();

    QCOMPARE(layoutSnapshot(db), before);
    // The missing TRANS07 is still reported on every run, because the upgrade never creates it.
    QCOMPARE(seam.texts(), QStringList({"Invalid object name 'TRANS07'.", closing}));
    QCOMPARE(numberedRows(db, "JOURNAL01", "NOURUT"), QStringList({"002|1", "001|2", "003|3"}));
}

void TestSchemaUpgrade::refusedColumnIsReportedAndSkipped_data()
{
    addBackendColumn();
    newBackendRows(QStringLiteral("NOURUT '00123' in JOURNAL01"), [](QTestData &) {});
}

// A value too long for CHAR(3) keeps its table's NOURUT as it was; the other tables are
// upgraded and the refused table still gets NOTRX.
void TestSchemaUpgrade::refusedColumnIsReportedAndSkipped()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
    Database &db = t.db();
    // "00123" does not fit in CHAR(3), so shrinking JOURNAL01's NOURUT cannot succeed.
    createOldLayout(db, {"001", "00123"});
    ScriptedSeam seam;

    SchemaUpgrade(db).updateStructure();

    // The truncation message comes before the one for TRANS07, and both share the same title and
    // modality.
    QCOMPARE(seam.messages.size(), 3);
    compareMessage(seam.messages.at(0), "String or binary data would be truncated.", "Informasi", true);
    compareMessage(seam.messages.at(1), "Invalid object name 'TRANS07'.", "Informasi", true);
    compareMessage(seam.messages.at(2), closing, "Info", false);
    // The refused table keeps VARCHAR(5) and both of its rows, and NOTRX still numbers them 1 and
    // 2.
    QCOMPARE(columnOf(db, "JOURNAL01", "NOURUT").size, 5);
    QCOMPARE(numberedRows(db, "JOURNAL01", "NOURUT"), QStringList({"001|1", "00123|2"}));
    QCOMPARE(columnOf(db, "JOURNAL02", "NOURUT").size, 3);
    // 2 journal rows plus 3 ledger rows give 5, so the views still work after the refusal.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM VIEW_OLDALL").toInt(), 5);
}

void TestSchemaUpgrade::alterColumnSizeCases_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("nourutDefinition");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("changed");
    // A column already three characters long is expected to be left alone even though the type
    // asked for is CHAR(3).
    newBackendRows(QStringLiteral("VARCHAR(3) stays"), [](QTestData &r) { r << "NOURUT VARCHAR(3)" << "VARCHAR3" << false; });
    for (Backend b : testBackends())
        QTest::newRow(qPrintable(backendName(b) + ": CHAR(5) becomes CHAR(3)")) << b << "NOURUT CHAR(5)" << fixedText3(b) << true;
    // With no NOURUT column, nothing is changed and no message appears; an empty expected value
    // stands for "no such column".
    newBackendRows(QStringLiteral("no NOURUT column"), [](QTestData &r) { r << "OTHER VARCHAR(5)" << "" << false; });
    // The upgrade looks for the name exactly; PostgreSQL keeps every name in lower case, so
    // there the lower-case column is the column.
    for (Backend b : testBackends()) {
        const bool sqlite = b == Backend::Sqlite;
        // On SQLite the quoted lower-case name is kept and does not match NOURUT, so it stays
        // VARCHAR5. On PostgreSQL it is the same column and gets shrunk.
        QTest::newRow(qPrintable(backendName(b) + ": lower-case nourut"))
            << b << "\"nourut\" VARCHAR(5)" << (sqlite ? QStringLiteral("VARCHAR5") : fixedText3(b)) << !sqlite;
    }
}

void TestSchemaUpgrade::alterColumnSizeCases()
{
    QFETCH(Backend, backend);
    QFETCH(QString, nourutDefinition);
    QFETCH(QString, expected);
    QFETCH(bool, changed);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
    Database &db = t.db();
    db.execute(QStringLiteral("CREATE TABLE JOURNAL01 (REFNO VARCHAR(15), %1)").arg(nourutDefinition));
    const QStringList before = layoutSnapshot(db);
    ScriptedSeam seam;

    // Arguments: table, column, new type, and the size to end up with (3).
    SchemaUpgrade(db).alterColumnSize("JOURNAL01", "NOURUT", "CHAR(3)", 3);

    QVERIFY(seam.messages.isEmpty());
    const ColumnInfo nourut = columnOf(db, "JOURNAL01", "NOURUT");
    // An absent column yields an empty string, which lets the "no NOURUT column" row compare
    // against "".
    QCOMPARE(nourut.name.isEmpty() ? QString() : nourut.typeName + QString::number(nourut.size), expected);
    // Any difference in the snapshot counts as a change, so "changed = false" means nothing was
    // rebuilt or altered.
    QCOMPARE(layoutSnapshot(db) != before, changed);
}

void TestSchemaUpgrade::addColumnIfMissingCases_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("message");
    // [03GT0] already numbered: no statement at all, the numbers stay.
    newBackendRows(QStringLiteral("NOTRX already there"), [](QTestData &r) { r << "NOTRX" << ""; });
    // On the embedded engine a lower-case notrx is not NOTRX, and the engine refuses a second
    // column of that name; PostgreSQL keeps every name in lower case, so there it is NOTRX.
    for (Backend b : testBackends()) {
        QTest::newRow(qPrintable(backendName(b) + ": lower-case notrx"))
            << b << "\"notrx\"" << (b == Backend::Sqlite ? "duplicate column name: NOTRX" : "");
    }
}

void TestSchemaUpgrade::addColumnIfMissingCases()
{
    QFETCH(Backend, backend);
    QFETCH(QString, definition);
    QFETCH(QString, message);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
    Database &db = t.db();
    // The column is created as an identity, so B, A and C receive 1, 2 and 3.
    db.execute(QStringLiteral("CREATE TABLE [03GT0] (REFNO VARCHAR(15), %1)")
                   .arg(db.dialect().identityColumn(definition)));
    for (const char *r : {"B", "A", "C"})
        db.execute("INSERT INTO [03GT0] (REFNO) VALUES (?)", {r});
    // Deleting A leaves a gap at 2. A rebuild that renumbered the rows would close the gap, so
    // "B|1", "C|3" proves the table was not touched.
    db.execute("DELETE FROM [03GT0] WHERE REFNO = 'A'");
    const QStringList before = layoutSnapshot(db);
    ScriptedSeam seam;

    // Arguments: table, column, column type, and the constraint the new column would get.
    SchemaUpgrade(db).addColumnIfMissing("[03GT0]", "NOTRX", "bigint IDENTITY(1,1)", "not null");

    QCOMPARE(seam.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The layout is unchanged in both rows, including the SQLite row where the engine refused the
    // ADD.
    QCOMPARE(layoutSnapshot(db), before);
    QCOMPARE(numberedRows(db, "[03GT0]", "REFNO"), QStringList({"B|1", "C|3"}));
}

QTEST_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
