#pragma once

#include <QString>

// Which side of the books a line is on, from its DC. DC compares as every other code does
// (without regard to case and trailing blanks), so "d" and "D " are debits like "D". A DC
// that is neither (blank, NULL, another letter) is on neither side: each rule that meets one
// says itself what it counts as. Dialect::debitCondition and creditCondition are the same
// two tests in SQL.

// The codes as the program writes them.
QString debitCode();    // "D"
QString creditCode();   // "C"

bool isDebit(const QString &dc);
bool isCredit(const QString &dc);
