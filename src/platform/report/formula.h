#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/report/formulaerror.h"
#include "platform/report/formulavalue.h"

// A field reference as a formula or layout writes it: {TABLE.FIELD}.
struct FieldName
{
    QString table;
    QString field;
    QString toString() const { return QLatin1Char('{') + table + QLatin1Char('.') + field + QLatin1Char('}'); }

    // "TABLE.FIELD" (the text between the braces); nothing when either name is missing.
    static std::optional<FieldName> fromText(const QString &inside)
    {
        const qsizetype dot = inside.indexOf(QLatin1Char('.'));
        if (dot <= 0 || dot == inside.size() - 1)
            return std::nullopt;
        return FieldName{inside.left(dot).trimmed(), inside.mid(dot + 1).trimmed()};
    }
};

// An expression of the report formula language, the subset the prints use:
//   field references {TABLE.FIELD} and formula references {@Name};
//   literals 'text' or "text" (a doubled quote stands for one), numbers, true, false,
//   DATE(y,m,d); the functions MONTH, YEAR and DAY of a date;
//   + and - of numbers, IF c THEN a [ELSE b], ISNULL(x), TOTEXT(x);
//   = <> < <= > >=, x IN a TO b (both ends included), NOT, AND, OR, parentheses.
// A null operand of + or - gives null.
// Keywords and function names are read without regard to case. Anything else is refused
// with a FormulaError naming the place.
class Formula
{
public:
    // What the formula reads while it is evaluated.
    struct Context
    {
        std::function<FormulaValue(int slot)> field;                  // a bound field
        std::function<FormulaValue(const QString &name)> formula;     // {@Name}
        // {@Name} by the index bindFormulas() gave it; the name is used when unset.
        std::function<FormulaValue(int index)> formulaAt;
    };

    Formula();
    ~Formula();
    Formula(Formula &&) noexcept;
    Formula &operator=(Formula &&) noexcept;

    // Reads a formula; throws FormulaError.
    static Formula parse(const QString &text);
    // A text as a formula writes it: between single quotes, a quote inside doubled, so
    // whatever was typed is read back as it stands ("O'NEIL" gives 'O''NEIL').
    static QString quoted(const QString &text);

    QString text() const { return m_text; }
    // The field references, in the order they are written.
    QList<FieldName> fields() const;
    // The formula references {@Name}, in the order they are written.
    QStringList formulaNames() const;
    // Gives every field reference its slot: resolve returns the slot of a field or throws.
    void bind(const std::function<int(const FieldName &)> &resolve);
    // Gives every formula reference an index: resolve returns the index of a name or throws.
    void bindFormulas(const std::function<int(const QString &)> &resolve);

    FormulaValue evaluate(const Context &context) const;
    // A record-selection test: the formula must give a Boolean; null counts as false.
    bool test(const Context &context) const;

    struct Node;

private:
    QString m_text;
    std::unique_ptr<Node> m_root;
};
