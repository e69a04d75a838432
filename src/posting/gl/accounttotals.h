#pragma once

#include <QList>
#include <QString>

#include "core/moneyamount.h"

class Database;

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
// GROUP BY on the database: the month tables carry no index, so one pass over the table is
// the least any per-account figure can cost. Sums are exact to the cent on both engines.
// `condition` (engine-neutral SQL, no values) narrows the lines when it is not empty.
//
// Accounts come back as stored: callers that compare them with GM0 fold spellings that
// compare equal as codes (codeKey) themselves.
QList<AccountSideTotal> accountSideTotals(const Database &db, const QString &table,
                                          const QString &condition = QString());
