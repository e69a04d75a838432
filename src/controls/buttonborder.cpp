/*
 * Turns a button state into an ordered list of outline strokes. strokes() picks the edged or flat
 * set by state.edged, and each set starts from fixed boxes or none, then appends press, hover or
 * focus strokes so that later ones paint over earlier ones.
 */
#include "controls/buttonborder.h"

#include "controls/systemcolor.h"

namespace buttonborder {

namespace {

using namespace systemcolor;

Stroke box(double x1, double y1, double x2, double y2, quint32 color)
{
    return {Stroke::Box, QPointF(x1, y1), QPointF(x2, y2), color};
}

Stroke line(double x1, double y1, double x2, double y2, quint32 color)
{
    return {Stroke::Line, QPointF(x1, y1), QPointF(x2, y2), color};
}

// The edged look always begins with five fixed boxes, and pressed wins over hover and focus. For a
// pressed 75 x 23 client this gives nine strokes, the last a box from (1.5, 1.5) to (73, 21).
QList<Stroke> edgedStrokes(int w, int h, const State &s)
{
    QList<Stroke> out = {box(0, 0, w - 1, h - 1, ButtonShadow), box(1, 1, w - 2, h - 2, Highlight3D),
                         box(0, 0, w, h, DarkShadow3D), box(0, 0, w - 1, h - 1, Highlight3D),
                         box(0, 0, w - 2, h - 2, ButtonShadow)};
    if (s.pressed) {
        out << box(1, 1, w - 1, h - 1, ButtonShadow) << box(0, 0, w, h, DarkShadow3D)
            << box(-1, -1, w - 1, h - 1, Highlight3D) << box(1.5, 1.5, w - 2, h - 2, DarkShadow3D);
    } else if (s.hover || s.hasFocus) {
        out << line(2, 2, w - 4, 2, Highlight3D) << line(2, 2, 2, h - 3, Highlight3D)
            << box(0, 0, w - 3, h - 3, DarkShadow3D);
    }
    return out;
}

// Idle and not raised, the flat look draws nothing. The default-button boxes come last and cover
// any press or hover boxes; a focused raised button gets them only while it is not pressed.
QList<Stroke> flatStrokes(int w, int h, const State &s)
{
    QList<Stroke> out;
    if (s.pressed) {
        out << box(1, 1, w - 1, h - 1, ButtonShadow) << box(0, 0, w - 2, h - 2, Light3D)
            << box(0, 0, w, h, DarkShadow3D) << box(-1, -1, w - 1, h - 1, Highlight3D);
    } else if (s.hover || s.raised) {
        out << box(0, 0, w - 1, h - 1, ButtonShadow) << box(0, 0, w, h, Highlight3D);
    }
    if (s.isDefault || (s.raised && s.showBorderOnFocus && s.hasFocus && !s.pressed)) {
        out << box(0, 0, w - 2, h - 2, ButtonShadow) << box(0, 0, w, h, Highlight3D)
            << box(-1, -1, w - 1, h - 1, DarkShadow3D);
    }
    return out;
}

} // namespace

QList<Stroke> strokes(QSize client, const State &state)
{
    const int w = client.width();
    const int h = client.height();
    return state.edged ? edgedStrokes(w, h, state) : flatStrokes(w, h, state);
}

} // namespace buttonborder
