/*
 * Hands the one table to Database::holdWriters, which takes the lock.
 */
#include "platform/db/writelock.h"

#include "platform/db/database.h"

void lockForWriting(Database &db, const QString &table)
{
    db.holdWriters({table});
}
