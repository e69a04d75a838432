/*
 * Locates the source tree and reads the text of its C++ files into a map keyed by relative path.
 */
#include "support/sourcetree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString sourceTree()
{
    const QString env = qEnvironmentVariable("TARVIK_SOURCE_DIR");
    if (!env.isEmpty())
        return env;
    // Without the variable, the root is two folders above the folder that __FILE__ names.
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../.."));
}

QMap<QString, QString> sourceFiles(const QString &root)
{
    QMap<QString, QString> texts;
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.fileName()));
        // For example, root/src/a.cpp is stored under src/a.cpp.
        texts.insert(QDir(root).relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll()));
    }
    return texts;
}
