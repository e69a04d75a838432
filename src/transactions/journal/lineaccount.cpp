/*
 * Looks up what a voucher line shows of its account and of its currency; each function returns a
 * default-built value when no row is found.
 */
#include "transactions/journal/lineaccount.h"

#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "tables/chartofaccounts.h"

namespace {

const QString currencySql = QStringLiteral("SELECT va_nama, va%1 FROM VA0 WHERE %2");

} // namespace

LineAccount readLineAccount(Database &db, const QString &accno)
{
    const auto account = ChartOfAccounts(db).entry(accno);
    if (!account)
        return {};
    return {account->desc, account->vaKode, account->posting};
}

LineCurrency readLineCurrency(Database &db, const QString &vaKode, int month)
{
    // The month picks the rate column: 3 becomes "03", so the query reads va03.
    const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    QueryRows q = db.exec(currencySql.arg(mm, Dialect::codeEquals(QStringLiteral("va_kode"))), {vaKode});
    // Only the first matching row is read; with none, the name is empty and the rate default.
    if (!q.next())
        return {};
    return {dbvalue::toText(q.value(0)), MoneyAmount::fromVariant(q.value(1))};
}
