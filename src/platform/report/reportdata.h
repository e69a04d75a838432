#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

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
    bool opening = false;   // a detail line that belongs to its group's header (an opening balance)
    QList<qreal> indents = {};   // millimetres per column; empty when no column indents

    bool operator==(const ReportLine &) const = default;
};

struct ReportData
{
    QList<ReportLine> lines;
    int recordCount = 0;    // detail lines after selection
};

// Where the lines of a report go, one at a time, as they are made.
using ReportLineSink = std::function<void(ReportLine &&line)>;
// The rows of a report's first table, one at a time: false past the last.
using ReportRowSource = std::function<bool(QVector<FormulaValue> &row)>;

// Builds the body of a report from its data tables: joins the layout's tables, keeps the
// rows the selection formula accepts, sorts them by the groups and then the sort fields,
// and writes group headers, detail lines, group footers with their totals and the report
// footer. Field names compare without regard to case. Throws ReportError, also for a
// total beyond the range of an amount (never a wrapped figure).
//
// The first table streams: its rows are read one at a time and the lines go out one at a
// time, with the group and report totals kept as running sums. Sorting keeps at most
// kSortRun records in memory; more are sorted in runs kept in temporary files and merged.
// The other tables (looked up by their links) are held whole.
class ReportDataBuilder
{
public:
    static constexpr int kSortRun = 40000;

    // sortRun: the most records sorted in memory at once.
    explicit ReportDataBuilder(const ReportLayout &layout, int sortRun = kSortRun);
    ReportData build(const QList<ReportTable> &tables) const;
    // Streams the first table's rows (of the given columns) to `sink`, each of `lookups`
    // (tables 1 ..) held whole; gives the number of detail lines.
    int build(const QStringList &firstColumns, const ReportRowSource &rows, const QList<ReportTable> &lookups,
              const ReportLineSink &sink) const;
    // The fields of table `table` that the layout reads, so that only those are fetched.
    QStringList fieldsRead(int table) const;

private:
    const ReportLayout &m_layout;
    int m_sortRun;
};
