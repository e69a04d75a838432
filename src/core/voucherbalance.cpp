#include "core/voucherbalance.h"

#include "core/ledgerside.h"

int dcSign(const QString &dc)
{
    return isDebit(dc) ? 1 : -1;
}

MoneyAmount signedAmount(const QString &dc, MoneyAmount amount)
{
    return dcSign(dc) > 0 ? amount : -amount;
}

MoneyAmount voucherImbalance(const QList<SidedAmount> &lines)
{
    MoneyAmount total;
    for (const SidedAmount &line : lines)
        total += signedAmount(line.dc, line.amount);
    return total;
}
