#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

#include "core/moneyamount.h"
#include "posting/cashbank/cashbankline.h"

class Database;
class WriteTransaction;

// The month's and the daily cash and bank totals of every cash/bank transaction type
// (JENISTR S_mm, B_mm, H_01..H_31, HB_01..HB_31). Totals are whole numbers: each line's
// amount is rounded to a whole number, half to even, and the whole numbers are added in
// 128 bits, so nothing is lost to floating point or wraps; a total is held to the range of
// its column (amountrange.h) when it is worked out for writing.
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
    // Counts lines of one type, date, JENISKB and DC whose whole amounts add up to `whole`.
    // JENISKB "01" (as a code) is cash, any other bank.
    void addLines(const QString &code, const QVariant &trdate, const QString &jeniskb, const QString &dc,
                  __int128 whole);
    // Counts the typed legs of the month's journal table and the typed lines of its ledger
    // table ([mmGT0]), summed by the engine per type, date, JENISKB and DC.
    void addMonth(Database &db, const QString &journal, const QString &ledger);
    // Counts the typed lines of the month's ledger table only.
    void addJoinedLines(Database &db, const QString &ledger);

    // The totals of a type (its code as stored) seen from its direction: lines of an
    // in-coming type ("D") count positive when they are credits, those of any other type
    // when they are debits. A total its column cannot hold throws DbError with the overflow
    // message.
    Totals totalsFor(const QString &code, const QString &direction) const;

    // Rewrites the month's and the daily totals of every row of JENISTR, in code order;
    // `progress` hears of each row. Totals that hold their value already are not written.
    void write(WriteTransaction &write, int month, const std::function<void(const QString &)> &progress) const;

private:
    void addSummed(Database &db, const QStringList &lines);

    // A type's sums by the line's side (debit, credit, neither), cash or bank, and day.
    enum Side { Debit, Credit, Neither };
    using Sums = std::array<std::array<std::array<__int128, 32>, 2>, 3>;
    QHash<QString, Sums> m_sums;   // by codeKey of the type the lines hold
};
