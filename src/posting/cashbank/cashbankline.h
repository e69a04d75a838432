#pragma once

#include <QDate>
#include <QString>

#include "core/moneyamount.h"

// One typed line as the type totals count it: a leg of the month's cash/bank journal
// (JOURNALmm), or a line of an inter-office journal voucher ([mmGT0]). Texts are as
// stored; a null QString stands for a NULL column.
struct CashBankLine
{
    QString refno;
    QDate day;               // invalid when the row has no date
    QString accno;
    QString dc;
    MoneyAmount amount;
    QString jeniskb;
    QString jenistr;         // the transaction type as stored
};
