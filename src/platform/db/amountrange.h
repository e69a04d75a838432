#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <utility>

#include "core/amountoverflow.h"
#include "core/moneyamount.h"
#include "core/notanamount.h"
#include "platform/db/dberror.h"

class Database;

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

// The message of a stored value that is no amount at all (NotAnAmount: a text that is no
// number, an infinity), naming the table that holds it and quoting the value.
QString notAnAmountText(const QString &table, const QString &value);
// Stops a read of `tables` that met such a value (as NotAnAmount quotes it) with DbError and
// notAnAmountText. Of several tables the one that holds the value is named, looked up on the
// read's own connection; when none is found, all of them are.
[[noreturn]] void notAnAmount(const Database &db, const QStringList &tables, const QString &value);

// Runs `read`, a read of the amounts stored in `tables` (as many as one statement or one
// pass reads together): a value there that is no amount, met by the program (NotAnAmount)
// or inside the embedded engine's functions (an error in NotAnAmount's words), stops it with
// DbError naming the table; nothing read from it goes on as 0. Other errors pass as they are.
template <typename Read>
decltype(auto) reading(const Database &db, const QStringList &tables, Read &&read)
{
    try {
        return std::forward<Read>(read)();
    } catch (const NotAnAmount &e) {
        notAnAmount(db, tables, e.value());
    } catch (const DbError &e) {
        if (const std::optional<QString> value = NotAnAmount::quotedIn(e.description()))
            notAnAmount(db, tables, *value);
        throw;
    }
}

} // namespace amountrange
