/*
 * Counts the rows of table GM0 by stepping a raw query directly.
 */
#include <QSqlQuery>

int accountCount(QSqlDatabase db)
{
    QSqlQuery q(db);
    q.exec("SELECT COUNT(*) FROM GM0");
    // A failed exec or empty result leaves no row to step to, so the count reads 0.
    return q.next() ? q.value(0).toInt() : 0;
}
