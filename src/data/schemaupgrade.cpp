/*
 * Brings an existing database to the current layout by running the steps in a fixed order. Each
 * step reads the current layout first and acts only where something is missing or differs. Every
 * step catches its own DbError and shows it through report, so one failure does not stop the steps
 * after it. Indexes are created last, after all column changes.
 */
#include "data/schemaupgrade.h"

#include "data/schema.h"
#include "platform/db/database.h"
#include "platform/ui/messageseam.h"

void SchemaUpgrade::updateStructure()
{
    // The work tables take their columns from schema::table, so they match what createAll makes
    // for a new database.
    createIfMissing(QStringLiteral("HISGT0"));
    createIfMissing(QStringLiteral("HISTRANS"));
    for (int m = 1; m <= 12; ++m)
        alterColumnSize(schema::journalTableName(m), QStringLiteral("NOURUT"), QStringLiteral("CHAR(3)"), 3);
    for (int m = 1; m <= 12; ++m)
        alterColumnSize(schema::transTableName(m), QStringLiteral("NOURUT"), QStringLiteral("CHAR(3)"), 3);
    // This type text is handed to addColumn as written, together with the "not null" clause,
    // rather than going through the schema's IDENTITY marker.
    const QString identity = QStringLiteral("bigint IDENTITY(1,1)");
    for (int m = 1; m <= 12; ++m)
        addColumnIfMissing(schema::ledgerTableName(m), QStringLiteral("NOTRX"), identity, QStringLiteral("not null"));
    for (int m = 1; m <= 12; ++m)
        addColumnIfMissing(schema::journalTableName(m), QStringLiteral("NOTRX"), identity, QStringLiteral("not null"));
    createIndexes();
    ui::showMessage(QStringLiteral("CREATE/UPDATE STRUCTURE FIELD TELAH SELESAI"), ui::Icon::Information,
                    QStringLiteral("Info"));
}

void SchemaUpgrade::alterColumnSize(const QString &table, const QString &column, const QString &columnType,
                                    qint16 size)
{
    try {
        bool marked = false;
        // Checks every column. For example, NOURUT found with size 1 marks the table for the
        // change, while NOURUT found with size 3 leaves it as it is.
        for (const ColumnInfo &c : m_db.existingColumns(table))
            marked = marked || (m_db.dialect().sameColumnName(c.name, column) && c.size != size);
        if (marked)
            m_db.alterColumnType(table, column, columnType);
    } catch (const DbError &e) {
        report(e);
    }
}

void SchemaUpgrade::addColumnIfMissing(const QString &table, const QString &column, const QString &columnType,
                                       const QString &extra)
{
    try {
        bool found = false;
        for (const ColumnInfo &c : m_db.existingColumns(table))
            found = found || m_db.dialect().sameColumnName(c.name, column);
        if (!found)
            m_db.addColumn(table, column, columnType, extra);
    } catch (const DbError &e) {
        report(e);
    }
}

void SchemaUpgrade::createIndexes()
{
    for (const schema::Index &index : schema::indexes()) {
        try {
            // An absent table is skipped without a message.
            if (m_db.tableExists(index.table))
                m_db.execute(schema::createIndexSql(index));
        } catch (const DbError &e) {
            report(e);
        }
    }
}

// The work tables get the layout every new database gets.
void SchemaUpgrade::createIfMissing(const QString &table)
{
    try {
        if (!m_db.tableExists(table))
            m_db.execute(schema::createTableSql(m_db, schema::table(table)));
    } catch (const DbError &e) {
        report(e);
    }
}

void SchemaUpgrade::report(const DbError &error)
{
    ui::Message message;
    // Only the server's description is shown; the table and the step that failed are not named.
    message.text = error.description();
    message.icon = ui::Icon::Information;
    message.title = QStringLiteral("Informasi");
    message.systemModal = true;
    ui::showMessage(message);
}
