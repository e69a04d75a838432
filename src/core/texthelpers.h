#pragma once

#include <QString>

// Removes the blanks (spaces only) at both ends, as the original's Trim does; tabs and
// other white space stay.
QString trimBlanks(const QString &text);
