#include "transactions/journal/lineaccount.h"

#include <QSqlQuery>

#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace {

const QString accountSql = QStringLiteral("SELECT [desc], va_kode, posting FROM GM0 WHERE %1");
const QString currencySql = QStringLiteral("SELECT va_nama, va%1 FROM VA0 WHERE %2");

} // namespace

LineAccount readLineAccount(Database &db, const QString &accno)
{
    QSqlQuery q = db.exec(accountSql.arg(Dialect::codeEquals(QStringLiteral("accno"))), {accno});
    if (!q.next())
        return {};
    return {dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), q.value(2).toInt() != 0};
}

LineCurrency readLineCurrency(Database &db, const QString &vaKode, int month)
{
    const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    QSqlQuery q = db.exec(currencySql.arg(mm, Dialect::codeEquals(QStringLiteral("va_kode"))), {vaKode});
    if (!q.next())
        return {};
    return {dbvalue::toText(q.value(0)), MoneyAmount::fromVariant(q.value(1))};
}
