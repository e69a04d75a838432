/*
 * Converts one DBF field value into the value bound for one table column, following the server's
 * conversion rules and failure messages. The constructor picks the integer bounds from the
 * column's type name. convert dispatches on the column's kind to toText, toInteger, toDecimal or
 * toDateTime, and each one returns the value to bind or throws DbfError. Numeric input of any DBF
 * type first goes through numberText, so the numeric conversions all work from plain decimal text.
 */
#include "posting/dbfimport/dbfcolumnvalue.h"

#include <QDateTime>
#include <QLocale>

#include "core/decimaltext.h"
#include "core/exactdecimal.h"
#include "platform/db/amountrange.h"
#include "platform/db/dbvalue.h"
#include "platform/dbf/dbferror.h"

namespace {

// The date an empty date arrives as. A plain date is compared with it whole, and a date-time only
// when it is exactly midnight.
const QDate zeroDate(1899, 12, 30);

// A number's plain decimal text, whatever the DBF type gave.
QString numberText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        // 'f' with the shortest precision gives the fewest digits that read back to the same
        // double, with no exponent, so 0.1 becomes "0.1", not "0.10000000000000001".
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

[[noreturn]] void notANumber(const QVariant &value, const QString &type)
{
    throw DbfError(QStringLiteral("Conversion failed when converting the value '%1' to data type %2.")
                       .arg(value.toString(), type));
}

} // namespace

DbfColumnValue::DbfColumnValue(const ColumnInfo &column, int source, bool nullOnZeroDate)
    : m_column(column), m_source(source), m_nullOnZeroDate(nullOnZeroDate)
{
    // The message names the type as the server does, whatever the engine's catalogue calls it.
    if (column.typeName == QLatin1String("SMALLINT")) {
        // The limit is the largest value and the smallest is one below its negation, so SMALLINT
        // takes -32768 to 32767. Any other type name, and every non-integer column, gets the int
        // bounds, which only toInteger reads.
        m_integerLimit = 32767;
        m_integerType = QStringLiteral("smallint");
    } else if (column.typeName == QLatin1String("BIGINT")) {
        m_integerLimit = std::numeric_limits<qint64>::max();
        m_integerType = QStringLiteral("bigint");
    } else {
        m_integerLimit = 2147483647;
        m_integerType = QStringLiteral("int");
    }
}

QVariant DbfColumnValue::convert(const QVariant &value) const
{
    if (m_column.kind == ColumnInfo::Kind::DateTime)
        return toDateTime(value);
    if (value.isNull())
        return QVariant();
    switch (m_column.kind) {
    case ColumnInfo::Kind::Text:
        return toText(value);
    case ColumnInfo::Kind::Integer:
        return toInteger(value);
    case ColumnInfo::Kind::Decimal:
        return toDecimal(value);
    case ColumnInfo::Kind::Float:
        // A string must parse as a number, or the server's float message stops the import. Other
        // types go through numberText, so a logical true becomes 1.0.
        if (value.typeId() == QMetaType::QString) {
            bool ok = false;
            const double d = value.toString().toDouble(&ok);
            if (!ok)
                notANumber(value, QStringLiteral("float"));
            return d;
        }
        return numberText(value).toDouble();
    default:
        return value;
    }
}

QVariant DbfColumnValue::toText(const QVariant &value) const
{
    QString text;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString &s = *static_cast<const QString *>(value.constData());
        // A size of zero or less sets no limit. Otherwise a string longer than the column is
        // refused, never cut.
        if (m_column.size > 0 && s.size() > m_column.size)
            throw DbfError(QStringLiteral("String or binary data would be truncated."));
        // The server engine refuses the character in a text, the embedded one would keep it:
        // refused on both, so a file imports alike on either.
        if (s.contains(QChar(u'\0')))
            throw DbfError(QStringLiteral("Teks memuat karakter NUL (0x00), yang tidak dapat disimpan."));
        return value;
    }
    case QMetaType::QDate:
        text = value.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime:
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    default:
        text = numberText(value);
    }
    // Dates and numbers are checked by the length of their text: 12345.5 into a column of size 5
    // is seven characters and is refused.
    if (m_column.size > 0 && text.size() > m_column.size)
        throw DbfError(QStringLiteral("String or binary data would be truncated."));
    return text;
}

QVariant DbfColumnValue::toInteger(const QVariant &value) const
{
    const QString text = numberText(value);
    if (!decimaltext::isNumber(text))
        notANumber(value, QStringLiteral("int"));
    // The server drops the fraction when it turns a number into an integer.
    const QStringView whole = QStringView(text).left(text.indexOf(QLatin1Char('.')));
    bool ok = true;
    // With no whole digits the result is 0 without parsing. Otherwise only the part before the
    // point is parsed (indexOf gives -1 without a point, keeping the whole text), so "12.9" gives
    // 12 and "-3.7" gives -3.
    const qint64 n = decimaltext::wholeDigits(text) == 0 ? 0 : whole.toLongLong(&ok);
    // A value past the bounds, or one too long for a 64-bit parse, is an overflow named with the
    // column's type: 40000 into SMALLINT fails.
    if (!ok || n > m_integerLimit || n < -m_integerLimit - 1)
        throw DbfError(QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(m_integerType));
    return n;
}

// The number goes as an exact decimal, never as text the engine might round.
QVariant DbfColumnValue::toDecimal(const QVariant &value) const
{
    const QString text = numberText(value);
    // A negative scale takes the number exactly as written, with no rounding and no check of whole
    // digits.
    if (m_column.scale < 0) {
        const std::optional<ExactDecimal> number = ExactDecimal::fromText(text);
        if (!number)
            notANumber(value, QStringLiteral("numeric"));
        return number->toVariant();
    }
    const auto rounded = decimaltext::rounded(text, m_column.scale);
    if (!rounded)
        notANumber(value, QStringLiteral("numeric"));
    // The rounded number may have at most precision minus scale whole digits. With precision 10
    // and scale 2 that allows eight, so 123456789.00 is refused, and 99999999.995 rounds up to
    // nine whole digits and is refused as well.
    if (decimaltext::wholeDigits(*rounded) > m_column.precision - m_column.scale)
        throw DbfError(QString::fromLatin1(amountrange::boundOverflowText));
    return ExactDecimal::fromText(*rounded)->toVariant();
}

QVariant DbfColumnValue::toDateTime(const QVariant &value) const
{
    if (value.isNull())
        return QVariant();
    bool zero = false;
    switch (value.typeId()) {
    case QMetaType::QDate:
        // An invalid date counts as no date, so it becomes the zero date or NULL rather than an
        // error.
        zero = !value.toDate().isValid() || value.toDate() == zeroDate;
        break;
    case QMetaType::QDateTime:
        // A date-time counts as the zero date only at midnight on it; with any other time of day
        // it is kept.
        zero = !value.toDateTime().isValid()
               || (value.toDateTime().date() == zeroDate && value.toDateTime().time() == QTime(0, 0));
        break;
    case QMetaType::QString:
        // Only a non-empty string that does not parse is refused. Whatever dbvalue::toDateTime
        // returns then goes through the same checks as a date or date-time.
        if (!value.toString().isEmpty() && !dbvalue::toDateTime(value).isValid())
            throw DbfError(QStringLiteral("Conversion failed when converting date and/or time from character string."));
        return toDateTime(dbvalue::toDateTime(value));
    default:
        throw DbfError(QStringLiteral("Conversion failed when converting the value '%1' to data type datetime.")
                           .arg(value.toString()));
    }
    // The old provider delivered an empty date as the zero date.
    if (zero)
        return m_nullOnZeroDate ? QVariant() : QVariant(zeroDate);
    // Dates are stored as four-digit years; the server engine refuses years far beyond.
    const int year = value.typeId() == QMetaType::QDate ? value.toDate().year() : value.toDateTime().date().year();
    if (year < 1 || year > 9999)
        throw DbfError(QStringLiteral("The conversion of a date data type to a datetime data type resulted in an "
                                      "out-of-range value."));
    return value;
}
