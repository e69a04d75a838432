#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "platform/db/databasebackup.h"
#include "support/filemode.h"
#include "support/isolatedhome.h"
#include "support/testdatabase.h"

// The embedded books (with their -wal and -shm) and every backup were made 0644 in 0755
// folders: any local user could copy them and unscramble every stored password with the
// default key. The program's data folder is made 0700, the database files and backups it
// writes 0600 from their creation, and a database file from before is narrowed when opened.
// Every case runs with the usual umask 022, under which plain creation gives 0644 and 0755.
class TestOwnerFiles : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;
    mode_t m_umask = 0;

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<IsolatedHome>();
        m_umask = ::umask(022);
    }
    void cleanupTestCase() { ::umask(m_umask); }

    // A data folder found 0755 stayed 0755: only a folder the program made was its owner's.
    // A database opened by the program: its file and journals are the owner's only, also
    // when they were readable by others before, and so is its data folder, also one found
    // open to others. A server database keeps no file of the books here (its backups are
    // checked below), so these cases are the embedded engine's.
    void databaseFilesAreOwnerOnly_data()
    {
        QTest::addColumn<int>("earlierMode");   // -1: no file yet
        QTest::addColumn<int>("journalMode");   // -wal and -shm left from before; -1: none
        QTest::addColumn<int>("folderMode");    // the data folder before the open; -1: as made
        QTest::newRow("new database in a new data folder") << -1 << -1 << -1;
        QTest::newRow("database readable by all, with journals") << 0644 << 0644 << -1;
        QTest::newRow("database writable by its group") << 0664 << -1 << -1;
        QTest::newRow("database kept read-write for the owner") << 0600 << 0640 << -1;
        QTest::newRow("new database in a data folder open to all") << -1 << -1 << 0755;
        QTest::newRow("database and data folder readable by all") << 0644 << -1 << 0755;
        QTest::newRow("data folder writable by its group") << 0600 << -1 << 0770;
    }
    void databaseFilesAreOwnerOnly()
    {
        QFETCH(int, earlierMode);
        QFETCH(int, journalMode);
        QFETCH(int, folderMode);
        IsolatedHome home;   // a data folder not made yet
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               + QStringLiteral("/Tarvik");
        QVERIFY(!QFileInfo::exists(folder));
        const ConnectionSettings settings{QStringLiteral("(local)"), QStringLiteral("OWNER_GL"), {}, {}};
        const QString path = Database::embeddedPath(settings.database);
        if (earlierMode >= 0) {
            {
                Database before;
                TARVIK_NO_DBERROR(before.open(settings, true));
            }
            setFileMode(path, earlierMode);
            for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
                if (journalMode < 0)
                    continue;
                QFile journal(path + suffix);
                QVERIFY(journal.open(QIODevice::WriteOnly));
                journal.close();
                setFileMode(path + suffix, journalMode);
            }
        }
        if (folderMode >= 0) {
            QVERIFY(QDir().mkpath(folder));
            setFileMode(folder, folderMode);
        }

        Database db;
        TARVIK_NO_DBERROR(db.open(settings, true));
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("CREATE TABLE T (A INTEGER)")));
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("INSERT INTO T VALUES (1)")));
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QCOMPARE(octalMode(fileMode(path + suffix)), octalMode(0600));
        QCOMPARE(octalMode(fileMode(folder)), octalMode(0700));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
    }

    // A backup is the owner's only from its creation, on both engines.
    void backupsAreOwnerOnly_data() { addBackendRows(QStringLiteral("backup of the books")); }
    void backupsAreOwnerOnly()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("OWNER_GL-311217.BAK"));
        TARVIK_NO_DBERROR(backupDatabase(t.settings(), file));
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(octalMode(fileMode(file)), octalMode(0600));
    }
};

QTEST_GUILESS_MAIN(TestOwnerFiles)
#include "tst_ownerfiles.moc"
