#include "platform/db/bulkworksettings.h"

#include "platform/db/database.h"

BulkWorkSettings::BulkWorkSettings(Database &db) : m_db(db)
{
    if (m_db.dialect().isPostgres()) {
        m_db.executeNative(QStringLiteral("SET LOCAL work_mem = '64MB'"));
        m_db.executeNative(QStringLiteral("SET LOCAL jit = off"));
        return;
    }
    m_keptCacheSize = m_db.scalar(QStringLiteral("PRAGMA cache_size"));
    m_db.executeNative(QStringLiteral("PRAGMA cache_size = -32768"));
}

BulkWorkSettings::~BulkWorkSettings()
{
    if (!m_keptCacheSize.isValid())
        return;
    try {
        m_db.executeNative(QStringLiteral("PRAGMA cache_size = %1").arg(m_keptCacheSize.toLongLong()));
    } catch (...) {
    }
}

void BulkWorkSettings::analyze(Database &db, const QStringList &tables)
{
    if (!db.dialect().isPostgres() || tables.isEmpty())
        return;
    QStringList names;
    for (const QString &table : tables)
        names << db.dialect().quoteName(table);
    db.executeNative(QStringLiteral("ANALYZE %1").arg(names.join(QStringLiteral(", "))));
}
