#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The user's regional settings as the program reads them: QLocale::system() number
// formatting and short date format.
namespace regional {

// The user's locale, or the one a test put in its place.
QLocale userLocale();
// Tests stand a locale in for the user's; std::nullopt restores the user's own.
void overrideUserLocale(const std::optional<QLocale> &locale);

// 1234 in the "Standard" number format (digit grouping, two decimals): "1,234.00" with
// "," as digit-grouping and "." as decimal symbol.
QString standardNumberText(const QLocale &locale, double value);
// The first ten characters of the short date format, as the program reads it.
QString shortDateFormat(const QLocale &locale);

// "." as decimal symbol, "," as digit-grouping symbol and "dd/MM/yyyy" as short date.
bool settingsAccepted(const QLocale &locale);

} // namespace regional
