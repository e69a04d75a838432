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

// The ways a user puts text into a box without typing it character by character.
enum class PutIn {
    CtrlV,         // Ctrl+V, with the text "\x16" the X11 platform gives it
    ShiftInsert,   // Shift+Insert
    MenuPaste,     // "Paste" of the box's context menu
    Drop,          // dragged in and dropped after the box's text
    InputMethod,   // the text an input method commits
};
// The name a test row shows for a way.
QString putInName(PutIn how);
// Puts `text` into the box the given way (through the clipboard for the pastes).
void putInto(QLineEdit *box, PutIn how, const QString &text);
