/*
 * Builds the backup file's proposed name and its full path from plain strings, checks a typed
 * name, and runs the backup with the base database's connection settings.
 */
#include "posting/backup/backupdata.h"

#include "data/appstate.h"
#include "platform/db/databasebackup.h"

namespace backupdata {

QString proposedName(const QString &database, const QDate &serverDate)
{
    // ddMMyy gives six digits: 5 March 2026 reads 050326.
    return database + QLatin1Char('-') + serverDate.toString(QStringLiteral("ddMMyy")) + QStringLiteral(".BAK");
}

bool isPlainFileName(const QString &name)
{
    const QString trimmed = name.trimmed();
    // Blank and dot names are judged on the trimmed name, separators on the name as typed.
    return !trimmed.isEmpty() && trimmed != QLatin1String(".") && trimmed != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString backupPath(const QString &location, const QString &name)
{
    QString trimmed = location;
    // Blanks are dropped only for the test; the path keeps the location as given, so "D:/BAK/ "
    // with "A.BAK" gives "D:/BAK/ A.BAK".
    while (trimmed.endsWith(QLatin1Char(' ')))
        trimmed.chop(1);
    if (trimmed.endsWith(QLatin1Char('/')))
        return location + name;
    return location + QLatin1Char('/') + name;
}

void backupBaseDatabase(const AppState &state, const QString &path)
{
    backupDatabase(state.baseConnectionSettings(), path);
}

} // namespace backupdata
