#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QRawFont>
#include <QString>
#include <optional>

#include "platform/report/reportdocument.h"

class QPainter;
class QPrinter;

// Lays a report document out on paper: page header with the column headings, body lines,
// page footer. It draws on any device whose origin is the corner of the sheet: a PDF file,
// a printer or a preview image.
class ReportRenderer
{
public:
    // Cells laid out once per distinct text and font, then drawn as glyph runs: a listing
    // prints the same dates, codes and names over and over.
    class CellText
    {
    public:
        // Draws a one-line text in `box` with the painter's font (vertically centred, not
        // clipped); a text the font has no glyph for is drawn as plain text.
        void draw(QPainter &painter, const QRectF &box, Qt::Alignment align, const QString &text);

    private:
        static constexpr int kMostRuns = 20000;   // per font; then it starts over
        struct Font
        {
            QRawFont raw;
            QHash<QString, std::optional<QGlyphRun>> runs;   // nothing: drawn as plain text
        };
        Font &font(const QPainter &painter);
        const std::optional<QGlyphRun> &run(Font &font, const QString &text);

        QHash<QString, Font> m_fonts;   // by the font's key and the device's resolution
        // The font of the last cell: a page draws many cells in a row with one font.
        QFont m_lastFont;
        qreal m_lastDpi = 0;
        Font *m_last = nullptr;
    };

    explicit ReportRenderer(const ReportDocument &document) : m_doc(document) {}

    // Paints page `page` (0-based) on a device of `dpi` dots per inch.
    void paintPage(QPainter &painter, int page, qreal dpi) const;
    QImage pageImage(int page, qreal dpi) const;
    // Writes every page to a PDF file; false when the file cannot be written.
    bool writePdf(const QString &path) const;
    // Prints pages from .. to (1-based, both included); false when printing cannot start.
    bool print(QPrinter &printer, int from, int to) const;

    QPageLayout pageLayout() const;
    // A page header or footer text with its formulas and page numbers filled in.
    QString pageText(const ReportLayout::Text &text, int page) const;

private:
    void paintTexts(QPainter &painter, const QList<ReportLayout::Text> &texts, qreal top, int page, qreal k) const;
    qreal paintHeadings(QPainter &painter, qreal top, qreal k) const;
    // A repeated group header (continued) is marked so.
    void paintLine(QPainter &painter, const ReportLine &line, qreal top, qreal height, qreal k,
                   bool continued = false) const;
    qreal textSize(const ReportLayout::Text &text) const;
    void paintDetailLine(QPainter &painter, const ReportLine &line, qreal top, qreal k) const;
    void paintFooterLine(QPainter &painter, const ReportLine &line, qreal top, qreal height, qreal k) const;
    void drawWhole(QPainter &painter, const QRectF &box, Qt::Alignment align, const QString &text) const;

    const ReportDocument &m_doc;
    mutable CellText m_cells;
};
