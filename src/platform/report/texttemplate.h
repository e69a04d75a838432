#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/report/formula.h"

// A line of layout text with placeholders in braces: {TABLE.FIELD}, {@Formula}, {page},
// {pages}, {printdate} and {count}; everything else is printed as written.
class TextTemplate
{
public:
    struct Part
    {
        enum class Kind { Literal, Field, Formula, Page, Pages, PrintDate, Count };
        Kind kind = Kind::Literal;
        QString text;        // the literal, or the formula's name
        FieldName field;
    };

    // Throws FormulaError for a brace without its partner or an unknown placeholder.
    static TextTemplate parse(const QString &text);

    const QList<Part> &parts() const { return m_parts; }
    QList<FieldName> fields() const;
    bool uses(Part::Kind kind) const;
    // The one field when the template is nothing but that field.
    std::optional<FieldName> singleField() const;
    // The text with each placeholder replaced by what `value` gives for it (the part and
    // its index in parts()).
    QString render(const std::function<QString(const Part &, int)> &value) const;

private:
    QList<Part> m_parts;
};
