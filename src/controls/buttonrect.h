#pragma once

#include <QRect>

// A rectangle of the button's client area as its four edges, in pixels. Right and bottom lie
// just outside the area: width = right - left, height = bottom - top.
struct ButtonRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    // The same rectangle moved by dx, dy.
    ButtonRect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    QRect toQRect() const { return QRect(left, top, width(), height()); }

    friend bool operator==(const ButtonRect &, const ButtonRect &) = default;
};
