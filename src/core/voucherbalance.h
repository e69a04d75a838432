#pragma once

#include <QList>
#include <QString>

#include "core/moneyamount.h"

// The side of a voucher line and the balance of a voucher. A line on the debit side (isDebit)
// counts plus, one on the credit side (isCredit) minus, and a line whose DC is neither (a
// blank, NULL, another letter) counts on neither side, as in the month's checks and the
// postings; a voucher balances when its imbalance is exactly zero. Every place that totals
// or checks a voucher (the voucher screens' running totals, their "Belum balance" warnings,
// the month's checks) uses these.

// +1 for a debit (isDebit), -1 for a credit (isCredit), 0 for a line on neither side.
int dcSign(const QString &dc);
// The amount with its side's sign; zero for a line on neither side.
MoneyAmount signedAmount(const QString &dc, MoneyAmount amount);

struct SidedAmount
{
    QString dc;
    MoneyAmount amount;
};

// Debits minus credits; zero when the voucher balances.
MoneyAmount voucherImbalance(const QList<SidedAmount> &lines);
