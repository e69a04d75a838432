#pragma once

#include <QString>

// Reversible character-wise scrambling of the passwords stored in TBLUSER: each character
// code (0..255) is shifted by the code of a key character, the key upper-cased and used
// from its second character on, repeating.
QString encryptText(const QString &text, const QString &key);
QString decryptText(const QString &text, const QString &key);

// Removes leading and trailing blanks (code 32) only. A scrambled form may begin or end with
// code 133 or 160 (for example a password beginning with "D"), which QString::trimmed()
// would also strip; use this wherever a password or its stored form is trimmed.
QString trimBlanks(const QString &text);

// The installation's scrambling key (setting "Security/ScramblingKey" of the program's
// settings file, default "kalmera"). One key serves every database of an installation.
QString scramblingKey();
