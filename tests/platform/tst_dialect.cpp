/*
 * Checks that SQL written in one bracketed dialect gives the same results on the embedded SQLite
 * engine and on PostgreSQL. Dialect::translate rewrites names and functions. catalogName and
 * quoteName map table names. The static and per-backend Dialect helpers build SQL fragments for
 * codes (codeEquals, codeLike, codeBeginsWith, codeIn) and for amounts (exactSum, exactAddition,
 * columnAmount, wholeHalfEven), and each test runs them against a test database made for the
 * fetched backend. Every test slot has a matching _data slot. QFETCH reads its columns by name and
 * type, so the two must agree. Values reach the database through plain statements, prepared
 * inserts, insertRow and BulkInsert, and come back through dbvalue, MoneyAmount and decimaltext.
 */
#include <QTest>
#include <limits>

#include "core/amountoverflow.h"
#include "core/decimaltext.h"
#include "core/exactdecimal.h"
#include "core/moneyamount.h"
#include "platform/db/amountrange.h"
#include "platform/db/bulkinsert.h"
#include "platform/db/dbvalue.h"
#include "support/foreignamounts.h"
#include "support/sampledata.h"
#include "support/testdatabase.h"

namespace {

// The same values written by each way the program writes rows: a statement, a prepared
// positional insert and a bulk insert (COPY on PostgreSQL), all in one transaction.
// `column` is the index of the ledger line's value that `value` replaces.
void writeThreeWays(Database &db, int column, const QVariant &value)
{
    // The three writes commit together only when guard.commit() is reached. A throw from any of
    // them leaves the transaction uncommitted.
    TransactionGuard guard(db);
    // The column is looked up by position, so `column` must index both db.columns() and the list
    // from sample::ledgerLine(). The two orders have to match.
    const QString sql = QStringLiteral("INSERT INTO [01GT0] (REFNO, %1) VALUES (?, ?)")
                            .arg(db.columns(QStringLiteral("[01GT0]")).at(column).name);
    // The first way is a plain statement with two bound values. Every other column takes whatever
    // the table gives it.
    db.execute(sql, {QStringLiteral("JV1"), value});
    // ledgerLine gives a whole row. Only the chosen column is replaced, so the second and third
    // writes differ from the first in nothing but REFNO and the sample's other columns.
    QVariantList line = sample::ledgerLine(QStringLiteral("JV2"), QStringLiteral("D"), QStringLiteral("0.00"));
    line[column] = value;
    // The second way is a positional insert of the whole list.
    db.insertRow(QStringLiteral("[01GT0]"), line);
    // Distinct REFNOs JV1, JV2 and JV3 let the callers read the three rows back in write order
    // with ORDER BY REFNO.
    line[0] = QStringLiteral("JV3");
    // The third way is a bulk insert. finish() must run before commit() so its rows belong to the
    // same transaction.
    BulkInsert bulk(db, QStringLiteral("[01GT0]"));
    bulk.add(line);
    bulk.finish();
    guard.commit();
}

// Columns of a ledger line, by their place in sample::ledgerLine().
constexpr int tramtColumn = 6;
// Both indexes must follow ledgerLine's column order. If that order changes, writeThreeWays
// replaces the wrong column.
constexpr int trdescColumn = 8;

} // namespace

// One SQL text for both engines: bracketed names, ISNULL and GETDATE are translated, text
// in quotes is not; codes compare without case and trailing blanks; account numbers order
// byte by byte.
class TestDialect : public QObject
{
    Q_OBJECT
private slots:
    // Each case is registered twice through `both`: once with the SQLite output and once with the
    // PostgreSQL output expected.
    void translate_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // The backend prefix keeps the two row names distinct, since QTest needs a unique name per
        // row.
        const auto both = [](const char *name, const QString &sql, const QString &sqlite, const QString &pg) {
            QTest::newRow(qPrintable(QStringLiteral("sqlite: ") + QLatin1String(name))) << Backend::Sqlite << sql << sqlite;
            QTest::newRow(qPrintable(QStringLiteral("postgres: ") + QLatin1String(name))) << Backend::Postgres << sql << pg;
        };
        // Brackets become double quotes on both engines, and PostgreSQL also lower-cases the name,
        // so [03GT0] becomes "03gt0". DESC and LEVEL are keywords, so they only work quoted.
        both("month table and keyword columns", QStringLiteral("SELECT [DESC], [LEVEL] FROM [03GT0]"),
             QStringLiteral(R"(SELECT "DESC", "LEVEL" FROM "03GT0")"),
             QStringLiteral(R"(SELECT "desc", "level" FROM "03gt0")"));
        // Unbracketed names are neither quoted nor lower-cased, on either engine.
        both("bare names stay", QStringLiteral("SELECT accno FROM GM0 WHERE POSTING = 1"),
             QStringLiteral("SELECT accno FROM GM0 WHERE POSTING = 1"),
             QStringLiteral("SELECT accno FROM GM0 WHERE POSTING = 1"));
        // ISNULL is matched in any case and with a blank before the parenthesis. It becomes
        // COALESCE on both engines.
        both("ISNULL in any case", QStringLiteral("SELECT ISNULL(a, 0) + isnull (b, 0) FROM t"),
             QStringLiteral("SELECT COALESCE(a, 0) + COALESCE(b, 0) FROM t"),
             QStringLiteral("SELECT COALESCE(a, 0) + COALESCE(b, 0) FROM t"));
        // Only a whole word is rewritten. MYISNULL and X_ISNULL contain ISNULL but are left as
        // written.
        both("a longer name ending in ISNULL stays", QStringLiteral("SELECT MYISNULL(a), X_ISNULL(b)"),
             QStringLiteral("SELECT MYISNULL(a), X_ISNULL(b)"), QStringLiteral("SELECT MYISNULL(a), X_ISNULL(b)"));
        // Blanks inside the parentheses are allowed. PostgreSQL gets LOCALTIMESTAMP(0), which has
        // no fractional seconds; translatedSqlRuns checks this through msec() == 0.
        both("GETDATE", QStringLiteral("SELECT GETDATE() AS TGLSERVER, getdate( ) x"),
             QStringLiteral("SELECT datetime('now','localtime') AS TGLSERVER, datetime('now','localtime') x"),
             QStringLiteral("SELECT LOCALTIMESTAMP(0) AS TGLSERVER, LOCALTIMESTAMP(0) x"));
        // Nothing inside single quotes is rewritten. The doubled quote in 'O''Brien [x]' must not
        // end the literal, or [x] would be quoted.
        both("literals untouched",
             QStringLiteral("SELECT 'a [DESC] ISNULL( GETDATE()' FROM [05GT0] WHERE x = 'O''Brien [x]' AND [UPDATE] IS NULL"),
             QStringLiteral(R"(SELECT 'a [DESC] ISNULL( GETDATE()' FROM "05GT0" WHERE x = 'O''Brien [x]' AND "UPDATE" IS NULL)"),
             QStringLiteral(R"(SELECT 'a [DESC] ISNULL( GETDATE()' FROM "05gt0" WHERE x = 'O''Brien [x]' AND "update" IS NULL)"));
        // Fault: a fixed-width type followed by "," or ")" was left as CHAR(n), which
        // PostgreSQL pads with blanks.
        both("fixed-width text in table DDL", QStringLiteral("CREATE TABLE tmpX(DC CHAR(1), SRC char(3),N INT, K CHAR(2))"),
             QStringLiteral("CREATE TABLE tmpX(DC CHAR(1), SRC CHAR(3),N INT, K CHAR(2))"),
             QStringLiteral("CREATE TABLE tmpX(DC VARCHAR(1), SRC VARCHAR(3),N INT, K VARCHAR(2))"));
        // '' must be read as a complete empty literal, not as an escaped quote. Otherwise [OPEN]
        // would be taken as still inside text and left unquoted.
        both("empty literal", QStringLiteral("SELECT '' , [OPEN]"), QStringLiteral(R"(SELECT '' , "OPEN")"),
             QStringLiteral(R"(SELECT '' , "open")"));
    }
    void translate()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // The translated text must match exactly, blanks and case included.
        QCOMPARE(Dialect(backend).translate(sql), expected);
    }

    // catalogName is the form the catalog stores: no brackets or quotes, and lower case on
    // PostgreSQL. quoteName is that form in double quotes.
    void names_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("catalog");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("sqlite: bracketed") << Backend::Sqlite << "[01GT0]" << "01GT0" << "\"01GT0\"";
        QTest::newRow("postgres: bracketed") << Backend::Postgres << "[01GT0]" << "01gt0" << "\"01gt0\"";
        QTest::newRow("sqlite: bare") << Backend::Sqlite << "TBLUSER" << "TBLUSER" << "\"TBLUSER\"";
        QTest::newRow("postgres: bare") << Backend::Postgres << "TBLUSER" << "tbluser" << "\"tbluser\"";
        // An already quoted name is lower-cased on PostgreSQL too, so "DESC" becomes desc.
        QTest::newRow("postgres: quoted") << Backend::Postgres << "\"DESC\"" << "desc" << "\"desc\"";
    }
    void names()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, name);
        QFETCH(QString, catalog);
        QFETCH(QString, quoted);
        // A Dialect is built from the backend alone; no database is needed for these two calls.
        const Dialect d(backend);
        QCOMPARE(d.catalogName(name), catalog);
        QCOMPARE(d.quoteName(name), quoted);
    }

    // Work tables are created at first use with the server's own DDL; it runs on both
    // engines and gives the columns in order, the bracket-less keyword LEVEL included.
    void serverDdlRuns_data()
    {
        // The `backend` column comes first, as every QFETCH(Backend, backend) below expects.
        addBackendColumn();
        QTest::addColumn<QString>("ddl");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("fixedWidth");
        // TRDESC follows a comma with no blank. DC CHAR(1) is the fixed-width column read back
        // later.
        newBackendRows(QStringLiteral("tmpERRKB"), [](QTestData &r) {
            r << QStringLiteral("CREATE TABLE tmpERRKB(REFNO VARCHAR(15), ACCNO VARCHAR(12), TRDATE DATETIME, DC CHAR(1), "
                                "TRAMT NUMERIC(18,2),TRDESC VARCHAR(50))")
              << QStringLiteral("tmpERRKB")
              << QStringList{"REFNO", "ACCNO", "TRDATE", "DC", "TRAMT", "TRDESC"} << QStringLiteral("DC");
        });
        // LEVEL stands bare, without brackets, and `JUDUL CHAR(1),` has no blank after the comma.
        // Both must survive translation for the DDL to run.
        newBackendRows(QStringLiteral("TEMP_NERACA"), [](QTestData &r) {
            r << QStringLiteral("CREATE TABLE TEMP_NERACA(RPNO CHAR(5), TDESC VARCHAR(50), LEVEL TINYINT, JUDUL CHAR(1),"
                                "STARTACC VARCHAR(12), ENDACC VARCHAR(12), SIGN CHAR(1), JUMLAH1 NUMERIC(18,2),"
                                "JUMLAH2 NUMERIC(18,2), JUMLAH3 NUMERIC(18,2), MUTASI NUMERIC(18,2))")
              << QStringLiteral("TEMP_NERACA")
              << QStringList{"RPNO", "TDESC", "LEVEL", "JUDUL", "STARTACC", "ENDACC", "SIGN", "JUMLAH1", "JUMLAH2",
                             "JUMLAH3", "MUTASI"}
              << QStringLiteral("JUDUL");
        });
    }
    void serverDdlRuns()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, ddl);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QString, fixedWidth);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // The DDL here is passed straight to execute, without calling translate in the test.
        TARVIK_NO_DBERROR(db.execute(ddl));
        // The DELETE reaches the new table by its bare name, as later statements do.
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("DELETE FROM ") + table));
        // Names are upper-cased before comparing, because PostgreSQL folds unquoted names to lower
        // case. The order must still equal the DDL order.
        QStringList names = db.columnNames(table);
        for (QString &n : names)
            n = n.toUpper();
        QCOMPARE(names, columns);
        const QList<ColumnInfo> cols = db.columns(table);
        // Only TRDATE, TRAMT and the JUMLAH columns have their kind checked. The other columns'
        // kinds are not compared.
        for (const ColumnInfo &c : cols) {
            if (c.name.compare(QLatin1String("TRDATE"), Qt::CaseInsensitive) == 0)
                QCOMPARE(c.kind, ColumnInfo::Kind::DateTime);
            if (c.name.startsWith(QLatin1String("JUMLAH"), Qt::CaseInsensitive) || c.name.compare(QLatin1String("TRAMT"), Qt::CaseInsensitive) == 0)
                QCOMPARE(c.kind, ColumnInfo::Kind::Decimal);
        }
        // "12345" goes into the first column (REFNO or RPNO). RPNO is CHAR(5), so five characters
        // fill it exactly.
        db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, columns.first()), {QStringLiteral("12345")});
        QCOMPARE(db.scalar(QStringLiteral("SELECT %1 FROM %2").arg(columns.first(), table)).toString(), QStringLiteral("12345"));
        // Fixed-width text reads back as written, the empty text included.
        for (const QString &value : {QStringLiteral(""), QStringLiteral("D")}) {
            // The table is emptied each round, so the scalar reads only the row just written.
            db.execute(QStringLiteral("DELETE FROM ") + table);
            // The empty text and "D" must come back unchanged. On PostgreSQL, CHAR(n) becomes
            // VARCHAR(n) (see translate_data), so no padding blanks come back.
            db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, fixedWidth), {value});
            QCOMPARE(db.scalar(QStringLiteral("SELECT %1 FROM %2").arg(fixedWidth, table)).toString(), value);
        }
    }

    void translatedSqlRuns_data()
    {
        addBackendRows(QStringLiteral("schema"));
    }
    void translatedSqlRuns()
    {
        QFETCH(Backend, backend);
        // The test uses the Demo content, because the lookup below needs account 1000.0000.00 with
        // its DESC AKTIVA.
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = t.db();
        // ISNULL becomes COALESCE, so NULL gives way to 5.
        QCOMPARE(db.scalar(QStringLiteral("SELECT ISNULL(NULL, 5)")).toInt(), 5);
        QCOMPARE(db.scalar(QStringLiteral("SELECT [DESC] FROM GM0 WHERE ACCNO = ?"), {QStringLiteral("1000.0000.00")})
                     .toString(),
                 QStringLiteral("AKTIVA"));
        // [UPDATE] is a keyword column reached only through its brackets. The demo rows hold no
        // NULL in it.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0] WHERE [UPDATE] IS NULL")).toInt(), 0);
        // The literal is returned character for character, brackets and ISNULL( included.
        QCOMPARE(db.scalar(QStringLiteral("SELECT '[DESC] ISNULL(x'")).toString(), QStringLiteral("[DESC] ISNULL(x"));
        // On SQLite, datetime('now','localtime') returns text, so dbvalue::toDateTime makes one
        // QDateTime from either engine's value.
        const QDateTime server = dbvalue::toDateTime(db.scalar(QStringLiteral("SELECT GETDATE()")));
        QVERIFY(server.isValid());
        // The bound is a day, so a server clock or zone that differs from this machine's by less
        // than that still passes.
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 24 * 3600);
        // Both translations give whole seconds, so milliseconds are 0.
        QCOMPARE(server.time().msec(), 0);
    }

    // "a code typed in lower case finds the stored upper-case row", trailing blanks apart.
    void codesCompareWithoutCase_data()
    {
        // `found` counts the stored codes that match `typed`: 1 or 0.
        addBackendColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("found");
        newBackendRows(QStringLiteral("exact"), [](QTestData &row) { row << QStringLiteral("01") << 1; });
        newBackendRows(QStringLiteral("lower case"), [](QTestData &row) { row << QStringLiteral("kas") << 1; });
        newBackendRows(QStringLiteral("mixed case, trailing blanks"), [](QTestData &row) { row << QStringLiteral("Bank  ") << 1; });
        newBackendRows(QStringLiteral("leading blank differs"), [](QTestData &row) { row << QStringLiteral(" kas") << 0; });
        newBackendRows(QStringLiteral("other code"), [](QTestData &row) { row << QStringLiteral("kas2") << 0; });
    }
    void codesCompareWithoutCase()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(int, found);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // The stored codes are upper case, and "BANK " has a trailing blank. "Bank  " matches it
        // because trailing blanks are ignored on both sides.
        for (const QString &code : {QStringLiteral("01"), QStringLiteral("KAS"), QStringLiteral("BANK ")})
            db.execute(QStringLiteral("INSERT INTO JENISTR (JENISTR, KETERANGAN) VALUES (?, ?)"), {code, QStringLiteral("x")});
        // The typed code is bound to the condition that codeEquals builds, so it never enters the
        // SQL text.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JENISTR WHERE ") + Dialect::codeEquals(QStringLiteral("JENISTR")),
                           {typed}).toInt(),
                 found);
        // codeLike also ignores case, so "ka%" finds only KAS, not BANK or 01.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JENISTR WHERE ") + Dialect::codeLike(QStringLiteral("JENISTR")),
                           {QStringLiteral("ka%")}).toInt(),
                 1);
    }

    // "Begins with" lookups: a typed % or _ (or the escape character) is only a character.
    void codesBeginWith_data()
    {
        // `found` lists the matching codes in ORDER BY JENISTR order, which is byte order: "!X"
        // (33) sorts before the digits, and "1101" before "11_1" because '0' (48) < '_' (95).
        addBackendColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // "%" finds nothing because no stored code begins with a literal %. "11_" finds 11_1 but
        // not 1101. "O'" is bound, not spliced, so the quote cannot break the statement.
        const struct { const char *name; const char *typed; QStringList found; } cases[] = {
            {"prefix", "11", {"1101", "11_1"}},
            {"lower case", "k", {"KAS%"}},
            {"empty text: every code", "", {"!X", "1101", "11_1", "2101", "KAS%"}},
            {"percent is a character", "KAS%", {"KAS%"}},
            {"percent finds no other code", "%", {}},
            {"underscore is a character", "11_", {"11_1"}},
            {"escape character is a character", "!", {"!X"}},
            {"quote", "O'", {}},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) { row << QString::fromLatin1(c.typed) << c.found; });
    }
    void codesBeginWith()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // Each stored code holds one character that LIKE would treat specially, or the escape
        // character itself.
        for (const char *code : {"1101", "11_1", "2101", "KAS%", "!X"})
            db.execute(QStringLiteral("INSERT INTO JENISTR (JENISTR, KETERANGAN) VALUES (?, ?)"), {QString::fromLatin1(code), QStringLiteral("x")});
        // codeBeginsWith gives the condition and beginsWithValue gives the value bound to it. They
        // are used as a pair, and the typed text reaches the database only as that bound value.
        QueryRows q = db.exec(QStringLiteral("SELECT JENISTR FROM JENISTR WHERE ") + Dialect::codeBeginsWith(QStringLiteral("JENISTR"))
                                  + QStringLiteral(" ORDER BY JENISTR"),
                              {Dialect::beginsWithValue(typed)});
        QStringList codes;
        while (q.next())
            codes << q.value(0).toString();
        QCOMPARE(codes, found);
    }

    // Fixed-width code columns read back as written on both engines; "=" compares them
    // exactly, and codeEquals without trailing blanks.
    void fixedWidthCodesReadAsWritten_data()
    {
        // `stored` is written as is. `typed` differs from it only in trailing blanks.
        addBackendColumn();
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        // "GL " stored and "GL" typed: `=` must not match them, but codeEquals must.
        newBackendRows(QStringLiteral("source GL blank, typed GL"), [](QTestData &r) {
            r << QStringLiteral("SRC") << QStringLiteral("GL ") << QStringLiteral("GL");
        });
        newBackendRows(QStringLiteral("source GL, typed GL blank"), [](QTestData &r) {
            r << QStringLiteral("SRC") << QStringLiteral("GL") << QStringLiteral("GL ");
        });
        newBackendRows(QStringLiteral("empty leg kind, typed a blank"), [](QTestData &r) {
            r << QStringLiteral("TK") << QString() << QStringLiteral(" ");
        });
    }
    void fixedWidthCodesReadAsWritten()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        db.execute(QStringLiteral("INSERT INTO [01GT0] (REFNO, %1) VALUES (?, ?)").arg(column), {QStringLiteral("JV1"), stored});
        // The stored value comes back with its trailing blanks, neither padded nor trimmed.
        QCOMPARE(db.scalar(QStringLiteral("SELECT %1 FROM [01GT0]").arg(column)).toString(), stored);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [01GT0] WHERE %1 = ?").arg(column), {stored}).toInt(), 1);
        // Plain `=` compares blanks exactly on both engines, so a text that differs only in
        // trailing blanks finds no row.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [01GT0] WHERE %1 = ?").arg(column), {typed}).toInt(), 0);
        // codeEquals ignores trailing blanks, so the same typed text finds the row.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [01GT0] WHERE ") + Dialect::codeEquals(column), {typed}).toInt(), 1);
    }

    // Amount sums are exact: 0.10 + 0.20 is 0.30 in SQL too, not 0.30000000000000004.
    void amountSumsAreExact_data()
    {
        addBackendRows(QStringLiteral("odd cents"));
    }
    void amountSumsAreExact()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // exactSum returns SQL text to splice into a statement, not a value.
        const QString sum = Dialect::exactSum(QStringLiteral("TRAMT"));
        // Over an empty table the sum is NULL, not 0.
        QVERIFY(db.scalar(QStringLiteral("SELECT %1 FROM [01GT0]").arg(sum)).isNull());
        PreparedStatement insert = db.prepare(QStringLiteral("INSERT INTO [01GT0] (REFNO, TRAMT) VALUES (?, ?)"));
        // The amounts are bound as text. 0.10 + 0.20 - 0.07 + 0.07 = 0.30.
        for (const char *amount : {"0.10", "0.20", "-0.07", "0.07"})
            insert.run({QStringLiteral("JV1"), QLatin1String(amount)});
        // The SQL itself compares the sum with 0.3, so the value the engine holds must be exact,
        // not just the text the program reads.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 AS S FROM [01GT0]) X WHERE S = 0.3").arg(sum)).toInt(), 1);
        // 0.30 is 30 cents.
        QCOMPARE(MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM [01GT0]").arg(sum))).cents(), qint64(30));
    }

    // Sums that are only read are as wide as the server's NUMERIC sums, on both engines, and
    // two equal wide sums compare equal in SQL; the program's amount refuses one it cannot hold.
    void readSumsAreWide_data()
    {
        // `sum` is the exact total of `amounts`. `twice` is the total of PY12 + CY01 over the GM0
        // lines, each holding the same amount twice.
        addBackendColumn();
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("twice");   // the sum of each line's two amounts
        QTest::addColumn<QString>("asAmount");   // the sum read into the program's amount, or the message
        // 9999999999999999.99 is 10^18 - 1 cents, the largest value NUMERIC(18,2) holds.
        const QString largest = QStringLiteral("9999999999999999.99");
        const QString overflow = QString::fromLatin1(amountrange::overflowText);
        // Twice the largest is 1999999999999999998 cents. That is below the 9223372036854775807 a
        // qint64 holds, so it reads as an amount.
        newBackendRows(QStringLiteral("twice the largest amount"), [&](QTestData &row) {
            row << QStringList{largest, largest} << QStringLiteral("19999999999999999.98")
                << QStringLiteral("39999999999999999.96") << QStringLiteral("19999999999999999.98");
        });
        // Ten times the largest is 9999999999999999990 cents, beyond qint64. The sum still reads
        // as text, but the program's amount refuses it.
        newBackendRows(QStringLiteral("ten times: beyond 64 bits of cents"), [&](QTestData &row) {
            row << QStringList(10, largest) << QStringLiteral("99999999999999999.90") << QStringLiteral("199999999999999999.80")
                << overflow;
        });
        newBackendRows(QStringLiteral("ten times below zero"), [&](QTestData &row) {
            row << QStringList(10, QLatin1Char('-') + largest) << QStringLiteral("-99999999999999999.90")
                << QStringLiteral("-199999999999999999.80") << overflow;
        });
        // The running total passes 10^16 and comes back: largest + largest - largest - 0.01 =
        // 9999999999999999.98. Only the final total matters.
        newBackendRows(QStringLiteral("beyond and back"), [&](QTestData &row) {
            row << QStringList{largest, largest, QLatin1Char('-') + largest, QStringLiteral("-0.01")}
                << QStringLiteral("9999999999999999.98") << QStringLiteral("19999999999999999.96")
                << QStringLiteral("9999999999999999.98");
        });
    }
    void readSumsAreWide()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, amounts);
        QFETCH(QString, sum);
        QFETCH(QString, twice);
        QFETCH(QString, asAmount);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        for (const QString &a : amounts) {
            // Every data amount parses, so the dereference is not checked.
            const QVariant amount = MoneyAmount::parse(a)->toVariant();
            db.execute(QStringLiteral("INSERT INTO [01GT0] (REFNO, TRAMT) VALUES ('JV1', ?)"), {amount});
            // The same amount goes into PY12 and CY01, so exactAddition of the two per line,
            // summed, gives `twice`.
            db.execute(QStringLiteral("INSERT INTO GM0 (ACCNO, PY12, CY01) VALUES ('1101', ?, ?)"), {amount, amount});
        }
        const Dialect &d = db.dialect();
        const QString total = Dialect::exactSum(QStringLiteral("TRAMT"));
        // exactAddition is called on the backend's Dialect, while exactSum is static; the two are
        // nested here.
        const QString added = Dialect::exactSum(d.exactAddition({QStringLiteral("PY12"), QStringLiteral("CY01")}));
        TARVIK_NO_DBERROR({
            QCOMPARE(decimaltext::fromCents(dbvalue::toCents(db.scalar(QStringLiteral("SELECT %1 FROM [01GT0]").arg(total)))), sum);
            QCOMPARE(decimaltext::fromCents(dbvalue::toCents(db.scalar(QStringLiteral("SELECT %1 FROM GM0").arg(added)))), twice);
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 AS A FROM [01GT0]) X, (SELECT %2 AS B FROM GM0) Y "
                                              "WHERE %3 = Y.B").arg(total, added, d.exactAddition({QStringLiteral("X.A"), QStringLiteral("X.A")})))
                         .toInt(),
                     1);
        });
        QString read;
        // dbvalue::toAmount throws a DbError when the sum does not fit the program's amount. Its
        // description must equal amountrange::overflowText.
        try {
            read = dbvalue::toAmount(db.scalar(QStringLiteral("SELECT %1 FROM [01GT0]").arg(total))).toPlainString();
        } catch (const DbError &e) {
            read = e.description();
        }
        QCOMPARE(read, asAmount);
    }

    // What a statement writes into an amount column is held to the column's range: a sum
    // beyond it is refused and nothing is written.
    void writtenSumsFitTheirColumn_data()
    {
        addBackendColumn();
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<bool>("fits");
        const QString largest = QStringLiteral("9999999999999999.99");
        newBackendRows(QStringLiteral("the largest amount, summed"), [&](QTestData &row) {
            row << QStringList{QStringLiteral("9999999999999999.98"), QStringLiteral("0.01")} << true;
        });
        newBackendRows(QStringLiteral("a cent beyond"), [&](QTestData &row) {
            row << QStringList{largest, QStringLiteral("0.01")} << false;
        });
        newBackendRows(QStringLiteral("a cent beyond, below zero"), [&](QTestData &row) {
            row << QStringList{QLatin1Char('-') + largest, QStringLiteral("-0.01")} << false;
        });
        newBackendRows(QStringLiteral("beyond and back"), [&](QTestData &row) {
            row << QStringList{largest, largest, QLatin1Char('-') + largest} << true;
        });
    }
    void writtenSumsFitTheirColumn()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, amounts);
        QFETCH(bool, fits);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // The expected total is summed in 128 bits and compared with dbvalue::toCents below.
        __int128 expected = 0;
        for (const QString &a : amounts) {
            db.execute(QStringLiteral("INSERT INTO [01GT0] (REFNO, TRAMT) VALUES ('JV1', ?)"), {MoneyAmount::parse(a)->toVariant()});
            // The data texts are all valid amounts, so the result of decimaltext::cents is
            // dereferenced unchecked.
            expected += *decimaltext::cents(a);
        }
        const Dialect &d = db.dialect();
        QString error = QStringLiteral("no error");
        try {
            // Both statements run inside one guard. A throw from either skips commit(), and the
            // check below expects [02GT0] to be empty.
            TransactionGuard guard(db);
            // columnAmount holds the inserted sum to the column's range. For "a cent beyond" the
            // sum is 10^18 cents, one more than NUMERIC(18,2) holds.
            db.execute(QStringLiteral("INSERT INTO [02GT0] (REFNO, TRAMT) SELECT 'JV1', %1 FROM [01GT0]")
                           .arg(d.columnAmount(Dialect::exactSum(QStringLiteral("TRAMT")))));
            // A second write path: TRAMT + 0 through exactAddition and columnAmount, into TRAVA.
            db.execute(QStringLiteral("UPDATE [02GT0] SET TRAVA = %1").arg(d.columnAmount(d.exactAddition({QStringLiteral("TRAMT"), QStringLiteral("0")}))));
            guard.commit();
        } catch (const DbError &e) {
            error = e.description();
        }
        if (fits) {
            QCOMPARE(error, QStringLiteral("no error"));
            TARVIK_NO_DBERROR(QCOMPARE(dbvalue::toCents(db.scalar(QStringLiteral("SELECT TRAVA FROM [02GT0]"))), expected));
            return;
        }
        QVERIFY(error != QLatin1String("no error"));
        // Only SQLite's refusal carries the program's overflow text. On PostgreSQL just the
        // failure is checked.
        if (backend == Backend::Sqlite)
            QCOMPARE(error, QString::fromLatin1(amountrange::overflowText));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [02GT0]")).toInt(), 0);
    }

    // A value no sum of amounts reaches (a damaged file's, a foreign database's wider column)
    // was read as 0.00, and the embedded engine's sums of huge values wrapped round in 128
    // bits (two hundred floats of 9 x 10^33 came to a negative figure of 38 digits): reading,
    // summing or writing one now stops with the overflow message on both engines.
    void valuesBeyondEverySumStop_data()
    {
        // `copies` rows of `stored` are written. `value` is what one row reads as.
        addBackendColumn();
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("value");   // one value as it reads, or the message its read stops with
        const QString overflow = QString::fromLatin1(amountrange::overflowText);
        const auto row = [](const char *name, const QVariant &stored, int copies, const QString &value) {
            newBackendRows(QLatin1String(name), [&](QTestData &r) { r << stored << copies << value; });
        };
        // 10^34 with two places is 10^36 cents. The rows below show 10^36 - 1 cents still reads
        // and this one does not.
        row("a text of 37 digits", QStringLiteral("10000000000000000000000000000000000.00"), 1, overflow);
        row("a text of 37 digits below zero", QStringLiteral("-10000000000000000000000000000000000.00"), 1, overflow);
        row("a float of 10^38", 1e38, 1, overflow);
        // One copy reads, but two summed, or one added to itself, pass the limit.
        row("two of the widest text a sum holds", QStringLiteral("9999999999999999999999999999999999.99"), 2,
            QStringLiteral("9999999999999999999999999999999999.99"));
        // 200 x 9 x 10^33 = 1.8 x 10^36, which is 1.8 x 10^38 cents, more than the about 1.7 x
        // 10^38 a signed 128-bit integer holds.
        row("two hundred floats of 9 x 10^33", 9e33, 200, QStringLiteral("9000000000000000000000000000000000.00"));
    }
    void valuesBeyondEverySumStop()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, stored);
        QFETCH(int, copies);
        QFETCH(QString, value);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        TARVIK_NO_DBERROR({
            foreignamounts::widenColumn(db, QStringLiteral("[01GT0]"), QStringLiteral("TRAMT"));
            TransactionGuard guard(db);
            PreparedStatement insert = db.prepare(QStringLiteral("INSERT INTO [01GT0] (REFNO, TRAMT) VALUES ('JV1', ?)"));
            for (int i = 0; i < copies; ++i)
                insert.run({foreignamounts::asStored(db, stored)});
            guard.commit();
        });
        // Either outcome becomes a string, so a value and an error message compare the same way.
        const auto read = [&db](const QString &expression) {
            try {
                return decimaltext::fromCents(dbvalue::toCents(db.scalar(QStringLiteral("SELECT %1 FROM [01GT0]").arg(expression))));
            } catch (const DbError &e) {
                return e.description();
            }
        };
        const QString overflow = QString::fromLatin1(amountrange::overflowText);
        const Dialect &d = db.dialect();
        // scalar reads one row. Every copy holds the same value, so any row gives `value`.
        QCOMPARE(read(QStringLiteral("TRAMT")), value);
        // The sum of all rows is beyond the limit for each data row, either from the first value
        // already or from adding the copies.
        QCOMPARE(read(Dialect::exactSum(QStringLiteral("TRAMT"))), overflow);
        // The per-row TRAMT + TRAMT overflows too. For 9 x 10^33 it is 1.8 x 10^36 cents, past
        // 10^36 - 1.
        QCOMPARE(read(d.exactAddition({QStringLiteral("TRAMT"), QStringLiteral("TRAMT")})), overflow);
        try {
            // Every stored value is beyond a qint64 of cents, so MoneyAmount::fromVariant must
            // throw AmountOverflow rather than return.
            const MoneyAmount amount = MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT TRAMT FROM [01GT0]")));
            QFAIL(qPrintable(QStringLiteral("read as ") + amount.toPlainString()));
        } catch (const AmountOverflow &e) {
            QCOMPARE(e.message(), overflow);
        }
        QString error = QStringLiteral("no error");
        try {
            // Copying through columnAmount must fail and write nothing into [02GT0].
            db.execute(QStringLiteral("INSERT INTO [02GT0] (REFNO, TRAMT) SELECT REFNO, %1 FROM [01GT0]")
                           .arg(d.columnAmount(QStringLiteral("TRAMT"))));
        } catch (const DbError &e) {
            error = e.description();
        }
        // PostgreSQL's column refuses the value in its own words.
        QVERIFY(error != QLatin1String("no error"));
        // Only SQLite's failure is checked for the overflow text.
        if (backend == Backend::Sqlite)
            QCOMPARE(error, overflow);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [02GT0]")).toInt(), 0);
    }

    // A stored value that is no number (a foreign tool's text '12abc', a NUMERIC's Infinity)
    // was read as 0 by the program and by the embedded engine's exact sums, so a total or a
    // value written from it came out as if the amount were nothing. Read, summed, added,
    // rounded or written, it now stops with words that quote it and say it is no amount
    // (PostgreSQL's column refuses an infinite value in its own words); NULL stays as it was.
    void valuesThatAreNoAmountStop_data()
    {
        addBackendColumn();
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("value");   // as the words quote it; empty for NULL
        // Rows with anyEngine false are made only for Backend::Sqlite.
        const auto row = [](const char *name, const QVariant &stored, const char *value, bool anyEngine) {
            for (Backend b : testBackends())
                if (anyEngine || b == Backend::Sqlite)
                    QTest::newRow(qPrintable(backendName(b) + QStringLiteral(": ") + QLatin1String(name)))
                        << b << stored << QString::fromLatin1(value);
        };
        // A NUMERIC column on the server holds no text: the texts are the embedded engine's.
        row("a text of digits and letters", QStringLiteral("12abc"), "12abc", false);
        // A blob of the same bytes must be quoted like the text "12abc".
        row("a blob of digits and letters", QByteArray("12abc"), "12abc", false);
        // The empty text is no amount either. The message then quotes "".
        row("an empty text", QStringLiteral(""), "", false);
        row("Infinity", QStringLiteral("Infinity"), "Infinity", true);
        row("-Infinity", QStringLiteral("-Infinity"), "-Infinity", true);
        // NULL is not an error: it reads, sums and adds as 0.00 and is copied as NULL.
        row("NULL", QVariant(), "", true);
    }
    void valuesThatAreNoAmountStop()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, stored);
        QFETCH(QString, value);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        TARVIK_NO_DBERROR({
            foreignamounts::widenColumn(db, QStringLiteral("[01GT0]"), QStringLiteral("TRAMT"));
            TransactionGuard guard(db);
            PreparedStatement insert = db.prepare(QStringLiteral("INSERT INTO [01GT0] (REFNO, TRAMT) VALUES ('JV1', ?)"));
            for (int i = 0; i < 2; ++i)
                insert.run({stored});
            guard.commit();
        });
        // Either a DbError or an AmountOverflow may stop the read, so both become their message
        // text.
        const auto read = [&db](const QString &expression) {
            try {
                return decimaltext::fromCents(dbvalue::toCents(db.scalar(QStringLiteral("SELECT %1 FROM [01GT0]").arg(expression))));
            } catch (const DbError &e) {
                return e.description();
            } catch (const AmountOverflow &e) {
                return e.message();
            }
        };
        const bool null = stored.isNull();
        const QString words = QStringLiteral("Nilai \"%1\" bukan jumlah uang.").arg(value);
        const Dialect &d = db.dialect();
        // For NULL, dbvalue::toCents gives 0, so the text is "0.00".
        QCOMPARE(read(QStringLiteral("TRAMT")), null ? QStringLiteral("0.00") : words);
        QCOMPARE(read(Dialect::exactSum(QStringLiteral("TRAMT"))), null ? QStringLiteral("0.00") : words);
        QCOMPARE(read(d.exactAddition({QStringLiteral("TRAMT"), QStringLiteral("TRAMT")})),
                 null ? QStringLiteral("0.00") : words);
        // Rounding with wholeHalfEven before summing must stop on the same words.
        QCOMPARE(read(Dialect::exactSum(d.wholeHalfEven(QStringLiteral("TRAMT")))), null ? QStringLiteral("0.00") : words);
        // fromVariant either returns (0.00 for NULL) or throws AmountOverflow with the words. A
        // returned amount for any other value fails the comparison.
        try {
            const MoneyAmount amount = MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT TRAMT FROM [01GT0]")));
            QCOMPARE(amount.toPlainString(), null ? QStringLiteral("0.00") : words);
        } catch (const AmountOverflow &e) {
            QCOMPARE(e.message(), words);
        }
        QString error = QStringLiteral("no error");
        try {
            db.execute(QStringLiteral("INSERT INTO [02GT0] (REFNO, TRAMT) SELECT REFNO, %1 FROM [01GT0]")
                           .arg(d.columnAmount(QStringLiteral("TRAMT"))));
        } catch (const DbError &e) {
            error = e.description();
        }
        // Both NULL rows are copied as NULL, and no error is raised.
        if (null) {
            QCOMPARE(error, QStringLiteral("no error"));
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [02GT0] WHERE TRAMT IS NULL")).toInt(), 2);
            return;
        }
        // Only SQLite's failure is compared with the words. PostgreSQL's is just checked to be
        // one.
        if (backend == Backend::Sqlite)
            QCOMPARE(error, words);
        QVERIFY(error != QLatin1String("no error"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [02GT0]")).toInt(), 0);
    }

    // A code compared with codes the program names: without case and trailing blanks, and a
    // leading blank makes another code.
    void codesInAList_data()
    {
        // `found` says whether JENISTR IN ('1', '2', 'D') holds for the stored value.
        addBackendColumn();
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("found");
        const auto rows = [](const char *name, const QVariant &stored, bool found) {
            newBackendRows(QLatin1String(name), [&](QTestData &row) { row << stored << found; });
        };
        rows("1", QStringLiteral("1"), true);
        // "2 " matches 2 because trailing blanks are ignored, and "d" matches D because case is
        // ignored.
        rows("2 and a blank", QStringLiteral("2 "), true);
        rows("d in lower case", QStringLiteral("d"), true);
        // A leading blank makes another code, so " 1" does not match, and " " alone matches
        // nothing.
        rows("a blank and 1", QStringLiteral(" 1"), false);
        rows("a blank", QStringLiteral(" "), false);
        rows("NULL", QVariant(), false);
        rows("3", QStringLiteral("3"), false);
    }
    void codesInAList()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, stored);
        QFETCH(bool, found);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        db.execute(QStringLiteral("INSERT INTO [01GT0] (REFNO, JENISTR) VALUES ('JV1', ?)"), {stored});
        // codeIn takes the column and the list of codes and gives a condition for WHERE.
        const QString in = Dialect::codeIn(QStringLiteral("JENISTR"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("D")});
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [01GT0] WHERE ") + in).toInt(), found ? 1 : 0);
        // For NULL, neither IN nor NOT IN holds, so both counts are 0. Every other value lands in
        // exactly one of the two.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [01GT0] WHERE NOT ") + in).toInt(),
                 found || stored.isNull() ? 0 : 1);
    }

    // Fault: on the embedded engine every bound text of more than 16 characters made of
    // digits and one point was taken for an amount: refused as an overflow, or stored as a
    // blob that LIKE no longer found. A text is stored as text, whatever it looks like.
    void textsStayText_data()
    {
        // The texts are digits with one point, very long digit strings, an exponent form and
        // digits followed by words.
        addBackendColumn();
        QTest::addColumn<QString>("text");
        for (const char *text : {"12345678901234567.5", "1234567890.1234567", "-0000000000000001.50",
                                 "99999999999999999999.99", "12345678901234567890", "12345.6789012345678e5",
                                 "12345 SETORAN KAS"})
            newBackendRows(QLatin1String(text), [&](QTestData &r) { r << QString::fromLatin1(text); });
    }
    void textsStayText()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, text);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // The text goes into TRDESC by all three write paths.
        TARVIK_NO_DBERROR(writeThreeWays(db, trdescColumn, text));
        auto q = db.exec(QStringLiteral("SELECT TRDESC FROM [01GT0] ORDER BY REFNO"));
        int rows = 0;
        while (q.next()) {
            // Each row must come back as a QString, not as a number or a byte array.
            QCOMPARE(q.value(0).typeId(), QMetaType::QString);
            QCOMPARE(q.value(0).toString(), text);
            ++rows;
        }
        QCOMPARE(rows, 3);
        const auto count = [&db](const QString &condition, const QVariant &value) {
            return db.scalar(QStringLiteral("SELECT COUNT(*) FROM [01GT0] WHERE ") + condition, {value}).toInt();
        };
        QCOMPARE(count(QStringLiteral("TRDESC = ?"), text), 3);
        // LIKE on the first five characters followed by % must still find all three rows.
        QCOMPARE(count(QStringLiteral("TRDESC LIKE ?"), text.left(5) + QLatin1Char('%')), 3);
        // On SQLite, typeof confirms the stored type itself is text.
        if (backend == Backend::Sqlite)
            QCOMPARE(count(QStringLiteral("typeof(TRDESC) = ?"), QStringLiteral("text")), 3);
    }

    // Amounts bound as MoneyAmount keep every cent in NUMERIC(18,2) over its whole range,
    // also beyond the 15 significant digits a float holds: read back, found by an equal
    // bound amount and summed exactly.
    void amountsBindExactly_data()
    {
        // The row name is each amount's grouped text. The values reach the column's ends, ±(10^18
        // - 1) cents, and include amounts with more significant digits than a double keeps.
        addBackendColumn();
        QTest::addColumn<qint64>("cents");
        for (const qint64 cents : {999'999'999'999'999'999LL, -999'999'999'999'999'999LL, 123'456'789'012'345'678LL,
                                   -7'036'874'417'766'401LL, 9'007'199'254'740'993LL, 100'000'000'000'000'001LL,
                                   1'250LL, -1LL})
            newBackendRows(MoneyAmount::fromCents(cents).toGroupedString(), [&](QTestData &r) { r << cents; });
    }
    void amountsBindExactly()
    {
        QFETCH(Backend, backend);
        QFETCH(qint64, cents);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // amount and back are bound through toVariant, the path whose precision is under test.
        const MoneyAmount amount = MoneyAmount::fromCents(cents);
        // One cent the other way: the sum of all four rows fits the column.
        const MoneyAmount back = MoneyAmount::fromCents(cents > 0 ? -1 : 1);
        TARVIK_NO_DBERROR({
            writeThreeWays(db, tramtColumn, amount.toVariant());
            db.execute(QStringLiteral("INSERT INTO [01GT0] (REFNO, TRAMT) VALUES ('JV4', ?)"), {back.toVariant()});
        });
        // JV4 is left out, so exactly the three written copies are read.
        auto q = db.exec(QStringLiteral("SELECT TRAMT FROM [01GT0] WHERE REFNO <> 'JV4' ORDER BY REFNO"));
        int rows = 0;
        while (q.next()) {
            QCOMPARE(MoneyAmount::fromVariant(q.value(0)).cents(), cents);
            ++rows;
        }
        QCOMPARE(rows, 3);
        // An equal bound amount must find all three rows, which fails if either side lost a cent.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [01GT0] WHERE TRAMT = ?"), {amount.toVariant()}).toInt(), 3);
        const QString sum = QStringLiteral("SELECT %1 FROM [01GT0] WHERE REFNO IN (?, 'JV4')")
                                .arg(Dialect::exactSum(QStringLiteral("TRAMT")));
        // Each copy is summed with JV4 alone and must equal amount + back to the cent.
        for (const char *refno : {"JV1", "JV2", "JV3"})
            QCOMPARE(MoneyAmount::fromVariant(db.scalar(sum, {QLatin1String(refno)})).cents(), (amount + back).cents());
    }

    // Decimals of four places bound as ExactDecimal keep every digit in the MONEY and
    // SMALLMONEY columns (the rates), beyond 15 significant digits too.
    void decimalsBindExactly_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("number");
        // JOURNAL01 rates reach 15 whole digits and four places. The [01GT0] rates stay within six
        // whole digits.
        const struct { const char *table; const char *number; } cases[] = {
            {"JOURNAL01", "-999999999999999.9999"}, {"JOURNAL01", "123456789012.3456"},
            {"JOURNAL01", "1.0050"},                {"[01GT0]", "-999999.9999"},
            {"[01GT0]", "2.6749"},
        };
        for (const auto &c : cases)
            newBackendRows(QStringLiteral("%1 %2").arg(QLatin1String(c.table), QLatin1String(c.number)), [&](QTestData &r) {
                r << QString::fromLatin1(c.table) << QString::fromLatin1(c.number);
            });
    }
    void decimalsBindExactly()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QString, number);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // Every data number parses, so the dereference is unchecked.
        const QVariant bound = ExactDecimal::fromText(number)->toVariant();
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("INSERT INTO %1 (REFNO, RATE) VALUES ('JV1', ?)").arg(table), {bound}));
        QString stored = db.scalar(QStringLiteral("SELECT RATE FROM %1").arg(table)).toString();
        // PostgreSQL gives all four places, the embedded engine the shortest form of the number.
        while (stored.contains(QLatin1Char('.')) && stored.size() < number.size())
            stored += QLatin1Char('0');
        QCOMPARE(stored, number);
        // An equal bound decimal must find the stored row.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RATE = ?").arg(table), {bound}).toInt(), 1);
    }

    // A bound amount or decimal beyond its column is refused on both engines, never rounded
    // or stored as something else.
    void numbersBeyondTheColumnRefused_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        // 10^18 cents is one cent more than NUMERIC(18,2) holds.
        newBackendRows(QStringLiteral("amount of 10^16"), [](QTestData &r) {
            r << QStringLiteral("TRAMT") << MoneyAmount::fromCents(1'000'000'000'000'000'000LL).toVariant();
        });
        newBackendRows(QStringLiteral("largest MoneyAmount"), [](QTestData &r) {
            // qint64's largest and smallest cents are about ±9.2 x 10^16 in whole units, far
            // beyond the column.
            r << QStringLiteral("TRAVA") << MoneyAmount::fromCents(std::numeric_limits<qint64>::max()).toVariant();
        });
        newBackendRows(QStringLiteral("smallest MoneyAmount"), [](QTestData &r) {
            r << QStringLiteral("TRAMT") << MoneyAmount::fromCents(std::numeric_limits<qint64>::min()).toVariant();
        });
        // 17 whole digits are two more than the largest JOURNAL01 rate in
        // decimalsBindExactly_data.
        newBackendRows(QStringLiteral("decimal of 17 whole digits"), [](QTestData &r) {
            r << QStringLiteral("RATE") << ExactDecimal::fromText(QStringLiteral("-12345678901234567.1234"))->toVariant();
        });
    }
    void numbersBeyondTheColumnRefused()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // The insert must throw DbError, and no other exception type. All rows target JOURNAL01,
        // whichever column they name.
        QVERIFY_THROWS_EXCEPTION(DbError, db.execute(QStringLiteral("INSERT INTO JOURNAL01 (REFNO, %1) VALUES ('JV1', ?)").arg(column),
                                                     {value}));
        // Nothing may be stored, rounded or otherwise.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JOURNAL01")).toInt(), 0);
    }

    // Account ranges: '.' (46) sorts before the digits, as in the "C" collation.
    void accountsOrderByteWise_data()
    {
        addBackendRows(QStringLiteral("dotted account numbers"));
    }
    void accountsOrderByteWise()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // The accounts differ at a place where byte order and other collations disagree: blank
        // (32), '-' (45) and '.' (46) against digits, shorter against longer, and upper against
        // lower case.
        const QStringList accounts = {QStringLiteral("11010.001.00"), QStringLiteral("1101.0001.00"),
                                      QStringLiteral("1101.00010.0"), QStringLiteral("1101.0001."),
                                      QStringLiteral("1101 0001.00"), QStringLiteral("1101-0001.00"),
                                      QStringLiteral("A101.0001.00"), QStringLiteral("a101.0001.00")};
        PreparedStatement insert = db.prepare(QStringLiteral("INSERT INTO GM0 (ACCNO, [DESC]) VALUES (?, ?)"));
        for (const QString &a : accounts)
            insert.run({a, QStringLiteral("x")});
        QStringList expected = accounts;
        // Latin-1 bytes equal the character codes for these ASCII texts. The expected order is
        // "1101 0001.00", "1101-0001.00", "1101.0001.", "1101.0001.00", "1101.00010.0",
        // "11010.001.00", "A101.0001.00", "a101.0001.00".
        std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
            return a.toLatin1() < b.toLatin1();
        });
        QStringList ordered;
        QueryRows q = db.exec(QStringLiteral("SELECT ACCNO FROM GM0 ORDER BY ACCNO"));
        while (q.next())
            ordered << q.value(0).toString();
        QCOMPARE(ordered, expected);
        // A range between two accounts takes what lies between them byte-wise.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GM0 WHERE ACCNO >= ? AND ACCNO <= ?"),
                           {QStringLiteral("1101.0001."), QStringLiteral("1101.0001.99")})
                     .toInt(),
                 2);
        // The three accounts with '.' as their fifth byte fall between the bounds. Blank and '-'
        // sort below '.', and "11010..." has '0' there and sorts above.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GM0 WHERE ACCNO BETWEEN ? AND ?"),
                           {QStringLiteral("1101.0000.00"), QStringLiteral("1101.9999.99")})
                     .toInt(),
                 3);
    }
};

// QTEST_GUILESS_MAIN gives a main with a QCoreApplication. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDialect)
#include "tst_dialect.moc"
