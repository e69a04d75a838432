#include "support/testdatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include "app/data/schema.h"

namespace {

QAtomicInt counter;

QString uniqueName()
{
    return QStringLiteral("tarvik_t%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

QList<Backend> testBackends()
{
    return {Backend::Sqlite, Backend::Postgres};
}

QString backendName(Backend backend)
{
    return backend == Backend::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres");
}

void addBackendColumn()
{
    QTest::addColumn<Backend>("backend");
}

void addBackendRows(const QString &name)
{
    addBackendColumn();
    for (Backend b : testBackends())
        QTest::newRow(qPrintable(backendName(b) + QStringLiteral(": ") + name)) << b;
}

bool postgresConfigured()
{
    return !qEnvironmentVariableIsEmpty("TARVIK_TEST_PGHOST");
}

ConnectionSettings postgresSettings(const QString &database)
{
    ConnectionSettings s;
    s.server = qEnvironmentVariable("TARVIK_TEST_PGHOST");
    s.login = qEnvironmentVariable("TARVIK_TEST_PGUSER", QStringLiteral("postgres"));
    s.password = qEnvironmentVariable("TARVIK_TEST_PGPASSWORD");
    s.database = database;
    return s;
}

TestDatabase::TestDatabase(Backend backend, Content content) : m_backend(backend)
{
    create(content, uniqueName(), 2017);
}

TestDatabase::TestDatabase(Backend backend, Content content, const QString &name, int fiscalYear)
    : m_backend(backend)
{
    create(content, name, fiscalYear);
}

void TestDatabase::create(Content content, const QString &name, int fiscalYear)
{
    const Backend backend = m_backend;
    QStandardPaths::setTestModeEnabled(true);
    if (backend == Backend::Postgres) {
        if (!postgresConfigured()) {
            m_skipReason = QStringLiteral("PostgreSQL is not configured (TARVIK_TEST_PGHOST)");
            m_mustFail = qEnvironmentVariable("TARVIK_REQUIRE_PG") == QLatin1String("1");
            return;
        }
        m_settings = postgresSettings(name);
    } else {
        m_settings.server = QStringLiteral("(local)");
        m_settings.database = name;
    }
    try {
        if (content == Content::Empty) {
            if (backend == Backend::Postgres) {
                Database admin;
                admin.open(postgresSettings(QStringLiteral("postgres")));
                admin.execute(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8' "
                                             "LC_COLLATE 'C' LC_CTYPE 'C'").arg(name));
            } else {
                QFile::remove(Database::embeddedPath(name));
                Database create;
                create.open(m_settings, true);
            }
        } else {
            DatabaseSetupOptions options;
            options.connection = m_settings;
            options.fiscalYear = fiscalYear;
            options.demo = content == Content::Demo;
            options.overwrite = true;
            DatabaseSetup(options).run();
        }
        m_db = std::make_unique<Database>();
        m_db->open(m_settings);
        m_ok = true;
    } catch (const DbError &e) {
        m_skipReason = QStringLiteral("Cannot create the %1 test database: %2").arg(backendName(backend), e.description());
        m_mustFail = true;
    }
}

TestDatabase::~TestDatabase()
{
    if (m_db)
        m_db->close();
    m_db.reset();
    if (m_settings.database.isEmpty())
        return;
    if (m_backend == Backend::Sqlite) {
        const QString path = Database::embeddedPath(m_settings.database);
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        return;
    }
    try {
        Database admin;
        admin.open(postgresSettings(QStringLiteral("postgres")));
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_settings.database));
    } catch (const DbError &) {
    }
}

std::unique_ptr<Database> TestDatabase::openAnother() const
{
    auto db = std::make_unique<Database>();
    db->open(m_settings);
    return db;
}
