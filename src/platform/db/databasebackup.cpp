#include "platform/db/databasebackup.h"

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include "platform/db/partfile.h"
#include "platform/db/writeturn.h"

namespace {

// The copy reads a snapshot: what other connections have committed, nothing uncommitted.
// The copy is then read where it lies: it opens as a database and its pages hold together.
void copyEmbedded(const ConnectionSettings &settings, const QString &path, const QString &target)
{
    Database db;
    db.open(settings);
    db.execute(QStringLiteral("VACUUM INTO ?"), {path});
    db.execute(QStringLiteral("ATTACH DATABASE ? AS backupcopy"), {path});
    QStringList faults;
    {
        QueryRows check = db.exec(QStringLiteral("PRAGMA backupcopy.quick_check"));
        while (check.next())
            if (check.value(0).toString() != QLatin1String("ok"))
                faults << check.value(0).toString();
    }
    db.execute(QStringLiteral("DETACH DATABASE backupcopy"));
    if (!faults.isEmpty())
        throw DbError(QStringLiteral("Backup %1 tidak utuh: %2").arg(target, faults.join(QLatin1String("; "))));
}

// Runs one of PostgreSQL's client programs to its end; throws DbError with what it said
// when it cannot start or fails. It ends with this program, so it never goes on writing
// a file after the program that would check it has gone.
void runClient(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess client;
    client.setProcessEnvironment(env);
    client.setStandardOutputFile(QProcess::nullDevice());
    const pid_t parent = ::getpid();
    client.setChildProcessModifier([parent] {
        // Sent when the thread that started it ends: the one that waits for it below.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)   // ended before the line above
            ::_exit(127);
    });
    client.start(program, arguments);
    if (!client.waitForStarted(-1))
        throw DbError(QStringLiteral("Program backup %1 tidak dapat dijalankan: %2").arg(program, client.errorString()));
    client.waitForFinished(-1);
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        const QString text = QString::fromLocal8Bit(client.readAllStandardError()).trimmed();
        throw DbError(text.isEmpty() ? QStringLiteral("%1 gagal (kode keluar %2).").arg(program).arg(client.exitCode())
                                     : text);
    }
}

// pg_dump takes the server, login and database from the environment, so no name is read
// as an option and the password shows on no command line. pg_restore then reads the
// archive's table of contents: the file is a whole archive of pg_dump's custom format.
void dumpPostgres(const ConnectionSettings &settings, const QString &path)
{
    const auto [host, port] = Database::serverHostPort(settings.server);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), host);
    env.insert(QStringLiteral("PGPORT"), QString::number(port));
    env.insert(QStringLiteral("PGUSER"), settings.login);
    env.insert(QStringLiteral("PGPASSWORD"), settings.password);
    env.insert(QStringLiteral("PGDATABASE"), settings.database);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    // pg_dump takes a share lock on every table before it reads one: a table another session
    // holds exclusively is waited for as long as a write waits for its turn, then pg_dump
    // gives up naming its LOCK TABLE statement (a lock refused at once is another failure).
    const int limitSeconds = writeturn::limitSeconds();
    QElapsedTimer waited;
    waited.start();
    try {
        runClient(QStringLiteral("pg_dump"),
                  {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                   QStringLiteral("--lock-wait-timeout=%1").arg(qint64(limitSeconds) * 1000),
                   QStringLiteral("--file=") + path},
                  env);
    } catch (const DbError &e) {
        if (waited.elapsed() >= qint64(limitSeconds) * 1000 && e.description().contains(QLatin1String("LOCK TABLE")))
            throw DbError(backupBusyText());
        throw;
    }
    runClient(QStringLiteral("pg_restore"), {QStringLiteral("--list"), path}, env);
}

} // namespace

QString backupBusyText()
{
    return QStringLiteral("Program lain sedang memakai data. Backup tidak dibuat, ulangi ....!");
}

void backupDatabase(const ConnectionSettings &settings, const QString &path)
{
    // The copy and pg_dump write a part file beside the backup, which takes the backup's
    // name only when whole and checked.
    PartFile part(path);
    if (Database::isEmbeddedServer(settings.server))
        copyEmbedded(settings, part.path(), path);
    else
        dumpPostgres(settings, part.path());
    part.complete();
}
