#pragma once

#include <QList>
#include <QString>

class Database;

// The rows of TBLUSER that the users screen keeps. Names compare without case and
// trailing blanks, so "BUDI " is the user BUDI; a name is stored as typed.
namespace userdata {

struct User
{
    QString name;
    int level = 0;
};

// Every user, in name order.
QList<User> allUsers(Database &db);
// A user's stored level; 0 when the user has no row or no level, as a missing number reads.
int storedLevel(Database &db, const QString &name);

enum class SaveResult { Saved, NameTaken };
// Writes one user in one transaction. Adding never overwrites: a name that exists already
// gives NameTaken and nothing is written. Changing rewrites the user's password and level
// (and adds the row again if it has gone meanwhile).
SaveResult saveUser(Database &db, const QString &name, const QString &scrambledPassword, int level, bool adding);
// Deletes the user in one transaction; DbError when it fails, and nothing is deleted.
void deleteUser(Database &db, const QString &name);

} // namespace userdata
