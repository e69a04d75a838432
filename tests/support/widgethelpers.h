#pragma once

#include <QString>

class QWidget;

// Shows a window and makes it the active one, so the focus moves as a user's would;
// false when the platform did not activate it.
bool showActive(QWidget &window);
// Delivers posted events (the Tab keystroke that Enter sends comes as one).
void settle();
