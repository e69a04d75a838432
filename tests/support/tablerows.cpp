/*
 * Turns a table's rows into sorted text lines so that two readings can be compared.
 */
#include "support/tablerows.h"

#include <QSqlRecord>

#include "platform/db/database.h"

QStringList rowsOf(Database &db, const QString &table)
{
    if (!db.tableExists(table))
        return {QStringLiteral("no table")};
    QStringList rows;
    auto q = db.exec(QStringLiteral("SELECT * FROM ") + table);
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("NULL") : q.value(c).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}
