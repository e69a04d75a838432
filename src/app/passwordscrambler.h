#pragma once

#include <QString>

// Reversible character-wise scrambling of the passwords stored in TBLUSER: each character
// code (0..255) is shifted by the code of a key character, the key upper-cased and used
// from its second character on, repeating.
QString encryptText(const QString &text, const QString &key);
QString decryptText(const QString &text, const QString &key);

// The installation's scrambling key (setting "Security/ScramblingKey" of the program's
// settings file, default "kalmera"). One key serves every database of an installation.
QString scramblingKey();
