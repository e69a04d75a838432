#pragma once

#include <QString>

#include "platform/report/formula.h"

// The grouping of a report level: "GROUP1;{VIEW_GLALL.trdate};ANYCHANGE;A". A new group
// starts whenever the field's value changes; A sorts the groups ascending, D descending.
struct GroupCondition
{
    int level = 1;
    FieldName field;
    bool ascending = true;

    // Throws FormulaError when the text is not of that form.
    static GroupCondition parse(const QString &text);
};

// A sort field: "+{VIEW_GLALL.REFNO}" ascending, "-{...}" descending.
struct SortField
{
    FieldName field;
    bool ascending = true;

    static SortField parse(const QString &text);
};

// A formula assignment: "Company = 'PT Maju'", "judul='...'", "KODEF = 0". A text value
// runs from the first quote after the equals sign to the last quote of the line, so a quote
// inside it (a company called O'Neil) is kept as it stands. Other values are literals of
// the formula language (numbers, true, false, DATE(...)).
struct FormulaAssignment
{
    QString name;
    FormulaValue value;
    // A layout's formula that reads fields or other formulas: its text, worked out for each
    // record of the report. Empty for a formula that is a plain value.
    QString expression;

    static FormulaAssignment parse(const QString &text);
    // A formula as a layout declares it: a plain value, or an expression over the fields.
    static FormulaAssignment parseDeclaration(const QString &text);
};
