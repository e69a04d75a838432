/*
 * Parses plain decimal text into a sign, whole digits and fraction digits (split), then rounds and
 * measures it as text and converts it to and from a count of hundredths in a 128-bit integer.
 * rounded, isNumber, wholeDigits and cents all start from split. cents rounds to two decimals
 * first, so it never reads more than two fraction digits.
 */
#include "core/decimaltext.h"

namespace decimaltext {

namespace {

struct Parts
{
    bool negative = false;
    QStringView whole;
    QStringView fraction;
};

bool isDigits(QStringView s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Accepts "5." and ".5" because an empty side counts as digits, but rejects "", "-" and "."; a
// second point lands in the fraction and fails isDigits.
std::optional<Parts> split(const QString &text)
{
    Parts p;
    QStringView s(text);
    if (!s.isEmpty() && (s.front() == QLatin1Char('-') || s.front() == QLatin1Char('+'))) {
        p.negative = s.front() == QLatin1Char('-');
        s = s.mid(1);
    }
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    p.whole = point < 0 ? s : s.left(point);
    p.fraction = point < 0 ? QStringView() : s.mid(point + 1);
    if ((p.whole.isEmpty() && p.fraction.isEmpty()) || !isDigits(p.whole) || !isDigits(p.fraction))
        return std::nullopt;
    return p;
}

} // namespace

std::optional<QString> rounded(const QString &text, int scale)
{
    const auto parts = split(text);
    if (!parts)
        return std::nullopt;
    // Gives back the input unchanged, sign and all, so "+1.5" at scale 2 stays "+1.5".
    if (parts->fraction.size() <= scale)
        return text;
    // The kept digits as one string, then 1 added in its last place when the first dropped
    // digit is 5 or more.
    QString digits = parts->whole.toString() + parts->fraction.left(scale).toString();
    // The carry runs left over nines: "9.995" at scale 2 keeps "999", which becomes "000" and then
    // "1000", giving "10.00".
    if (parts->fraction.at(scale) >= QLatin1Char('5')) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i >= 0)
            digits[i] = QChar(digits.at(i).unicode() + 1);
        else
            digits.prepend(QLatin1Char('1'));
    }
    QString whole = digits.left(digits.size() - scale);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString result = whole;
    if (scale > 0)
        result += QLatin1Char('.') + digits.right(scale);
    // A result of all zeros drops the minus sign, so "-0.004" rounds to "0.00", not "-0.00".
    const bool zero = digits.count(QLatin1Char('0')) == digits.size();
    return parts->negative && !zero ? QLatin1Char('-') + result : result;
}

bool isNumber(const QString &text)
{
    return split(text).has_value();
}

int wholeDigits(const QString &text)
{
    const auto parts = split(text);
    if (!parts)
        return 0;
    qsizetype i = 0;
    while (i < parts->whole.size() && parts->whole.at(i) == QLatin1Char('0'))
        ++i;
    return int(parts->whole.size() - i);
}

std::optional<__int128> cents(const QString &text)
{
    const std::optional<QString> atCents = rounded(text, 2);
    if (!atCents)
        return std::nullopt;
    const auto parts = split(*atCents);
    __int128 value = 0;
    int significant = 0;
    // The digits of the hundredths: the whole part, the decimals, and zeros for missing decimals.
    const auto append = [&](QChar c) {
        // Leading zeros are not counted, so "000012.50" has four significant digits; the check
        // fails at the 37th, while value still fits in __int128.
        if (value != 0 || c != QLatin1Char('0'))
            ++significant;
        value = value * 10 + c.digitValue();
        return significant <= maxCentsDigits;
    };
    for (QStringView digits : {parts->whole, parts->fraction}) {
        for (QChar c : digits) {
            if (!append(c))
                return std::nullopt;
        }
    }
    // Pads missing decimals: "12.5" reads 1, 2 and 5, then 0, giving 1250.
    for (qsizetype i = parts->fraction.size(); i < 2; ++i) {
        if (!append(QLatin1Char('0')))
            return std::nullopt;
    }
    return parts->negative ? -value : value;
}

namespace {

// 10^maxCentsDigits: the first number of hundredths with one digit too many. Worked out once,
// not at every sum the engine's functions give back.
constexpr __int128 centsLimit = [] {
    __int128 limit = 1;
    for (int i = 0; i < maxCentsDigits; ++i)
        limit *= 10;
    return limit;
}();

} // namespace

bool fitsCents(__int128 cents)
{
    // Both bounds are strict, because 10^36 itself has 37 digits.
    return cents < centsLimit && cents > -centsLimit;
}

QString fromCents(__int128 cents)
{
    const bool negative = cents < 0;
    // Negating in unsigned keeps the most negative __int128 in range.
    unsigned __int128 magnitude = negative ? 0 - static_cast<unsigned __int128>(cents) : static_cast<unsigned __int128>(cents);
    QString digits;
    do {
        digits.prepend(QLatin1Char(char('0' + int(magnitude % 10))));
        magnitude /= 10;
    } while (magnitude > 0 || digits.size() < 3);
    digits.insert(digits.size() - 2, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace decimaltext
