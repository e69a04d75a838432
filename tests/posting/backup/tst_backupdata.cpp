#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

#include "data/appstate.h"
#include "data/schema.h"
#include "core/moneyamount.h"
#include "platform/db/databasebackup.h"
#include "platform/db/writeturn.h"
#include "posting/backup/backupdata.h"
#include "support/appstatefixture.h"
#include "support/filemode.h"
#include "support/folderfiles.h"
#include "support/isolatedhome.h"
#include "support/sampledata.h"
#include "support/testdatabase.h"

namespace {

// Rows and exact amount totals of every table: what a restored backup must hold.
QStringList fingerprint(Database &db)
{
    QStringList lines;
    for (const schema::Table &t : schema::tables()) {
        QString line = t.name + QLatin1Char(' ') + db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t.name).toString();
        for (const schema::Column &c : t.columns)
            if (c.type.startsWith(QLatin1String("NUMERIC")))
                line += QLatin1Char(' ') + MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM %2")
                                                                                  .arg(Dialect::exactSum(c.name), t.name)))
                                               .toPlainString();
        lines << line;
    }
    return lines;
}

void addLines(Database &db, const QString &refno, int count)
{
    for (int i = 0; i < count; ++i) {
        QVariantList line = sample::ledgerLine(refno, i % 2 ? "C" : "D", MoneyAmount::fromCents(100001 + i * 2).toPlainString());
        line[8] = sample::awkwardText();
        db.insertRow(QStringLiteral("[05GT0]"), line);
    }
}

// Runs one of the engine's own programs; the error output when it fails.
QString run(const QString &program, const QStringList &arguments, const ConnectionSettings &pg = {})
{
    QProcess process;
    if (!pg.server.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const auto [host, port] = Database::serverHostPort(pg.server);
        env.insert(QStringLiteral("PGHOST"), host);
        env.insert(QStringLiteral("PGPORT"), QString::number(port));
        env.insert(QStringLiteral("PGUSER"), pg.login);
        env.insert(QStringLiteral("PGPASSWORD"), pg.password);
        process.setProcessEnvironment(env);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return program + QStringLiteral(": ") + process.errorString() + QLatin1Char(' ')
               + QString::fromLocal8Bit(process.readAllStandardError());
    return QString();
}

// Restores a backup into a new database with the engine's own tool and opens it.
std::unique_ptr<Database> restore(Backend backend, const QString &file, const QString &name, QString *error)
{
    ConnectionSettings target;
    if (backend == Backend::Sqlite) {
        target = {QStringLiteral("(local)"), name, {}, {}};
        *error = run(QStringLiteral("sqlite3"), {Database::embeddedPath(name), QStringLiteral(".restore '%1'").arg(file)});
    } else {
        target = postgresSettings(name);
        Database admin;
        admin.open(postgresSettings(QStringLiteral("postgres")));
        admin.execute(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0").arg(name));
        *error = run(QStringLiteral("pg_restore"), {QStringLiteral("--no-owner"), QStringLiteral("--dbname=") + name, file}, target);
    }
    auto db = std::make_unique<Database>();
    if (error->isEmpty())
        db->open(target);
    return db;
}

void dropRestored(Backend backend, const QString &name)
{
    if (backend == Backend::Sqlite) {
        QFile::remove(Database::embeddedPath(name));
        return;
    }
    Database admin;
    admin.open(postgresSettings(QStringLiteral("postgres")));
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
}

// A program that backs up one database: "--backup server database login password file
// [bytes]". With bytes, it is killed (SIGKILL) by the first write that takes a file it writes
// past that size: a kill that lands in the middle of the copy, at the same place every time.
int runBackup(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7)
        return 2;
    QStandardPaths::setTestModeEnabled(true);   // the test's databases, under its home folder
    if (args.size() > 7) {
        const rlimit limit{args.at(7).toULongLong(), RLIM_INFINITY};
        ::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
    }
    try {
        backupDatabase({args.at(2), args.at(3), args.at(4), args.at(5)}, args.at(6));
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}

// The process the given one started running the program; 0 when there is none.
pid_t childRunning(qint64 parent, const QByteArray &program)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        // /proc/<pid>/stat: "pid (comm) state ppid ..."
        const QByteArray stat = fileBytes(QStringLiteral("/proc/%1/stat").arg(entry));
        const qsizetype close = stat.lastIndexOf(')');
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (close > 0 && fields.size() > 1 && fields.at(1).toLongLong() == parent
            && stat.mid(stat.indexOf('(') + 1, close - stat.indexOf('(') - 1) == program)
            return entry.toInt();
    }
    return 0;
}

// False once the process has ended (gone, or a zombie no one has collected yet).
bool processRuns(pid_t pid)
{
    const QByteArray stat = fileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    return close > 0 && stat.mid(close + 2, 1) != "Z";
}

// Sessions of pg_dump on the database; only those waiting for a lock when `waiting`. The
// wait is read from the lock not granted: the session's wait event is cleared for a moment
// each time its wait wakes (the deadlock check, another session's catalog change), so two
// readings of it can differ while the session waits all along.
int dumpSessions(Database &db, const QString &database, bool waiting)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity a WHERE a.datname = ? AND a.application_name = 'pg_dump'")
                         + (waiting ? QStringLiteral(" AND EXISTS (SELECT 1 FROM pg_locks l WHERE l.pid = a.pid AND NOT l.granted)")
                                    : QString()),
                     {database.toLower()}).toInt();
}

// The server's sessions on a database, for a failure's message.
QString sessionsOf(Database &db, const QString &database)
{
    QStringList sessions;
    QueryRows q = db.exec(QStringLiteral("SELECT application_name, state, wait_event_type, wait_event, query "
                                         "FROM pg_stat_activity WHERE datname = ?"),
                          {database.toLower()});
    while (q.next())
        sessions << QStringLiteral("[%1|%2|%3|%4|%5]").arg(q.value(0).toString(), q.value(1).toString(),
                                                           q.value(2).toString(), q.value(3).toString(),
                                                           q.value(4).toString().left(80));
    return QStringLiteral("sessions: ") + sessions.join(QLatin1Char(' '));
}

} // namespace

class TestBackupData : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    void proposedName_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name");
        QTest::newRow("13 December 2026") << "KALMERA_GL" << QDate(2026, 12, 13) << "KALMERA_GL-131226.BAK";
        QTest::newRow("single-digit day and month") << "DEMO_GL" << QDate(2017, 1, 5) << "DEMO_GL-050117.BAK";
        QTest::newRow("year 2000") << "X" << QDate(2000, 2, 29) << "X-290200.BAK";
    }
    void proposedName()
    {
        QFETCH(QString, database);
        QFETCH(QDate, date);
        QFETCH(QString, name);
        QCOMPARE(backupdata::proposedName(database, date), name);
    }

    void backupPath_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("folder") << "/data/backup" << "X.BAK" << "/data/backup/X.BAK";
        QTest::newRow("root folder") << "/" << "X.BAK" << "/X.BAK";
        QTest::newRow("folder ending in a separator") << "/data/" << "X.BAK" << "/data/X.BAK";
        QTest::newRow("separator and trailing blanks") << "/data/  " << "X.BAK" << "/data/  X.BAK";
        QTest::newRow("empty name is kept") << "/data" << "" << "/data/";
    }
    void backupPath()
    {
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(backupdata::backupPath(location, name), path);
    }

    // A backup made while the program has the base database open (and another connection
    // is in the middle of a transaction), restored with the engine's own tool into a
    // scratch database, holds the same rows and amounts; the uncommitted row is not in it.
    // An earlier year's database being the connected one changes nothing: the base
    // database is the one backed up.
    void backupRestoresTheSameRows_data() { addBackendRows(QStringLiteral("earlier year open")); }
    void backupRestoresTheSameRows()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(base, backend, TestDatabase::Content::Demo);
        TARVIK_TEST_DATABASE(year, backend, TestDatabase::Content::Schema, base.name() + QStringLiteral("16"), 2016);
        TARVIK_NO_DBERROR(addLines(base.db(), QStringLiteral("JV0001"), 25));
        connectAppState(base.settings());
        appState().connection->close();
        appState().connection->open(year.settings()); // working in 2016
        const QStringList committed = fingerprint(base.db());

        std::unique_ptr<Database> writer = base.openAnother();
        writer->beginTransaction();
        TARVIK_NO_DBERROR(addLines(*writer, QStringLiteral("UNCOMMITTED"), 1));
        const QString file = m_dir.filePath(backendName(backend) + QStringLiteral("-backup.BAK"));
        TARVIK_NO_DBERROR(backupdata::backupBaseDatabase(appState(), file));
        writer->rollback();
        QVERIFY(QFileInfo(file).size() > 0);

        const QString scratch = base.name() + QStringLiteral("_restored");
        QString error;
        std::unique_ptr<Database> restored = restore(backend, file, scratch, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(fingerprint(*restored), committed);
        QCOMPARE(restored->scalar(QStringLiteral("SELECT COUNT(*) FROM [05GT0] WHERE TRDESC = ?"), {sample::awkwardText()}).toInt(), 25);
        restored->close();
        dropRestored(backend, scratch);
    }

    // A file of that name is never overwritten or added to.
    void existingFileIsRefused_data() { addBackendRows(QStringLiteral("file in the way")); }
    void existingFileIsRefused()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        const QString file = m_dir.filePath(backendName(backend) + QStringLiteral("-taken.BAK"));
        QFile taken(file);
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("earlier backup");
        taken.close();
        try {
            backupDatabase(t.settings(), file);
            QFAIL("no error");
        } catch (const DbError &e) {
            QCOMPARE(e.description(), QStringLiteral("File %1 sudah ada.").arg(file));
        }
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), QByteArray("earlier backup"));
    }

    // A backup killed part-way stood under the backup's name: the copy was written straight
    // into it, and pg_dump, left running, finished it after the program had gone. It was no
    // backup (the embedded copy, cut short, read as "not a database"), and the next backup
    // into the folder was refused as one that is there already. The embedded copy is killed
    // in the middle of writing the file; on PostgreSQL the program is killed while pg_dump
    // waits for a table another connection holds, and pg_dump must end with it.
    void killedBackupLeavesNoBackup_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("laterName");
        newBackendRows(QStringLiteral("killed part-way, backed up again under the same name"),
                       [](QTestData &row) { row << QStringLiteral("KILL_GL-151226.BAK"); });
        newBackendRows(QStringLiteral("killed part-way, the next day's backup"),
                       [](QTestData &row) { row << QStringLiteral("KILL_GL-161226.BAK"); });
    }
    void killedBackupLeavesNoBackup()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, laterName);
        TARVIK_TEST_DATABASE(base, backend, TestDatabase::Content::Demo);
        constexpr qint64 killedAt = 64 * 1024;
        {
            // The embedded copy is far larger than where it is killed.
            TransactionGuard guard(base.db());
            TARVIK_NO_DBERROR(addLines(base.db(), QStringLiteral("JV0001"), backend == Backend::Sqlite ? 3000 : 25));
            guard.commit();
        }
        const QStringList committed = fingerprint(base.db());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("KILL_GL-151226.BAK"));
        const ConnectionSettings &s = base.settings();
        QStringList args{QStringLiteral("--backup"), s.server, s.database, s.login, s.password, file};
        if (backend == Backend::Sqlite) {
            QVERIFY(QFileInfo(Database::embeddedPath(s.database)).size() > 4 * killedAt);
            args << QString::number(killedAt);
        }
        std::unique_ptr<Database> holder = base.openAnother();
        std::unique_ptr<Database> watcher = base.openAnother();
        if (backend == Backend::Postgres) {
            holder->beginTransaction();
            TARVIK_NO_DBERROR(holder->execute(QStringLiteral("LOCK TABLE GM0 IN ACCESS EXCLUSIVE MODE")));
        }
        QProcess program;
        program.start(QCoreApplication::applicationFilePath(), args);
        QVERIFY(program.waitForStarted());
        if (backend == Backend::Postgres) {
            // A loaded machine (the sanitizer build, every test at once) may take a while to
            // get pg_dump to the held table; if it never does, say where everything stands.
            QTRY_VERIFY_WITH_TIMEOUT(dumpSessions(*watcher, s.database, true) == 1 || program.state() != QProcess::Running,
                                     120000);
            QVERIFY2(dumpSessions(*watcher, s.database, true) == 1,
                     qPrintable(sessionsOf(*watcher, s.database) + QStringLiteral("; pg_dump child ")
                                + QString::number(childRunning(program.processId(), "pg_dump"))
                                + QStringLiteral("; program said: ") + QString::fromLocal8Bit(program.readAllStandardError())));
            const pid_t dump = childRunning(program.processId(), "pg_dump");
            QVERIFY(dump > 0);
            ::kill(pid_t(program.processId()), SIGKILL);
            QVERIFY(program.waitForFinished());
            QTRY_VERIFY2(!processRuns(dump), "pg_dump outlived the program");
            holder->rollback();
            QTRY_COMPARE(dumpSessions(*watcher, s.database, false), 0);
        }
        QVERIFY(program.state() == QProcess::NotRunning || program.waitForFinished(60000));
        QVERIFY2(program.exitStatus() == QProcess::CrashExit, program.readAllStandardError().constData());
        QVERIFY2(!QFileInfo::exists(file), qPrintable(folderFiles(dir.path()).join(QLatin1Char(' '))));
        for (const QString &left : folderFiles(dir.path()))
            QCOMPARE(octalMode(fileMode(dir.filePath(left))), octalMode(0600));

        const QString later = dir.filePath(laterName);
        TARVIK_NO_DBERROR(backupDatabase(s, later));
        QCOMPARE(folderFiles(dir.path()), QStringList{laterName});
        QCOMPARE(octalMode(fileMode(later)), octalMode(0600));
        const QString scratch = base.name() + QStringLiteral("_restored");
        QString error;
        std::unique_ptr<Database> restored = restore(backend, later, scratch, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(fingerprint(*restored), committed);
        restored->close();
        dropRestored(backend, scratch);
    }

    // SYSTEM > BACKUP DATA on PostgreSQL froze the window with no way out while another
    // session held a table exclusively: pg_dump waited for its lock without a limit. It now
    // waits as long as a write waits for its turn, then gives up with the message, nothing
    // under the backup's name and no part file left. A writer holding the write turn holds
    // up no backup on either engine (the embedded copy only reads).
    void backupWaitsForAHeldTableAtMostTheLimit_data()
    {
        addBackendRows(QStringLiteral("another program writing, GM0 held exclusively where tables lock"));
    }
    void backupWaitsForAHeldTableAtMostTheLimit()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        writeturn::setLimitSeconds(1);
        const auto defaultLimit = qScopeGuard([] { writeturn::setLimitSeconds(writeturn::defaultLimitSeconds); });
        std::unique_ptr<Database> holder = t.openAnother();
        TARVIK_NO_DBERROR({
            holder->beginTransaction();
            holder->execute(QStringLiteral("UPDATE GM0 SET [DESC] = 'SEDANG DIUBAH'"));
            if (backend == Backend::Postgres)
                holder->execute(QStringLiteral("LOCK TABLE GM0 IN ACCESS EXCLUSIVE MODE"));
        });
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("HELD_GL-151226.BAK"));
        QString error;
        std::unique_ptr<QThread> backup(QThread::create([&] {
            try {
                backupDatabase(t.settings(), file);
            } catch (const DbError &e) {
                error = e.description();
            }
        }));
        backup->start();
        // A backup that waits without a limit gets the table once the holder lets go.
        const bool endedWhileHeld = backup->wait(QDeadlineTimer(60000));
        holder->rollback();
        backup->wait();
        QVERIFY2(endedWhileHeld, "the backup was still waiting for the held table after a minute");
        if (backend == Backend::Sqlite) {
            QCOMPARE(error, QString());
            QCOMPARE(folderFiles(dir.path()), QStringList{QStringLiteral("HELD_GL-151226.BAK")});
        } else {
            QCOMPARE(error, backupBusyText());
            QCOMPARE(folderFiles(dir.path()), QStringList());
        }
    }

    // A backup that fails leaves no file behind and says why.
    void failedBackupLeavesNoFile_data() { addBackendRows(QStringLiteral("database unknown to the server")); }
    void failedBackupLeavesNoFile()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        ConnectionSettings missing = t.settings();
        missing.database = t.name() + QStringLiteral("_none");
        const QString file = m_dir.filePath(backendName(backend) + QStringLiteral("-failed.BAK"));
        try {
            backupDatabase(missing, file);
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.description().contains(missing.database), qPrintable(e.description()));
        }
        QVERIFY(!QFile::exists(file));
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--backup") == 0)
        return runBackup(argc, argv);
    QCoreApplication app(argc, argv);
    TestBackupData test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_backupdata.moc"
