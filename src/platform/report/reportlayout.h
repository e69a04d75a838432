#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/report/reportsettings.h"
#include "platform/report/texttemplate.h"
#include "platform/report/valueformat.h"

// A report layout read from a file under ReportGL (the format is described in
// ReportGL/README.md). It holds the layout's own tables, sorting, grouping, selection and
// formulas, which a print may then replace, and what each band prints.
struct ReportLayout
{
    struct Table
    {
        QString name;                    // as fields name it: {NAME.FIELD}
        std::optional<FieldName> linkFrom;   // join to an earlier table: linkFrom = linkTo
        std::optional<FieldName> linkTo;
    };
    struct Text
    {
        Qt::Alignment align = Qt::AlignLeft;
        bool bold = false;
        qreal size = 0;                  // points; 0 = the body size
        bool sameLine = false;           // shares the line of the text before it
        TextTemplate text;
    };
    struct Column
    {
        QString heading;
        qreal width = 20;                // millimetres
        Qt::Alignment align = Qt::AlignLeft;
        // Free text (a description): it gives up width to the columns that must print whole
        // and wraps, cut with an ellipsis only past its last line. Every other column (an
        // amount, a code, a date) always prints its whole value.
        bool wrap = false;
        ValueFormat format;
        TextTemplate value;
        // Indents the text by (the field's value - 1) steps: statement lines by their level.
        std::optional<FieldName> indentBy;
        qreal indentStep = 3;            // millimetres per level
    };
    struct Footer
    {
        TextTemplate label;
        // Summed, each printed under the column that prints it: a field {TABLE.FIELD} or a
        // formula worked out for each record {@Name} (a debit out of an amount and its side).
        QList<TextTemplate::Part> totals;
    };
    struct Group
    {
        GroupCondition condition;
        std::optional<Text> header;
        Footer footer;
    };

    QString name;                        // the file name, for messages
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    qreal margin = 12;                   // millimetres on every side
    qreal fontSize = 8;                  // points, body lines
    QList<Table> tables;
    QList<SortField> sortFields;
    QList<Group> groups;                 // level 1 first
    QString selection;                   // the layout's own record selection, may be empty
    QString boldRows;                    // detail lines it accepts print in bold, may be empty
    QString ruledRows;                   // detail lines it accepts get a rule above their amounts
    // Detail lines it accepts open their group (an opening balance): they print as part of
    // the group's header, which never ends a page without the line after them.
    QString openingRows;
    QList<FormulaAssignment> formulas;   // declared formulas with their default values
    QList<Text> pageHeader;
    QList<Text> pageFooter;
    QList<Column> columns;
    Footer reportFooter;

    // Reads a layout; throws ReportError (InvalidLayout) naming the line at fault.
    static ReportLayout parse(const QString &text, const QString &name);
    // Reads the file; throws ReportError (CannotOpenLayout) when it cannot be read.
    static ReportLayout load(const QString &path, const QString &name);

    int formulaIndex(const QString &name) const;   // -1 when not declared
    // The column that prints nothing but this field, -1 when none.
    int columnOf(const FieldName &field) const;
    // The column that prints nothing but this field or formula, -1 when none.
    int columnOf(const TextTemplate::Part &placeholder) const;
};
