/*
 * Splits a layout line once into literal runs and placeholder parts, so later calls only walk the
 * part list. parse steps from brace pair to brace pair and throws FormulaError with the position
 * of the offending character. fields, uses and singleField inspect the parts, and render joins
 * them: literals as stored, every other part as the caller's callback gives it.
 */
#include "platform/report/texttemplate.h"

TextTemplate TextTemplate::parse(const QString &text)
{
    TextTemplate t;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), pos);
        // Looking for the next } as well as the next { catches a } that comes before any {:
        // "a}b{c}" fails at position 1.
        const qsizetype strayClose = text.indexOf(QLatin1Char('}'), pos);
        if (strayClose >= 0 && (open < 0 || strayClose < open))
            throw FormulaError(QStringLiteral("A } stands without its {."), int(strayClose));
        if (open < 0) {
            t.m_parts << Part{Part::Kind::Literal, text.mid(pos), {}};
            break;
        }
        if (open > pos)
            t.m_parts << Part{Part::Kind::Literal, text.mid(pos, open - pos), {}};
        const qsizetype close = text.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            throw FormulaError(QStringLiteral("The } is missing."), int(open));
        // Keywords match in any case and after trimming, so "{ Page }" is a page number. "{@ Total
        // }" names the formula "Total", while a bare "{@}" goes to the field lookup.
        const QString inside = text.mid(open + 1, close - open - 1).trimmed();
        const QString lower = inside.toLower();
        Part part;
        if (inside.startsWith(QLatin1Char('@')) && inside.size() > 1) {
            part = Part{Part::Kind::Formula, inside.mid(1).trimmed(), {}};
        } else if (lower == QLatin1String("page")) {
            part.kind = Part::Kind::Page;
        } else if (lower == QLatin1String("pages")) {
            part.kind = Part::Kind::Pages;
        } else if (lower == QLatin1String("printdate")) {
            part.kind = Part::Kind::PrintDate;
        } else if (lower == QLatin1String("count")) {
            part.kind = Part::Kind::Count;
        } else {
            const std::optional<FieldName> field = FieldName::fromText(inside);
            if (!field)
                throw FormulaError(QStringLiteral("The placeholder {%1} is not known.").arg(inside), int(open));
            part.kind = Part::Kind::Field;
            part.field = *field;
        }
        t.m_parts << part;
        // Example: "Page {page} of {pages}" gives Literal "Page ", Page, Literal " of ", Pages.
        pos = close + 1;
    }
    return t;
}

QList<FieldName> TextTemplate::fields() const
{
    QList<FieldName> out;
    for (const Part &p : m_parts)
        if (p.kind == Part::Kind::Field)
            out << p.field;
    return out;
}

bool TextTemplate::uses(Part::Kind kind) const
{
    for (const Part &p : m_parts)
        if (p.kind == kind)
            return true;
    return false;
}

std::optional<FieldName> TextTemplate::singleField() const
{
    if (m_parts.size() == 1 && m_parts.first().kind == Part::Kind::Field)
        return m_parts.first().field;
    return std::nullopt;
}

QString TextTemplate::render(const std::function<QString(const Part &, int)> &value) const
{
    QString out;
    for (int i = 0; i < m_parts.size(); ++i) {
        const Part &p = m_parts.at(i);
        out += p.kind == Part::Kind::Literal ? p.text : value(p, i);
    }
    return out;
}
