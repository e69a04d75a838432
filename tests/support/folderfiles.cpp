/*
 * Small helpers for writing, reading and listing the files of a folder.
 */
#include "support/folderfiles.h"

#include <QDir>
#include <QFile>

bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // NewOnly makes the call fail if the file exists, and a short write also counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList folderFiles(const QString &folder)
{
    // Folders are left out; hidden and system files are listed, sorted by name.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
