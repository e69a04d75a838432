#pragma once

#include <QString>

// Removes the blanks (spaces only) at both ends, as the original's Trim does; tabs and
// other white space stay.
QString trimBlanks(const QString &text);

// The form in which two codes (account numbers, references, D/C) compare: trailing blanks
// dropped, upper case; Dialect::codeEquals compares the same way in SQL.
QString codeKey(const QString &code);
