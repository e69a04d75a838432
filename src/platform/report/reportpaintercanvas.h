#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <optional>

#include "platform/report/reportcanvas.h"

class QPainter;

// A report page drawn with a painter: the preview, the printer.
class ReportPainterCanvas : public ReportCanvas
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

    ReportPainterCanvas(QPainter &painter, CellText &cells, qreal dpi)
        : m_painter(painter), m_cells(cells), m_dpi(dpi)
    {
    }

    qreal dpi() const override { return m_dpi; }
    void setFont(const QFont &font) override;
    void setPenWidth(qreal width) override;
    void drawLine(const QLineF &line) override;
    void drawText(const QRectF &box, Qt::Alignment align, const QString &text) override;
    void drawElidedText(const QRectF &box, Qt::Alignment align, const QString &text) override;
    void drawText(const QPointF &baseline, const QString &text) override;
    qreal ascent() override;
    qreal descent() override;
    qreal advance(const QString &text) override;
    QString elided(const QString &text, qreal width) override;

private:
    QPainter &m_painter;
    CellText &m_cells;
    qreal m_dpi;
};
