/*
 * Answers one-field account questions by building a ChartOfAccounts or CashBankAccounts lookup on
 * the given database for each call and reading the matching entry.
 */
#include "transactions/cashbank/kbitemaccounts.h"

#include "tables/cashbankaccounts.h"
#include "tables/chartofaccounts.h"

namespace kbitemaccounts {

bool isPosting(Database &db, const QString &accno)
{
    const auto account = ChartOfAccounts(db).entry(accno);
    // The && stops before reading the flag when no entry exists, so an unknown number gives false.
    return account && account->posting;
}

QString cashBankName(Database &db, const QString &accno)
{
    const auto account = CashBankAccounts(db).entry(accno);
    return account ? account->name : QString();
}

QString accountDesc(Database &db, const QString &accno)
{
    const auto account = ChartOfAccounts(db).entry(accno);
    return account ? account->desc : QString();
}

QString cashBankType(Database &db, const QString &accno)
{
    const auto account = CashBankAccounts(db).entry(accno);
    return account ? account->jenisKb : QString();
}

} // namespace kbitemaccounts
