#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// The caption as the button measures and draws it: wrapped at word boundaries, each line
// centred, with a margin of one average character width on either side, an ampersand
// underlining the next letter ("&&" shows one ampersand). Drawn over the background
// without filling it.
namespace captiontext {

// Width and height of the caption wrapped at wrapWidth, margins included.
QSize measure(const QFontMetrics &metrics, const QString &caption, int wrapWidth);

// Draws the caption into rect (as measured) in the given colour and the painter's font.
void draw(QPainter &painter, const QRect &rect, const QString &caption, const QColor &color);

} // namespace captiontext
