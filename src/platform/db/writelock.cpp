#include "platform/db/writelock.h"

#include "platform/db/database.h"

void lockForWriting(Database &db, const QString &table)
{
    if (db.dialect().backend() == Backend::Postgres)
        db.execute(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table));
}
