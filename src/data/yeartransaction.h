#pragma once

#include <QDate>

#include "platform/db/database.h"
#include "platform/db/dialect.h"

// One write of the working fiscal year, whole or not at all: the transaction begun and the
// fiscal-year start (X_TAHUN) held before anything is written. A year-end closing moves
// X_TAHUN on and empties the month tables for the next year; a program still working in the
// old year must then write nothing more that belongs to it. Every write of a year's data
// takes one: the balances of GM0 and KB, the month tables and what the postings make of
// them, X_TAHUN itself (tst_yearwrites keeps plain transactions out of these writers).
class YearTransaction
{
public:
    // Reads X_TAHUN with its row held until the transaction ends, shared, or exclusive for a
    // write of X_TAHUN itself: a closing on another connection has either committed before,
    // and is seen, or waits until this transaction ends. Throws FiscalYearMoved, nothing
    // written, when the program has chosen its period (AppState.periodOK) and X_TAHUN no
    // longer holds its fiscal-year start.
    explicit YearTransaction(Database &db, RowLock lock = RowLock::Shared);
    YearTransaction(const YearTransaction &) = delete;
    YearTransaction &operator=(const YearTransaction &) = delete;

    // The start X_TAHUN holds (invalid when it holds no date).
    QDate fiscalStart() const { return m_start; }
    void commit() { m_transaction.commit(); }

private:
    TransactionGuard m_transaction;
    QDate m_start;
};
