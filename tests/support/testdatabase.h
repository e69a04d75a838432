#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "data/databasesetup.h"
#include "platform/db/database.h"

Q_DECLARE_METATYPE(Backend)

// Database tests run every case on both engines. In a _data() function add the column
// with addBackendColumn() and each case with newBackendRow(), which makes one row per
// engine named "sqlite: case" and "postgres: case". In the test, TestDatabase gives a
// fresh, empty database of that engine and drops it afterwards.
//
// PostgreSQL comes from TARVIK_TEST_PGHOST (host:port) and TARVIK_TEST_PGUSER; when those
// are missing the PostgreSQL rows are skipped, or fail when TARVIK_REQUIRE_PG=1.

QList<Backend> testBackends();
QString backendName(Backend backend);
void addBackendColumn();
// Starts one row per engine; stream the row's further values after it for each engine,
// which is why it takes a function that receives the QTestData of each row.
template <typename Fn>
void newBackendRows(const QString &name, Fn fill);

// For a test that needs nothing but the engine: the backend column and one row per engine.
void addBackendRows(const QString &name);

// Connection settings of the test PostgreSQL server for a database name.
ConnectionSettings postgresSettings(const QString &database);
bool postgresConfigured();

class TestDatabase
{
public:
    enum class Content { Empty, Schema, Demo };

    // Creates a fresh database on the engine. Check ok() (or use TARVIK_TEST_DATABASE).
    explicit TestDatabase(Backend backend, Content content = Content::Schema);
    // A database of a given name and fiscal year, such as the earlier year's database
    // beside another one (name + two year digits).
    TestDatabase(Backend backend, Content content, const QString &name, int fiscalYear);
    ~TestDatabase();

    bool ok() const { return m_ok; }
    QString skipReason() const { return m_skipReason; }
    bool mustFail() const { return m_mustFail; }
    Database &db() { return *m_db; }
    const ConnectionSettings &settings() const { return m_settings; }
    QString name() const { return m_settings.database; }
    // Opens a second connection to the same database.
    std::unique_ptr<Database> openAnother() const;

private:
    void create(Content content, const QString &name, int fiscalYear);

    ConnectionSettings m_settings;
    std::unique_ptr<Database> m_db;
    Backend m_backend;
    bool m_ok = false;
    bool m_mustFail = false;
    QString m_skipReason;
};

// Declares `var` as a TestDatabase for `backend`, skipping or failing the test when the
// engine is not available.
#define TARVIK_TEST_DATABASE(var, backend, ...)                                                  \
    TestDatabase var(backend __VA_OPT__(, ) __VA_ARGS__);                                        \
    do {                                                                                         \
        if (!var.ok()) {                                                                         \
            if (var.mustFail())                                                                  \
                QFAIL(qPrintable(var.skipReason()));                                             \
            QSKIP(qPrintable(var.skipReason()));                                                 \
        }                                                                                        \
    } while (false)

#include <QTest>

// Runs a statement block and fails the test with the driver's description when it throws
// DbError (Qt Test itself reports only "Caught unhandled exception").
#define TARVIK_NO_DBERROR(code)                                                                  \
    do {                                                                                         \
        try {                                                                                    \
            code;                                                                                \
        } catch (const DbError &e) {                                                             \
            QFAIL(qPrintable(QStringLiteral("DbError: ") + e.description() + QStringLiteral(" [")  \
                             + e.statement() + QLatin1Char(']')));                               \
        }                                                                                        \
    } while (false)

template <typename Fn>
void newBackendRows(const QString &name, Fn fill)
{
    for (Backend b : testBackends()) {
        QTestData &row = QTest::newRow(qPrintable(backendName(b) + QStringLiteral(": ") + name));
        row << b;
        fill(row);
    }
}
