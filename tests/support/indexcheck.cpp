/*
 * Asks the engine about indexes: their names from the catalogue, and whether a query's plan
 * mentions a given index. Each function branches on SQLite or PostgreSQL.
 */
#include "support/indexcheck.h"

#include <algorithm>

#include "platform/db/database.h"

QStringList indexNames(Database &db, const QString &table)
{
    // catalogName gives the table name in the form the catalogue stores.
    const QString name = db.dialect().catalogName(table);
    const QString sql = db.dialect().isSqlite()
        ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?")
        : QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND tablename = ?");
    QStringList names;
    QueryRows q = db.exec(sql, {name});
    while (q.next())
        names << q.value(0).toString().toUpper();
    std::sort(names.begin(), names.end());
    return names;
}

bool planUsesIndex(Database &db, const QString &sql, const QVariantList &params, const QString &index)
{
    const bool sqlite = db.dialect().isSqlite();
    if (sqlite) {
        QueryRows q = db.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
        QString plan;
        while (q.next())
            plan += q.value(3).toString() + QLatin1Char('\n');
        // This is a substring match, so it is also true when the name is part of a longer index
        // name.
        return plan.contains(index, Qt::CaseInsensitive);
    }
    // PostgreSQL explains no prepared statement: the test's values go in as literals.
    QString literalSql = sql;
    // Each parameter replaces the first remaining '?' as a quoted literal with its quotes doubled,
    // so O'Brien becomes 'O''Brien'.
    for (const QVariant &p : params) {
        QString literal = p.toString();
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        literalSql.replace(literalSql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + literal + QLatin1Char('\''));
    }
    // With sequential scans off, the planner picks an index whenever one applies; RESET below
    // restores the setting.
    db.execute(QStringLiteral("SET enable_seqscan = off"));
    QueryRows q = db.exec(QStringLiteral("EXPLAIN ") + literalSql);
    QString plan;
    // Each row of PostgreSQL's EXPLAIN output is one line of the plan.
    while (q.next())
        plan += q.value(0).toString() + QLatin1Char('\n');
    db.execute(QStringLiteral("RESET enable_seqscan"));
    return plan.contains(index, Qt::CaseInsensitive);
}
