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

} // namespace decimaltext
