#pragma once

#include <QString>
#include <optional>

// Exact decimal numbers held as plain text ("-1234.565"), as the legacy tables and the
// database exchange them: rounded and measured without floating point.
namespace decimaltext {

// The number rounded half away from zero to `scale` decimals. A number that has no more
// decimals than that comes back as it is. nullopt when the text is not a plain decimal
// number (an optional sign, digits, an optional point and digits).
std::optional<QString> rounded(const QString &text, int scale);

// Whether the text is a plain decimal number.
bool isNumber(const QString &text);

// How many digits the number has before its point, leading zeros not counted.
int wholeDigits(const QString &text);

// The most digits a number of hundredths has here: wider than any sum of amounts the books
// reach, so only a damaged value or a foreign column's is wider.
constexpr int maxCentsDigits = 36;

// The number in hundredths, rounded half away from zero, however wide a sum makes it (up to
// maxCentsDigits digits of hundredths); nullopt when the text is not a plain decimal number
// or is wider (isNumber tells which).
std::optional<__int128> cents(const QString &text);
// Whether hundredths have at most maxCentsDigits digits.
bool fitsCents(__int128 cents);
// Hundredths as plain decimal text with two decimals, no grouping ("-1234.50"), however wide.
QString fromCents(__int128 cents);

} // namespace decimaltext
