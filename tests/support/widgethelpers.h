#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Shows a window and makes it the active one, so the focus moves as a user's would;
// false when the platform did not activate it.
bool showActive(QWidget &window);
// Delivers posted events (the Tab keystroke that Enter sends comes as one).
void settle();
// Presses Delete as the X11 platform delivers it: with the text "\x7f" (QTest sends none).
void pressDeleteAsX11Does(QWidget *field);
// Empties a field and types into it from the keyboard.
void retypeInto(QLineEdit *field, const QString &keys);
