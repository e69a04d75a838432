/*
 * Builds the report font and measures text in points at a fixed 1200 dpi, through one
 * QFontMetricsF per size and weight. font() keeps those metrics in a hash keyed by size in
 * hundredths of a point and boldness, with a shortcut to the entry used last. width() sums cached
 * per-character advances for Latin-1 text and measures the whole string otherwise. elided() turns
 * a width in points back into measuring pixels, less the reserve.
 */
#include "platform/report/reportfont.h"

#include <QImage>

namespace {

constexpr int kMeasureDpi = 1200;

// A one-pixel image only gives the measuring resolution.
const QImage &measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 dpi over 0.0254 m per inch gives qRound(47244.09) = 47244 dots per metre.
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QFont reportFont(qreal points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

ReportTextMeasure::Font &ReportTextMeasure::font(qreal points, bool bold)
{
    // Sizes are keyed in hundredths of a point, so 8.5 pt becomes 850; sizes closer than that
    // share one entry.
    const QPair<qint64, bool> key(qRound64(points * 100), bold);
    if (m_last && m_lastKey == key)
        return *m_last;
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        it = m_fonts.insert(key, Font{QFontMetricsF(reportFont(points, bold), &measureDevice()), {}});
        // -1 marks an advance not yet measured; width() fills each slot on first use.
        it->advances.fill(-1);
    }
    m_lastKey = key;
    m_last = &*it;
    return *it;
}

qreal ReportTextMeasure::width(const QString &text, qreal points, bool bold)
{
    if (text.isEmpty())
        return 0;
    Font &f = font(points, bold);
    qreal pixels = 0;
    for (const QChar c : text) {
        // Any character above Latin-1 has no cache slot, so the whole text is measured at once,
        // kerning included.
        if (c.unicode() > 0xff)
            return f.metrics.horizontalAdvance(text) * 72.0 / kMeasureDpi;
        qreal &advance = f.advances[c.unicode()];
        if (advance < 0)
            advance = f.metrics.horizontalAdvance(c);
        pixels += advance;
    }
    // Pixels at 1200 dpi to points: 1200 pixels are 72 pt.
    return pixels * 72.0 / kMeasureDpi;
}

QString ReportTextMeasure::elided(const QString &text, qreal points, bool bold, qreal width)
{
    // The reserve is taken off before converting: 104 pt gives 104 / 1.04 = 100 pt, which is 100 ×
    // 1200 / 72 ≈ 1666.7 pixels.
    const qreal pixels = width / (1 + kWidthReserve) * kMeasureDpi / 72.0;
    return font(points, bold).metrics.elidedText(text, Qt::ElideRight, pixels);
}
