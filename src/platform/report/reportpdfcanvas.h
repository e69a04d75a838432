#pragma once

#include <QByteArray>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <memory>
#include <vector>

#include "platform/report/pdffile.h"
#include "platform/report/pdffont.h"
#include "platform/report/reportcanvas.h"

// Report pages written as a PDF file of our own, page by page straight to disk: one
// content stream a page, one text operator a text, the report font embedded as a subset.
// Coordinates come in the dots of a device of `dpi`, as on a printer of that resolution.
class ReportPdfCanvas : public ReportCanvas
{
public:
    explicit ReportPdfCanvas(qreal dpi);
    ~ReportPdfCanvas() override;

    // Whether a font's glyphs can be embedded (a TrueType font).
    static bool embeds(const QFont &font);

    // False when the file cannot be written.
    bool open(const QString &path);
    // A new page of `size` points.
    void beginPage(const QSizeF &size);
    void endPage();
    // Writes the fonts and closes the file; false when anything could not be written.
    bool finish();

    qreal dpi() const override { return m_dpi; }
    void setFont(const QFont &font) override;
    void setPenWidth(qreal width) override { m_penWidth = width; }
    void drawLine(const QLineF &line) override;
    void drawText(const QRectF &box, Qt::Alignment align, const QString &text) override;
    void drawElidedText(const QRectF &box, Qt::Alignment align, const QString &text) override;
    void drawText(const QPointF &baseline, const QString &text) override;
    qreal ascent() override;
    qreal descent() override;
    qreal advance(const QString &text) override;
    QString elided(const QString &text, qreal width) override;

private:
    struct Face
    {
        PdfFont *font = nullptr;
        QFontMetricsF metrics;   // at the canvas's resolution, for cutting texts as a printer does
    };
    // Hundredths of a point from the page's bottom left corner.
    qint64 pdfX(qreal x) const { return qRound64(x * m_scale * 100); }
    qint64 pdfY(qreal y) const { return qRound64((m_page.height() - y * m_scale) * 100); }
    // Dots a number of the font's design units takes at the current size.
    qreal dots(qint64 units) const;
    qreal alignedX(const QRectF &box, Qt::Alignment align, const PdfFont::Shown &shown) const;
    qreal centredBaseline(const QRectF &box);
    void showText(qreal x, qreal baseline, const PdfFont::Shown &shown);

    qreal m_dpi;
    qreal m_scale;   // points a dot
    QImage m_device;   // gives font metrics the canvas's resolution
    PdfFile m_file;
    int m_catalog = 0, m_pages = 0, m_resources = 0;
    std::vector<int> m_pageObjects;
    std::vector<std::unique_ptr<PdfFont>> m_fonts;
    QHash<QString, PdfFont *> m_byStyle;   // by family, weight and slant
    QHash<QString, Face> m_faces;   // by the font's key with its size

    // The current font.
    QFont m_font;
    Face *m_face = nullptr;
    qreal m_points = 0;
    qreal m_penWidth = 1;

    // The page being drawn: its lines and its texts, one text object.
    QSizeF m_page;
    QByteArray m_lines, m_texts;
    qreal m_linesPen = -1;
    const PdfFont *m_textFont = nullptr;
    qreal m_textPoints = 0;
    qint64 m_textX = 0, m_textY = 0;
};
