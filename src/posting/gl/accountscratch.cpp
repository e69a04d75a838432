#include "posting/gl/accountscratch.h"

#include "platform/db/bulkinsert.h"

AccountScratch::AccountScratch(Database &db, const QString &name, const QStringList &valueColumns,
                               const QList<QVariantList> &rows)
    : m_db(db), m_name(name)
{
    const QStringList columns = QStringList{QStringLiteral("ACCNO VARCHAR(60)")} + valueColumns;
    m_db.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 (%2)").arg(m_name, columns.join(QStringLiteral(", "))));
    insert(rows, columns);
    m_db.execute(QStringLiteral("CREATE INDEX %1_ACCNO ON %1 (ACCNO)").arg(m_name));
}

AccountScratch::~AccountScratch()
{
    // After a failure on PostgreSQL the transaction refuses every statement; its rollback
    // removes the table instead.
    try {
        m_db.execute(QStringLiteral("DROP TABLE %1").arg(m_name));
    } catch (...) {
    }
}

// On each engine's bulk path: a prepared insert per row on the embedded engine, COPY on
// PostgreSQL (a few thousand rows bound into multi-row INSERTs cost the server as much as the
// month's sums cost it).
void AccountScratch::insert(const QList<QVariantList> &rows, const QStringList &columns)
{
    QList<ColumnInfo> named;
    for (const QString &column : columns) {
        ColumnInfo c;
        c.name = column.section(QLatin1Char(' '), 0, 0);
        named << c;
    }
    BulkInsert insert(m_db, m_name, named);
    for (const QVariantList &row : rows)
        insert.add(row);
    insert.finish();
}
