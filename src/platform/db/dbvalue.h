#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/moneyamount.h"

// Conversions of values read from either engine. The embedded engine hands dates out as
// text; PostgreSQL as QDateTime. Both read the same through these.
namespace dbvalue {

// The zero date of the original server, 30 December 1899 00:00.
QDateTime zeroDateTime();
bool isZeroDate(const QDateTime &value);

// A date-time from a database value or date text ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd",
// "yyyy/MM/dd", ISO with "T"); invalid when the value is null or not a date.
QDateTime toDateTime(const QVariant &value);
QDate toDate(const QVariant &value);

// Text of a value, null as the empty text.
QString toText(const QVariant &value);

// An amount or a sum as either engine hands it out, in hundredths, as wide as the engines
// sum: an integer, a float (rounded to cents as MoneyAmount reads one), a NUMERIC's text or
// the embedded engine's exact text. NULL reads as 0; a number wider than any sum
// (decimaltext::maxCentsDigits digits of hundredths, a float that is no finite number)
// throws DbError with the overflow message (amountrange.h), and a text that is no number
// NotAnAmount: neither ever reads as 0.
__int128 toCents(const QVariant &value);
// The same for a text or the embedded engine's exact text, and for a float.
__int128 textCents(const QString &text);
__int128 floatCents(double value);
// An amount or a sum read into the program's amount: one beyond what MoneyAmount holds
// throws DbError with the overflow message (amountrange.h) rather than wrap.
MoneyAmount toAmount(const QVariant &value);

// A whole number of a value, none when the value is null.
std::optional<int> toOptionalInt(const QVariant &value);
// The value to bind for a number that may be none: a null when it is.
template <typename T>
QVariant fromOptional(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace dbvalue
