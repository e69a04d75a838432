/*
 * Tunes PostgreSQL for the surrounding transaction before large single-run statements, and gathers
 * planner statistics on named tables. Both do nothing on the embedded engine.
 */
#include "platform/db/bulkworksettings.h"

#include "platform/db/database.h"

BulkWorkSettings::BulkWorkSettings(Database &db, Reading reading)
{
    if (!db.dialect().isPostgres())
        return;
    // SET LOCAL lasts only until the current transaction ends, so the object must be made inside
    // one.
    db.executeNative(QStringLiteral("SET LOCAL work_mem = '64MB'"));
    db.executeNative(QStringLiteral("SET LOCAL jit = off"));
    if (reading == Reading::Parallel) {
        db.executeNative(QStringLiteral("SET LOCAL parallel_setup_cost = 100"));
        db.executeNative(QStringLiteral("SET LOCAL parallel_tuple_cost = 0.01"));
    }
}

void BulkWorkSettings::analyze(Database &db, const QStringList &tables)
{
    // An empty list is skipped: a bare ANALYZE would go over the whole database.
    if (!db.dialect().isPostgres() || tables.isEmpty())
        return;
    QStringList names;
    for (const QString &table : tables)
        names << db.dialect().quoteName(table);
    db.executeNative(QStringLiteral("ANALYZE %1").arg(names.join(QStringLiteral(", "))));
}
