#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "tables/writeresult.h"

class Database;

// The users of a database, table TBLUSER: names, scrambled passwords and levels. Names
// compare as codes (without case and trailing blanks), so "budi " is the user BUDI; a name
// is stored as given. Database errors reach the caller as DbError.
class Users
{
public:
    struct User
    {
        QString name;
        int level = 0;   // a null level reads as 0
    };

    explicit Users(Database &db) : m_db(db) {}

    // Every user, in name order.
    QList<User> all() const;
    bool isEmpty() const;
    bool exists(const QString &name) const;
    // The stored (scrambled) password as it is in the table, "" when the user has no row.
    QString scrambledPassword(const QString &name) const;
    // The stored password, trimmed of blanks and unscrambled; "" when the user has no row.
    QString password(const QString &name) const;
    // Whether the typed text is the user's password: an exact, case-sensitive comparison.
    // The caller decides whether blanks typed around it count (trim before the call when
    // they don't). A user without a row has no password that anything typed could match,
    // the empty text included.
    bool passwordMatches(const QString &name, const QString &typed) const;
    // The user's level, none when the user has no row or the level is null.
    std::optional<int> level(const QString &name) const;

    // Adds the user with the password stored scrambled, in one transaction. Adding never
    // overwrites: CodeTaken when the name is in use, and nothing is written.
    WriteResult add(const QString &name, const QString &password, int level);
    // Rewrites the user's password (stored scrambled) and level, in one transaction; adds the
    // row again when it has gone meanwhile.
    void change(const QString &name, const QString &password, int level);
    // Deletes the user in one transaction.
    void remove(const QString &name);

private:
    void insert(const QString &name, const QString &password, int level);

    Database &m_db;
};
