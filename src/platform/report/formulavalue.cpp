/*
 * Implements the value accessors, comparisons, printed text and sort keys of FormulaValue, whose
 * variant index doubles as its Type. compare() drives selection tests: texts without case and
 * trailing blanks, numbers and Booleans as cents, dates and date-times by day or instant, throwing
 * on unlike kinds. sortCompare() builds a total order on top of it, putting nulls first and unlike
 * kinds by type. FormulaSortKey works out each value's comparable text or number once. It returns
 * to sortCompare() only when two keys' types differ.
 */
#include "platform/report/formulavalue.h"

#include <cstring>

#include "platform/report/formulaerror.h"

namespace {

// Index just past the last non-whitespace character: "ab  " gives 2, an all-blank or empty text
// gives 0. Any space character counts here, not just ' '.
qsizetype endWithoutBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return end;
}

// Texts compare as the database compares codes: case and trailing blanks do not count.
QString comparable(const QString &text)
{
    return text.left(endWithoutBlanks(text)).toUpper();
}

int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// comparable(a) against comparable(b) without making either: up to the first difference
// of plain ASCII characters they are compared as upper case; a text with other characters
// before that (whose upper case may differ in length) is compared through comparable().
int compareComparable(const QString &a, const QString &b)
{
    const qsizetype endA = endWithoutBlanks(a);
    const qsizetype endB = endWithoutBlanks(b);
    const qsizetype common = qMin(endA, endB);
    const QChar *pa = a.constData();
    const QChar *pb = b.constData();
    for (qsizetype i = 0; i < common; ++i) {
        char16_t ca = pa[i].unicode();
        char16_t cb = pb[i].unicode();
        // Upper-casing a non-ASCII character may not map one to one, so the whole comparison is
        // redone on the full comparable() forms rather than continued character by character.
        if (ca >= 0x80 || cb >= 0x80)
            return sign(comparable(a).compare(comparable(b), Qt::CaseSensitive));
        if (ca >= 'a' && ca <= 'z')
            ca = char16_t(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z')
            cb = char16_t(cb - 'a' + 'A');
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // All common characters matched, so the shorter trimmed text sorts first; "ab " against "AB"
    // gives endA == endB == 2 and thus 0.
    if (endA == endB)
        return 0;
    return endA < endB ? -1 : 1;
}

template <typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A date-time as it is held: copies of one date-time (a table gives every row of a day the
// same one) hold the same bits, and date-times with the same bits are equal, which is
// known without looking the time zone up.
qint64 dateTimeBits(const QDateTime &d)
{
    // The bit copy below is only meaningful while QDateTime is a single 64-bit word; the build
    // fails instead of reading past it.
    static_assert(sizeof(QDateTime) == sizeof(qint64));
    qint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

bool isNumeric(FormulaValue::Type t)
{
    return t == FormulaValue::Type::Number || t == FormulaValue::Type::Boolean;
}

} // namespace

FormulaValue FormulaValue::date(const QDate &value)
{
    // An invalid date becomes a null value, so compare() yields nullopt and sortCompare() puts it
    // first.
    return value.isValid() ? FormulaValue(Storage(value)) : FormulaValue();
}

FormulaValue FormulaValue::dateTime(const QDateTime &value)
{
    return value.isValid() ? FormulaValue(Storage(value)) : FormulaValue();
}

QString FormulaValue::textValue() const
{
    return type() == Type::Text ? std::get<QString>(m_value) : displayText();
}

const QString &FormulaValue::storedText() const
{
    static const QString none;
    return type() == Type::Text ? std::get<QString>(m_value) : none;
}

MoneyAmount FormulaValue::numberValue() const
{
    if (type() == Type::Number)
        return std::get<MoneyAmount>(m_value);
    if (type() == Type::Boolean)
        return MoneyAmount::fromCents(std::get<bool>(m_value) ? 100 : 0);
    return {};
}

QDate FormulaValue::dateValue() const
{
    if (type() == Type::Date)
        return std::get<QDate>(m_value);
    if (type() == Type::DateTime)
        return std::get<QDateTime>(m_value).date();
    return {};
}

QDateTime FormulaValue::dateTimeValue() const
{
    if (type() == Type::DateTime)
        return std::get<QDateTime>(m_value);
    // A date read as a date-time is its start of day in local time.
    if (type() == Type::Date)
        return std::get<QDate>(m_value).startOfDay();
    return {};
}

bool FormulaValue::boolValue() const
{
    if (type() == Type::Boolean)
        return std::get<bool>(m_value);
    if (type() == Type::Number)
        return !std::get<MoneyAmount>(m_value).isZero();
    return false;
}

std::optional<int> FormulaValue::compare(const FormulaValue &a, const FormulaValue &b)
{
    if (a.isNull() || b.isNull())
        return std::nullopt;
    const Type ta = a.type();
    const Type tb = b.type();
    if (ta == Type::Text && tb == Type::Text)
        return compareComparable(a.storedText(), b.storedText());
    if (isNumeric(ta) && isNumeric(tb))
        return threeWay(a.numberValue(), b.numberValue());
    if (a.isDateLike() && b.isDateLike()) {
        // A date against a date-time compares calendar days only, so a date and the same day at
        // 15:00 compare equal.
        if (ta == Type::Date || tb == Type::Date)
            return threeWay(a.dateValue(), b.dateValue());
        return threeWay(a.dateTimeValue(), b.dateTimeValue());
    }
    throw FormulaError(QStringLiteral("A %1 cannot be compared with a %2.").arg(typeName(ta), typeName(tb)));
}

int FormulaValue::sortCompare(const FormulaValue &a, const FormulaValue &b)
{
    // Nulls first: threeWay(false, true) is -1, so a null precedes any value; two nulls give 0.
    if (a.isNull() || b.isNull())
        return threeWay(!a.isNull(), !b.isNull());
    // Groups the types into text, numeric (Number, Boolean) and date-like; within one group
    // compare() cannot throw, and both sides are non-null here.
    const bool comparableTypes = (a.type() == Type::Text) == (b.type() == Type::Text)
                                 && (isNumeric(a.type()) == isNumeric(b.type()))
                                 && (a.isDateLike() == b.isDateLike());
    if (!comparableTypes)
        return threeWay(static_cast<int>(a.type()), static_cast<int>(b.type()));
    return compare(a, b).value_or(0);
}

QString FormulaValue::displayText() const
{
    switch (type()) {
    case Type::Null:
        return QString();
    case Type::Text: {
        const QString &t = std::get<QString>(m_value);
        qsizetype end = t.size();
        // Only plain spaces are cut for printing, while comparisons cut any whitespace.
        while (end > 0 && t.at(end - 1) == QLatin1Char(' '))
            --end;
        return t.left(end);
    }
    case Type::Number: {
        const MoneyAmount n = std::get<MoneyAmount>(m_value);
        // Whole amounts print without decimals: 1200 cents gives "12", while 1250 cents goes
        // through toPlainString().
        if (n.cents() % 100 == 0)
            return QString::number(n.cents() / 100);
        return n.toPlainString();
    }
    case Type::Date:
        return std::get<QDate>(m_value).toString(QStringLiteral("dd/MM/yyyy"));
    case Type::DateTime:
        return std::get<QDateTime>(m_value).date().toString(QStringLiteral("dd/MM/yyyy"));
    case Type::Boolean:
        return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    }
    return QString();
}

QString FormulaValue::typeName(Type type)
{
    switch (type) {
    case Type::Null:
        return QStringLiteral("null");
    case Type::Text:
        return QStringLiteral("string");
    case Type::Number:
        return QStringLiteral("number");
    case Type::Date:
        return QStringLiteral("date");
    case Type::DateTime:
        return QStringLiteral("date-time");
    case Type::Boolean:
        return QStringLiteral("boolean");
    }
    return QString();
}

// Keeps a pointer to the value for the fallback in compare(), so the value must stay alive and
// unmoved while the key is used.
FormulaSortKey::FormulaSortKey(const FormulaValue &value) : m_value(&value), m_type(value.type())
{
    switch (m_type) {
    case FormulaValue::Type::Text:
        m_text = comparable(std::get<QString>(value.m_value));
        break;
    case FormulaValue::Type::Number:
    case FormulaValue::Type::Boolean:
        m_number = value.numberValue().cents();
        break;
    case FormulaValue::Type::Date:
        m_number = std::get<QDate>(value.m_value).toJulianDay();
        break;
    case FormulaValue::Type::DateTime:
        m_number = dateTimeBits(std::get<QDateTime>(value.m_value));
        break;
    case FormulaValue::Type::Null:
        break;
    }
}

int FormulaSortKey::compare(const FormulaSortKey &a, const FormulaSortKey &b)
{
    // Keys of different types, such as a Number against a Boolean or a Date against a DateTime,
    // fall back to sortCompare() on the original values.
    if (a.m_type != b.m_type)
        return FormulaValue::sortCompare(*a.m_value, *b.m_value);
    switch (a.m_type) {
    case FormulaValue::Type::Null:
        return 0;
    case FormulaValue::Type::Text:
        return sign(a.m_text.compare(b.m_text, Qt::CaseSensitive));
    case FormulaValue::Type::DateTime:
        // Equal bits prove equal date-times cheaply; otherwise the order comes from comparing the
        // QDateTime values themselves.
        if (a.m_number == b.m_number)
            return 0;
        return threeWay(std::get<QDateTime>(a.m_value->m_value), std::get<QDateTime>(b.m_value->m_value));
    case FormulaValue::Type::Number:
    case FormulaValue::Type::Date:
    case FormulaValue::Type::Boolean:
        break;
    }
    // Number and Boolean compare by cents, Date by Julian day, all as plain integers.
    return threeWay(a.m_number, b.m_number);
}
