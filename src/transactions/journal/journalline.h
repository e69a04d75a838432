#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "core/moneyamount.h"

// One line of a journal voucher, as the grid shows it and the tables store it.
struct JournalLine
{
    QString accno;
    QString dc;              // "D" or "C"
    QString trdesc;
    MoneyAmount tramt;       // the ledger amount (Rupiah): what the month's posting and checks add up
    MoneyAmount trava;       // the amount in the line's currency, as typed
    MoneyAmount rate;        // the currency's rate of the month, two decimals
    QString vaKode;
    // The line's work-table row; none for a line opened from the ledger table, 0 once such
    // a line has been edited (it still has no work row).
    std::optional<qint64> notrx;

    // A new line in the home currency (VA0's code "1") at rate 1.00: its amount as typed is
    // its ledger amount.
    static JournalLine inRupiah(const QString &accno, const QString &dc, MoneyAmount amount, const QString &description)
    {
        return JournalLine{accno, dc, description, amount, amount, MoneyAmount::fromCents(100), QStringLiteral("1"), {}};
    }
};

// Voucher-wide values every written line carries.
struct JournalHeader
{
    QString reference;
    QDate date;
    QDate serverDay;         // the server's date, day only
    QString userName;
};
