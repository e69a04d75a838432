#include "platform/db/queryrows.h"

#include <QSqlError>

#include "platform/db/database.h"

QueryRows::QueryRows(const Database &db, QSqlQuery query, const QString &sql)
    : m_db(&db), m_query(std::move(query)), m_sql(sql)
{
}

// Both drivers end a forward read with no row and an error when the engine fails to give
// the next one: the embedded engine's step fails, the server sends the error in place of a
// row. A read that simply ran out of rows leaves no error.
void QueryRows::throwIfStepFailed(const Database &db, const QSqlQuery &query, const QString &sql)
{
    if (query.lastError().isValid())
        db.fail(query, sql);
}
