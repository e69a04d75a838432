#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>

#include "core/moneyamount.h"

// One value of the report formula language: a field of a row, a literal or a formula's
// result. Numbers are exact to two decimals (MoneyAmount), as every amount of the books.
class FormulaValue
{
public:
    enum class Type { Null, Text, Number, Date, DateTime, Boolean };

    FormulaValue() = default;
    static FormulaValue text(const QString &value) { return FormulaValue(Storage(value)); }
    static FormulaValue number(MoneyAmount value) { return FormulaValue(Storage(value)); }
    static FormulaValue wholeNumber(qint64 value) { return number(MoneyAmount::fromCents(value * 100)); }
    static FormulaValue date(const QDate &value);
    static FormulaValue dateTime(const QDateTime &value);
    static FormulaValue boolean(bool value) { return FormulaValue(Storage(value)); }

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isDateLike() const { return type() == Type::Date || type() == Type::DateTime; }

    QString textValue() const;
    // The text of a text value as it is kept (trailing blanks included); empty for others.
    const QString &storedText() const;
    MoneyAmount numberValue() const;   // Booleans count as 1 and 0
    QDate dateValue() const;           // the day of a date-time
    QDateTime dateTimeValue() const;   // a date at midnight
    bool boolValue() const;

    // Compares two values as the selection formulas do: texts without regard to case and
    // trailing blanks, byte-wise; numbers exactly (a Boolean counts as 1 or 0); a date with
    // a date-time by calendar day. nullopt when either side is null. Throws FormulaError
    // when the two cannot be compared (a text with a number, say).
    static std::optional<int> compare(const FormulaValue &a, const FormulaValue &b);
    // Order of report rows: nulls first, then compare(); values of unlike types by type.
    static int sortCompare(const FormulaValue &a, const FormulaValue &b);

    // The value as printed without a format: texts without trailing blanks, whole numbers
    // without decimals, other numbers with two, dates as dd/MM/yyyy, Booleans True/False.
    QString displayText() const;

    // Name of the type in messages ("string", "number", ...).
    static QString typeName(Type type);

private:
    friend class FormulaSortKey;
    using Storage = std::variant<std::monostate, QString, MoneyAmount, QDate, QDateTime, bool>;
    explicit FormulaValue(Storage value) : m_value(std::move(value)) {}
    Storage m_value;
};

// A value made ready for sorting, where it is compared many times: the comparable form of
// a text (without case and trailing blanks) is worked out once. Keys compare as
// FormulaValue::sortCompare compares the values they were made from; the value must
// outlive its key.
class FormulaSortKey
{
public:
    FormulaSortKey() = default;
    explicit FormulaSortKey(const FormulaValue &value);
    static int compare(const FormulaSortKey &a, const FormulaSortKey &b);

private:
    const FormulaValue *m_value = nullptr;
    FormulaValue::Type m_type = FormulaValue::Type::Null;
    qint64 m_number = 0;   // cents of a number or Boolean, the day of a date, a date-time's bits
    QString m_text;        // a text as it compares
};
