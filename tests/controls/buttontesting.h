/*
 * Builds small test pictures and delivers synthetic mouse, key and focus events to a widget
 * through QApplication::sendEvent. Each event is handled before the call returns, and no window
 * has to be shown. moveTo, press and release all go through mouse, which works out the global
 * position from the widget-local one.
 */
#pragma once

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "controls/sorvelbutton.h"

// Small helpers for driving a SorvelButton with events, without a window manager.
namespace buttontesting {

// A 16 x 16 picture: a filled disc in the given colour on a transparent ground.
inline QPixmap disc(const QColor &color, int side = 16)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(150));
    painter.setBrush(color);
    // The disc is inset by one pixel and drawn three pixels smaller than the side so the pen stays
    // inside: for side 16 the ellipse's box is 13 by 13, starting at (1, 1).
    painter.drawEllipse(1, 1, side - 3, side - 3);
    return pixmap;
}

// A picture of one solid colour.
inline QPixmap solid(const QColor &color, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

inline void mouse(QWidget &w, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::NoButton,
                  Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent event(type, pos, w.mapToGlobal(pos), button, buttons, mods);
    QApplication::sendEvent(&w, &event);
}

inline void moveTo(QWidget &w, QPointF pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    mouse(w, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

inline void press(QWidget &w, QPointF pos, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // While a button is pressed, it is also in the set of held buttons.
    mouse(w, QEvent::MouseButtonPress, pos, button, button, mods);
}

inline void release(QWidget &w, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    // After a release, no button is held any more.
    mouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

inline void key(QWidget &w, QEvent::Type type, int key, bool autoRepeat = false,
                Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // Only Return, Enter and Space carry text, a carriage return or a blank; every other key is
    // sent with empty text.
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Space)
        text = QStringLiteral(" ");
    QKeyEvent event(type, key, mods, text, autoRepeat);
    QApplication::sendEvent(&w, &event);
}

inline void focus(QWidget &w, bool in)
{
    QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&w, &event);
}

} // namespace buttontesting
