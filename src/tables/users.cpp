#include "tables/users.h"

#include "data/datahelpers.h"
#include "data/passwordscrambler.h"
#include "core/texthelpers.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace {

const QString kTable = QStringLiteral("TBLUSER");
const QString kByName = Dialect::codeEquals(QStringLiteral("namauser"));

const QString kSelectAll = QStringLiteral(R"(
    SELECT namauser, [level] FROM TBLUSER ORDER BY namauser)");

const QString kLevel = QStringLiteral(R"(
    SELECT [level] FROM TBLUSER WHERE )") + kByName + QStringLiteral(" LIMIT 1");

const QString kInsert = QStringLiteral(R"(
    INSERT INTO TBLUSER (namauser, password, [level]) VALUES (?, ?, ?))");

const QString kUpdate = QStringLiteral(R"(
    UPDATE TBLUSER SET password = ?, [level] = ? WHERE )") + kByName;

const QString kDelete = QStringLiteral(R"(
    DELETE FROM TBLUSER WHERE )") + kByName;

} // namespace

QList<Users::User> Users::all() const
{
    QList<User> users;
    QueryRows q = m_db.exec(kSelectAll);
    while (q.next())
        users << User{q.value(0).toString(), q.value(1).toInt()};
    return users;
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
    return decryptText(trimBlanks(scrambledPassword(name)), scramblingKey());
}

bool Users::passwordMatches(const QString &name, const QString &typed) const
{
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
    TransactionGuard transaction(m_db);
    if (exists(name))
        return WriteResult::CodeTaken;
    insert(name, password, level);
    transaction.commit();
    return WriteResult::Done;
}

void Users::change(const QString &name, const QString &password, int level)
{
    TransactionGuard transaction(m_db);
    if (exists(name))
        m_db.execute(kUpdate, {encryptText(password, scramblingKey()), level, name});
    else
        insert(name, password, level);
    transaction.commit();
}

void Users::remove(const QString &name)
{
    TransactionGuard transaction(m_db);
    m_db.execute(kDelete, {name});
    transaction.commit();
}

void Users::insert(const QString &name, const QString &password, int level)
{
    m_db.execute(kInsert, {name, encryptText(password, scramblingKey()), level});
}
