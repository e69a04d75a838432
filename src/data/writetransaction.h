#pragma once

#include <QDate>

#include "platform/db/database.h"

// One write of the program, whole or not at all: every write of a user action (a voucher, a
// master row, a posting run, a closing, an import step, a report's work tables) runs in one.
// It begins the transaction, which takes the book's write turn (one writer at a time, on both
// engines: platform/db/writeturn.h), so every check that decides the write runs inside it and
// sees what the last writer committed. Then it holds the working year: a year-end closing
// moves X_TAHUN on and empties the month tables for the next year, and a program still
// working in the old year must write nothing more. The functions that write a year's data
// (the balances of GM0 and KB, the month tables and what the postings make of them, X_TAHUN)
// take the WriteTransaction they write in.
class WriteTransaction
{
public:
    // Throws FiscalYearMoved, nothing written, when the program has chosen its period
    // (AppState.periodOK) and X_TAHUN no longer holds its fiscal-year start. Joins the
    // transaction of an enclosing one.
    explicit WriteTransaction(Database &db);
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    Database &db() const { return m_db; }
    // The connection of the write, which must be `db`: a data class decides a write from what
    // it reads through its own connection, so it must write through that one too.
    Database &on(Database &db) const;
    // The start X_TAHUN holds now (invalid when it holds no date).
    QDate fiscalStart() const;
    void commit() { m_transaction.commit(); }

private:
    Database &m_db;
    bool m_outermost;   // not joining an enclosing transaction, which checked the year itself
    TransactionGuard m_transaction;
};
