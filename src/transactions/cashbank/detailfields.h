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
    MoneyAmount rate;    // the rate, shown only (zero for a new item)
    QDate tgl1;          // the payment period; both invalid when the item has none
    QDate tgl2;

    bool hasPeriod() const { return tgl1.isValid() && tgl2.isValid(); }
    bool operator==(const DetailFields &) const = default;
};

// An amount as plain number text without grouping or trailing zeros: "2500", "2500.5",
// "0.05"; what the amount box shows while it is being typed into.
QString plainNumberText(MoneyAmount amount);
