#pragma once

#include <QString>

// Removes the blanks (spaces only) at both ends, as the original's Trim does; tabs and
// other white space stay.
QString trimBlanks(const QString &text);

// The text as a one-line box holds it: a tab or a line break (CR LF counts as one) becomes
// a blank, any other control character (NUL among them) is left out.
QString oneLineText(const QString &text);

// A caption as it is read out: the access-key ampersands left out ("&&" reads as one).
QString readOutCaption(const QString &caption);

// A code as the database compares codes (accounts, voucher numbers, type codes, D/C):
// without trailing blanks and without regard to case, as Dialect::codeEquals compares in
// SQL. Two codes are the same when their keys are.
QString codeKey(const QString &code);
// Whether two codes are the same code: their keys are equal.
bool sameCode(const QString &a, const QString &b);

// A month or a day as the tables name it: two digits, "03", "12".
QString twoDigits(int n);
