#include "tables/monthtables.h"

#include "app/data/schema.h"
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

QList<AccountSideTotal> accountSideTotals(const Database &db, const QString &table, const QString &condition)
{
    static const QString sql = QStringLiteral("SELECT ACCNO, DC, COUNT(*), %1 FROM %2 %3 GROUP BY ACCNO, DC");
    const QString where = condition.isEmpty() ? QString() : QStringLiteral("WHERE ") + condition;
    QSqlQuery q = db.exec(sql.arg(Dialect::exactSum(QStringLiteral("TRAMT")), table, where));
    QList<AccountSideTotal> totals;
    while (q.next())
        totals << AccountSideTotal{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)),
                                   q.value(2).toLongLong(), MoneyAmount::fromVariant(q.value(3))};
    return totals;
}
