/*
 * Adds rows to one table along one of two paths chosen in the constructor. If m_copy is set, rows
 * go to a PostgreSQL COPY; otherwise each row runs a prepared insert through m_query. add checks
 * the value count on both paths, and finish matters only for the COPY.
 */
#include "platform/db/bulkinsert.h"

#include "platform/db/postgrescopy.h"

QList<ColumnInfo> BulkInsert::rowColumns(const Database &db, const QString &table)
{
    QList<ColumnInfo> columns;
    // Identity columns are left out, since the engine fills them.
    for (const ColumnInfo &c : db.existingColumns(table))
        if (!c.identity)
            columns << c;
    return columns;
}

BulkInsert::BulkInsert(Database &db, const QString &table) : BulkInsert(db, table, rowColumns(db, table)) {}

BulkInsert::BulkInsert(Database &db, const QString &table, const QList<ColumnInfo> &columns)
    : m_db(db), m_columns(columns)
{
    QStringList names;
    for (const ColumnInfo &c : m_columns)
        names << db.dialect().quoteName(c.name);
    // The values are named ":p0", ":p1", ...: Qt binds a value by a name it is given much
    // faster than by its position.
    for (int c = 0; c < m_columns.size(); ++c)
        m_names << QStringLiteral(":p%1").arg(c);
    m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(db.dialect().quoteName(table), names.join(QLatin1Char(',')), m_names.join(QLatin1Char(',')));
    // The COPY path returns before anything is prepared, so m_query and m_lastDates stay empty and
    // bind is never reached on it.
    if (db.dialect().isPostgres()) {
        m_copy = std::make_unique<PostgresCopy>(db, table, m_columns);
        return;
    }
    m_query = QSqlQuery(db.handle());
    m_query.setForwardOnly(true);
    if (!m_query.prepare(m_sql))
        m_db.fail(m_query, m_sql);
    // One slot per column, indexed as the values of a row are.
    m_lastDates.resize(m_columns.size());
}

BulkInsert::~BulkInsert() = default;

void BulkInsert::add(const QVariantList &values)
{
    // The count is checked before either path, so a short row never reaches the COPY buffer.
    if (values.size() != m_columns.size())
        throw DbError(QStringLiteral("Column name or number of supplied values does not match "
                                     "table definition."), m_sql);
    if (m_copy) {
        m_copy->add(values);
        // Once the copy reports full, the gathered rows are sent, so the server stores them while
        // later rows are still being added.
        if (m_copy->full())
            sendCopy();
        return;
    }
    bind(values);
    // The command deadline is checked before every row, so a long load stops partway through.
    m_db.checkDeadline(m_sql);
    if (!m_query.exec())
        m_db.fail(m_query, m_sql);
    ++m_rows;
}

void BulkInsert::finish()
{
    // On the embedded engine each row was already run by add, so nothing is left to send.
    if (!m_copy)
        return;
    m_db.checkDeadline(m_sql);
    m_copy->finish();
}

void BulkInsert::sendCopy()
{
    m_db.checkDeadline(m_sql);
    m_copy->send();
}

qint64 BulkInsert::rowCount() const
{
    return m_copy ? m_copy->rowCount() : m_rows;
}

void BulkInsert::bind(const QVariantList &values)
{
    const Dialect &dialect = m_db.dialect();
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        if (v.typeId() != QMetaType::QDate) {
            m_query.bindValue(m_names.at(i), dialect.bindValue(v));
            continue;
        }
        // Rows of one table often share their dates: each column keeps its last one bound.
        LastDate &last = m_lastDates[i];
        // A default slot holds an invalid date, so the first date (and any invalid one) is always
        // converted. After that, rows sharing a day in the same column reuse the converted value.
        if (last.date != v.toDate() || !last.date.isValid()) {
            last.date = v.toDate();
            last.bound = dialect.bindValue(v);
        }
        m_query.bindValue(m_names.at(i), last.bound);
    }
}
