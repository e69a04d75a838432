#pragma once

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include "platform/report/reportdocument.h"
#include "platform/report/reportpaintercanvas.h"

class QPainter;
class QPrinter;

// Lays a report document out on paper: page header with the column headings, body lines,
// page footer. It draws on any device whose origin is the corner of the sheet: a PDF file,
// a printer or a preview image.
class ReportRenderer
{
public:
    explicit ReportRenderer(const ReportDocument &document) : m_doc(document) {}

    // Paints page `page` (0-based) on a device of `dpi` dots per inch.
    void paintPage(QPainter &painter, int page, qreal dpi) const;
    QImage pageImage(int page, qreal dpi) const;
    // Writes every page to a PDF file; false when the file cannot be written. The file
    // takes the place of one of its name only when whole: a failure keeps the earlier file.
    bool writePdf(const QString &path) const;
    // The same PDF as a painter draws it, for a report font that cannot be embedded.
    bool writePdfByPainter(const QString &path) const;
    // Prints pages from .. to (1-based, both included); false when printing cannot start.
    bool print(QPrinter &printer, int from, int to) const;

    QPageLayout pageLayout() const;
    // A page header or footer text with its formulas and page numbers filled in.
    QString pageText(const ReportLayout::Text &text, int page) const;

private:
    void paintPage(ReportCanvas &canvas, int page) const;
    void paintTexts(ReportCanvas &canvas, const QList<ReportLayout::Text> &texts, qreal top, int page, qreal k) const;
    qreal paintHeadings(ReportCanvas &canvas, qreal top, qreal k) const;
    // A repeated group header (continued) is marked so.
    void paintLine(ReportCanvas &canvas, const ReportLine &line, qreal top, qreal height, qreal k,
                   bool continued = false) const;
    qreal textSize(const ReportLayout::Text &text) const;
    void paintDetailLine(ReportCanvas &canvas, const ReportLine &line, qreal top, qreal k) const;
    void paintFooterLine(ReportCanvas &canvas, const ReportLine &line, qreal top, qreal height, qreal k) const;
    void drawWhole(ReportCanvas &canvas, const QRectF &box, Qt::Alignment align, const QString &text) const;

    const ReportDocument &m_doc;
    mutable ReportPainterCanvas::CellText m_cells;
};
