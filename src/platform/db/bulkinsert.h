#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include "platform/db/database.h"

// Adds many rows to one table fast, inside the caller's transaction. Like insertRow(), the
// values of a row fill the table's columns that are not identity columns, in order; they are
// bound, never pasted into the SQL. The embedded engine runs one prepared insert per row;
// PostgreSQL takes many rows per statement, so rows reach the table in batches and finish()
// sends the last one.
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

    // The columns a row fills, in order.
    const QList<ColumnInfo> &columns() const { return m_columns; }
    // Adds a row of exactly columns().size() values; may send rows added before. Values are
    // those Database::exec() takes. Throws DbError.
    void add(const QVariantList &values);
    // Sends the rows not sent yet. Throws DbError.
    void finish();
    // Rows sent to the table so far.
    qint64 rowCount() const { return m_rows; }

private:
    QSqlQuery prepareRows(int rows);
    void bind(QSqlQuery &query, const QVariantList &values);
    void send(QSqlQuery &query, int rows);

    Database &m_db;
    QString m_table;
    QList<ColumnInfo> m_columns;
    QString m_head;              // INSERT INTO t (columns) VALUES
    QStringList m_names;         // of the values in a statement, row after row
    int m_rowsPerStatement = 1;
    QSqlQuery m_query;
    QVariantList m_pending;      // values of the rows not sent yet, row after row
    struct LastDate
    {
        QDate date;
        QVariant bound;
    };
    QList<LastDate> m_lastDates; // by column
    qint64 m_rows = 0;
};
