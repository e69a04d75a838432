/*
 * Builds the month table names from the schema and totals their lines per account and side with
 * one GROUP BY query. Both accountSideTotals overloads run totalsOf inside amountrange::reading
 * and hand it the tables being read. The list overload either repeats the one-table read for each
 * table or, on Postgres, unions every table's lines into one subquery.
 */
#include "tables/monthtables.h"

#include "data/schema.h"
#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

QString MonthTables::ledger() const
{
    return schema::ledgerTableName(m_month);
}

QString MonthTables::journal() const
{
    return schema::journalTableName(m_month);
}

QString MonthTables::trans() const
{
    return schema::transTableName(m_month);
}

namespace {

// %1 the lines: a table, perhaps with a condition, or a subquery
QList<AccountSideTotal> totalsOf(const Database &db, const QString &lines)
{
    // %1 is the dialect's exact-sum expression over TRAMT and %2 is the FROM source; columns 0 to
    // 3 fill accno, dc, the line count and the amount, in that order.
    static const QString sql = QStringLiteral("SELECT ACCNO, DC, COUNT(*), %1 FROM %2 GROUP BY ACCNO, DC");
    QueryRows q = db.exec(sql.arg(Dialect::exactSum(QStringLiteral("TRAMT")), lines));
    QList<AccountSideTotal> totals;
    while (q.next())
        totals << AccountSideTotal{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)),
                                   q.value(2).toLongLong(), dbvalue::toAmount(q.value(3))};
    return totals;
}

} // namespace

QList<AccountSideTotal> accountSideTotals(const Database &db, const QString &table, const QString &condition)
{
    return amountrange::reading(db, {table}, [&] {
        // An empty condition reads the bare table; table [03GT0] with condition X reads "[03GT0]
        // WHERE X".
        return totalsOf(db, condition.isEmpty() ? table : QStringLiteral("%1 WHERE %2").arg(table, condition));
    });
}

QList<AccountSideTotal> accountSideTotals(const Database &db, const QStringList &tables)
{
    QList<AccountSideTotal> totals;
    // Outside Postgres each table is totalled on its own and the lists are appended, so an account
    // and side found in two tables comes back as two entries.
    if (!db.dialect().isPostgres()) {
        for (const QString &table : tables)
            totals += accountSideTotals(db, table);
        return totals;
    }
    QStringList lines;
    for (const QString &table : tables)
        lines << QStringLiteral("SELECT ACCNO, DC, TRAMT FROM %1").arg(table);
    return amountrange::reading(db, tables, [&] {
        // The union is wrapped as a derived table aliased A so that it can stand in the FROM of
        // the shared GROUP BY.
        return totalsOf(db, QStringLiteral("(%1) A").arg(lines.join(QStringLiteral(" UNION ALL "))));
    });
}
