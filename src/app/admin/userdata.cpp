/*
 * Reads and writes the user rows of TBLUSER on a given Database. Each write runs in its own
 * TransactionGuard and commits only at its end. Names are matched through the dialect condition
 * built by byName.
 */
#include "app/admin/userdata.h"

#include "tables/logindata.h"
#include "platform/db/database.h"

namespace userdata {

namespace {

QString byName()
{
    // The WHERE condition that matches namauser to one bound value; it is shared by the update and
    // the delete.
    return Dialect::codeEquals(QStringLiteral("namauser"));
}

} // namespace

QList<User> allUsers(Database &db)
{
    QList<User> users;
    QSqlQuery q = db.exec(QStringLiteral("SELECT namauser, [level] FROM TBLUSER ORDER BY namauser"));
    while (q.next())
        users << User{q.value(0).toString(), q.value(1).toInt()};
    return users;
}

int storedLevel(Database &db, const QString &name)
{
    return logindata::userLevel(db, name).value_or(0);
}

SaveResult saveUser(Database &db, const QString &name, const QString &scrambledPassword, int level, bool adding)
{
    TransactionGuard transaction(db);
    // The existence test runs inside the same transaction as the write that depends on it.
    const bool exists = logindata::userExists(db, name);
    // Returns before commit, so a refused add writes nothing.
    if (exists && adding)
        return SaveResult::NameTaken;
    if (exists) {
        db.execute(QStringLiteral("UPDATE TBLUSER SET password = ?, [level] = ? WHERE ") + byName(),
                   {scrambledPassword, level, name});
    } else {
        db.execute(QStringLiteral("INSERT INTO TBLUSER (namauser, password, [level]) VALUES (?, ?, ?)"),
                   {name, scrambledPassword, level});
    }
    // Commit is reached only after the write; an exception from execute skips it.
    transaction.commit();
    return SaveResult::Saved;
}

void deleteUser(Database &db, const QString &name)
{
    TransactionGuard transaction(db);
    db.execute(QStringLiteral("DELETE FROM TBLUSER WHERE ") + byName(), {name});
    transaction.commit();
}

} // namespace userdata
