/*
 * Tests the data helpers: row and table checks, reading a single field with per-type defaults, the
 * TBLPARAMETER key-value store, loading company parameters into appState(), SQL date text, month
 * and year arithmetic, period text and grid row colouring. Each database test builds a fresh
 * database through TARVIK_TEST_DATABASE, with the schema only or with demo content. Helpers that
 * read the shared connection get one lent by SharedConnection for the length of a test. Keys and
 * texts with quotes, semicolons and accents, plus the sample awkward text, check that values
 * travel as bound parameters and not as SQL text.
 */
#include <QApplication>
#include <QPalette>
#include <QTableWidget>
#include <QTest>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "platform/db/dbvalue.h"
#include "support/sampledata.h"
#include "support/testdatabase.h"

namespace {

// A single sample text, used both as a stored description and as a lookup value.
const QString awkward = sample::awkwardText();

// Inserts a level-3 account into GM0 through bound values. DESC and LEVEL are bracketed because
// they are keyword-like column names.
void addAccount(Database &db, const QString &accno, const QVariant &desc, const QVariant &posting)
{
    db.execute(QStringLiteral("INSERT INTO GM0 (ACCNO, [DESC], [LEVEL], POSTING) VALUES (?, ?, ?, ?)"),
               {accno, desc, 3, posting});
}

// Lends the test database's connection to AppState for the helpers that use it.
class SharedConnection
{
public:
    // openAnother gives a second connection to the same test database, so the helpers see what the
    // test wrote through t.db().
    explicit SharedConnection(const TestDatabase &t) { appState().connection = t.openAnother(); }
    // Declared after t, the lender is destroyed first. The shared state therefore never points at
    // a database that has already been torn down.
    ~SharedConnection() { appState().connection.reset(); }
};

} // namespace

class TestDataHelpers : public QObject
{
    Q_OBJECT
private slots:
    void rowTests_data()
    {
        addBackendRows(QStringLiteral("accounts"));
    }
    void rowTests()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // On the fresh schema GM0 is empty and no account matches; the same calls must turn true
        // once rows are added.
        QVERIFY(!tableHasRows(db, QStringLiteral("GM0")));
        QVERIFY(!recordExists(db, QStringLiteral("GM0"), QStringLiteral("ACCNO = ?"), {QStringLiteral("1101.0001.00")}));
        addAccount(db, QStringLiteral("1101.0001.00"), QStringLiteral("KAS"), 1);
        addAccount(db, QStringLiteral("1101.0002.00"), QStringLiteral("KAS"), 1);
        // This key carries a quote, a comment marker and a non-ASCII letter. Values spliced into
        // the SQL would break or change the statement, so finding the row shows they are bound.
        addAccount(db, QStringLiteral("O'1;--\u00DC"), awkward, 0);
        QVERIFY(tableHasRows(db, QStringLiteral("GM0")));
        QVERIFY(recordExists(db, QStringLiteral("GM0"), QStringLiteral("ACCNO = ?"), {QStringLiteral("1101.0001.00")}));
        QVERIFY(recordExists(db, QStringLiteral("GM0"), QStringLiteral("[DESC] = ?"), {QStringLiteral("KAS")}));
        QVERIFY(recordExists(db, QStringLiteral("GM0"), QStringLiteral("[DESC] = ?"), {awkward}));
        QVERIFY(recordExists(db, QStringLiteral("GM0"), QStringLiteral("ACCNO = ? AND POSTING = ?"), {QStringLiteral("O'1;--\u00DC"), 0}));
        QVERIFY(!recordExists(db, QStringLiteral("GM0"), QStringLiteral("[DESC] = ?"), {QStringLiteral("O'Brien")}));
        // An empty condition means no WHERE clause, so any row in the table counts.
        QVERIFY(recordExists(db, QStringLiteral("GM0"), QString()));
        // A missing table or column throws DbError rather than reading as "no rows"; the
        // tableExists check after it shows the connection is still usable.
        QVERIFY_THROWS_EXCEPTION(DbError, tableHasRows(db, QStringLiteral("NOSUCHTABLE")));
        QVERIFY_THROWS_EXCEPTION(DbError, recordExists(db, QStringLiteral("GM0"), QStringLiteral("NOSUCHCOLUMN = ?"), {1}));
        QVERIFY(db.tableExists(QStringLiteral("GM0")));
    }

    void tableExistsHelper_data()
    {
        addBackendRows(QStringLiteral("schema"));
    }
    void tableExistsHelper()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        // ACCKB exists in the schema but is empty, so existence and having rows are separate
        // answers; TEMP_NERACA does not exist.
        QVERIFY(tableExists(t.db(), QStringLiteral("ACCKB")));
        QVERIFY(!tableHasRows(t.db(), QStringLiteral("ACCKB")));
        QVERIFY(!tableExists(t.db(), QStringLiteral("TEMP_NERACA")));
        t.db().close();
        // On a closed database the helper throws instead of answering false.
        QVERIFY_THROWS_EXCEPTION(DbError, tableExists(t.db(), QStringLiteral("ACCKB")));
    }

    // The default of the column's type stands for a missing row and for a null value.
    void fieldValueDefaults_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        // These are the expected defaults: a short zero for numeric columns, an empty non-null
        // string for text and the text "__/__/__" for dates.
        const QVariant zero = QVariant::fromValue<short>(0);
        const QVariant empty = QString();
        const QVariant noDate = QStringLiteral("__/__/__");
        // Each call adds one row per backend, carrying the table, the field and the expected
        // value.
        const auto rows = [&](const char *what, const char *table, const char *field, const QVariant &expected) {
            newBackendRows(QString::fromLatin1(what), [=](QTestData &r) {
                r << QString::fromLatin1(table) << QString::fromLatin1(field) << expected;
            });
        };
        rows("text column", "GM0", "desc", empty);
        // The bare and bracketed spellings of the same column must give the same default. "desc"
        // against DESC also shows that field names match regardless of case.
        rows("bracketed text column", "GM0", "[DESC]", empty);
        rows("bit column", "GM0", "POSTING", zero);
        rows("whole number column", "GM0", "LEVEL", zero);
        rows("amount column", "GM0", "CY03", zero);
        rows("date column", "KB", "OPEN", noDate);
        rows("float column", "KB", "FASILITAS", zero);
    }
    void fieldValueDefaults()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // No row at all.
        const QVariant missing = getFieldValue(db, table, QStringLiteral("ACCNO = ?"), field, {QStringLiteral("9999")});
        // The type is checked separately, so a zero of another numeric type, or a value of another
        // type that compares equal, would not pass.
        QCOMPARE(missing.typeId(), expected.typeId());
        QCOMPARE(missing, expected);
        // A row whose value is null.
        db.execute(QStringLiteral("INSERT INTO %1 (ACCNO) VALUES (?)").arg(table), {QStringLiteral("1101.0001.")});
        const QVariant null = getFieldValue(db, table, QStringLiteral("ACCNO = ?"), field, {QStringLiteral("1101.0001.")});
        QCOMPARE(null.typeId(), expected.typeId());
        QCOMPARE(null, expected);
    }

    void fieldValueReadsTheFirstRow_data()
    {
        addBackendRows(QStringLiteral("values"));
    }
    void fieldValueReadsTheFirstRow()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        addAccount(db, QStringLiteral("O'1;--\u00DC"), awkward, 1);
        QCOMPARE(getFieldValue(db, QStringLiteral("GM0"), QStringLiteral("ACCNO = ?"), QStringLiteral("desc"),
                               {QStringLiteral("O'1;--\u00DC")}).toString(),
                 awkward);
        QCOMPARE(getFieldValue(db, QStringLiteral("GM0"), QStringLiteral("[DESC] = ?"), QStringLiteral("ACCNO"), {awkward}).toString(),
                 QStringLiteral("O'1;--\u00DC"));
        // The bit column comes back as a value that converts to 1.
        QCOMPARE(getFieldValue(db, QStringLiteral("GM0"), QStringLiteral("[DESC] = ?"), QStringLiteral("POSTING"), {awkward}).toInt(), 1);
        // A date-time with a time of day is stored to check that getFieldValue returns it as
        // QDateTime with the time kept.
        db.execute(QStringLiteral("INSERT INTO KB (ACCNO, [OPEN]) VALUES (?, ?)"),
                   {QStringLiteral("1101.0001."), QDateTime(QDate(2016, 7, 1), QTime(8, 30))});
        const QVariant open = getFieldValue(db, QStringLiteral("KB"), QStringLiteral("ACCNO = ?"), QStringLiteral("OPEN"),
                                            {QStringLiteral("1101.0001.")});
        QCOMPARE(open.typeId(), QMetaType::QDateTime);
        QCOMPARE(open.toDateTime(), QDateTime(QDate(2016, 7, 1), QTime(8, 30)));
        // An unknown column on an existing table throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, getFieldValue(db, QStringLiteral("GM0"), QString(), QStringLiteral("NOSUCH")));
        // A missing table is named as missing, not reported as a missing column.
        try {
            getFieldValue(db, QStringLiteral("NOSUCHTABLE"), QString(), QStringLiteral("desc"));
            QFAIL("no error for a missing table");
        } catch (const DbError &e) {
            // The same wording is expected on every backend row.
            QCOMPARE(e.description(), QStringLiteral("Invalid object name 'NOSUCHTABLE'."));
        }
    }

    void defaultForType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("expected");
        const QVariant zero = QVariant::fromValue<short>(0);
        const QVariant empty = QString();
        const QVariant noDate = QStringLiteral("__/__/__");
        // Type code 0 gives an empty string, like the text codes.
        QTest::newRow("adEmpty") << 0 << empty;
        // The codes are grouped by the default they must give: numeric codes give a short zero,
        // date codes the placeholder text and text codes an empty string.
        for (int code : {2, 3, 4, 5, 6, 14, 16, 17, 18, 19, 20, 21, 131, 11, 12, 128, 204, 205})
            QTest::addRow("number %d", code) << code << zero;
        for (int code : {7, 133, 135})
            QTest::addRow("date %d", code) << code << noDate;
        for (int code : {8, 129, 130, 200, 201, 202, 203, 9, 10, 13, 72, 132, 134, 136})
            QTest::addRow("text %d", code) << code << empty;
        // Codes in none of the groups give an invalid QVariant.
        QTest::newRow("unknown code") << 999 << QVariant();
        QTest::newRow("adArray-like code") << 8192 << QVariant();
    }
    void defaultForType()
    {
        QFETCH(int, type);
        QFETCH(QVariant, expected);
        const QVariant value = ::defaultForType(type);
        // Validity and type are compared before the values, so an invalid result cannot pass as a
        // null one, nor a zero of another type as the short zero.
        QCOMPARE(value.isValid(), expected.isValid());
        QCOMPARE(value.typeId(), expected.typeId());
        QCOMPARE(value, expected);
    }

    // X_TAHUN, column "3": inserted with only its date, then updated in place.
    void saveParameterInsertsThenUpdates_data()
    {
        addBackendRows(QStringLiteral("X_TAHUN"));
    }
    void saveParameterInsertsThenUpdates()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // The table is emptied first, so the row reads below see only what saveParameter writes.
        db.execute(QStringLiteral("DELETE FROM TBLPARAMETER"));
        // Column "3" selects the date column. The text and amount are passed but not stored, so
        // type1 and type2 stay null and type3 holds the date at midnight.
        saveParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("ignored"), MoneyAmount::fromCents(5),
                      QDate(2017, 1, 1), QStringLiteral("3"));
        QueryRows q = db.exec(QStringLiteral("SELECT keterangan, type1, type2, type3 FROM TBLPARAMETER"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("X_TAHUN"));
        QVERIFY(q.value(1).isNull());
        QVERIFY(q.value(2).isNull());
        QCOMPARE(dbvalue::toDateTime(q.value(3)), QDateTime(QDate(2017, 1, 1), QTime(0, 0)));
        QVERIFY(!q.next());
        // A second save under the same key updates the row: the count stays at one and column "3"
        // now holds 2018.
        saveParameter(db, QStringLiteral("X_TAHUN"), QString(), MoneyAmount(), QDate(2018, 1, 1), QStringLiteral("3"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPARAMETER")).toInt(), 1);
        QCOMPARE(getParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3")).toDateTime().date(), QDate(2018, 1, 1));
        // Column "1" was never written for this key, so it reads null, unlike a missing key, which
        // reads as empty text.
        QVERIFY(getParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("1")).isNull());
    }

    // Texts and keys are trimmed and stored as typed: quotes, semicolons, accents.
    // Fault: a padded key was looked up as typed but written trimmed, so every save of it
    // added another row.
    void parametersRoundTrip_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QVariant>("expected");
        newBackendRows(QStringLiteral("company name with quotes"), [](QTestData &r) {
            // The blanks around the text are trimmed before storage, so the stored value is the
            // bare awkward text.
            r << QStringLiteral("X_COMP") << QStringLiteral("1") << QStringLiteral("  ") + awkward + QStringLiteral(" ")
              << qint64(0) << QVariant(awkward);
        });
        newBackendRows(QStringLiteral("key with a quote, padded"), [](QTestData &r) {
            // The padded key is trimmed for both lookup and write, which is why the count query
            // below uses key.trimmed().
            r << QStringLiteral(" X_O'K; ") << QStringLiteral("1") << QStringLiteral("KP") << qint64(0) << QVariant(QStringLiteral("KP"));
        });
        // Only blanks are trimmed, as the original's Trim does; a no-break space stays.
        newBackendRows(QStringLiteral("no-break space kept"), [](QTestData &r) {
            r << QStringLiteral("X_COMPANY") << QStringLiteral("1") << QStringLiteral(" CABANG\u00A0PUSAT\u00A0 ")
              << qint64(0) << QVariant(QStringLiteral("CABANG\u00A0PUSAT\u00A0"));
        });
        newBackendRows(QStringLiteral("amount"), [](QTestData &r) {
            // Column "2" holds the amount, and -123456 cents must round-trip through MoneyAmount
            // unchanged, sign included.
            r << QStringLiteral("X_SALDO") << QStringLiteral("2") << QString() << qint64(-123456) << QVariant(qint64(-123456));
        });
    }
    void parametersRoundTrip()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, key);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        QFETCH(QVariant, expected);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // Saving twice proves that the second pass finds the first row and updates it instead of
        // inserting another.
        for (int pass = 0; pass < 2; ++pass)
            saveParameter(db, key, text, MoneyAmount::fromCents(cents), QDate(), column);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPARAMETER WHERE keterangan = ?"), {key.trimmed()}).toInt(), 1);
        const QVariant value = getParameter(db, key, column);
        // Amounts are compared in cents through MoneyAmount, and text columns as strings.
        if (column == QLatin1String("2"))
            QCOMPARE(MoneyAmount::fromVariant(value).cents(), expected.toLongLong());
        else
            QCOMPARE(value.toString(), expected.toString());
        QVERIFY(db.tableExists(QStringLiteral("GM0")));
        // Column "4" is none of the parameter columns, so saving to it throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, saveParameter(db, key, text, MoneyAmount(), QDate(), QStringLiteral("4")));
    }

    // Keys compare as codes, as on the original server: another case or trailing blanks
    // find the stored row, and saving under such a key changes that row.
    // Fault: keys were compared exactly, so "x_kode" missed X_KODE and its save added a row.
    void parameterKeysCompareAsCodes_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        newBackendRows(QStringLiteral("asked in lower case"), [](QTestData &r) {
            r << QStringLiteral("X_KODE") << QStringLiteral("x_kode");
        });
        newBackendRows(QStringLiteral("stored with trailing blanks"), [](QTestData &r) {
            r << QStringLiteral("X_KODE  ") << QStringLiteral("X_KODE");
        });
        newBackendRows(QStringLiteral("mixed case, asked padded"), [](QTestData &r) {
            r << QStringLiteral("X_Kode") << QStringLiteral(" x_KODE ");
        });
    }
    void parameterKeysCompareAsCodes()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const QString rows = QStringLiteral("SELECT COUNT(*) FROM TBLPARAMETER");
        // The row is written directly, so the stored key keeps its exact case and trailing blanks.
        db.execute(QStringLiteral("INSERT INTO TBLPARAMETER (keterangan, type1) VALUES (?, ?)"),
                   {stored, QStringLiteral("KP")});
        const int before = db.scalar(rows).toInt();
        // The asked key differs from the stored one in case or blanks, yet it finds "KP".
        QCOMPARE(getParameter(db, asked, QStringLiteral("1")).toString(), QStringLiteral("KP"));
        // Saving under the asked key must update the stored row: the count stays the same, and
        // reading by the stored key gives the new "01".
        saveParameter(db, asked, QStringLiteral("01"), MoneyAmount(), QDate(), QStringLiteral("1"));
        QCOMPARE(db.scalar(rows).toInt(), before);
        QCOMPARE(getParameter(db, stored, QStringLiteral("1")).toString(), QStringLiteral("01"));
    }

    void getParameterOfAMissingKeyIsEmptyText_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("column");
        newBackendRows(QStringLiteral("text column"), [](QTestData &r) { r << QStringLiteral("1"); });
        newBackendRows(QStringLiteral("amount column"), [](QTestData &r) { r << QStringLiteral("2"); });
        newBackendRows(QStringLiteral("date column"), [](QTestData &r) { r << QStringLiteral("3"); });
    }
    void getParameterOfAMissingKeyIsEmptyText()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, column);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        // A missing key gives a non-null empty QString for every column, the amount and date
        // columns included.
        const QVariant missing = getParameter(t.db(), QStringLiteral("X_NONE"), column);
        QCOMPARE(missing.typeId(), QMetaType::QString);
        QVERIFY(!missing.isNull());
        QCOMPARE(missing.toString(), QString());
        // A present key whose column is null gives null.
        saveParameter(t.db(), QStringLiteral("X_KODE"), QStringLiteral("KP"), MoneyAmount(), QDate(), QStringLiteral("1"));
        // Column "1" was just written, so only the other columns are checked for null.
        if (column != QLatin1String("1"))
            QVERIFY(getParameter(t.db(), QStringLiteral("X_KODE"), column).isNull());
    }

    void loadsCompanyParameters_data()
    {
        addBackendRows(QStringLiteral("demo parameters"));
    }
    void loadsCompanyParameters()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        // Removing X_KODE leaves the branch code with nothing to load, which must clear the "OLD"
        // value set below rather than keep it.
        t.db().execute(QStringLiteral("DELETE FROM TBLPARAMETER WHERE keterangan = ?"), {QStringLiteral("X_KODE")});
        SharedConnection shared(t);
        appState().branchCode = QStringLiteral("OLD");
        loadCompanyParameters();
        // The branch title and company name come from the demo parameters.
        QCOMPARE(appState().branchTitle, QStringLiteral("CABANG DEMO"));
        QCOMPARE(appState().companyName, QStringLiteral("PT TARVIK MULTI FINANCE"));
        QCOMPARE(appState().branchCode, QString());
        // getServerDate reads the date through the shared connection. A valid, non-zero value
        // within a day of the local clock is accepted.
        const QDateTime server = getServerDate();
        QVERIFY(server.isValid() && !dbvalue::isZeroDate(server));
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 24 * 3600);
    }

    void toSqlDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // The text is always year-month-day, with the month and day padded to two digits.
        QTest::newRow("5 March 2017") << QDate(2017, 3, 5) << "2017-03-05";
        QTest::newRow("31 December 1999") << QDate(1999, 12, 31) << "1999-12-31";
    }
    void toSqlDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(::toSqlDate(date), text);
    }

    void calendarArithmetic_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("years");
        QTest::addColumn<QDate>("expected");
        // A day past the end of the target month falls back to that month's last day: 31 Jan plus
        // one month is 28 Feb, or 29 Feb in a leap year.
        QTest::newRow("31 Jan + 1 month") << QDate(2017, 1, 31) << 1 << 0 << QDate(2017, 2, 28);
        QTest::newRow("31 Jan 2016 + 1 month") << QDate(2016, 1, 31) << 1 << 0 << QDate(2016, 2, 29);
        QTest::newRow("1 Dec + 1 month") << QDate(2017, 12, 1) << 1 << 0 << QDate(2018, 1, 1);
        QTest::newRow("31 Mar - 1 month") << QDate(2017, 3, 31) << -1 << 0 << QDate(2017, 2, 28);
        // Negative months cross years: 15 Jan 2017 minus 13 months is 15 Dec 2015.
        QTest::newRow("15 Jan - 13 months") << QDate(2017, 1, 15) << -13 << 0 << QDate(2015, 12, 15);
        // 29 Feb plus one year lands in a non-leap year and falls back to 28 Feb.
        QTest::newRow("29 Feb + 1 year") << QDate(2016, 2, 29) << 0 << 1 << QDate(2017, 2, 28);
        QTest::newRow("1 Jan + 1 year") << QDate(2017, 1, 1) << 0 << 1 << QDate(2018, 1, 1);
        QTest::newRow("1 Jan - 1 year") << QDate(2017, 1, 1) << 0 << -1 << QDate(2016, 1, 1);
    }
    void calendarArithmetic()
    {
        QFETCH(QDate, date);
        QFETCH(int, months);
        QFETCH(int, years);
        QFETCH(QDate, expected);
        // The same arithmetic is checked on a date-time, whose time of day must pass through
        // untouched.
        const QDateTime withTime(date, QTime(13, 45, 10));
        if (years == 0) {
            QCOMPARE(addMonths(date, months), expected);
            QCOMPARE(addMonths(withTime, months), QDateTime(expected, QTime(13, 45, 10)));
        } else {
            QCOMPARE(addYears(date, years), expected);
            QCOMPARE(addYears(withTime, years), QDateTime(expected, QTime(13, 45, 10)));
        }
    }

    void formatPeriod_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("withDay");
        QTest::addColumn<bool>("withYear");
        QTest::addColumn<bool>("shortMonth");
        QTest::addColumn<QString>("text");
        const QDate d(2017, 3, 15);
        // The three flags choose the day, the year and the short upper-case month independently,
        // and the day is padded to two digits.
        QTest::newRow("day, month, year") << d << true << true << false << "15 Maret 2017";
        QTest::newRow("month and year") << d << false << true << false << "Maret 2017";
        QTest::newRow("day and short month") << d << true << false << true << "15 MAR";
        QTest::newRow("month alone") << d << false << false << false << "Maret";
        QTest::newRow("short month and year") << d << false << true << true << "MAR 2017";
        QTest::newRow("January for the reports") << QDate(2017, 1, 1) << false << true << false << "Januari 2017";
        QTest::newRow("day below ten") << QDate(2017, 2, 5) << true << true << false << "05 Pebruari 2017";
        QTest::newRow("short February") << QDate(2017, 2, 5) << false << false << true << "PEB";
        QTest::newRow("short August") << QDate(2017, 8, 5) << false << false << true << "AGU";
        QTest::newRow("short December") << QDate(2017, 12, 5) << false << false << true << "DES";
        QTest::newRow("June") << QDate(2017, 6, 5) << false << false << false << "Juni";
    }

    // The zero date and an invalid date stand for today. The expected text was made by
    // formatPeriod itself, on a date taken apart from the call (a race at midnight): it is
    // spelled out here from the day before and the day after the call.
    void formatPeriodOfNoDateIsToday_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("withDay");
        QTest::newRow("zero date, month and year") << QDate(1899, 12, 30) << false;
        QTest::newRow("invalid date, day, month and year") << QDate() << true;
    }
    void formatPeriodOfNoDateIsToday()
    {
        QFETCH(QDate, date);
        QFETCH(bool, withDay);
        const QStringList months = {"Januari", "Pebruari", "Maret", "April", "Mei", "Juni", "Juli",
                                    "Agustus", "September", "Oktober", "November", "Desember"};
        // Builds the text that formatPeriod should give for a day, spelling the months as in the
        // formatPeriod rows above.
        auto spelled = [&](const QDate &day) {
            const QString monthYear = months.at(day.month() - 1) + QLatin1Char(' ') + QString::number(day.year());
            return withDay ? QStringLiteral("%1 ").arg(day.day(), 2, 10, QLatin1Char('0')) + monthYear : monthYear;
        };
        // Reading today's date just before and just after the call brackets a midnight change, so
        // either spelling is accepted.
        const QDate before = QDate::currentDate();
        const QString text = ::formatPeriod(date, withDay, true, false);
        const QDate after = QDate::currentDate();
        QVERIFY2(text == spelled(before) || text == spelled(after), qPrintable(text));
    }
    void formatPeriod()
    {
        QFETCH(QDate, date);
        QFETCH(bool, withDay);
        QFETCH(bool, withYear);
        QFETCH(bool, shortMonth);
        QFETCH(QString, text);
        QCOMPARE(::formatPeriod(date, withDay, withYear, shortMonth), text);
    }

    void colorGridRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("white");
        QTest::newRow("row 1 white") << 1 << true;
        QTest::newRow("row 2 button face") << 2 << false;
        QTest::newRow("row 0 button face") << 0 << false;
    }
    void colorGridRow()
    {
        QFETCH(int, row);
        QFETCH(bool, white);
        // The grid has four rows by three columns and no items yet. The current cell starts at the
        // last cell, so the move made by the call is visible.
        QTableWidget grid(4, 3);
        grid.setCurrentCell(3, 2);
        ::colorGridRow(&grid, row);
        // Of the rows checked here, row 1 is white, and rows 0 and 2 take the application
        // palette's button colour.
        const QColor expected = white ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button);
        for (int column = 0; column < 3; ++column) {
            // Each cell of the coloured row must now hold an item, though the grid started with
            // none.
            QVERIFY(grid.item(row, column));
            QCOMPARE(grid.item(row, column)->background().color(), expected);
        }
        // The call also moves the current cell to column 0 of the coloured row.
        QCOMPARE(grid.currentRow(), row);
        QCOMPARE(grid.currentColumn(), 0);
        // A neighbouring row must be left alone: either it has no item or its item has no
        // background brush.
        QVERIFY(!grid.item(row == 1 ? 2 : 1, 0) || grid.item(row == 1 ? 2 : 1, 0)->background().style() == Qt::NoBrush);
    }
};

// QTEST_MAIN builds a QApplication, which the palette lookup and the table widget need.
QTEST_MAIN(TestDataHelpers)
#include "tst_datahelpers.moc"
