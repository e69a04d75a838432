#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "core/moneyamount.h"

// One line that cash/bank posting reads and types: a leg of the month's cash/bank journal
// (JOURNALmm), or a line of an inter-office journal voucher ([mmGT0]). Texts are as
// stored; a null QString stands for a NULL column.
struct CashBankLine
{
    QVariant locator;        // finds the row again for the write of its type
    QString refno;
    QVariant trdate;         // as read
    QDate day;               // the date of trdate; invalid when the row has none
    QString accno;
    QString dc;
    MoneyAmount amount;
    QString trdesc;
    QString jeniskb;
    QString jenistr;         // the transaction type as stored
    QString tk;

    bool isCashBankLeg() const;   // TK "1" or "2": the lines that get a type
};

// One item of the month's cash/bank vouchers (TRANSmm): what a leg was made from.
struct CashBankItem
{
    QString kasbank;
    QString lawan;
    MoneyAmount amount;
    QString trdesc;
};

Q_DECLARE_TYPEINFO(CashBankLine, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(CashBankItem, Q_RELOCATABLE_TYPE);
