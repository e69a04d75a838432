/*
 * Runs the tarvik-initdb program as a child process against a private home folder and checks what
 * it leaves behind. That covers the tables, first user, parameters and demo postings it writes,
 * the file modes of the embedded database and the branch files, and the exit codes for refused or
 * malformed arguments. Each backend-parameterised test builds its argument list through target,
 * which adds the server options for PostgreSQL and records the database for cleanupTestCase to
 * drop. The test then calls runTool and opens the result through the same connection settings.
 * initTestCase must run first, because it points this process at the child's data and config
 * folders and sets the umask the child inherits.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "data/datahelpers.h"
#include "data/passwordscrambler.h"
#include "core/moneyamount.h"
#include "core/texthelpers.h"
#include "platform/db/dbvalue.h"
#include "support/filemode.h"
#include "support/testdatabase.h"

namespace {

// What runTool collects from one run of the tool.
struct Run
{
    // Stays -1 when the tool does not finish within two minutes or does not exit normally, so
    // neither case can read as success (0) or as a refusal (1 or 2).
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// Used where target returns false. With TARVIK_REQUIRE_PG set to 1 a missing server fails the row;
// otherwise the row is skipped. The do/while(false) wrapper lets the macro stand as the single
// statement of an unbraced if.
#define SKIP_WITHOUT_POSTGRES()                                                                  \
    do {                                                                                         \
        if (qEnvironmentVariable("TARVIK_REQUIRE_PG") == QLatin1String("1"))                     \
            QFAIL("PostgreSQL is not configured (TARVIK_TEST_PGHOST)");                          \
        QSKIP("PostgreSQL is not configured (TARVIK_TEST_PGHOST)");                              \
    } while (false)

// The setup tool, run as a program: it lays out a database on either engine, prints the
// first login, refuses to overwrite without --force and names an earlier year's database
// by the base name and the year's last two digits.
class TestInitDb : public QObject
{
    Q_OBJECT
private:
    // Private home for every run. The tool's HOME and XDG folders and this process's XDG folders
    // all lie under it, so embedded databases, settings files and the branch list land there and
    // are removed with it.
    QTemporaryDir m_home;
    // PostgreSQL databases handed to the tool, which cleanupTestCase drops.
    QStringList m_pgDatabases;

    // Starts tarvik-initdb from TARVIK_BUILD_DIR with HOME, XDG_DATA_HOME and XDG_CONFIG_HOME
    // pointed into m_home and the rest of the environment inherited, then blocks for up to 120
    // seconds. Output is read only after the process has ended and is decoded with the local 8-bit
    // codec.
    Run runTool(const QStringList &args)
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path() + QStringLiteral("/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/config"));
        tool.setProcessEnvironment(env);
        tool.start(qEnvironmentVariable("TARVIK_BUILD_DIR") + QStringLiteral("/tarvik-initdb"), args);
        Run run;
        // On timeout the Run comes back with exit code -1 and no output.
        if (!tool.waitForFinished(120000))
            return run;
        // A crash gives -1 rather than whatever exitCode happens to hold.
        run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        run.out = QString::fromLocal8Bit(tool.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(tool.readAllStandardError());
        return run;
    }

    // The tool's server options and the connection to what it creates.
    bool target(Backend backend, const QString &database, QStringList &args, ConnectionSettings &settings)
    {
        // SQLite needs no server options because the embedded file is found by name, so args keep
        // only what the caller gave.
        if (backend == Backend::Sqlite) {
            settings = ConnectionSettings{QStringLiteral("(local)"), database, QString(), QString()};
            return true;
        }
        // No server to use; the caller then skips or fails the row.
        if (!postgresConfigured())
            return false;
        settings = postgresSettings(database);
        // Appended after the caller's own options. The password goes in only when one is set.
        args << QStringLiteral("--server") << settings.server << QStringLiteral("--login") << settings.login;
        if (!settings.password.isEmpty())
            args << QStringLiteral("--password") << settings.password;
        // Recorded before the tool runs, so the database is dropped even when the test fails after
        // creating it.
        m_pgDatabases << database;
        return true;
    }

    // Builds stem_pid_counter: in a process with id 4321 this gives KALMERA_GL_4321_1, then
    // KALMERA_GL_4321_2. Rows of one run and test processes running side by side therefore never
    // share a database. The counter is shared by all callers in the process.
    static QString uniqueName(const char *stem)
    {
        static int counter = 0;
        return QStringLiteral("%1_%2_%3").arg(QLatin1String(stem)).arg(QCoreApplication::applicationPid()).arg(++counter);
    }

private slots:
    void initTestCase()
    {
        // Every later path is built under this folder, so nothing can proceed if it was not
        // created.
        QVERIFY(m_home.isValid());
        // runTool starts this binary. Without it every test would fail with exit code -1 instead
        // of this message.
        QVERIFY2(QFile::exists(qEnvironmentVariable("TARVIK_BUILD_DIR") + QStringLiteral("/tarvik-initdb")),
                 "TARVIK_BUILD_DIR must name the build folder holding tarvik-initdb");
        // This process opens what the tool created, in the same folders.
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/share")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toLocal8Bit());
        // The tool inherits it: files made plainly under it are readable by all.
        ::umask(022);
    }
    // Connects to the postgres database because a session cannot drop the database it is connected
    // to. WITH (FORCE) ends any other sessions still on the database being dropped, and IF EXISTS
    // covers tool runs that failed before creating theirs. Any DbError is ignored, so cleanup
    // never changes the test result.
    void cleanupTestCase()
    {
        // Runs that only used SQLite register nothing, and without a configured server there is
        // nothing to reach.
        if (m_pgDatabases.isEmpty() || !postgresConfigured())
            return;
        try {
            Database admin;
            admin.open(postgresSettings(QStringLiteral("postgres")));
            for (const QString &name : m_pgDatabases)
                admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
        } catch (const DbError &) {
        }
    }

    void createsADatabase_data()
    {
        addBackendRows(QStringLiteral("demo base database"));
    }
    void createsADatabase()
    {
        QFETCH(Backend, backend);
        // --demo also posts the sample January checked below.
        const QString name = uniqueName("KALMERA_GL");
        QStringList args = {QStringLiteral("--database"), name, QStringLiteral("--year"), QStringLiteral("2017"),
                            QStringLiteral("--demo")};
        ConnectionSettings settings;
        if (!target(backend, name, args, settings))
            SKIP_WITHOUT_POSTGRES();
        const Run run = runTool(args);
        // On failure the tool's stderr becomes the message.
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.contains(QStringLiteral("Log in as ADMIN with the password admin1.")));
        QVERIFY(run.out.contains(QStringLiteral("First user ADMIN (level 0 ADMIN), password admin1")));
        // A successful run writes nothing to stderr.
        QVERIFY(run.err.isEmpty());
        if (backend == Backend::Sqlite) {
            // The books are the owner's only, also under the usual umask 022: they were made
            // 0644 in a 0755 folder.
            QCOMPARE(octalMode(fileMode(m_home.path() + QStringLiteral("/share/Tarvik"))), octalMode(0700));
            QCOMPARE(octalMode(fileMode(Database::embeddedPath(name))), octalMode(0600));
        }

        // Opens what the tool made through the same settings that target gave it.
        Database db;
        TARVIK_NO_DBERROR(db.open(settings));
        // [12GT0] is the last of the twelve month ledger tables, so all of them were laid out.
        QVERIFY(db.tableExists(QStringLiteral("[12GT0]")));
        QVERIFY(db.tableExists(QStringLiteral("VIEW_GLALL")));
        QVERIFY(tableHasRows(db, QStringLiteral("GM0")));
        // The year chosen with --year is stored as the first day of that year.
        QCOMPARE(dbvalue::toDate(getParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3"))), QDate(2017, 1, 1));
        const QString stored = getFieldValue(db, QStringLiteral("TBLUSER"), QStringLiteral("namauser = ?"),
                                             QStringLiteral("password"), {QStringLiteral("ADMIN")}).toString();
        // Read as the login reads it: blanks trimmed, then unscrambled with the configured key.
        QCOMPARE(decryptText(trimBlanks(stored), scramblingKey()), QStringLiteral("admin1"));

        // A posted January of sample vouchers, the month start-up proposes.
        QVERIFY(run.out.contains(QStringLiteral("Demo month posted")));
        // The sample January gives 9 references in its ledger table, 23 voucher numbers in its
        // voucher table, and no rows in tmpERRKB.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT REFNO) FROM [01GT0]")).toInt(), 9);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT BT_NO) FROM TRANS01")).toInt(), 23);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tmpERRKB")).toInt(), 0);
        MoneyAmount total;
        int moved = 0;
        // Sums every account's January column. The total must come to exactly 0.00, and 14
        // accounts must show a non-zero value.
        QueryRows q = db.exec(QStringLiteral("SELECT CY01 FROM GM0"));
        while (q.next()) {
            const MoneyAmount m = MoneyAmount::fromVariant(q.value(0));
            total += m;
            // The comparison adds 1 for each account with any cents at all.
            moved += m.cents() != 0;
        }
        QCOMPARE(total.toPlainString(), QStringLiteral("0.00"));
        QCOMPARE(moved, 14);
        // For these three accounts KB's S_01 must equal GM0's CY01, compared as plain text to the
        // cent.
        for (const char *accno : {"1101.0001.", "1102.0001.", "1102.0002."})
            QCOMPARE(MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT S_01 FROM KB WHERE ACCNO = ?"),
                                                        {QString::fromLatin1(accno)})).toPlainString(),
                     MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT CY01 FROM GM0 WHERE ACCNO = ?"),
                                                        {QString::fromLatin1(accno)})).toPlainString());
        // The month parameter is left at 01, the posted month.
        QCOMPARE(getParameter(db, QStringLiteral("X_BULAN"), QStringLiteral("1")).toString(), QStringLiteral("01"));
    }

    void refusesToOverwrite_data()
    {
        addBackendRows(QStringLiteral("second run"));
    }
    // Runs the tool twice on one name. The second run must leave the first database as it found
    // it, and a third run with --force must replace it.
    void refusesToOverwrite()
    {
        QFETCH(Backend, backend);
        const QString name = uniqueName("KALMERA_GL");
        QStringList args = {QStringLiteral("--database"), name};
        ConnectionSettings settings;
        if (!target(backend, name, args, settings))
            SKIP_WITHOUT_POSTGRES();
        // No --demo here, so GM0 starts empty and the marker row below is its only row.
        QCOMPARE(runTool(args).exitCode, 0);
        {
            Database db;
            db.open(settings);
            // A marker row that only the first database can hold.
            db.execute(QStringLiteral("INSERT INTO GM0 (ACCNO) VALUES (?)"), {QStringLiteral("KEPT")});
        }
        const Run again = runTool(args);
        // Exit code 1 is the refusal; stderr must name the clash and the --force option.
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains(QStringLiteral("already exists")), qPrintable(again.err));
        QVERIFY(again.err.contains(QStringLiteral("--force")));
        {
            Database db;
            db.open(settings);
            // The refused run did not touch the database.
            QVERIFY(recordExists(db, QStringLiteral("GM0"), QStringLiteral("ACCNO = ?"), {QStringLiteral("KEPT")}));
        }
        // --force is appended to args, and that same list is passed on.
        const Run forced = runTool(args << QStringLiteral("--force"));
        QVERIFY2(forced.exitCode == 0, qPrintable(forced.err));
        Database db;
        db.open(settings);
        // The marker is gone with the rest of GM0, and TBLUSER holds only the one user the tool
        // creates.
        QVERIFY(!tableHasRows(db, QStringLiteral("GM0")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER")).toInt(), 1);
    }

    void earlierYearIsBasePlusTwoDigits_data()
    {
        addBackendRows(QStringLiteral("2016"));
    }
    // With --earlier-year the tool creates the base name plus the year's last two digits, here
    // base followed by 16. target gets that name, so both the connection and the PostgreSQL
    // cleanup use it.
    void earlierYearIsBasePlusTwoDigits()
    {
        QFETCH(Backend, backend);
        const QString base = uniqueName("KALMERA_GL");
        const QString yearName = base + QStringLiteral("16");
        QStringList args = {QStringLiteral("--database"), base, QStringLiteral("--year"), QStringLiteral("2016"),
                            QStringLiteral("--earlier-year")};
        ConnectionSettings settings;
        if (!target(backend, yearName, args, settings))
            SKIP_WITHOUT_POSTGRES();
        const Run run = runTool(args);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        Database db;
        TARVIK_NO_DBERROR(db.open(settings));
        QCOMPARE(dbvalue::toDate(getParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3"))), QDate(2016, 1, 1));
        // Nothing was created under the bare base name, so opening it throws.
        Database missing;
        ConnectionSettings baseSettings = settings;
        baseSettings.database = base;
        QVERIFY_THROWS_EXCEPTION(DbError, missing.open(baseSettings));
        // The same naming rule, checked directly on DatabaseSetup::yearDatabaseName.
        QCOMPARE(DatabaseSetup::yearDatabaseName(QStringLiteral("KALMERA_GL"), 2016), QStringLiteral("KALMERA_GL16"));
    }

    // The branch list it wrote was readable by others (the settings file beside it was not):
    // both are their owner's only, also a list found open to others.
    void registersTheBranch_data()
    {
        QTest::addColumn<int>("found");   // the list's mode before the run; -1: no list
        QTest::newRow("a new branch list") << -1;
        QTest::newRow("a list readable by all") << 0644;
    }
    // Registers a branch while the list is missing, or already holds an earlier line at mode 0644.
    // It then checks the appended line, the branch's settings file and the modes of both files.
    void registersTheBranch()
    {
        QFETCH(int, found);
        const QString listPath = m_home.path() + QStringLiteral("/config/Tarvik/CABANG.TXT");
        // Each row starts from its own state, not from what the previous row left.
        QFile::remove(listPath);
        if (found >= 0) {
            QVERIFY(QDir().mkpath(QFileInfo(listPath).absolutePath()));
            QFile earlier(listPath);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("PUSAT;TarvikPusat\r\n");
            earlier.close();
            // Set after writing, so the starting mode does not depend on the umask.
            setFileMode(listPath, found);
        }
        const QString name = uniqueName("CABANG_GL");
        // The branch line is the --register-branch value as given. Its second field, TarvikBekasi,
        // names the settings file written beside the list.
        const Run run = runTool({QStringLiteral("--database"), name, QStringLiteral("--register-branch"),
                                 QStringLiteral("CABANG BEKASI;TarvikBekasi;1")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QFile list(m_home.path() + QStringLiteral("/config/Tarvik/CABANG.TXT"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        // The new line ends in CRLF, like the earlier line written above.
        QVERIFY(QString::fromLocal8Bit(list.readAll()).contains(QStringLiteral("CABANG BEKASI;TarvikBekasi;1\r\n")));
        QSettings settings(m_home.path() + QStringLiteral("/config/Tarvik/TarvikBekasi.ini"), QSettings::IniFormat);
        // DBGL holds the database name, SERVER the (local) value used for SQLite, and COMPLETE is
        // 1.
        QCOMPARE(settings.value(QStringLiteral("Setup/DBGL")).toString(), name);
        QCOMPARE(settings.value(QStringLiteral("Setup/SERVER")).toString(), QStringLiteral("(local)"));
        QCOMPARE(settings.value(QStringLiteral("Setup/COMPLETE")).toString(), QStringLiteral("1"));
        // 0600 in both rows, so a list found at 0644 has its mode tightened, not only newly made
        // files.
        QCOMPARE(octalMode(fileMode(listPath)), octalMode(0600));
        QCOMPARE(octalMode(fileMode(m_home.path() + QStringLiteral("/config/Tarvik/TarvikBekasi.ini"))), octalMode(0600));
    }

    // Exit code 2 covers a missing database and a year not written with four digits. Exit code 1
    // covers a name with a quote and a too-short admin password.
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no database") << QStringList{} << 2;
        QTest::newRow("two-digit year") << QStringList{"--database", "X_GL", "--year", "17"} << 2;
        QTest::newRow("name with a quote") << QStringList{"--database", "X'GL"} << 1;
        QTest::newRow("short password") << QStringList{"--database", "Y_GL", "--admin-password", "abc"} << 1;
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        const Run run = runTool(args);
        QCOMPARE(run.exitCode, exitCode);
        // Every refusal explains itself on stderr.
        QVERIFY(!run.err.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestInitDb)
#include "tst_initdb.moc"
