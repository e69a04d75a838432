/*
 * Reads and writes TBLUSER through fixed SQL texts that all match a user by the code condition on
 * namauser. A password is scrambled with the scrambling key before it is inserted or updated, and
 * it is unscrambled after being trimmed when it is read. Add, change and remove each open a
 * WriteTransaction. Change and remove read the row again inside it through rowasread and compare
 * it with the screen's reading using sameUser. Only the path that reaches commit writes anything.
 */
#include "tables/users.h"

#include "data/datahelpers.h"
#include "data/passwordscrambler.h"
#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "tables/rowasread.h"

namespace {

const QString kTable = QStringLiteral("TBLUSER");
// Built once during static initialization from the dialect; every lookup, update and delete binds
// the name as its single parameter.
const QString kByName = Dialect::codeEquals(QStringLiteral("namauser"));

// userOf depends on this column order: name 0, level 1, password 2.
const QString kColumns = QStringLiteral("SELECT namauser, [level], password FROM TBLUSER");

const QString kSelectAll = kColumns + QStringLiteral(" ORDER BY namauser");

const QString kUser = kColumns + QStringLiteral(" WHERE ") + kByName;

const QString kLevel = QStringLiteral(R"(
    SELECT [level] FROM TBLUSER WHERE )") + kByName + QStringLiteral(" LIMIT 1");

const QString kInsert = QStringLiteral(R"(
    INSERT INTO TBLUSER (namauser, password, [level]) VALUES (?, ?, ?))");

const QString kUpdate = QStringLiteral(R"(
    UPDATE TBLUSER SET password = ?, [level] = ? WHERE )") + kByName;

const QString kDelete = QStringLiteral(R"(
    DELETE FROM TBLUSER WHERE )") + kByName;

// The user of a row read with kColumns.
Users::User userOf(const QueryRows &q)
{
    // The level goes through toInt, so a null level reads as 0, while level() reports the same
    // null as none.
    return {q.value(0).toString(), q.value(1).toInt(), dbvalue::toText(q.value(2))};
}

} // namespace

bool Users::sameUser(const User &a, const User &b)
{
    return sameCode(a.name, b.name) && a.level == b.level && trimBlanks(a.scrambled) == trimBlanks(b.scrambled);
}

QString Users::unscrambled(const QString &scrambled)
{
    return decryptText(trimBlanks(scrambled), scramblingKey());
}

QList<Users::User> Users::all() const
{
    QList<User> users;
    QueryRows q = m_db.exec(kSelectAll);
    while (q.next())
        users << userOf(q);
    return users;
}

std::optional<Users::User> Users::user(const QString &name) const
{
    return rowasread::read(m_db, kUser, {name}, userOf);
}

bool Users::isEmpty() const
{
    return !tableHasRows(m_db, kTable);
}

bool Users::exists(const QString &name) const
{
    return recordExists(m_db, kTable, kByName, {name});
}

QString Users::scrambledPassword(const QString &name) const
{
    return dbvalue::toText(getFieldValue(m_db, kTable, kByName, QStringLiteral("password"), {name}));
}

QString Users::password(const QString &name) const
{
    return unscrambled(scrambledPassword(name));
}

bool Users::passwordMatches(const QString &name, const QString &typed) const
{
    // exists is checked first, so a name without a row fails before its password is ever compared.
    return exists(name) && typed == password(name);
}

std::optional<int> Users::level(const QString &name) const
{
    QueryRows q = m_db.exec(kLevel, {name});
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toInt();
}

WriteResult Users::add(const QString &name, const QString &password, int level)
{
    WriteTransaction transaction(m_db);
    // The name check runs inside the transaction, which holds the write turn, so no other writer
    // can take the name between this check and the insert.
    if (exists(name))
        return WriteResult::CodeTaken;
    insert(name, password, level);
    transaction.commit();
    return WriteResult::Done;
}

WriteResult Users::change(const User &read, const QString &password, int level)
{
    WriteTransaction transaction(m_db);
    // Any result other than Done returns before commit, so the update never runs on a row that
    // differs from the screen's reading.
    if (const WriteResult held = checkAsRead(read); held != WriteResult::Done)
        return held;
    // The row is keyed by read.name, the name as the screen read it; an update rewrites the
    // password and level but never the name.
    m_db.execute(kUpdate, {encryptText(password, scramblingKey()), level, read.name});
    transaction.commit();
    return WriteResult::Done;
}

WriteResult Users::remove(const User &read)
{
    WriteTransaction transaction(m_db);
    if (const WriteResult held = checkAsRead(read); held != WriteResult::Done)
        return held;
    // The delete matches by code, so every row whose name compares equal to read.name is removed.
    m_db.execute(kDelete, {read.name});
    transaction.commit();
    return WriteResult::Done;
}

WriteResult Users::checkAsRead(const User &read) const
{
    // The row is re-read with kUser, the same columns that userOf filled the screen's copy from,
    // so sameUser compares like with like.
    return rowasread::check(m_db, kUser, {read.name}, userOf, sameUser, read);
}

void Users::insert(const QString &name, const QString &password, int level)
{
    // Used by add after its existence check, inside add's transaction.
    m_db.execute(kInsert, {name, encryptText(password, scramblingKey()), level});
}
