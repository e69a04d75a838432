#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/database.h"

// Lays out a new branch database (base or earlier year) on either engine: every table and
// view, the local currency, the first ADMIN user and the fiscal-year start; optionally a
// small demo chart of accounts and cash/bank master data.
struct DatabaseSetupOptions
{
    ConnectionSettings connection;   // connection.database is the name to create
    int fiscalYear = 0;              // X_TAHUN = 1 January of this year
    QString adminName = QStringLiteral("ADMIN");
    QString adminPassword = QStringLiteral("admin1");
    bool demo = false;
    bool overwrite = false;
};

class DatabaseSetup
{
public:
    explicit DatabaseSetup(DatabaseSetupOptions options) : m_options(std::move(options)) {}

    // Creates the database and fills it. Throws DbError (with a readable description) when
    // the database exists and overwrite is off, or when the engine refuses.
    void run();
    // What was created, one line each, for the tool to print.
    QStringList report() const { return m_report; }

    static bool isValidDatabaseName(const QString &name);
    // "KALMERA_GL" and 2016 give "KALMERA_GL16".
    static QString yearDatabaseName(const QString &base, int year);

private:
    void createEmbedded();
    void createPostgres();
    void fill(Database &db);
    void fillDemo(Database &db);

    DatabaseSetupOptions m_options;
    QStringList m_report;
};
