#pragma once

#include <algorithm>

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

#include "platform/report/reportdata.h"
#include "platform/report/reportfont.h"
#include "platform/report/reportlayout.h"

class ReportLineSpool;

// The lines of one page: lines first .. first + count - 1], after the headers of
// the groups that go on from the page before, repeated and marked as continued.
struct ReportPage
{
    int first = 0;
    int count = 0;
    QList<int> continued = {};   // the repeated group headers' lines, outermost first
    // Element by element: Qt's list comparison hands an empty list's null data to memcmp.
    bool operator==(const ReportPage &other) const
    {
        return first == other.first && count == other.count
               && std::equal(continued.begin(), continued.end(), other.continued.begin(), other.continued.end());
    }
};

// A report ready to print: its layout, its formatted lines and their pages. Geometry is
// in points (1/72 inch) on an A4 sheet, so every output device breaks the pages alike.
// The lines are kept in a temporary file (ReportLineSpool) and read back a page at a time,
// so a long listing holds neither all its lines nor all its pages in memory.
//
// Amounts, codes and dates are never cut: a column too narrow for its widest value takes
// the free width of the page, then width from the free-text (wrap) columns down to a
// floor, then the spare width of other columns; only when all that is not enough are the
// body's cells printed in a smaller font. Free text wraps onto at most kMaxWrapLines lines
// and is cut with an ellipsis past them.
class ReportDocument
{
public:
    static constexpr qreal kCellPadding = kReportCellPadding;
    static constexpr int kMaxWrapLines = 3;
    static constexpr qreal kWrapFloor = 36;      // points a wrap column keeps at least (about 13 mm)

    ReportDocument(ReportLayout layout, const ReportData &data, const QDate &printDate);
    // The lines as `produce` gives them, one at a time, to the sink it is handed.
    ReportDocument(ReportLayout layout, const std::function<void(const ReportLineSink &)> &produce,
                   const QDate &printDate);
    ~ReportDocument();

    const ReportLayout &layout() const { return m_layout; }
    qsizetype lineCount() const;
    ReportLine line(qsizetype index) const;
    // Every line, read back whole: for short reports and checks.
    QList<ReportLine> lines() const;
    // The lines page `page` prints after its repeated headers.
    QList<ReportLine> pageLines(int page) const;
    const QList<ReportPage> &pages() const { return m_pages; }
    int pageCount() const { return int(m_pages.size()); }
    QDate printDate() const { return m_printDate; }

    QSizeF pageSize() const;
    qreal margin() const;
    qreal textHeight(const ReportLayout::Text &text) const;
    // Page header or footer texts by printed line: a text marked sameLine joins the line
    // before it, and all texts of a line stand on one baseline.
    static QList<QList<ReportLayout::Text>> textLines(const QList<ReportLayout::Text> &texts);
    qreal textLineHeight(const QList<ReportLayout::Text> &line) const;
    qreal columnHeadingHeight() const;
    qreal headerHeight() const;          // page header texts and column headings
    qreal footerHeight() const;          // page footer texts
    qreal bodyLineHeight() const;        // one line of text of the body
    qreal lineHeight(int line) const;    // of line(line), wrapped text included
    // Left edge and width of each column, in points, as fitted to the data.
    const QList<QPair<qreal, qreal>> &columnSpans() const { return m_spans; }
    // The size of the body's cells: the body size, smaller only when the whole values
    // cannot fit otherwise.
    qreal cellFontSize() const { return m_layout.fontSize * m_cellScale; }
    // The printed lines of a cell: its text, or the wrapped lines of a wrap column.
    QStringList cellLines(int line, int column) const;
    QStringList cellLines(const ReportLine &line, int column) const;
    // How far a cell's text starts right of its column's edge, in points (an indented
    // column: by the line's level), at most half the column.
    qreal cellIndent(int line, int column) const;
    qreal cellIndent(const ReportLine &line, int column) const;

    // Level-1 group headers with the page (0-based) each starts on.
    QList<QPair<QString, int>> groupIndex() const;

    // What a repeated group header adds to its text.
    static inline const QString continuedMark = QStringLiteral(" (lanjutan)");

    // Breaks lines of the given heights into pages of `available` height; a run of lines
    // kept with the next one (group headers and the opening lines printed with them) moves
    // to the next page together with the line that follows it, and a footer (group or
    // report) together with the line before it, so a group's total goes with at least the
    // group's last line; a run taller than a page breaks where the page is full. groupLevels
    // (empty: no groups) gives per line the level of the group a header opens (> 0), or,
    // negated, the level of the group a footer closes (the report footer closes level 1):
    // a page that starts inside groups repeats their headers first.
    static QList<ReportPage> paginate(const QList<qreal> &heights, const QList<bool> &keepWithNext,
                                      qreal available, const QList<int> &groupLevels = {});

private:
    void measureWhole(const ReportLine &line, QList<qreal> &widths);
    void measureWrapped(const ReportLine &line, QList<qreal> &widths, QList<qreal> &indents);
    bool allDetailsFit(const QList<qreal> &widths, const QList<qreal> &indents) const;
    // An indent in millimetres as a column draws it: at most half the column's width.
    qreal indentWithin(int column, qreal millimetres) const;
    void fitColumns(const QList<qreal> &text);
    qreal detailHeight(const ReportLine &line) const;
    // The wrapped lines of a free-text cell too wide for its column; empty when it fits.
    QStringList wrappedCell(const ReportLine &line, int column) const;
    QStringList wrapText(const QString &text, qreal width, bool bold) const;

    ReportLayout m_layout;
    std::unique_ptr<ReportLineSpool> m_lines;
    QDate m_printDate;
    QList<QPair<qreal, qreal>> m_spans;
    qreal m_cellScale = 1;
    QList<qreal> m_heights;
    QList<ReportPage> m_pages;
    QList<QPair<QString, qsizetype>> m_groupHeads;   // level-1 group headers with their line
    mutable ReportTextMeasure m_measure;
};
