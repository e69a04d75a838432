/*
 * Classifies a trimmed layout pattern once. An empty pattern is no format. A pattern of only #, 0,
 * comma and point is a number. Date letters and separators, with at least one of d, M, y, H, h, m
 * or s, make a date. Anything else throws. apply then prints a value by that kind, or as it is.
 */
#include "platform/report/valueformat.h"

#include "platform/report/formulaerror.h"

#include <QRegularExpression>

namespace {

bool onlyOf(const QString &text, const QString &allowed)
{
    for (const QChar c : text)
        if (!allowed.contains(c))
            return false;
    return true;
}

} // namespace

ValueFormat ValueFormat::parse(const QString &pattern)
{
    ValueFormat f;
    f.m_pattern = pattern.trimmed();
    if (f.m_pattern.isEmpty())
        return f;
    if (onlyOf(f.m_pattern, QStringLiteral("#0,."))) {
        const qsizetype point = f.m_pattern.indexOf(QLatin1Char('.'));
        if (f.m_pattern.count(QLatin1Char('.')) > 1 || (point >= 0 && f.m_pattern.indexOf(QLatin1Char(','), point) >= 0))
            throw FormulaError(QStringLiteral("The number format is not valid: %1").arg(f.m_pattern));
        // Every place after the point counts, # or 0: "#,##0.#0" gives two decimals with grouping,
        // and "#0.0,0" is refused.
        f.m_decimals = point < 0 ? 0 : int(f.m_pattern.size() - point - 1);
        if (f.m_decimals > 2)
            throw FormulaError(QStringLiteral("A number format has at most two decimals: %1").arg(f.m_pattern));
        f.m_grouping = f.m_pattern.contains(QLatin1Char(','));
        f.m_kind = Kind::Number;
        return f;
    }
    if (onlyOf(f.m_pattern, QStringLiteral("dMyHhmsAPap /-.:,"))
        && f.m_pattern.contains(QRegularExpression(QStringLiteral("[dMyHhms]")))) {
        f.m_kind = Kind::DateTime;
        return f;
    }
    throw FormulaError(QStringLiteral("The format is not known: %1").arg(f.m_pattern));
}

QString ValueFormat::apply(const FormulaValue &value) const
{
    if (value.isNull())
        return QString();
    if (m_kind == Kind::Number && value.type() == FormulaValue::Type::Number) {
        const MoneyAmount n = value.numberValue().rounded(m_decimals);
        const QString text = m_grouping ? n.toGroupedString() : n.toPlainString();
        // The cut counts on the amount's text having two decimals. With none, ".00" goes; with
        // one, one digit goes: 12.50 prints as 12.5 with "#0.0".
        return text.left(text.size() - (m_decimals == 0 ? 3 : 2 - m_decimals));
    }
    if (m_kind == Kind::DateTime && value.isDateLike())
        return value.dateTimeValue().toString(m_pattern);
    return value.displayText();
}
