/*
 * Looks up a TBLUSER row by user id for the start-up. Each function builds the same code-equality
 * condition on namauser and binds the id as its only parameter, so the existence check, the
 * password read and the level read all pick out the same user.
 */
#include "tables/logindata.h"

#include "app/data/datahelpers.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace logindata {

namespace {

const QString userTable = QStringLiteral("TBLUSER");

QString userCondition()
{
    return Dialect::codeEquals(QStringLiteral("namauser"));
}

} // namespace

bool userExists(Database &db, const QString &userId)
{
    return recordExists(db, userTable, userCondition(), {userId});
}

QString scrambledPassword(Database &db, const QString &userId)
{
    return dbvalue::toText(getFieldValue(db, userTable, userCondition(), QStringLiteral("password"), {userId}));
}

std::optional<int> userLevel(Database &db, const QString &userId)
{
    static const QString sql = QStringLiteral("SELECT [level] FROM TBLUSER WHERE %1 LIMIT 1");
    QSqlQuery q = db.exec(sql.arg(userCondition()), {userId});
    // No row and a null level both give nullopt; LIMIT 1 keeps a single row when several stored
    // ids compare equal to the one given.
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toInt();
}

} // namespace logindata
