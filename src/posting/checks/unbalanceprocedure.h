#pragma once

#include <QString>

class Database;

// prUNBALANCE: empties and fills tmpUNBALANCE with one row per voucher of a month's
// cash/bank journal that has a leg of kind "1" or "2": its number, the sum of all its debit
// legs and the sum of all its credit legs (NULL when it has none on that side).
//
// The procedure is ours, run by name through ProcedureCommand. Creating it, as the cash/bank
// unbalance check does at every run, fixes the journal table it reads until it is created
// again; before the first creation it does not exist.
namespace UnbalanceProcedure {

inline const QString name = QStringLiteral("prUNBALANCE");

// Registers the procedure with ProcedureCommand.
void registerProcedure();

// Creates (or drops, with an empty name) the procedure for a journal table ("JOURNAL03").
void create(const QString &journalTable);
// The journal table the procedure reads; empty when it does not exist.
QString journalTable();

// What the procedure does, on a given journal table: emptyTable(), then the table filled.
void fill(Database &db, const QString &journalTable);
// tmpUNBALANCE dropped and created again, empty.
void emptyTable(Database &db);

} // namespace UnbalanceProcedure
