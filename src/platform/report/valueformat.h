#pragma once

#include <QString>

#include "platform/report/formulavalue.h"

// How a layout prints a value: a number pattern such as "###,###,###,##0.00",
// "#,###,###,###,###,##0.#0" or "##0.00" (grouping when it holds a comma, as many decimals
// as it has places after the point, at most two), or a date pattern such as "dd/MM/yyyy".
// Independent of the user's locale. Values the pattern does not fit print as they are.
class ValueFormat
{
public:
    ValueFormat() = default;
    // Throws FormulaError for a pattern that is neither.
    static ValueFormat parse(const QString &pattern);

    bool isEmpty() const { return m_kind == Kind::None; }
    bool isNumber() const { return m_kind == Kind::Number; }
    QString pattern() const { return m_pattern; }
    QString apply(const FormulaValue &value) const;

private:
    enum class Kind { None, Number, DateTime };
    Kind m_kind = Kind::None;
    QString m_pattern;
    int m_decimals = 0;
    bool m_grouping = false;
};
