#include "platform/db/databasebackup.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "platform/db/ownerfiles.h"

namespace {

// The copy reads a snapshot: what other connections have committed, nothing uncommitted.
void copyEmbedded(const ConnectionSettings &settings, const QString &path)
{
    Database db;
    db.open(settings);
    db.execute(QStringLiteral("VACUUM INTO ?"), {path});
}

// pg_dump takes the server, login and database from the environment, so no name is read
// as an option and the password shows on no command line.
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
    QProcess dump;
    dump.setProcessEnvironment(env);
    dump.start(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                                           QStringLiteral("--file=") + path});
    if (!dump.waitForStarted(-1))
        throw DbError(QStringLiteral("Program backup pg_dump tidak dapat dijalankan: %1").arg(dump.errorString()));
    dump.waitForFinished(-1);
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString text = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        throw DbError(text.isEmpty() ? QStringLiteral("pg_dump gagal (kode keluar %1).").arg(dump.exitCode()) : text);
    }
}

} // namespace

void backupDatabase(const ConnectionSettings &settings, const QString &path)
{
    // Creating the file first claims the name: a file that appears meanwhile is not touched.
    // It is its owner's only from the start, and the copy and pg_dump write into it as it is.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerfiles::fileMode()))
        throw DbError(QFileInfo::exists(path)
                          ? QStringLiteral("File %1 sudah ada.").arg(path)
                          : QStringLiteral("File %1 tidak dapat dibuat: %2").arg(path, file.errorString()));
    file.close();
    try {
        if (Database::isEmbeddedServer(settings.server))
            copyEmbedded(settings, path);
        else
            dumpPostgres(settings, path);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}
