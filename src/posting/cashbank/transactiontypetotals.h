#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "core/moneyamount.h"
#include "posting/cashbank/cashbankline.h"

class Database;

// The month's and the daily cash and bank totals of every cash/bank transaction type
// (JENISTR S_mm, B_mm, H_01..H_31, HB_01..HB_31). Totals are whole numbers: each line's
// amount is rounded to a whole number, half to even, and the whole numbers are added in
// 64 bits, so nothing is lost to floating point and no realistic month overflows.
class TransactionTypeTotals
{
public:
    struct Totals
    {
        std::int64_t cash = 0;                  // S
        std::int64_t bank = 0;                  // B
        std::array<std::int64_t, 32> cashDay{}; // H(1..31); index 0 unused
        std::array<std::int64_t, 32> bankDay{}; // HB(1..31)
        bool operator==(const Totals &) const = default;
    };

    // Counts a typed line (TK "1" or "2") toward the type it holds. A line without a date
    // throws DbError: it cannot be given to a day.
    void addLine(const CashBankLine &line);

    // The totals of a type (its code as stored) seen from its direction: lines of an
    // in-coming type ("D") count positive when they are credits, those of any other type
    // when they are debits.
    Totals totalsFor(const QString &code, const QString &direction) const;

    // Rewrites the month's and the daily totals of every row of JENISTR, in code order;
    // `progress` hears of each row.
    void write(Database &db, int month, const std::function<void(const QString &)> &progress) const;

    // The amount rounded to a whole number, a half going to the even neighbour (2.5 gives 2,
    // 3.5 gives 4, -2.5 gives -2).
    static std::int64_t wholeHalfEven(MoneyAmount amount);

private:
    struct Line
    {
        int day;
        QString dc;
        std::int64_t whole;
        bool cash;
    };
    QHash<QString, QList<Line>> m_lines;   // by codeKey of the type the line holds
};
