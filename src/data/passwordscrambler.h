#pragma once

#include <QString>

// Reversible character-wise scrambling of the passwords stored in TBLUSER: each character
// code (0..255) is shifted by the code of a key character, the key upper-cased and used
// from its second character on, repeating.
QString encryptText(const QString &text, const QString &key);
QString decryptText(const QString &text, const QString &key);

// A scrambled form may begin or end with code 133 or 160 (a password beginning with "D"
// does), which QString::trimmed() would strip too: trim passwords and their stored forms
// with trimBlanks() (core/texthelpers.h), which removes blanks only.

// The installation's scrambling key (setting "Security/ScramblingKey" of the program's
// settings file, default "kalmera"). One key serves every database of an installation.
QString scramblingKey();
