#include "platform/db/bulkinsert.h"

namespace {

// PostgreSQL takes up to 65535 parameters in one statement; a few hundred rows per
// statement already save nearly every round trip.
const int postgresRowsPerStatement = 250;
const int postgresParameterLimit = 30000;

} // namespace

BulkInsert::BulkInsert(Database &db, const QString &table) : m_db(db), m_table(table)
{
    QStringList names;
    for (const ColumnInfo &c : db.existingColumns(table)) {
        if (c.identity)
            continue;
        m_columns << c;
        names << db.dialect().quoteName(c.name);
    }
    m_head = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                 .arg(db.dialect().quoteName(table), names.join(QLatin1Char(',')));
    if (db.dialect().isPostgres())
        m_rowsPerStatement = qMax(1, qMin(postgresRowsPerStatement, postgresParameterLimit / int(m_columns.size())));
    m_query = prepareRows(m_rowsPerStatement);
    m_pending.reserve(m_rowsPerStatement * m_columns.size());
}

QSqlQuery BulkInsert::prepareRows(int rows) const
{
    QString marks = QStringLiteral("(");
    for (int c = 0; c < m_columns.size(); ++c)
        marks += c ? QStringLiteral(",?") : QStringLiteral("?");
    marks += QLatin1Char(')');
    QString sql = m_head;
    for (int r = 0; r < rows; ++r)
        sql += r ? QLatin1Char(',') + marks : marks;
    QSqlQuery query(m_db.handle());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        m_db.fail(query, m_head);
    return query;
}

void BulkInsert::add(const QVariantList &values)
{
    if (values.size() != m_columns.size())
        throw DbError(QStringLiteral("Column name or number of supplied values does not match "
                                     "table definition."), m_head);
    if (m_rowsPerStatement == 1) {
        m_db.bind(m_query, values);
        send(m_query, 1);
        return;
    }
    m_pending += values;
    if (m_pending.size() == m_rowsPerStatement * m_columns.size()) {
        m_db.bind(m_query, m_pending);
        send(m_query, m_rowsPerStatement);
    }
}

void BulkInsert::finish()
{
    if (m_pending.isEmpty())
        return;
    const int rows = int(m_pending.size() / m_columns.size());
    QSqlQuery last = prepareRows(rows);
    m_db.bind(last, m_pending);
    send(last, rows);
}

void BulkInsert::send(QSqlQuery &query, int rows)
{
    m_db.checkDeadline(m_head);
    if (!query.exec())
        m_db.fail(query, m_head);
    m_rows += rows;
    m_pending.clear();
}
