#include "support/sourcetree.h"

#include <QDir>
#include <QFileInfo>

QString sourceTree()
{
    const QString env = qEnvironmentVariable("TARVIK_SOURCE_DIR");
    if (!env.isEmpty())
        return env;
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../.."));
}
