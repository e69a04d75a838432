/*
 * Turns each line's DC into a sign through isDebit and isCredit and sums the signed amounts; a sum
 * beyond range throws AmountOverflow.
 */
#include "core/voucherbalance.h"

#include "core/ledgerside.h"

int dcSign(const QString &dc)
{
    return isDebit(dc) ? 1 : isCredit(dc) ? -1 : 0;
}

MoneyAmount signedAmount(const QString &dc, MoneyAmount amount)
{
    const int sign = dcSign(dc);
    return sign > 0 ? amount : sign < 0 ? -amount : MoneyAmount();
}

MoneyAmount voucherImbalance(const QList<SidedAmount> &lines)
{
    MoneyAmount total;
    for (const SidedAmount &line : lines)
        total += signedAmount(line.dc, line.amount);
    return total;
}
