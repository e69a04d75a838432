#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/moneyamount.h"

class Database;

// The month tables of the working year: the journal-voucher lines [01GT0] .. [12GT0], the
// cash/bank legs JOURNAL01 .. JOURNAL12 and the cash/bank items TRANS01 .. TRANS12. Months
// are 1..12; the names are as SQL writes them (brackets included), made by the schema that
// lays the tables out.
class MonthTables
{
public:
    explicit MonthTables(int month) : m_month(month) {}

    QString ledger() const;         // "[03GT0]"
    QString journal() const;        // "JOURNAL03"
    QString trans() const;          // "TRANS03"
    // The two tables of the month's journal lines: journal-voucher lines, then cash/bank legs.
    QStringList lineTables() const { return {ledger(), journal()}; }

private:
    int m_month;
};

// Rows read by more than one subsystem

// The lines of one account and side in a month table: how many there are and the exact sum
// of their TRAMT (a NULL amount counts as 0).
struct AccountSideTotal
{
    QString accno;        // as stored; a NULL account reads as ""
    QString dc;           // as stored: "D", "C", or whatever else a line holds
    qint64 lines = 0;
    MoneyAmount amount;
};

// Totals of a month table ("[03GT0]", "JOURNAL03") per stored account and side, from one
// GROUP BY on the database: a total of every account needs every line, so one pass over
// the table is the least it can cost (the index on ACCNO serves one account's lines, not
// totals of all). Sums are exact to the cent on both engines. `condition` (engine-neutral
// SQL, no values) narrows the lines when it is not empty.
//
// Accounts come back as stored: callers that compare them with GM0 fold spellings that
// compare equal as codes (codeKey) themselves.
QList<AccountSideTotal> accountSideTotals(const Database &db, const QString &table,
                                          const QString &condition = QString());
// The same of several month tables, one table after another. The server reads them in one
// statement, which it may share among parallel workers; the embedded engine reads each
// table in a statement of its own, which costs it less than one over all.
QList<AccountSideTotal> accountSideTotals(const Database &db, const QStringList &tables);
