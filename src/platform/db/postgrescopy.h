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
// Rows stream: a COPY begins with the first piece sent and stays open while more rows are
// added, so the server stores rows while the caller reads and converts the next ones; it ends
// at finish(), or once it has carried copyStatementBytes, so a row the server refuses is told
// that soon. While a COPY is open the connection is the insert's: no other statement on it.
class PostgresCopy
{
public:
    // columns: the columns a row fills, in order. Throws DbError when the connection is not
    // a PostgreSQL one.
    PostgresCopy(Database &db, const QString &table, const QList<ColumnInfo> &columns);
    // Ends a COPY still open (a failure between add() and finish()) without storing its rows;
    // the transaction is then failed and can only roll back.
    ~PostgresCopy();
    PostgresCopy(const PostgresCopy &) = delete;
    PostgresCopy &operator=(const PostgresCopy &) = delete;

    // Adds a row of as many values as there are columns (those Database::exec() takes).
    void add(const QVariantList &values);
    // Whether the rows gathered fill a piece: time to send().
    bool full() const;
    // Sends the rows gathered into the open COPY, beginning one when none is. Throws DbError
    // with the server's description; the rows of the COPY are then dropped.
    void send();
    // Sends what is left and ends the COPY; throws as send().
    void finish();
    // Rows of the COPYs the server has taken so far.
    qint64 rowCount() const { return m_rowsSent; }

private:
    void appendValue(const QVariant &value, int column);
    void appendAmount(MoneyAmount amount);
    void appendText(QStringView text);
    void appendLatin1(QByteArrayView bytes);
    char *room(qsizetype bytes);
    void endCopy();
    [[noreturn]] void fail(pg_result *result, const QString &what);

    Database &m_db;
    QString m_statement;         // for error reports: COPY t (columns) FROM STDIN
    QByteArray m_sql;            // the same, translated, as the server takes it
    int m_columns = 0;
    QByteArray m_buffer;         // rows in COPY's text format; m_used bytes of it hold rows
    qsizetype m_used = 0;
    int m_rowsBuffered = 0;
    bool m_open = false;         // a COPY is open on the connection
    qsizetype m_copyBytes = 0;   // carried by the open COPY
    qint64 m_copyRows = 0;       // rows sent into the open COPY
    qint64 m_rowsSent = 0;
    struct LastDate
    {
        QDate date;
        QByteArray text;
    };
    QList<LastDate> m_lastDates; // by column: rows of one table often share their dates
};
