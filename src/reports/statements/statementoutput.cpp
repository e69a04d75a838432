/*
 * Prepares the printable statement table and writes rows into it through one prepared INSERT built
 * at construction. prepareTable drops a table that lacks BARIS, creates the table when it is
 * missing and then empties it, so the identity column numbers the added rows in the order add is
 * called.
 */
#include "reports/statements/statementoutput.h"

const QString StatementOutput::orderColumn = QStringLiteral("BARIS");

namespace {

PreparedStatement prepareTable(Database &db, const QString &table)
{
    // A table without the order column is dropped and recreated, not altered; its rows would have
    // been deleted anyway.
    if (db.tableExists(table) && !db.columnNames(table).contains(StatementOutput::orderColumn, Qt::CaseInsensitive))
        db.dropTableIfExists(table);
    if (!db.tableExists(table))
        db.execute(StatementOutput::createSql(table));
    db.execute(QStringLiteral("DELETE FROM %1").arg(table));
    return db.prepare(QStringLiteral("INSERT INTO %1 (RPNO, TDESC, [LEVEL], JUDUL, [SIGN], JUMLAH1, JUMLAH2, "
                                     "JUMLAH3, MUTASI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(table));
}

} // namespace

StatementOutput::StatementOutput(Database &db, const QString &table) : m_insert(prepareTable(db, table))
{
}

QString StatementOutput::createSql(const QString &table)
{
    // STARTACC and ENDACC are created but never named in the INSERT, so they stay NULL.
    return QStringLiteral("CREATE TABLE %1(RPNO CHAR(5), TDESC VARCHAR(50), LEVEL TINYINT, JUDUL CHAR(1),"
                          "STARTACC VARCHAR(12), ENDACC VARCHAR(12), SIGN CHAR(1), JUMLAH1 NUMERIC(18,2),"
                          "JUMLAH2 NUMERIC(18,2), JUMLAH3 NUMERIC(18,2), MUTASI NUMERIC(18,2), "
                          "%2 bigint IDENTITY(1,1))")
        .arg(table, orderColumn);
}

void StatementOutput::add(const StatementRow &row)
{
    using statementamount::toVariant;
    // The amounts pass through toVariant, so NULL stays NULL and an amount beyond the column's
    // range fails at this point.
    m_insert.run({row.rpno, row.tdesc, row.level, row.judul, row.sign, toVariant(row.amounts[0]),
                  toVariant(row.amounts[1]), toVariant(row.amounts[2]), toVariant(row.mutasi)});
}
