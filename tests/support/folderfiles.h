#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files as a save leaves them: what a test puts in a folder before, and what is there after.

// Writes `bytes` to a new file at `path`; false when it could not.
bool putFile(const QString &path, const QByteArray &bytes);
// The bytes of the file at `path`; empty when there is none.
QByteArray fileBytes(const QString &path);
// The names of every file in the folder, hidden ones included, sorted.
QStringList folderFiles(const QString &folder);
