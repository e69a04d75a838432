#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/reportlayout.h"
#include "platform/report/reporttable.h"

// One printed line of a report body, already formatted: the renderer only lays it out.
struct ReportLine
{
    enum class Kind { GroupHeader, Detail, GroupFooter, ReportFooter };
    Kind kind = Kind::Detail;
    int level = 0;          // group level of headers and footers, 1 = outermost
    QString text;           // header text, or the label of a footer
    QStringList cells;      // one text per layout column (footers: the totals)
    bool bold = false;      // a detail line the layout sets apart
    bool ruled = false;     // a detail line with a rule above its amounts
    QList<qreal> indents = {};   // millimetres per column; empty when no column indents

    bool operator==(const ReportLine &) const = default;
};

struct ReportData
{
    QList<ReportLine> lines;
    int recordCount = 0;    // detail lines after selection
};

// Builds the body of a report from its data tables: joins the layout's tables, keeps the
// rows the selection formula accepts, sorts them by the groups and then the sort fields,
// and writes group headers, detail lines, group footers with their totals and the report
// footer. Field names compare without regard to case. Throws ReportError.
class ReportDataBuilder
{
public:
    explicit ReportDataBuilder(const ReportLayout &layout);
    ReportData build(const QList<ReportTable> &tables) const;

private:
    const ReportLayout &m_layout;
};
