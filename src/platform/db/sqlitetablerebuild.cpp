/*
 * Rebuilds a table in steps. First the constructor reads the table's schema into column
 * definitions and copy expressions. Then changeType() and appendIdentity() edit only that record.
 * Finally run() creates a replacement table, copies the rows in rowid order, drops the old table
 * and renames the new one to its name. The constructor resolves the name in any letter case to the
 * catalogue spelling. It also notes whether the CREATE text uses AUTOINCREMENT. The identity
 * counter is read before the drop and restored after it.
 */
#include "platform/db/sqlitetablerebuild.h"

#include "platform/db/database.h"

SqliteTableRebuild::SqliteTableRebuild(const Database &db, const QString &table)
    : m_db(db), m_table(db.dialect().catalogName(table))
{
    const Dialect &d = m_db.dialect();
    {
        QueryRows t = m_db.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                                               "AND name = ? COLLATE NOCASE"),
                                {m_table});
        // No table has that name in any letter case.
        if (!t.next())
            throw DbError(QStringLiteral("Invalid object name '%1'.").arg(table));
        // The stored spelling replaces the caller's, so the rebuild's statements and the
        // sqlite_sequence lookup use the catalogue name.
        m_table = t.value(0).toString();
        // Found by searching the table's CREATE text in any letter case.
        m_autoIncrement = t.value(1).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    }

    QueryRows q = m_db.exec(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk "
                                           "FROM pragma_table_info(?) ORDER BY cid"),
                            {m_table});
    QStringList keyColumns;
    QString integerKey;
    while (q.next()) {
        Column c;
        c.name = q.value(0).toString();
        // By default each column copies itself unchanged.
        c.copyFrom = d.quoteName(c.name);
        c.definition = d.quoteName(c.name) + QLatin1Char(' ') + q.value(1).toString();
        if (q.value(2).toInt() != 0)
            c.definition += QStringLiteral(" NOT NULL");
        // dflt_value is the default's SQL text as written, so it is appended as it stands.
        if (!q.value(3).isNull())
            c.definition += QStringLiteral(" DEFAULT ") + q.value(3).toString();
        // pk is the column's place in the primary key, 0 when it is not part of it.
        if (q.value(4).toInt() > 0) {
            keyColumns << d.quoteName(c.name);
            // Only a type spelled INTEGER makes a column the rowid; INT or BIGINT would not.
            if (q.value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                integerKey = c.name;
        }
        m_columns << c;
    }
    // One INTEGER key is the rowid itself (an identity column such as NOTRX); any other key
    // becomes a table constraint again.
    if (keyColumns.size() == 1 && !integerKey.isEmpty()) {
        // The key goes on the column itself, the only place SQLite accepts AUTOINCREMENT.
        for (Column &c : m_columns)
            if (c.name == integerKey)
                c.definition += m_autoIncrement ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT")
                                                : QStringLiteral(" PRIMARY KEY");
    } else if (!keyColumns.isEmpty()) {
        // For example, key columns A and B give PRIMARY KEY (A, B), each name quoted.
        m_tableConstraints << QStringLiteral("PRIMARY KEY (%1)").arg(keyColumns.join(QStringLiteral(", ")));
    }
}

void SqliteTableRebuild::changeType(const QString &column, const QString &type, int textSize)
{
    for (Column &c : m_columns) {
        // Names match in any letter case, as in SQL; only the first match changes.
        if (c.name.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        const QString q = m_db.dialect().quoteName(c.name);
        c.definition = q + QLatin1Char(' ') + type;
        // SUBSTR counts characters: with size 10, a value of 12 characters keeps its first 10.
        if (textSize > 0)
            c.copyFrom = QStringLiteral("CASE WHEN LENGTH(%1) > %2 THEN SUBSTR(%1, 1, %2) ELSE %1 END")
                             .arg(q)
                             .arg(textSize);
        return;
    }
    throw DbError(QStringLiteral("Invalid column name '%1'.").arg(column));
}

void SqliteTableRebuild::appendIdentity(const QString &column)
{
    // An empty copyFrom leaves the column out of the INSERT. The engine then numbers each copied
    // row, in the rowid order they arrive.
    m_columns << Column{column, m_db.dialect().identityColumn(column), QString()};
    m_autoIncrement = true;
}

qint64 SqliteTableRebuild::identityCounter() const
{
    // sqlite_sequence exists only once a table with AUTOINCREMENT has been made, so its absence
    // means no counter.
    const bool hasCounters = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master "
                                                        "WHERE name = 'sqlite_sequence'"))
                                 .toInt()
                             > 0;
    if (!hasCounters)
        return 0;
    // A table without a row there gives 0.
    return m_db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"),
                       {m_table})
        .toLongLong();
}

void SqliteTableRebuild::run() const
{
    const Dialect &d = m_db.dialect();
    const QString oldName = d.quoteName(m_table);
    const QString newName = d.quoteName(QStringLiteral("tarvik_rebuild_") + m_table);
    QStringList definitions, targets, sources;
    for (const Column &c : m_columns) {
        definitions << c.definition;
        // A column without a source expression is left for the engine to fill.
        if (!c.copyFrom.isEmpty()) {
            targets << d.quoteName(c.name);
            sources << c.copyFrom;
        }
    }
    definitions << m_tableConstraints;
    // This is read before DROP TABLE, which deletes the table's sqlite_sequence row; the new
    // table's counter would otherwise restart at its largest copied rowid.
    const qint64 counter = identityCounter();

    m_db.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(newName, definitions.join(QStringLiteral(", "))));
    // ORDER BY rowid keeps the rows' order, which an appended identity column numbers by.
    m_db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                     .arg(newName, targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")), oldName));
    // In legacy mode the rename leaves the views' text alone: they name the table, so they
    // read the new one once it carries the name. (The default mode would check every view of
    // the database first and refuse while any of them names a missing table.)
    m_db.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        m_db.execute(QStringLiteral("DROP TABLE ") + oldName);
        m_db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(newName, oldName));
    } catch (const DbError &) {
        // This is turned off on failure as well, so the connection is never left in legacy mode.
        m_db.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    m_db.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    // Numbers given out before stay given out, even when their rows were deleted.
    if (counter > 0)
        m_db.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ? AND seq < ?"),
                     {counter, m_table, counter});
}
