/*
 * Resolves a slash-separated relative path one name at a time. It tries the exact name first and
 * only then lists the folder for a match that ignores case, so tables copied from case-blind file
 * systems still open.
 */
#include "platform/dbf/dbfpath.h"

#include <QDir>
#include <QFileInfo>

namespace dbf {

QString findIgnoringCase(const QString &folder, const QString &relative)
{
    QString path = folder;
    const QStringList names = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const QString exact = path + QLatin1Char('/') + name;
        if (QFileInfo::exists(exact)) {
            path = exact;
            continue;
        }
        const QDir dir(path);
        if (!dir.exists())
            return QString();
        QString found;
        // The first matching entry wins, so the listing's order decides between names that differ
        // only in case.
        for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        if (found.isEmpty())
            return QString();
        path += QLatin1Char('/') + found;
    }
    return path;
}

} // namespace dbf
