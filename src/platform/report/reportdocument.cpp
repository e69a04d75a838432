#include "platform/report/reportdocument.h"

namespace {

constexpr qreal kPointsPerMm = 72.0 / 25.4;
constexpr qreal kLineSpacing = 1.5;

} // namespace

ReportDocument::ReportDocument(ReportLayout layout, ReportData data, const QDate &printDate)
    : m_layout(std::move(layout)), m_data(std::move(data)), m_printDate(printDate)
{
    QList<qreal> heights;
    QList<bool> keep;
    for (const ReportLine &line : m_data.lines) {
        heights << lineHeight(line);
        keep << (line.kind == ReportLine::Kind::GroupHeader);
    }
    const qreal available = pageSize().height() - 2 * margin() - headerHeight() - footerHeight();
    m_pages = paginate(heights, keep, available);
}

QSizeF ReportDocument::pageSize() const
{
    const QSizeF a4(210 * kPointsPerMm, 297 * kPointsPerMm);
    return m_layout.orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

qreal ReportDocument::margin() const
{
    return m_layout.margin * kPointsPerMm;
}

qreal ReportDocument::textHeight(const ReportLayout::Text &text) const
{
    return (text.size > 0 ? text.size : m_layout.fontSize) * kLineSpacing;
}

qreal ReportDocument::columnHeadingHeight() const
{
    return m_layout.fontSize * kLineSpacing * 1.4;
}

qreal ReportDocument::headerHeight() const
{
    qreal h = 0;
    for (const ReportLayout::Text &t : m_layout.pageHeader)
        h += textHeight(t);
    return h + m_layout.fontSize * 0.5 + columnHeadingHeight();
}

qreal ReportDocument::footerHeight() const
{
    qreal h = m_layout.pageFooter.isEmpty() ? 0 : m_layout.fontSize;
    for (const ReportLayout::Text &t : m_layout.pageFooter)
        h += textHeight(t);
    return h;
}

qreal ReportDocument::lineHeight(const ReportLine &line) const
{
    const qreal base = m_layout.fontSize * kLineSpacing;
    switch (line.kind) {
    case ReportLine::Kind::Detail:
        return base;
    case ReportLine::Kind::GroupHeader:
    case ReportLine::Kind::GroupFooter:
        return base * 1.3;
    case ReportLine::Kind::ReportFooter:
        return base * 1.6;
    }
    return base;
}

QList<QPair<qreal, qreal>> ReportDocument::columnSpans() const
{
    QList<QPair<qreal, qreal>> spans;
    qreal x = margin();
    for (const ReportLayout::Column &c : m_layout.columns) {
        spans << qMakePair(x, c.width * kPointsPerMm);
        x += c.width * kPointsPerMm;
    }
    return spans;
}

QList<QPair<QString, int>> ReportDocument::groupIndex() const
{
    QList<QPair<QString, int>> index;
    for (int p = 0; p < m_pages.size(); ++p) {
        const ReportPage &page = m_pages.at(p);
        for (int i = page.first; i < page.first + page.count; ++i) {
            const ReportLine &line = m_data.lines.at(i);
            if (line.kind == ReportLine::Kind::GroupHeader && line.level == 1)
                index << qMakePair(line.text, p);
        }
    }
    return index;
}

QList<ReportPage> ReportDocument::paginate(const QList<qreal> &heights, const QList<bool> &keepWithNext,
                                           qreal available)
{
    QList<ReportPage> pages;
    ReportPage page;
    qreal used = 0;
    int i = 0;
    while (i < heights.size()) {
        // A run of lines that must stay together: headers and the line after them.
        int end = i;
        qreal runHeight = heights.at(end);
        while (end + 1 < heights.size() && keepWithNext.at(end))
            runHeight += heights.at(++end);
        if (page.count > 0 && used + runHeight > available) {
            pages << page;
            page = ReportPage{i, 0};
            used = 0;
        }
        // Lines are placed one by one, so a run taller than a page still breaks.
        for (; i <= end; ++i) {
            if (page.count > 0 && used + heights.at(i) > available) {
                pages << page;
                page = ReportPage{i, 0};
                used = 0;
            }
            used += heights.at(i);
            ++page.count;
        }
    }
    pages << page;
    return pages;
}
