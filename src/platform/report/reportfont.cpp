#include "platform/report/reportfont.h"

#include <QImage>

namespace {

constexpr int kMeasureDpi = 1200;

// A one-pixel image only gives the measuring resolution.
const QImage &measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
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

const QFontMetricsF &ReportTextMeasure::metrics(qreal points, bool bold)
{
    const QPair<qint64, bool> key(qRound64(points * 100), bold);
    auto it = m_metrics.find(key);
    if (it == m_metrics.end())
        it = m_metrics.insert(key, QFontMetricsF(reportFont(points, bold), &measureDevice()));
    return *it;
}

qreal ReportTextMeasure::width(const QString &text, qreal points, bool bold)
{
    return text.isEmpty() ? 0 : metrics(points, bold).horizontalAdvance(text) * 72.0 / kMeasureDpi;
}

QString ReportTextMeasure::elided(const QString &text, qreal points, bool bold, qreal width)
{
    const qreal pixels = width / (1 + kWidthReserve) * kMeasureDpi / 72.0;
    return metrics(points, bold).elidedText(text, Qt::ElideRight, pixels);
}
