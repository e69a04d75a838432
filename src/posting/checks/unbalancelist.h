#pragma once

#include <QList>
#include <QVariant>

#include "core/moneyamount.h"

class Database;

// A voucher of the month whose debits and credits differ.
struct UnbalancedVoucher
{
    QVariant refno;
    MoneyAmount debet;
    MoneyAmount kredit;
};

// The GL unbalance check over VIEW_LISTUNBAL: one row per reference of the working month's
// journal-voucher lines and cash/bank legs, summed over both tables. Reads only; the view
// is a shared object of the database that each check redefines for its month.
namespace unbalancelist {

void redefineView(Database &db, int month);
// How many references of the view do not balance.
int countUnbalanced(const Database &db);
// The references that do not balance, in reference order.
QList<UnbalancedVoucher> unbalanced(const Database &db);

} // namespace unbalancelist
