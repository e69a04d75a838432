/*
 * Including the wrapper header doesn't excuse a plain guard; the check still reports this one.
 */
#include "data/writetransaction.h"

void emptyMonth(Database &db, const QString &table)
{
    TransactionGuard guard(db);
    db.execute("DELETE FROM " + table);
    guard.commit();
}
