// The database layer itself steps the engine's queries.
#include <QSqlQuery>

bool nextRow(QSqlQuery &query)
{
    return query.next();
}
