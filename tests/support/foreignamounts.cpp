/*
 * Helpers that put amounts into the database in forms a normal amount column would not hold.
 */
#include "support/foreignamounts.h"

#include "platform/db/database.h"

namespace foreignamounts {

void widenColumn(Database &db, const QString &table, const QString &column)
{
    db.alterColumnType(table, column, QStringLiteral("NUMERIC"));
}

QVariant asStored(const Database &db, const QVariant &value)
{
    // On SQLite a string becomes Latin-1 bytes and is bound as a blob; other engines and other
    // value types get the value unchanged.
    if (value.typeId() == QMetaType::QString && db.dialect().isSqlite())
        return value.toString().toLatin1();
    return value;
}

} // namespace foreignamounts
