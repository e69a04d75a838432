/*
 * Supplies the program's locale, with a test override held in a function-local static. It also
 * checks a locale's number and date formats against the one layout the program accepts.
 */
#include "platform/locale/regionalsettings.h"

namespace regional {

namespace {

std::optional<QLocale> &overridden()
{
    static std::optional<QLocale> locale;
    return locale;
}

} // namespace

QLocale userLocale()
{
    return overridden().value_or(QLocale::system());
}

void overrideUserLocale(const std::optional<QLocale> &locale)
{
    overridden() = locale;
}

QString standardNumberText(const QLocale &locale, double value)
{
    // "Standard" always groups digits, whatever the locale's own default.
    QLocale standard = locale;
    standard.setNumberOptions(QLocale::DefaultNumberOptions);
    return standard.toString(value, 'f', 2);
}

QString shortDateFormat(const QLocale &locale)
{
    return locale.dateFormat(QLocale::ShortFormat).left(10);
}

bool settingsAccepted(const QLocale &locale)
{
    const QString number = standardNumberText(locale, 1234);
    // Index 1 must be the grouping symbol and index 5 the decimal point, as in "1,234.00". A
    // locale using "," as its decimal symbol fails this check.
    if (number.size() < 6 || number.at(5) != QLatin1Char('.') || number.at(1) != QLatin1Char(','))
        return false;
    return shortDateFormat(locale) == QLatin1String("dd/MM/yyyy");
}

} // namespace regional
