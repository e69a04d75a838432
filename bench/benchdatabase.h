#pragma once

#include <QString>

#include "platform/db/database.h"

// The databases the benchmarks fill.
namespace benchdatabase {

// Creates a new database of the fiscal year 2017 at `where`, replacing one that is there;
// returns `where`.
ConnectionSettings create(const ConnectionSettings &where);
// The embedded database of that name.
ConnectionSettings embedded(const QString &name);

// As the program is once the user has chosen a period on `db`: every write holds the working
// year (WriteTransaction reads X_TAHUN as it begins).
void choosePeriod(Database &db);

// The GL posting's month (March): `accounts` posting accounts in GM0 (glAccount(0) ..) and a
// few headings, then `lines` lines, half in [03GT0] and half in JOURNAL03, made by the engine
// from a number series (seconds for 1,000,000 lines, not minutes). In one transaction.
void fillGlMonth(Database &db, int lines, int accounts);
// The posting account numbered k of that month's chart.
QString glAccount(int k);

// The cash/bank posting's month (March), inside the caller's transaction: 40 cash/bank
// accounts (half cash, half bank), 2,000 counter accounts in 40 groups, one in-coming and
// one out-going type per group and the two transfer types; then `legs` legs of JOURNAL03
// (legs / 2 voucher items of TRANS03, two a voucher, every twentieth a transfer between two
// cash/bank accounts, amounts with cents) and 2,000 inter-office lines of [03GT0].
void fillCashBankMonth(Database &db, int legs);
// The legs' types as the month had them before its first posting, so that a posting types
// every counter leg again: cleared and, on PostgreSQL, the table rewritten packed, as its
// vouchers were saved (a first posting grows it for the legs it types).
void clearCashBankTypes(Database &db);

} // namespace benchdatabase
