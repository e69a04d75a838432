#pragma once

#include <QList>
#include <QString>

#include "core/moneyamount.h"

// The side of a voucher line and the balance of a voucher. A line on the debit side (isDebit)
// counts plus, any other line (the credit side, "C") minus; a voucher balances when its
// imbalance is exactly zero. Every place that totals or checks a voucher (the voucher
// screens' running totals, their "Belum balance" warnings, the month's checks) uses these.

// +1 for a debit (isDebit), -1 for anything else.
int dcSign(const QString &dc);
// The amount with its side's sign.
MoneyAmount signedAmount(const QString &dc, MoneyAmount amount);

struct SidedAmount
{
    QString dc;
    MoneyAmount amount;
};

// Debits minus credits; zero when the voucher balances.
MoneyAmount voucherImbalance(const QList<SidedAmount> &lines);
