/*
 * Draws report pages through a QPainter: lines and free-placed text go straight to the painter,
 * and cell text goes to a CellText cache held by reference. CellText keeps one QRawFont per font
 * key and resolution, and under it one glyph run per distinct text. A run is built only for
 * printable Latin-1 text that the raw font fully maps; other text is drawn by the painter's own
 * drawText. Measuring and eliding use QFontMetricsF on the painter's device.
 */
#include "platform/report/reportpaintercanvas.h"

#include <QFontMetricsF>
#include <QPainter>

ReportPainterCanvas::CellText::Font &ReportPainterCanvas::CellText::font(const QPainter &painter)
{
    const QFont &f = painter.font();
    const qreal dpi = painter.device()->logicalDpiY();
    // Fast path: while the painter's font and resolution match the last cell's, the cached entry
    // is reused without building the key string.
    if (m_last && dpi == m_lastDpi && f == m_lastFont)
        return *m_last;
    // The resolution is part of the key because one font gets different pixel sizes on the preview
    // and on the printer.
    const QString key = f.key() + QLatin1Char('@') + QString::number(dpi);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        Font font{QRawFont::fromFont(f), {}};
        // Points to pixels: a 10-point font at 600 dpi gets 10 * 600 / 72 ≈ 83.3 pixels.
        font.raw.setPixelSize(f.pointSizeF() * dpi / 72.0);
        it = m_fonts.insert(key, font);
    }
    m_lastFont = f;
    m_lastDpi = dpi;
    m_last = &*it;
    return *it;
}

const std::optional<QGlyphRun> &ReportPainterCanvas::CellText::run(Font &font, const QString &text)
{
    auto it = font.runs.constFind(text);
    if (it != font.runs.constEnd())
        return *it;
    // At 20000 texts for one font the whole table is dropped and filling starts over, which bounds
    // memory on long listings.
    if (font.runs.size() >= kMostRuns)
        font.runs.clear();
    std::optional<QGlyphRun> made;
    // Latin-1 text needs no shaping; each character is its own glyph.
    bool plain = font.raw.isValid();
    for (const QChar c : text)
        plain = plain && c.unicode() <= 0xff && c.unicode() >= 0x20;
    const QList<quint32> glyphs = plain ? font.raw.glyphIndexesForString(text) : QList<quint32>();
    // Glyph index 0 is the missing glyph, so one unmapped character, or a glyph count unequal to
    // the character count, leaves `made` empty.
    if (plain && !glyphs.contains(0u) && glyphs.size() == text.size()) {
        const QList<QPointF> advances = font.raw.advancesForGlyphIndexes(glyphs);
        QList<QPointF> positions;
        positions.reserve(glyphs.size());
        // Positions are running sums of the advances, so the final `at.x()` is the run's width,
        // which the bounding rectangle uses.
        QPointF at(0, 0);
        for (const QPointF &a : advances) {
            positions << at;
            at += a;
        }
        QGlyphRun glyphRun;
        glyphRun.setRawFont(font.raw);
        glyphRun.setGlyphIndexes(glyphs);
        glyphRun.setPositions(positions);
        glyphRun.setBoundingRect(QRectF(0, -font.raw.ascent(), at.x(), font.raw.ascent() + font.raw.descent()));
        made = glyphRun;
    }
    // Failed texts are stored as an empty optional, so they are not tried again.
    return *font.runs.insert(text, made);
}

void ReportPainterCanvas::CellText::draw(QPainter &painter, const QRectF &box, Qt::Alignment align, const QString &text)
{
    Font &f = font(painter);
    const std::optional<QGlyphRun> &glyphs = run(f, text);
    if (!glyphs) {
        painter.drawText(box, int(align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip), text);
        return;
    }
    // `room` is the width left over in the box, which alignedLeft uses to place the run;
    // centredBaseline centres ascent plus descent vertically in the box.
    const qreal room = box.width() - glyphs->boundingRect().width();
    painter.drawGlyphRun(QPointF(ReportCanvas::alignedLeft(box.left(), room, align),
                                 ReportCanvas::centredBaseline(box, f.raw.ascent(), f.raw.descent())),
                         *glyphs);
}

void ReportPainterCanvas::setFont(const QFont &font)
{
    m_painter.setFont(font);
}

void ReportPainterCanvas::setPenWidth(qreal width)
{
    m_painter.setPen(QPen(Qt::black, width));
}

void ReportPainterCanvas::drawLine(const QLineF &line)
{
    m_painter.drawLine(line);
}

void ReportPainterCanvas::drawText(const QRectF &box, Qt::Alignment align, const QString &text)
{
    m_cells.draw(m_painter, box, align, text);
}

void ReportPainterCanvas::drawElidedText(const QRectF &box, Qt::Alignment align, const QString &text)
{
    if (text.isEmpty())
        return;
    m_painter.drawText(box, int(align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip),
                       elided(text, box.width()));
}

void ReportPainterCanvas::drawText(const QPointF &baseline, const QString &text)
{
    m_painter.drawText(baseline, text);
}

qreal ReportPainterCanvas::ascent()
{
    return QFontMetricsF(m_painter.font(), m_painter.device()).ascent();
}

qreal ReportPainterCanvas::descent()
{
    return QFontMetricsF(m_painter.font(), m_painter.device()).descent();
}

qreal ReportPainterCanvas::advance(const QString &text)
{
    return QFontMetricsF(m_painter.font(), m_painter.device()).horizontalAdvance(text);
}

QString ReportPainterCanvas::elided(const QString &text, qreal width)
{
    return QFontMetricsF(m_painter.font(), m_painter.device()).elidedText(text, Qt::ElideRight, width);
}
