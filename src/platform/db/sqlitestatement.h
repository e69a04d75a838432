#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <string>
#include <vector>

class Database;
struct sqlite3;
struct sqlite3_stmt;

// One statement of the embedded engine run straight on the connection's own handle, for a
// pass over a month's lines where handing every value out as a QVariant would cost more than
// the work itself: values are read in place, texts as the engine's UTF-8 bytes (valid until
// the next row). Bound values travel as data, as with Database::exec(). Runs inside the
// caller's transaction; every failure throws DbError. Only for a database on the embedded
// engine.
//
//   SqliteStatement legs(db, "SELECT rowid, ACCNO FROM JOURNAL03 ORDER BY 2");
//   while (legs.next())
//       use(legs.integer(0), legs.text(1));
class SqliteStatement
{
public:
    SqliteStatement(const Database &db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Runs the statement to its next row: true while a row is ready, false once it is done.
    // isNull() and value() go by the type each value is stored with, however it was read.
    bool next();
    // Makes the statement ready to run again; bound values stay.
    void reset();

    // Binds the value of the index-th "?" (from 1).
    void bind(int index, qint64 value);
    void bind(int index, QByteArrayView utf8);

    bool isNull(int column) const;
    qint64 integer(int column) const;
    // The column as UTF-8 text ("" for NULL): the engine's own text of a number.
    QByteArrayView text(int column) const;
    // The column as the engine's UPPER(RTRIM(column)) gives it: blanks off its end, ASCII
    // letters raised, every other byte as it is ("" for NULL). Works a key out without a
    // call into the engine for each row.
    void upperTrimmed(int column, std::string &key) const;
    // The column as the engine's TRIM(column) gives it: blanks off both ends ("" for NULL).
    void trimmed(int column, std::string &text) const;
    // An amount column in cents, read as the exact sums read it; false for NULL. A value
    // beyond 64 bits of cents throws DbError with the overflow message.
    bool cents(int column, qint64 &cents) const;
    // The column as the driver of Database::exec() hands it out.
    QVariant value(int column) const;

private:
    [[noreturn]] void fail() const;

    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    QString m_sql;
    std::vector<int> m_types;   // of the row's values as stored, before any is read as text
};
