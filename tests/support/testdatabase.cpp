#include "support/testdatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <map>
#include <tuple>

#include "data/schema.h"

namespace {

QAtomicInt counter;

QString uniqueName()
{
    return QStringLiteral("tarvik_t%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
}

void removeEmbeddedFiles(const QString &database)
{
    const QString path = Database::embeddedPath(database);
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

// One connection to the server's "postgres" database per test program, for creating and
// dropping test databases; closed when the application object goes.
std::unique_ptr<Database> &adminSlot()
{
    static std::unique_ptr<Database> admin;
    return admin;
}

Database &admin()
{
    std::unique_ptr<Database> &slot = adminSlot();
    if (!slot) {
        auto db = std::make_unique<Database>();
        db->open(postgresSettings(QStringLiteral("postgres")));
        slot = std::move(db);
    }
    return *slot;
}

// A connection just closed leaves its server process going away for a moment; CREATE and
// DROP DATABASE would find it and sleep a tenth of a second before looking again, so wait
// for it here in short steps (at most a fifth of a second; then the server's own wait, and
// for DROP its FORCE, take over).
void awaitNoSessions(const QString &database)
{
    for (int i = 0; i < 100; ++i) {
        if (admin().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?"), {database}).toInt() == 0)
            return;
        QThread::msleep(2);
    }
}

void dropPostgres(const QString &database)
{
    awaitNoSessions(database);
    admin().execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(database));
}

// A test's own connections (the application state's, say) often close only after its
// TestDatabase is gone, so a PostgreSQL test database is dropped later: when the next one
// is made, or when the application object goes.
QStringList &pendingDrops()
{
    static QStringList names;
    return names;
}

void dropPending()
{
    while (!pendingDrops().isEmpty()) {
        const QString name = pendingDrops().takeFirst();
        try {
            dropPostgres(name);
        } catch (const DbError &) {
        }
    }
}

// Laying out the schema costs about a second on PostgreSQL, so each test program lays out
// one template per engine, content and fiscal year, and every test database is a copy of
// it: CREATE DATABASE ... TEMPLATE on PostgreSQL, a file copy on SQLite.
using TemplateKey = std::tuple<Backend, TestDatabase::Content, int>;
std::map<TemplateKey, QString> &templates()
{
    static std::map<TemplateKey, QString> all;
    return all;
}

// Drops what the program made when the application object goes. Qt SQL has let go of its
// connections by then, so this opens its own.
void dropAll()
{
    adminSlot().reset();
    try {
        dropPending();
        for (const auto &[key, name] : templates()) {
            if (std::get<0>(key) == Backend::Postgres)
                dropPostgres(name);
            else
                removeEmbeddedFiles(name);
        }
    } catch (const DbError &e) {
        qWarning("Test databases left on the server: %s", qPrintable(e.description()));
    }
    templates().clear();
    if (adminSlot())
        adminSlot()->close();
    adminSlot().reset();
}

void registerCleanup()
{
    static bool registered = false;
    if (!registered)
        qAddPostRoutine(dropAll);
    registered = true;
}

// The template's name; lays it out on first use. Throws DbError.
QString templateFor(Backend backend, TestDatabase::Content content, int fiscalYear)
{
    const TemplateKey key{backend, content, fiscalYear};
    auto found = templates().find(key);
    if (found != templates().end())
        return found->second;
    registerCleanup();
    const QString name = QStringLiteral("tarvik_tpl%1_%2_%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(int(content))
                             .arg(fiscalYear);
    DatabaseSetupOptions options;
    if (backend == Backend::Postgres) {
        options.connection = postgresSettings(name);
    } else {
        options.connection.server = QStringLiteral("(local)");
        options.connection.database = name;
    }
    options.fiscalYear = fiscalYear;
    options.demo = content == TestDatabase::Content::Demo;
    options.overwrite = true;
    DatabaseSetup(options).run();   // leaves no connection open to the template
    templates().emplace(key, name);
    return name;
}

// A fresh copy of the template under `name`, replacing any database of that name.
void cloneTemplate(Backend backend, const QString &templateName, const QString &name)
{
    if (backend == Backend::Postgres) {
        dropPending();
        dropPostgres(name);
        awaitNoSessions(templateName);
        // FILE_COPY copies the template's files in one go (the server runs without fsync);
        // the default since PostgreSQL 15 writes every page to the log, ten times slower.
        static const bool fileCopy =
            admin().scalar(QStringLiteral("SELECT current_setting('server_version_num')::int")).toInt() >= 150000;
        admin().execute(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"%3")
                            .arg(name, templateName, fileCopy ? QStringLiteral(" STRATEGY FILE_COPY") : QString()));
        return;
    }
    removeEmbeddedFiles(name);
    const QString from = Database::embeddedPath(templateName);
    if (!QFile::copy(from, Database::embeddedPath(name)))
        throw DbError(QStringLiteral("Cannot copy the template database %1").arg(from));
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
                registerCleanup();
                admin().execute(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8' "
                                             "LC_COLLATE 'C' LC_CTYPE 'C'").arg(name));
            } else {
                QFile::remove(Database::embeddedPath(name));
                Database create;
                create.open(m_settings, true);
            }
        } else {
            cloneTemplate(backend, templateFor(backend, content, fiscalYear), name);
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
        removeEmbeddedFiles(m_settings.database);
        return;
    }
    pendingDrops().append(m_settings.database);
    registerCleanup();
}

std::unique_ptr<Database> TestDatabase::openAnother() const
{
    auto db = std::make_unique<Database>();
    db->open(m_settings);
    return db;
}
