#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"

// The lines of one page: data().lines[first .. first + count - 1].
struct ReportPage
{
    int first = 0;
    int count = 0;
    bool operator==(const ReportPage &) const = default;
};

// A report ready to print: its layout, its formatted lines and their pages. Geometry is
// in points (1/72 inch) on an A4 sheet, so every output device breaks the pages alike.
class ReportDocument
{
public:
    ReportDocument(ReportLayout layout, ReportData data, const QDate &printDate);

    const ReportLayout &layout() const { return m_layout; }
    const ReportData &data() const { return m_data; }
    const QList<ReportPage> &pages() const { return m_pages; }
    int pageCount() const { return int(m_pages.size()); }
    QDate printDate() const { return m_printDate; }

    QSizeF pageSize() const;
    qreal margin() const;
    qreal textHeight(const ReportLayout::Text &text) const;
    qreal columnHeadingHeight() const;
    qreal headerHeight() const;          // page header texts and column headings
    qreal footerHeight() const;          // page footer texts
    qreal lineHeight(const ReportLine &line) const;
    // Left edge and width of each column, in points.
    QList<QPair<qreal, qreal>> columnSpans() const;

    // Level-1 group headers with the page (0-based) each starts on.
    QList<QPair<QString, int>> groupIndex() const;

    // Breaks lines of the given heights into pages of `available` height; a run of group
    // headers moves to the next page together with the line that follows it.
    static QList<ReportPage> paginate(const QList<qreal> &heights, const QList<bool> &keepWithNext,
                                      qreal available);

private:
    ReportLayout m_layout;
    ReportData m_data;
    QDate m_printDate;
    QList<ReportPage> m_pages;
};
