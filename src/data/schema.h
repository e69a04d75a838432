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

// A plain, non-unique index on a code column, on the column's text as codes compare:
// upper case, trailing blanks dropped. A statement finds its rows through it when it
// compares the column with Dialect::codeEquals (UPPER(RTRIM(column)) = UPPER(RTRIM(?))),
// as the voucher screens and the month's checks do. Not unique: older data may hold a key
// twice.
struct Index
{
    QString name;     // "IX_03GT0_REFNO"
    QString table;    // "[03GT0]"
    QString column;   // "REFNO"
};

// The month tables ([mmGT0], JOURNALmm, TRANSmm) and the work tables (HISGT0, HISTRANS) on
// their voucher reference (REFNO; BT_NO for the cash/bank items) and their account, so a
// voucher is found, replaced and deleted quickly in a month of a million lines.
QList<Index> indexes();
// The indexes of one table (brackets optional).
QList<Index> indexesOf(const QString &table);
// CREATE INDEX IF NOT EXISTS, engine-neutral: running it again changes nothing.
QString createIndexSql(const Index &index);

// The SELECTs behind the views of the month's journal lines.
QString glJournalViewSelect(int month);
QString listUnbalanceViewSelect(int month);
QString glAllViewSelect();

// Creates every table, index and view on an empty database, in one transaction.
void createAll(Database &db);

} // namespace schema
