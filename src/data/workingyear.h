#pragma once

#include <QDate>

#include "platform/db/dialect.h"

class Database;

// The fiscal year the program works in: the start X_TAHUN held when the period was chosen
// (AppState.fiscalYearStart). A year-end closing moves X_TAHUN on and empties the month
// tables for the next year; a program still working in the old year must then write
// nothing more that belongs to it (vouchers, postings, another closing).
namespace workingyear {

// First in every write that belongs to the fiscal year, inside its transaction: reads
// X_TAHUN with its row held (shared for vouchers and postings, exclusive for the closing),
// so that a closing on another connection has either committed before, and is seen, or
// waits until this transaction ends. Throws FiscalYearMoved when the program has chosen its
// period (AppState.periodOK) and X_TAHUN no longer holds its fiscal-year start. Returns the
// start X_TAHUN holds (invalid when it holds no date).
QDate hold(Database &db, RowLock lock = RowLock::Shared);

} // namespace workingyear
