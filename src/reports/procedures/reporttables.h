#pragma once

#include "data/schema.h"
#include "data/writetransaction.h"
#include "platform/db/database.h"

// The work tables the report procedures fill; each procedure creates its table when it
// is missing and empties it before it writes. The tables carry no order of their own:
// the layouts sort them.
namespace reporttables {

// tmpNRSALDO: ACCNO, DESC, SALDOAWAL, DEBET, KREDIT, SALDOAKHIR.
schema::Table trialBalance();
// tmpBUKUBESAR_BLN: ACCNO, DESC, URUT, TRDATE, REFNO, TRDESC, SRC, DEBET, KREDIT, SALDO.
schema::Table monthLedger();
// tmpBUKUBESAR_THN: ACCNO, DESC, BULAN, SALDOAWAL, DEBET, KREDIT, SALDOAKHIR.
schema::Table yearLedger();

// Creates the table when it is missing, then empties it.
void reset(Database &db, const schema::Table &table);
// "INSERT INTO table (every column) VALUES (?, ...)".
QString insertSql(const schema::Table &table);

// Fills the table afresh in one transaction: reset, then write(insert) with the table's
// prepared INSERT.
template <typename Write>
void refill(Database &db, const schema::Table &table, Write write)
{
    WriteTransaction guard(db);
    reset(db, table);
    PreparedStatement insert = db.prepare(insertSql(table));
    write(insert);
    guard.commit();
}

} // namespace reporttables
