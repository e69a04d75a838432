#pragma once

#include <QStringList>
#include <QVariant>

class Database;

// The engine tuned, inside a transaction, for a few statements that each work over a whole
// month: PostgreSQL sorts in memory rather than on disk and compiles nothing (each statement
// runs once) until the transaction ends; the embedded engine sorts within a larger page
// cache instead of in temporary files, and the connection gets its own size back when the
// settings go out of scope.
class BulkWorkSettings
{
public:
    explicit BulkWorkSettings(Database &db);
    ~BulkWorkSettings();
    BulkWorkSettings(const BulkWorkSettings &) = delete;
    BulkWorkSettings &operator=(const BulkWorkSettings &) = delete;

    // Gathers the planner's figures on freshly filled scratch tables, so that it joins them
    // by hash rather than looking each row up by index (the embedded engine plans without).
    static void analyze(Database &db, const QStringList &tables);

private:
    Database &m_db;
    QVariant m_keptCacheSize;
};
