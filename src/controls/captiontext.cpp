/*
 * measure() and draw() share the same flags and the same one-average-character margin. The width
 * that measure() adds on both sides is the width draw() takes back off, so a measured rectangle
 * fits the drawn text.
 */
#include "controls/captiontext.h"

#include <QPainter>
#include <algorithm>

namespace captiontext {

namespace {

constexpr int Flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

QSize measure(const QFontMetrics &metrics, const QString &caption, int wrapWidth)
{
    const int margin = metrics.averageCharWidth();
    // Kept at one pixel or more, so a wrap width under two margins still gives a positive text
    // width.
    const int textWidth = std::max(1, wrapWidth - 2 * margin);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, textWidth, 0), Flags, caption);
    return QSize(bounds.width() + 2 * margin, bounds.height());
}

void draw(QPainter &painter, const QRect &rect, const QString &caption, const QColor &color)
{
    const int margin = painter.fontMetrics().averageCharWidth();
    painter.save();
    painter.setPen(color);
    painter.drawText(rect.adjusted(margin, 0, -margin, 0), Flags, caption);
    painter.restore();
}

} // namespace captiontext
