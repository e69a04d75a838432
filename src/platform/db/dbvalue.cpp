#include "platform/db/dbvalue.h"

#include <QLocale>
#include <cmath>

#include "core/decimaltext.h"
#include "core/notanamount.h"
#include "platform/db/amountrange.h"
#include "platform/db/dberror.h"

namespace dbvalue {

QDateTime zeroDateTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

bool isZeroDate(const QDateTime &value)
{
    return value == zeroDateTime();
}

QDateTime toDateTime(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    static const char *formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                                    "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                                    "yyyy-MM-dd",          "yyyy/MM/dd",
                                    "yyyy/MM/dd HH:mm:ss"};
    for (const char *format : formats) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return {};
}

namespace {

// "yyyy-MM-dd" at the start of a text, as the embedded engine stores dates; invalid when
// the text does not start so.
QDate leadingIsoDate(const QString &text)
{
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return {};
    const auto number = [&text](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            if (!text.at(i).isDigit())
                return -1;
            n = n * 10 + text.at(i).digitValue();
        }
        return n;
    };
    return QDate(number(0, 4), number(5, 2), number(8, 2));
}

} // namespace

// The date part is read without going through a local date-time, which would look the time
// zone up for every value (slow over many rows).
QDate toDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QDate date = leadingIsoDate(value.toString().trimmed());
        if (date.isValid())
            return date;
    }
    return toDateTime(value).date();
}

QString toText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    return value.toString();
}

__int128 textCents(const QString &text)
{
    if (const std::optional<__int128> cents = decimaltext::cents(text))
        return *cents;
    if (decimaltext::isNumber(text))
        amountrange::overflow();
    // Grouping commas, blanks, an exponent: read as MoneyAmount reads a text; a text that is
    // no number stops as no amount (NotAnAmount), any other as the overflow.
    try {
        return MoneyAmount::fromVariant(text).cents();
    } catch (const NotAnAmount &) {
        throw;
    } catch (const AmountOverflow &) {
        amountrange::overflow();
    }
}

__int128 floatCents(double value)
{
    if (!std::isfinite(value))
        amountrange::overflow();
    // MoneyAmount reads a float of up to 64 bits of cents; a wider one by its digits.
    if (std::fabs(value) < 9.0e16)
        return MoneyAmount::fromDouble(value).cents();
    const std::optional<__int128> cents = decimaltext::cents(QString::number(value, 'f', QLocale::FloatingPointShortest));
    if (!cents)
        amountrange::overflow();
    return *cents;
}

__int128 toCents(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return __int128(value.toLongLong()) * 100;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return __int128(value.toULongLong()) * 100;
    case QMetaType::Bool:
        return value.toBool() ? 100 : 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return floatCents(value.toDouble());
    default:
        break;
    }
    if (value.typeId() == qMetaTypeId<MoneyAmount>())
        return value.value<MoneyAmount>().cents();
    return textCents(value.toString());
}

MoneyAmount toAmount(const QVariant &value)
{
    return amountrange::toAmount(toCents(value));
}

std::optional<int> toOptionalInt(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toInt();
}

} // namespace dbvalue
