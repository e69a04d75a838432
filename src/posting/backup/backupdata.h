#pragma once

#include <QDate>
#include <QString>

struct AppState;

// The backup of the branch's base database: its proposed file name, the path built from
// the chosen folder and the name, and the backup itself.
namespace backupdata {

// The base database's name, "-", the server date as ddMMyy and ".BAK":
// "KALMERA_GL-131226.BAK" on 13 December 2026.
QString proposedName(const QString &database, const QDate &serverDate);

// True for a name that names a file in the chosen folder itself: not blank once trimmed,
// neither "." nor "..", and without "/" or "\".
bool isPlainFileName(const QString &name);

// The folder, "/" and the name; no separator is added when the folder, trailing blanks
// removed, ends in one.
QString backupPath(const QString &location, const QString &name);

// Backs up the base database (also while an earlier year's database is the connected one)
// with the branch's server and login into a new file. Throws DbError.
void backupBaseDatabase(const AppState &state, const QString &path);

} // namespace backupdata
