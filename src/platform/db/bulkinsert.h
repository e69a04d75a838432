#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>

#include "platform/db/database.h"

class PostgresCopy;

// Adds many rows to one table fast, inside the caller's transaction. Like insertRow(), the
// values of a row fill the table's columns that are not identity columns, in order; they
// travel as data, never pasted into the SQL. Each engine takes its own bulk path: the
// embedded engine runs one prepared insert per row; PostgreSQL takes the rows by COPY, sent in
// pieces while more are added, so the server stores rows as the caller makes the next ones and
// finish() ends it. Between the first add() and finish() the connection is the insert's: run
// no other statement on it (on PostgreSQL it would fail while the COPY is open).
//
//     TransactionGuard guard(db);
//     BulkInsert insert(db, QStringLiteral("[03GT0]"));
//     for (...)
//         insert.add(row);       // reuse one QVariantList for every row
//     insert.finish();
//     guard.commit();
class BulkInsert
{
public:
    // Throws DbError when the table does not exist.
    BulkInsert(Database &db, const QString &table);
    // Into a table the caller made and knows the columns of (a connection's scratch table,
    // which the book's catalogue does not list on PostgreSQL): the columns a row fills, in
    // order; only their names are used.
    BulkInsert(Database &db, const QString &table, const QList<ColumnInfo> &columns);
    ~BulkInsert();

    // The columns a row of the table fills, in order: all but its identity column. Throws
    // DbError when the table does not exist.
    static QList<ColumnInfo> rowColumns(const Database &db, const QString &table);

    // The columns a row fills, in order.
    const QList<ColumnInfo> &columns() const { return m_columns; }
    // Adds a row of exactly columns().size() values; may send rows added before. Values are
    // those Database::exec() takes. Throws DbError.
    void add(const QVariantList &values);
    // Sends the rows not sent yet and ends the COPY. Throws DbError.
    void finish();
    // Rows sent to the table so far.
    qint64 rowCount() const;

private:
    void bind(const QVariantList &values);
    void sendCopy();

    Database &m_db;
    QList<ColumnInfo> m_columns;
    QString m_sql;               // INSERT INTO t (columns) VALUES (...)
    QStringList m_names;         // of the values in the statement
    QSqlQuery m_query;
    struct LastDate
    {
        QDate date;
        QVariant bound;
    };
    QList<LastDate> m_lastDates; // by column
    qint64 m_rows = 0;
    std::unique_ptr<PostgresCopy> m_copy;
};
