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
        QString scrambled;   // the password as stored
    };
    // Whether two readings of a user agree as the users screen shows them: the name as a
    // code, the password trimmed of blanks.
    static bool sameUser(const User &a, const User &b);
    // A stored password as the screen shows it: trimmed of blanks and unscrambled.
    static QString unscrambled(const QString &scrambled);

    // The characters a name holds (TBLUSER.namauser): what the users screen takes and the
    // login takes, so that every user saved can log in.
    static constexpr int nameLength = 30;

    explicit Users(Database &db) : m_db(db) {}

    // Every user, in name order.
    QList<User> all() const;
    // The user as stored now (his first row), none when he has no row.
    std::optional<User> user(const QString &name) const;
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
    // Rewrites the password (stored scrambled) and level of the user `read` (as the screen read
    // him), in one transaction. ChangedMeanwhile or DeletedMeanwhile, and nothing written,
    // when he is no longer as read.
    WriteResult change(const User &read, const QString &password, int level);
    // Deletes the user `read` (as the screen read him) in one transaction; ChangedMeanwhile or
    // DeletedMeanwhile, and nothing deleted, when he is no longer as read.
    WriteResult remove(const User &read);

private:
    WriteResult checkAsRead(const User &read) const;
    void insert(const QString &name, const QString &password, int level);

    Database &m_db;
};
