#pragma once

#include <QString>
#include <QtGlobal>
#include <utility>

#include "core/amountoverflow.h"
#include "core/moneyamount.h"
#include "platform/db/dberror.h"

// The one place for the range of the amount columns and for the words the program stops
// with when a figure leaves a range; every check of that range calls these.
// Sums that are only read are as wide as the engines make them (PostgreSQL's NUMERIC has no
// limit; the embedded engine's exact sums add in 128 bits, up to decimaltext::maxCentsDigits
// digits of hundredths); a value written into an amount column is held to the column's
// range first, on both engines with the same message, and nothing is written when it does
// not fit.
namespace amountrange {

// The largest amount any amount column holds, NUMERIC(18,2): 9,999,999,999,999,999.99, that
// is sixteen whole digits.
constexpr qint64 maxCents = 999'999'999'999'999'999LL;
constexpr int maxWholeDigits = 16;

// The message of a figure that leaves the range it is read, summed or written in, as the
// server gives it (the program's own sums stop with the same words, AmountOverflow).
constexpr const char *overflowText = AmountOverflow::text;

// The message of a value bound for an amount column that no amount column holds, as the
// server gives it.
constexpr char boundOverflowText[] = "Arithmetic overflow error converting numeric to data type numeric.";

// A figure that leaves its range, told with the overflow words (and, where the program knows
// it, which figure it is); a DbError to every caller that does not look further.
class OverflowError : public DbError
{
public:
    using DbError::DbError;
};

// The overflow words, then the figure that does not fit its column, named in the program's
// words ("Mutasi perkiraan 1101.0001."), and the columns' limit.
QString overflowTextOf(const QString &figure);

// Runs `work`, one transaction's work; a figure beyond its range stops it with the overflow
// message and, on a last line, `undone`: what the stopped work left as it was ("Tidak ada
// yang diposting ....!").
template <typename Work>
decltype(auto) tellingUndone(const QString &undone, Work &&work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const OverflowError &e) {
        throw OverflowError(e.description() + QStringLiteral("\r\n") + undone);
    } catch (const AmountOverflow &e) {
        throw OverflowError(e.message() + QStringLiteral("\r\n") + undone);
    }
}

// Whether an amount column holds the amount (in hundredths).
constexpr bool fits(__int128 cents)
{
    return cents <= maxCents && cents >= -maxCents;
}

// Stops with OverflowError and overflowText.
[[noreturn]] void overflow();
// Stops with OverflowError and overflowTextOf(figure).
[[noreturn]] void overflowOf(const QString &figure);
// Stops with DbError and boundOverflowText.
[[noreturn]] void boundOverflow();

// A sum (in hundredths) the database worked out, about to be written into an amount column:
// the amount, or DbError with the overflow message when the column cannot hold it.
MoneyAmount forColumn(__int128 cents);
// The same, naming the figure in the message when it does not fit.
MoneyAmount forColumn(__int128 cents, const QString &figure);
// An amount the program worked out, about to be written into an amount column: the amount,
// or AmountOverflow, as the program's own sums stop, when the column cannot hold it.
MoneyAmount checkedForColumn(MoneyAmount amount);
// A figure read from the database (in hundredths, as wide as its sums) as the program's
// amount: DbError with the overflow message beyond what MoneyAmount holds.
MoneyAmount toAmount(__int128 cents);

} // namespace amountrange
