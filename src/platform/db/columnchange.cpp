// Column changes of Database that keep a table's rows: the engine-specific part of the
// schema upgrade.

#include "platform/db/database.h"
#include "platform/db/postgresdependentviews.h"
#include "platform/db/sqlitetablerebuild.h"

namespace {

// The column as the table stores it; throws when the table has no such column.
ColumnInfo requireColumn(const Database &db, const QString &table, const QString &column)
{
    for (const ColumnInfo &c : db.existingColumns(table))
        if (c.name.compare(db.dialect().catalogName(column), Qt::CaseInsensitive) == 0)
            return c;
    throw DbError(QStringLiteral("Invalid column name '%1'.").arg(column), QString(), 207);
}

// The original server refuses to shorten a text column below a value it holds; trailing
// blanks beyond the new size are dropped without complaint, as there.
void refuseLongerText(const Database &db, const QString &table, const QString &column, int size)
{
    if (size < 0)
        return;
    const Dialect &d = db.dialect();
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LENGTH(RTRIM(CAST(%2 AS VARCHAR))) > ?")
                            .arg(d.quoteName(table), d.quoteName(column));
    if (db.scalar(sql, {size}).toLongLong() > 0)
        throw DbError(QStringLiteral("String or binary data would be truncated."), sql, 8152);
}

} // namespace

void Database::alterColumnType(const QString &table, const QString &column, const QString &serverType)
{
    const ColumnInfo stored = requireColumn(*this, table, column);
    const int size = Dialect::textTypeSize(serverType);
    const QString type = m_dialect.columnType(serverType);
    TransactionGuard guard(*this);
    refuseLongerText(*this, table, stored.name, size);
    if (m_dialect.isSqlite()) {
        SqliteTableRebuild rebuild(*this, table);
        rebuild.changeType(stored.name, type, size);
        rebuild.run();
    } else {
        const PostgresDependentViews views(*this, table);
        views.drop();
        const QString name = m_dialect.quoteName(stored.name);
        execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING CAST(%2 AS %3)")
                    .arg(m_dialect.quoteName(table), name, type));
        views.recreate();
    }
    guard.commit();
}

void Database::addColumn(const QString &table, const QString &column, const QString &serverType,
                         const QString &extra)
{
    existingColumns(table);
    TransactionGuard guard(*this);
    if (Dialect::isIdentityType(serverType)) {
        // An identity column is never null: the extra clause ("not null") adds nothing to it.
        if (m_dialect.isSqlite()) {
            SqliteTableRebuild rebuild(*this, table);
            rebuild.appendIdentity(column);
            rebuild.run();
        } else {
            execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                        .arg(m_dialect.quoteName(table), m_dialect.identityColumn(column)));
        }
    } else {
        execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 %4")
                    .arg(m_dialect.quoteName(table), m_dialect.quoteName(column),
                         m_dialect.columnType(serverType), extra)
                    .trimmed());
    }
    guard.commit();
}
