#pragma once

#include <QDate>
#include <QString>

#include "core/moneyamount.h"

// What the cash/bank voucher's line dialog takes in and gives back for one item.
struct DetailFields
{
    QString kb;          // the cash/bank account (KB)
    QString lawan;       // the counter account (GM0)
    QString jenisTrx;    // the transaction-type text, shown only, handed back as shown
    QString dc;          // "D" or "C": the side of the cash/bank account
    QString keterangan;  // the description
    MoneyAmount nilai;   // the amount
    QString giro;        // the giro or cheque number, "" for none
    QString rate;        // the rate text, shown only ("0,00" for a new item)
    QDate tgl1;          // the payment period; both invalid when the item has none
    QDate tgl2;

    bool hasPeriod() const { return tgl1.isValid() && tgl2.isValid(); }
    bool operator==(const DetailFields &) const = default;
};

// The rate text as an amount: "," is the digit grouping, so "0,00" reads 0; text that is
// no number reads 0.
MoneyAmount rateValue(const QString &rateText);
// An amount as plain number text without grouping or trailing zeros: "2500", "2500.5",
// "0.05"; what the amount box shows while it is being typed into, and a stored rate's text.
QString plainNumberText(MoneyAmount amount);
