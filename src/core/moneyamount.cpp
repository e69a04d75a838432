#include "core/moneyamount.h"

#include "core/amountoverflow.h"
#include "core/decimaltext.h"
#include "core/notanamount.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// "NaN" (any case, signed or not), which a NUMERIC column can hold and a float can be.
bool isNotANumber(const QString &text)
{
    QStringView t = QStringView(text).trimmed();
    if (t.startsWith(u'-') || t.startsWith(u'+'))
        t = t.mid(1);
    return t.compare(u"nan", Qt::CaseInsensitive) == 0;
}

// Divides by 10^n, rounding half away from zero.
__int128 roundDivPow10(__int128 value, int n)
{
    if (n <= 0)
        return value;
    if (n > 38)
        return 0; // |value| < 10^38 <= half of the divisor
    __int128 divisor = 1;
    for (int i = 0; i < n; ++i)
        divisor *= 10;
    const bool negative = value < 0;
    __int128 magnitude = negative ? -value : value;
    __int128 q = magnitude / divisor;
    if ((magnitude % divisor) * 2 >= divisor)
        ++q;
    return negative ? -q : q;
}

// units * 10^shift rounded to a whole number, or nullopt when it leaves the int64 range.
std::optional<std::int64_t> scaleToCents(__int128 units, qint64 shift)
{
    constexpr __int128 limit = std::numeric_limits<std::int64_t>::max();
    if (shift < 0)
        units = roundDivPow10(units, shift < -39 ? 39 : int(-shift));
    for (qint64 k = 0; k < shift && units != 0; ++k) {
        if (units > limit)
            return std::nullopt;
        units *= 10;
    }
    if (units > limit)
        return std::nullopt;
    return static_cast<std::int64_t>(units);
}

// A bound amount reads as its plain text wherever a QVariant of it is asked for text.
[[maybe_unused]] const bool textConversion =
    QMetaType::registerConverter<MoneyAmount, QString>([](const MoneyAmount &amount) { return amount.toPlainString(); });

// What a text reads as: an amount in cents, no number at all, or a number beyond the range
// of an amount.
struct TextRead
{
    enum Kind { Amount, NotANumber, Beyond } kind = NotANumber;
    std::int64_t cents = 0;
};

TextRead readText(const QString &input)
{
    QString text = input.trimmed();
    text.remove(QLatin1Char(','));
    if (text.isEmpty())
        return {};
    bool negative = false;
    int i = 0;
    if (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')) {
        negative = text.at(0) == QLatin1Char('-');
        i = 1;
    }
    __int128 units = 0;
    int decimals = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    int exponent = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit()) {
            seenDigit = true;
            // Some thirty whole digits are beyond any amount.
            if (units > (__int128(1) << 100))
                return {seenPoint ? TextRead::NotANumber : TextRead::Beyond};
            units = units * 10 + c.digitValue();
            if (seenPoint)
                ++decimals;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && seenDigit) {
            bool ok = false;
            exponent = text.mid(i + 1).toInt(&ok);
            if (!ok)
                return {};
            break;
        } else {
            return {};
        }
    }
    if (!seenDigit)
        return {};
    // value = units * 10^(exponent - decimals); we want cents = value * 100.
    const std::optional<std::int64_t> cents = scaleToCents(units, qint64(exponent) - decimals + 2);
    if (!cents)
        return {TextRead::Beyond};
    return {TextRead::Amount, negative ? -*cents : *cents};
}

} // namespace

std::optional<MoneyAmount> MoneyAmount::parse(const QString &input)
{
    const TextRead read = readText(input);
    if (read.kind != TextRead::Amount)
        return std::nullopt;
    return MoneyAmount(read.cents);
}

MoneyAmount MoneyAmount::fromVariant(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return fromWhole(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        if (value.toULongLong() > quint64(std::numeric_limits<std::int64_t>::max()))
            overflow();
        return fromWhole(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Bool:
        return MoneyAmount(value.toBool() ? 100 : 0);
    default:
        break;
    }
    if (value.canConvert<MoneyAmount>() && value.typeId() == qMetaTypeId<MoneyAmount>())
        return value.value<MoneyAmount>();
    const QString text = value.toString();
    const TextRead read = readText(text);
    if (read.kind == TextRead::Amount)
        return MoneyAmount(read.cents);
    if (read.kind == TextRead::Beyond)
        overflow();
    // A plain decimal of more digits than the reading above takes (a NUMERIC's many
    // decimals); a NUMERIC's NaN stops as a figure beyond the range; any other text that is
    // no number (letters, an infinity, nothing) is no amount, never 0.
    if (const std::optional<__int128> cents = decimaltext::cents(text)) {
        if (const std::optional<MoneyAmount> amount = fromWideCents(*cents))
            return *amount;
        overflow();
    }
    if (decimaltext::isNumber(text) || isNotANumber(text))
        overflow();
    throw NotAnAmount(text);
}

std::optional<MoneyAmount> MoneyAmount::fromWideCents(__int128 cents)
{
    if (cents > std::numeric_limits<std::int64_t>::max() || cents < -std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return MoneyAmount(static_cast<std::int64_t>(cents));
}

MoneyAmount MoneyAmount::fromWhole(std::int64_t units)
{
    std::int64_t cents;
    if (__builtin_mul_overflow(units, std::int64_t(100), &cents))
        overflow();
    return MoneyAmount(cents);
}

// A value the embedded engine hands out as floating point. Amounts of two decimals are the
// nearest double to a whole number of cents; others (a rate, a float column) are rounded
// from their shortest decimal text, so that 1.005 reads as 1.01 as the decimal 1.005 does
// on the other engine, rather than from the binary value just below it.
std::int64_t MoneyAmount::wholeHalfEven() const
{
    std::int64_t whole = m_cents / 100;
    const std::int64_t rest = m_cents % 100;   // same sign as the cents
    const std::int64_t away = rest < 0 ? -rest : rest;
    if (away > 50 || (away == 50 && whole % 2 != 0))
        whole += rest < 0 ? -1 : 1;
    return whole;
}

MoneyAmount MoneyAmount::fromDouble(double value)
{
    if (!std::isfinite(value))
        overflow();
    const double scaled = value * 100.0;
    const double nearest = std::round(scaled);
    if (std::fabs(scaled - nearest) < 1e-6 && std::fabs(nearest) < 9.0e15)
        return MoneyAmount(static_cast<std::int64_t>(nearest));
    const TextRead read = readText(QString::number(value, 'g', QLocale::FloatingPointShortest));
    if (read.kind != TextRead::Amount)
        overflow();
    return MoneyAmount(read.cents);
}

MoneyAmount MoneyAmount::fromScaled(std::int64_t units, int scale)
{
    if (scale <= 2) {
        std::int64_t v = units;
        for (int k = scale; k < 2; ++k)
            v *= 10;
        return MoneyAmount(v);
    }
    return MoneyAmount(static_cast<std::int64_t>(roundDivPow10(units, scale - 2)));
}

MoneyAmount MoneyAmount::rounded(int scale) const
{
    if (scale >= 2)
        return *this;
    int drop = 2 - scale;
    std::int64_t factor = drop == 1 ? 10 : 100;
    return MoneyAmount(static_cast<std::int64_t>(roundDivPow10(m_cents, drop)) * factor);
}

std::optional<MoneyAmount> MoneyAmount::timesRate(MoneyAmount rate) const
{
    // Cents times cents are ten-thousandths; two of those decimals are rounded away.
    const __int128 product = roundDivPow10(__int128(m_cents) * rate.m_cents, 2);
    constexpr __int128 limit = std::numeric_limits<std::int64_t>::max();
    if (product > limit || product < -limit)
        return std::nullopt;
    return MoneyAmount(static_cast<std::int64_t>(product));
}

QString MoneyAmount::toPlainString() const
{
    const bool negative = m_cents < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(m_cents) : static_cast<unsigned long long>(m_cents);
    QString text = QString::number(magnitude / 100) + QLatin1Char('.')
                   + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

QVariant MoneyAmount::toVariant() const
{
    return QVariant::fromValue(*this);
}

QString MoneyAmount::toGroupedString() const
{
    const bool negative = m_cents < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(m_cents) : static_cast<unsigned long long>(m_cents);
    QString whole = QString::number(magnitude / 100);
    for (qsizetype pos = whole.size() - 3; pos > 0; pos -= 3)
        whole.insert(pos, QLatin1Char(','));
    QString text = whole + QLatin1Char('.')
                   + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

void MoneyAmount::overflow()
{
    throw AmountOverflow();
}
