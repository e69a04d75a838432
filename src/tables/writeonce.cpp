/*
 * Runs one write inside a fresh WriteTransaction and commits it only when the write reports Done.
 */
#include "tables/writeonce.h"

#include "data/writetransaction.h"

WriteResult writeOnce(Database &db, const std::function<WriteResult(WriteTransaction &)> &write)
{
    WriteTransaction transaction(db);
    const WriteResult result = write(transaction);
    if (result == WriteResult::Done)
        transaction.commit();
    return result;
}
