/*
 * Parses the text forms of report settings: group conditions, sort fields and formula assignments.
 * Any text that does not fit throws FormulaError with a message. Group and sort settings both read
 * a braced field through one helper, which strips the braces and resolves the name with
 * FieldName::fromText. Assignments are first split at the equals sign, and the name is checked.
 * parse turns the value into a constant. parseDeclaration keeps the value as an expression when it
 * reads fields or formulas, and otherwise hands the whole text to parse.
 */
#include "platform/report/reportsettings.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

FieldName parseBracedField(const QString &text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1Char('{')) || !t.endsWith(QLatin1Char('}')))
        throw FormulaError(QStringLiteral("A field such as {TABLE.FIELD} is required here: %1").arg(t));
    // Strips the braces and trims, so "{ T.F }" resolves as "T.F".
    const std::optional<FieldName> field = FieldName::fromText(t.mid(1, t.size() - 2).trimmed());
    if (!field)
        throw FormulaError(QStringLiteral("This field name is not known: %1.").arg(t));
    return *field;
}

} // namespace

GroupCondition GroupCondition::parse(const QString &text)
{
    // Empty parts are kept, so a trailing semicolon makes five parts and is refused.
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() != 4)
        throw FormulaError(QStringLiteral("A group condition has four parts: GROUPn;{TABLE.FIELD};ANYCHANGE;A."));
    GroupCondition g;
    const QString group = parts.at(0).trimmed();
    bool ok = false;
    // The digits after the five-letter prefix: "GROUP12" gives 12. "GROUP" alone leaves nothing,
    // so ok is false.
    g.level = group.mid(5).toInt(&ok);
    if (!group.startsWith(QLatin1String("GROUP"), Qt::CaseInsensitive) || !ok || g.level < 1)
        throw FormulaError(QStringLiteral("The group is not known: %1.").arg(group));
    g.field = parseBracedField(parts.at(1));
    // ANYCHANGE is the only condition accepted, in any case.
    if (parts.at(2).trimmed().compare(QLatin1String("ANYCHANGE"), Qt::CaseInsensitive) != 0)
        throw FormulaError(QStringLiteral("The group condition is not supported: %1.").arg(parts.at(2).trimmed()));
    // Upper-cased first, so "a" and "d" are accepted.
    const QString direction = parts.at(3).trimmed().toUpper();
    if (direction != QLatin1String("A") && direction != QLatin1String("D"))
        throw FormulaError(QStringLiteral("The group direction must be A or D: %1.").arg(parts.at(3).trimmed()));
    g.ascending = direction == QLatin1String("A");
    return g;
}

SortField SortField::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1Char('+')) && !t.startsWith(QLatin1Char('-')))
        throw FormulaError(QStringLiteral("A sort field starts with + or -: %1").arg(t));
    SortField s;
    s.ascending = t.startsWith(QLatin1Char('+'));
    // The helper trims, so "+ {T.F}" parses like "+{T.F}".
    s.field = parseBracedField(t.mid(1));
    return s;
}

namespace {

// The name and the value text of "Name = value".
FormulaAssignment splitAssignment(const QString &text, QString &value, qsizetype &equals)
{
    // Only the first equals sign splits the text: "A = B = C" gives name A and value "B = C".
    equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        throw FormulaError(QStringLiteral("A formula is set as Name = value: %1").arg(text));
    FormulaAssignment a;
    a.name = text.left(equals).trimmed();
    // A name starts with a letter or underscore and may then hold letters, digits, underscores and
    // inner spaces, such as "Grand Total".
    static const QRegularExpression validName(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_ ]*$)"));
    if (!validName.match(a.name).hasMatch())
        throw FormulaError(QStringLiteral("The formula name is not valid: '%1'.").arg(a.name));
    // Callers can rely on a non-empty value and read value.at(0).
    value = text.mid(equals + 1).trimmed();
    if (value.isEmpty())
        throw FormulaError(QStringLiteral("The formula %1 has no value.").arg(a.name));
    return a;
}

} // namespace

FormulaAssignment FormulaAssignment::parseDeclaration(const QString &text)
{
    QString value;
    qsizetype equals = 0;
    FormulaAssignment a = splitAssignment(text, value, equals);
    // A quoted value is a text constant, which parse reads.
    if (value.at(0) == QLatin1Char('\'') || value.at(0) == QLatin1Char('"'))
        return parse(text);
    const Formula formula = Formula::parse(value);
    // A formula that reads no field and no other formula is a constant, so parse evaluates it now.
    if (formula.fields().isEmpty() && formula.formulaNames().isEmpty())
        return parse(text);
    a.expression = value;
    return a;
}

FormulaAssignment FormulaAssignment::parse(const QString &text)
{
    QString value;
    qsizetype equals = 0;
    FormulaAssignment a = splitAssignment(text, value, equals);
    const QChar first = value.at(0);
    if (first == QLatin1Char('\'') || first == QLatin1Char('"')) {
        // The closing quote must match the opening one. A lone quote has size 1 and fails. The
        // error position points just past the equals sign.
        if (value.size() < 2 || value.back() != first)
            throw FormulaError(QStringLiteral("The string is missing its closing quote."), int(equals + 1));
        // Everything between the first and last characters is kept, so "'a'b'" gives a'b.
        a.value = FormulaValue::text(value.mid(1, value.size() - 2));
        return a;
    }
    const Formula literal = Formula::parse(value);
    if (!literal.fields().isEmpty())
        throw FormulaError(QStringLiteral("A formula value cannot read a field: %1").arg(value));
    // Evaluated with an empty context, since a field value was refused above.
    a.value = literal.evaluate(Formula::Context{});
    return a;
}
