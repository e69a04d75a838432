/*
 * Maps named values onto the table's positional insert. The constructor keeps the upper-cased
 * names of the non-identity columns, and run() upper-cases the given keys and binds one value per
 * kept column, using an empty QVariant for any column not named.
 */
#include "transactions/cashbank/namedrowinsert.h"

namespace {

QStringList insertedColumns(const Database &db, const QString &table)
{
    QStringList names;
    for (const ColumnInfo &c : db.existingColumns(table))
        if (!c.identity)
            names << c.name.toUpper();
    return names;
}

} // namespace

NamedRowInsert::NamedRowInsert(const Database &db, const QString &table)
    : m_columns(insertedColumns(db, table)), m_insert(db.prepareInsertRow(table))
{
}

qint64 NamedRowInsert::run(const QVariantHash &named)
{
    QVariantHash upper;
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        upper.insert(it.key().toUpper(), it.value());
    QVariantList values;
    // Keys that name no kept column are ignored.
    for (const QString &column : m_columns)
        values << upper.value(column);
    m_insert.run(values);
    return m_insert.lastInsertId();
}
