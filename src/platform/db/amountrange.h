#pragma once

#include <QtGlobal>

#include "core/amountoverflow.h"
#include "core/moneyamount.h"

// What an amount column holds. Sums that are only read are as wide as the engines make them
// (PostgreSQL's NUMERIC has no limit; the embedded engine's exact sums add in 128 bits); a
// value written into an amount column is held to the column's range first, on both engines
// with the same message, and nothing is written when it does not fit.
namespace amountrange {

// The largest amount any amount column holds, NUMERIC(18,2): 9,999,999,999,999,999.99.
constexpr qint64 maxCents = MoneyAmount::columnLimitCents;

// The message of a value that leaves that range, as the server gives it.
constexpr const char *overflowText = AmountOverflow::text;

// The message of a value bound for an amount column that no amount column holds, as the
// server gives it.
constexpr char boundOverflowText[] = "Arithmetic overflow error converting numeric to data type numeric.";

// A sum (in hundredths) about to be written into an amount column: the amount, or DbError
// with the overflow message when the column cannot hold it.
MoneyAmount forColumn(__int128 cents);

} // namespace amountrange
