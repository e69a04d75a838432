#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The branch database's tables as data: each column in its order with its type in the
// server's spelling ("VARCHAR(12)", "DATETIME", "BIT", "MONEY", "IDENTITY" for NOTRX).
namespace schema {

struct Column
{
    QString name;
    QString type;
};

struct Table
{
    QString name;          // as SQL writes it, "[01GT0]" with brackets
    QList<Column> columns;
};

// Every table a new database gets, in creation order: master, system, layout, monthly,
// work, posting and statement tables.
QList<Table> tables();
// One table by name (brackets optional); an empty Table when unknown.
Table table(const QString &name);

// "[03GT0]", "JOURNAL03", "TRANS03" for month 3.
QString ledgerTableName(int month);
QString journalTableName(int month);
QString transTableName(int month);

// The CREATE TABLE statement of a table, engine-neutral (run through the dialect).
QString createTableSql(const Database &db, const Table &table);

// The SELECTs behind the views of the month's journal lines.
QString glJournalViewSelect(int month);
QString listUnbalanceViewSelect(int month);
QString glAllViewSelect();

// Creates every table and view on an empty database, in one transaction.
void createAll(Database &db);

} // namespace schema
