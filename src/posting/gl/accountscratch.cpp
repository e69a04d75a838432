#include "posting/gl/accountscratch.h"

#include "platform/db/database.h"

namespace {

// Values bound by one INSERT: few statements, yet short enough for the embedded engine,
// whose cost of compiling a VALUES list grows faster than the list.
constexpr int valuesPerInsert = 1000;

} // namespace

AccountScratch::AccountScratch(Database &db, const QString &name, const QStringList &valueColumns,
                               const QList<QVariantList> &rows)
    : m_db(db), m_name(name)
{
    const QStringList columns = QStringList{QStringLiteral("ACCNO VARCHAR(60)")} + valueColumns;
    m_db.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 (%2)").arg(m_name, columns.join(QStringLiteral(", "))));
    insert(rows, int(columns.size()));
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

void AccountScratch::insert(const QList<QVariantList> &rows, int width)
{
    const int perInsert = qMax(1, valuesPerInsert / width);
    const QString marks = QStringLiteral("(%1)").arg(QStringList(width, QStringLiteral("?")).join(QLatin1Char(',')));
    for (qsizetype first = 0; first < rows.size(); first += perInsert) {
        const qsizetype count = qMin<qsizetype>(perInsert, rows.size() - first);
        QVariantList values;
        values.reserve(count * width);
        for (qsizetype i = first; i < first + count; ++i) {
            Q_ASSERT(rows.at(i).size() == width);
            values += rows.at(i);
        }
        m_db.execute(QStringLiteral("INSERT INTO %1 VALUES %2")
                         .arg(m_name, QStringList(count, marks).join(QLatin1Char(','))),
                     values);
    }
}
