#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Changes the columns of an embedded-engine table where SQLite's ALTER TABLE cannot (a new
// column type, an added identity column): a new table is filled from the old one in row
// order and takes its place and name. Identity numbers and the identity counter stay, and
// views over the table keep reading it by name. Runs inside the caller's transaction.
class SqliteTableRebuild
{
public:
    SqliteTableRebuild(const Database &db, const QString &table);

    // Gives the column a new declared type; with a text size, values are cut to it (the
    // caller has refused values whose non-blank text is longer).
    void changeType(const QString &column, const QString &type, int textSize);
    // Appends an identity column that numbers the rows 1, 2, ... in their order.
    void appendIdentity(const QString &column);
    void run() const;

private:
    struct Column
    {
        QString name;
        QString definition;
        QString copyFrom;     // expression over the old table; empty: filled by the engine
    };

    qint64 identityCounter() const;

    const Database &m_db;
    QString m_table;          // catalogue name
    QList<Column> m_columns;
    QStringList m_tableConstraints;
    bool m_autoIncrement = false;
};
