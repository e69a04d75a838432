#pragma once

#include <QString>

// The permission bits of a file or folder (0644, 0700, ...); -1 when it is missing.
int fileMode(const QString &path);
// Sets a file's permission bits.
void setFileMode(const QString &path, int mode);
// A mode in octal ("600"), as a failed comparison shows it best.
QString octalMode(int mode);
