#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "core/exactdecimal.h"
#include "core/moneyamount.h"

#include "platform/db/amountrange.h"

class Database;
struct sqlite3;
struct sqlite3_value;

// Exact amounts on the embedded engine. A NUMERIC column there turns decimal text into a
// binary float, which keeps about 15 significant digits: beyond that the cents change. So an
// amount is stored as a number only while the float holds it exactly (at most 15 significant
// digits: an integer, or a float whose shortest text is the decimal); a longer one is kept as
// its exact decimal text in a blob, which the column's numeric affinity leaves alone. Sums
// run through exact functions registered on each connection, which give their results in the
// same stored form, so equal amounts compare equal in SQL whichever way they were made.
namespace sqliteamounts {

// What a bound amount becomes on the embedded engine: its plain text, which a column's
// numeric affinity turns into the number, while a float holds it exactly (at most 15
// significant digits), else the same text as a blob, which the affinity leaves alone. An
// amount beyond every amount column throws DbError: the engine would round it, never
// refuse it.
QVariant boundForm(MoneyAmount amount);
// The same for an exact decimal of any scale: one of more whole digits than any amount
// column holds throws DbError.
QVariant boundForm(const ExactDecimal &number);

// Registers EXACT_SUM(x), EXACT_ADD(x, ...), EXACT_COLUMN(x), EXACT_STORED(x, scale) and
// WHOLE_HALF_EVEN(x) on the connection. Each fails with the overflow error on a value wider
// than any sum (dbvalue::toCents), and with the words of NotAnAmount on a text that is no
// number, never reading either as 0.
// EXACT_SUM is SUM over amounts as they read, NULL without rows; EXACT_ADD adds its
// arguments, NULL as 0. Both add in 128 bits and give any result up to
// decimaltext::maxCentsDigits digits of hundredths, as PostgreSQL's NUMERIC does: one beyond
// what a float or a 64-bit integer of cents holds comes as its exact text; a wider one fails
// with the overflow error, never wraps round.
// EXACT_COLUMN(x) is x as an amount column holds it (NULL for NULL), or fails with the
// overflow error when the column cannot: what a statement writes into a column goes
// through it. EXACT_STORED(x, scale) is a stored value in the exact form.
// WHOLE_HALF_EVEN(x) is an amount as a whole number, half to even (an integer, NULL for NULL).
void registerFunctions(const QSqlDatabase &connection);

// The connection's own engine handle; nullptr when it is not the embedded engine's.
sqlite3 *nativeHandle(const QSqlDatabase &connection);

// An amount's value as it reads, in cents (a float rounded to cents as MoneyAmount reads
// it, an exact text however wide); false for NULL. A text that is no number throws
// NotAnAmount, never counts as 0 as it would in SUM; a number wider than any sum throws
// DbError with the overflow message.
bool readCents(sqlite3_value *value, __int128 &cents);

// Puts every amount a database made before stored floats beyond 15 significant digits into
// the exact form, each as it reads today, in one transaction; run once per database file.
void convertStoredAmounts(Database &db);

} // namespace sqliteamounts
