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
    m_lastDates.resize(m_columns.size());
    m_pending.reserve(m_rowsPerStatement * m_columns.size());
}

// A statement for a number of rows, its values named ":p0", ":p1", ... row after row: Qt
// binds a value by a name it is given much faster than by its position.
QSqlQuery BulkInsert::prepareRows(int rows)
{
    while (m_names.size() < rows * m_columns.size())
        m_names << QStringLiteral(":p%1").arg(m_names.size());
    QString sql = m_head;
    for (int r = 0; r < rows; ++r) {
        sql += r ? QStringLiteral(",(") : QStringLiteral("(");
        for (int c = 0; c < m_columns.size(); ++c)
            sql += (c ? QStringLiteral(",") : QString()) + m_names.at(r * m_columns.size() + c);
        sql += QLatin1Char(')');
    }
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
        bind(m_query, values);
        send(m_query, 1);
        return;
    }
    m_pending += values;
    if (m_pending.size() == m_rowsPerStatement * m_columns.size()) {
        bind(m_query, m_pending);
        send(m_query, m_rowsPerStatement);
    }
}

void BulkInsert::finish()
{
    if (m_pending.isEmpty())
        return;
    const int rows = int(m_pending.size() / m_columns.size());
    QSqlQuery last = prepareRows(rows);
    bind(last, m_pending);
    send(last, rows);
}

void BulkInsert::bind(QSqlQuery &query, const QVariantList &values)
{
    const Dialect &dialect = m_db.dialect();
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        if (v.typeId() != QMetaType::QDate) {
            query.bindValue(m_names.at(i), dialect.bindValue(v));
            continue;
        }
        // Rows of one table often share their dates: each column keeps its last one bound.
        LastDate &last = m_lastDates[i % m_columns.size()];
        if (last.date != v.toDate() || !last.date.isValid()) {
            last.date = v.toDate();
            last.bound = dialect.bindValue(v);
        }
        query.bindValue(m_names.at(i), last.bound);
    }
}

void BulkInsert::send(QSqlQuery &query, int rows)
{
    m_db.checkDeadline(m_head);
    if (!query.exec())
        m_db.fail(query, m_head);
    m_rows += rows;
    m_pending.clear();
}
