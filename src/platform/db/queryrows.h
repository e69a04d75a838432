#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class Database;

// The rows of one statement, read forwards once: the only way rows leave the database
// layer. next() steps to the next row and returns false at the true end of the rows; when
// the engine fails to give a row (an I/O error, a busy or locked file, a sum that
// overflows on a later group, a corrupt page) it throws DbError with the driver's
// description and the statement, so a read that fails part-way never ends as if its rows
// had ended. Values are read from the current row in place, never copied.
//
//   QueryRows q = db.exec("SELECT ACCNO, [DESC] FROM GM0 ORDER BY ACCNO");
//   while (q.next())
//       use(q.value(0), q.value(1));
class QueryRows
{
public:
    QueryRows(QueryRows &&) noexcept = default;
    QueryRows &operator=(QueryRows &&) noexcept = default;
    QueryRows(const QueryRows &) = delete;
    QueryRows &operator=(const QueryRows &) = delete;

    // The next row: true while there is one, false once the rows have ended; a failed step
    // throws DbError.
    bool next() { return step(*m_db, m_query, m_sql); }

    QVariant value(int index) const { return m_query.value(index); }
    QVariant value(const QString &name) const { return m_query.value(name); }
    bool isNull(int index) const { return m_query.isNull(index); }
    bool isNull(const QString &name) const { return m_query.isNull(name); }
    // The columns' names and types (with the current row's values).
    QSqlRecord record() const { return m_query.record(); }
    // Rows a writing statement changed.
    int numRowsAffected() const { return m_query.numRowsAffected(); }
    // The row a statement inserted, as the embedded engine numbers it.
    QVariant lastInsertId() const { return m_query.lastInsertId(); }
    // Ends the read before its last row, so the engine lets go of the statement.
    void finish() { m_query.finish(); }

private:
    friend class Database;
    friend class PreparedStatement;
    QueryRows(const Database &db, QSqlQuery query, const QString &sql);
    // Steps a query of the layer as next() does: the error is asked for only once the
    // engine gives no row, so a row costs nothing more than the driver's own step.
    static bool step(const Database &db, QSqlQuery &query, const QString &sql)
    {
        if (query.next())
            return true;
        throwIfStepFailed(db, query, sql);
        return false;
    }
    static void throwIfStepFailed(const Database &db, const QSqlQuery &query, const QString &sql);

    const Database *m_db;
    QSqlQuery m_query;
    QString m_sql;
};
