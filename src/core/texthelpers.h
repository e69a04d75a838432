#pragma once

#include <QString>

// Removes the blanks (spaces only) at both ends, as the original's Trim does; tabs and
// other white space stay.
QString trimBlanks(const QString &text);

// Whether two codes are the same code as the tables compare them: without regard to case
// and to trailing blanks.
bool sameCode(const QString &a, const QString &b);
