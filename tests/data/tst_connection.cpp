/*
 * Tests the connection layer: building the connection string, opening the shared connection held
 * in appState(), reporting a failed open, opening recordsets on empty tables, closing recordsets
 * and closing every window. init() and cleanup() run around each slot. They drop the shared
 * connection and clear the failure flag and string, so no test inherits another's connection.
 * Database tests take a backend per data row and build their database through
 * TARVIK_TEST_DATABASE. ScriptedSeam records the messages that openConnection shows, so they can
 * be counted and compared.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QCloseEvent>
#include <QMainWindow>
#include <QTest>
#include <QWidget>

#include "data/appstate.h"
#include "data/connection.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"

namespace {

// This is the fixed first line of every open-failure message. Its CR LF puts the driver's
// description on a line of its own, and failureIsReportedOnce expects exactly this prefix followed
// by openFailure's text.
const QString failurePrefix = QStringLiteral("Proses Connection SQL Data Base gagal !\r\n");

// The driver's own description of a failed open, as the connection message shows it.
QString openFailure(const ConnectionSettings &settings)
{
    // Opens a separate Database with the same settings to capture the expected description. An
    // empty result means the open succeeded, which the caller rejects.
    try {
        Database db;
        db.open(settings);
    } catch (const DbError &e) {
        return e.description();
    }
    return QString();
}

// A file where the embedded database should be that is no database (a copy gone wrong).
bool writeGarbage(const QString &path)
{
    // The directory is created first, so the write can succeed in a fresh data location.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Writes 4096 bytes of a fixed arithmetic pattern, which gives a non-empty file that is not a
    // database.
    for (int i = 0; i < 4096; ++i)
        file.putChar(char((i * 37 + 11) % 256));
    return true;
}

} // namespace

class TestConnection : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each slot; cleanup reuses it, so the state is also reset after the last one.
    void init()
    {
        appState().connection.reset();
        appState().connectFailed = false;
        appState().connectionString.clear();
    }
    void cleanup() { init(); }

    void buildsTheConnectionString_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        // An empty password leaves "Password=" with nothing after the equals sign.
        QTest::newRow("sa, empty password")
            << QStringList{"sa", "", "DB", "SRV"}
            << "Provider=SQLOLEDB.1;Persist Security Info=True;User ID = sa;Password=;Initial Catalog = DB;Data Source = SRV";
        // Values go in without quoting or escaping: the semicolon in the login and the quote in
        // the password appear unchanged.
        QTest::newRow("values inserted as they are")
            << QStringList{"u;x", "p w'd", "KALMERA_GL16", "(local)"}
            << "Provider=SQLOLEDB.1;Persist Security Info=True;User ID = u;x;Password=p w'd;Initial Catalog = KALMERA_GL16;Data Source = (local)";
    }
    void buildsTheConnectionString()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QCOMPARE(buildConnectionString(args.at(0), args.at(1), args.at(2), args.at(3)), expected);
    }

    void opensTheConnection_data()
    {
        addBackendRows(QStringLiteral("schema"));
    }
    void opensTheConnection()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        ScriptedSeam seam;
        const ConnectionSettings &s = t.settings();
        // On success openConnection replaces the connection held in appState(), sets
        // connectionString and leaves connectFailed clear.
        openConnection(appState().connection, s.login, s.password, s.database, s.server);
        QVERIFY(seam.messages.isEmpty());
        QVERIFY(!appState().connectFailed);
        QVERIFY(appState().connection && appState().connection->isOpen());
        QCOMPARE(appState().connectionString, buildConnectionString(s.login, s.password, s.database, s.server));
        // GM0 exists in the schema content, so finding it proves the connection reaches the test
        // database.
        QVERIFY(appState().connection->tableExists(QStringLiteral("GM0")));
        // A second open replaces the connection by a new one.
        openConnection(appState().connection, s.login, s.password, s.database, s.server);
        QVERIFY(seam.messages.isEmpty());
        QVERIFY(appState().connection->isOpen());
    }

    // One message: the fixed first line, the driver's description on the second; critical
    // icon, title "Error". connectFailed is set and the unopened connection stays.
    void failureIsReportedOnce_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("login"); // empty: the test server's login
        QTest::newRow("sqlite: missing database file") << Backend::Sqlite << "(local)" << "NO_SUCH_BRANCH_GL" << "";
        QTest::newRow("sqlite: file that is not a database") << Backend::Sqlite << "(local)" << "NOT_A_DATABASE_GL" << "";
        QTest::newRow("postgres: unreachable server") << Backend::Postgres << "127.0.0.1:1" << "postgres" << "";
        QTest::newRow("postgres: missing database") << Backend::Postgres << "" << "no_such_branch_gl" << "";
        QTest::newRow("postgres: unknown login") << Backend::Postgres << "" << "postgres" << "nobody";
    }
    void failureIsReportedOnce()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, server);
        QFETCH(QString, database);
        QFETCH(QString, login);
        // Switches QStandardPaths to its test locations before any file is written or opened here.
        QStandardPaths::setTestModeEnabled(true);
        // Server and database come from the row. The two empty texts are filled only for
        // PostgreSQL, below.
        ConnectionSettings settings{server, database, QString(), QString()};
        if (backend == Backend::Postgres) {
            // Without a configured server the PostgreSQL rows are skipped, unless
            // TARVIK_REQUIRE_PG is "1", which turns the skip into a failure.
            if (!postgresConfigured()) {
                if (qEnvironmentVariable("TARVIK_REQUIRE_PG") == QLatin1String("1"))
                    QFAIL("PostgreSQL is not configured (TARVIK_TEST_PGHOST)");
                QSKIP("PostgreSQL is not configured (TARVIK_TEST_PGHOST)");
            }
            const ConnectionSettings pg = postgresSettings(database);
            // An empty login column means the configured test login, so only the "unknown login"
            // row sends "nobody". An empty server column means the configured host.
            settings.login = login.isEmpty() ? pg.login : login;
            if (server.isEmpty())
                settings.server = pg.server;
        }
        // A file that is not a database connected, and every statement at the login then
        // failed with "file is not a database": it fails here, naming the file.
        const bool garbage = database == QLatin1String("NOT_A_DATABASE_GL");
        if (garbage)
            QVERIFY(writeGarbage(Database::embeddedPath(database)));
        // The expected description is taken from a direct open before openConnection runs, so the
        // test compares against whatever text the driver gives on this machine.
        const QString description = openFailure(settings);
        QVERIFY(!description.isEmpty());
        if (garbage)
            QVERIFY2(description.startsWith(QStringLiteral("Cannot open database \"NOT_A_DATABASE_GL\": the file %1 is not a database (")
                                                .arg(Database::embeddedPath(database))),
                     qPrintable(description));

        // The seam is created only now, so the count of one covers the openConnection call alone.
        ScriptedSeam seam;
        openConnection(appState().connection, settings.login, settings.password, settings.database, settings.server);
        QCOMPARE(seam.messages.size(), 1);
        const ui::Message &m = seam.messages.first();
        QCOMPARE(m.text, failurePrefix + description);
        QCOMPARE(m.icon, ui::Icon::Critical);
        QCOMPARE(m.title, QStringLiteral("Error"));
        QCOMPARE(m.buttons, ui::Buttons::Ok);
        QVERIFY(appState().connectFailed);
        // The failed connection object stays in appState() but is not open, and using it throws
        // DbError instead of running the query.
        QVERIFY(appState().connection);
        QVERIFY(!appState().connection->isOpen());
        QVERIFY_THROWS_EXCEPTION(DbError, appState().connection->scalar(QStringLiteral("SELECT 1")));
    }

    // An empty table opens at its end, and a row can be added to it.
    void emptyTableOpensAtItsEnd_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("source");
        newBackendRows(QStringLiteral("bare table name"), [](QTestData &r) { r << QStringLiteral("ERROR"); });
        newBackendRows(QStringLiteral("select"), [](QTestData &r) { r << QStringLiteral("SELECT * FROM ERROR WHERE accno = ?"); });
    }
    void emptyTableOpensAtItsEnd()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, source);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        // Only the SELECT source has a placeholder, so only it gets a bound account number; the
        // bare table name opens with no parameters.
        const QVariantList params = source.contains(QLatin1Char('?')) ? QVariantList{QStringLiteral("1101.0001.00")} : QVariantList{};
        std::unique_ptr<Recordset> rs = openRecordset(t.db(), source, params);
        QVERIFY(rs->isOpen());
        QVERIFY(rs->eof());
        QCOMPARE(rs->recordCount(), 0);
        // On an empty recordset at eof, addNew starts a row. update writes it to the table, and
        // the scalar query then reads it back through a separate statement.
        rs->addNew();
        rs->setValue(QStringLiteral("refno"), QStringLiteral("JV1"));
        rs->setValue(QStringLiteral("accno"), QStringLiteral("1101.0001.00"));
        rs->setValue(QStringLiteral("trdate"), QDate(2017, 3, 5));
        rs->setValue(QStringLiteral("Kode"), QStringLiteral("1"));
        TARVIK_NO_DBERROR(rs->update());
        QCOMPARE(rs->recordCount(), 1);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT Kode FROM ERROR WHERE refno = ?"), {QStringLiteral("JV1")}).toString(),
                 QStringLiteral("1"));
        // closeRecordset on an open recordset closes it and empties the unique pointer.
        closeRecordset(rs);
        QVERIFY(!rs);
    }

    void closingAClosedRecordsetLeavesIt_data()
    {
        addBackendRows(QStringLiteral("closed recordset"));
    }
    void closingAClosedRecordsetLeavesIt()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        std::unique_ptr<Recordset> rs = openRecordset(t.db(), QStringLiteral("GM0"));
        QVERIFY(rs->recordCount() > 0);
        // Closed by hand first, so closeRecordset meets an already closed recordset: the object
        // and the pointer both stay, as the pointer comparison checks.
        rs->close();
        Recordset *before = rs.get();
        closeRecordset(rs);
        QCOMPARE(rs.get(), before);
        QVERIFY(!rs->isOpen());
    }

    void unloadsEveryWindow()
    {
        QWidget main;
        QWidget other;
        main.show();
        other.show();
        // Waiting for exposure makes sure the windows are really shown before unloadAllForms is
        // asked to close them.
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        unloadAllForms();
        QVERIFY(!main.isVisible());
        QVERIFY(!other.isVisible());
    }

    // The main window goes first; when it refuses to close, the closing ends there and the
    // other windows stay open.
    void unloadStopsAtAWindowThatRefuses()
    {
        class RefusingMainWindow : public QMainWindow
        {
        protected:
            // Ignoring the close event is how this window refuses to close.
            void closeEvent(QCloseEvent *event) override { event->ignore(); }
        };
        RefusingMainWindow main;
        QWidget other;
        // other is shown before main, so closing in show order would reach other first; that it
        // stays visible shows the main window is tried first.
        other.show();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        unloadAllForms();
        QVERIFY(main.isVisible());
        QVERIFY(other.isVisible());
    }
};

// QTEST_MAIN, unlike the guiless form, builds a QApplication, which the window tests need.
QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
