#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include "core/moneyamount.h"
#include "platform/db/database.h"

struct pg_result;

// PostgreSQL's own bulk path for BulkInsert: rows go into the table by COPY ... FROM STDIN in
// its text format, on the connection the Database already has and inside its transaction.
// Values are data there, never SQL: each one is written as the text a bound value would
// carry, with backslash, tab, newline and carriage return escaped, NULL as \N.
// Rows gather in a buffer and go as one COPY by send(); between two COPYs the connection is
// free for other statements, as between two INSERTs.
class PostgresCopy
{
public:
    // columns: the columns a row fills, in order. Throws DbError when the connection is not
    // a PostgreSQL one.
    PostgresCopy(Database &db, const QString &table, const QList<ColumnInfo> &columns);

    // Adds a row of as many values as there are columns (those Database::exec() takes).
    void add(const QVariantList &values);
    // Whether the rows gathered fill a COPY: time to send().
    bool full() const;
    bool pending() const { return m_rowsBuffered > 0; }
    // Sends the rows gathered. Throws DbError with the server's description; the rows are
    // then dropped.
    void send();
    // Rows sent to the table so far.
    qint64 rowCount() const { return m_rowsSent; }

private:
    void appendValue(const QVariant &value, int column);
    void appendAmount(MoneyAmount amount);
    void appendText(QStringView text);
    void appendLatin1(QByteArrayView bytes);
    char *room(qsizetype bytes);
    [[noreturn]] void fail(pg_result *result, const QString &what);

    Database &m_db;
    QString m_statement;         // for error reports: COPY t (columns) FROM STDIN
    QByteArray m_sql;            // the same, translated, as the server takes it
    int m_columns = 0;
    QByteArray m_buffer;         // rows in COPY's text format; m_used bytes of it hold rows
    qsizetype m_used = 0;
    int m_rowsBuffered = 0;
    qint64 m_rowsSent = 0;
    struct LastDate
    {
        QDate date;
        QByteArray text;
    };
    QList<LastDate> m_lastDates; // by column: rows of one table often share their dates
};
