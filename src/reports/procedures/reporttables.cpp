/*
 * Defines the column layouts of the three ledger work tables and two helpers used by refill. reset
 * creates a missing table from its layout and then deletes every row. insertSql builds a
 * positional INSERT whose placeholders follow the layout's column order, so the values given to
 * the prepared statement must come in that same order.
 */
#include "reports/procedures/reporttables.h"

#include "platform/db/database.h"

namespace reporttables {

namespace {

// Every money column shares this type: 18 digits, 2 of them decimals.
const QString amount = QStringLiteral("NUMERIC(18,2)");

} // namespace

schema::Table trialBalance()
{
    return {QStringLiteral("tmpNRSALDO"),
            {{"ACCNO", "VARCHAR(12)"}, {"DESC", "VARCHAR(50)"}, {"SALDOAWAL", amount}, {"DEBET", amount},
             {"KREDIT", amount}, {"SALDOAKHIR", amount}}};
}

schema::Table monthLedger()
{
    return {QStringLiteral("tmpBUKUBESAR_BLN"),
            {{"ACCNO", "VARCHAR(12)"}, {"DESC", "VARCHAR(50)"}, {"URUT", "INT"}, {"TRDATE", "DATETIME"},
             {"REFNO", "VARCHAR(15)"}, {"TRDESC", "VARCHAR(60)"}, {"SRC", "CHAR(3)"}, {"DEBET", amount},
             {"KREDIT", amount}, {"SALDO", amount}}};
}

schema::Table yearLedger()
{
    return {QStringLiteral("tmpBUKUBESAR_THN"),
            {{"ACCNO", "VARCHAR(12)"}, {"DESC", "VARCHAR(50)"}, {"BULAN", "INT"}, {"SALDOAWAL", amount},
             {"DEBET", amount}, {"KREDIT", amount}, {"SALDOAKHIR", amount}}};
}

void reset(Database &db, const schema::Table &table)
{
    if (!db.tableExists(table.name))
        db.execute(schema::createTableSql(db, table));
    // The DELETE runs even right after the CREATE, so the table ends up empty either way; the
    // dialect quotes the name here, while insertSql brackets names itself.
    db.execute(QStringLiteral("DELETE FROM %1").arg(db.dialect().quoteName(table.name)));
}

QString insertSql(const schema::Table &table)
{
    QStringList names, marks;
    for (const schema::Column &c : table.columns) {
        // Brackets keep column names such as DESC, a reserved word, usable in the statement.
        names << QLatin1Char('[') + c.name + QLatin1Char(']');
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
        .arg(table.name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

} // namespace reporttables
