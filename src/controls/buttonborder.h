#pragma once

#include <QList>
#include <QPointF>
#include <QSize>
#include <QtGlobal>

// The outline boxes and lines of the button's border for one state, in drawing order
// (later strokes cover earlier ones). Plain data, so each look can be checked without
// painting; colours are stored colour values (see systemcolor.h).
namespace buttonborder {

struct State
{
    bool edged = false;             // BorderEdged
    bool raised = false;            // Raised
    bool showBorderOnFocus = false; // ShowBorderOnFocus
    bool isDefault = false;         // the form's default button
    bool pressed = false;
    bool hover = false;
    bool hasFocus = false;
};

struct Stroke
{
    enum Kind { Box, Line };
    Kind kind = Box;
    QPointF from;
    QPointF to;
    quint32 color = 0;

    friend bool operator==(const Stroke &, const Stroke &) = default;
};

// The strokes for a client area of size W x H in the given state.
QList<Stroke> strokes(QSize client, const State &state);

} // namespace buttonborder
