#pragma once

#include <QString>

class Database;

// What the cash/bank voucher and its line dialog read of an item's two accounts. Account
// numbers compare as codes; a number the table lacks reads as the empty text. Database
// errors reach the caller as DbError.
namespace kbitemaccounts {

// True when GM0 holds the number as a posting account (a NULL flag counts as not).
bool isPosting(Database &db, const QString &accno);
// The cash/bank account's name (KB "name").
QString cashBankName(Database &db, const QString &accno);
// The account's description (GM0 "desc").
QString accountDesc(Database &db, const QString &accno);
// The cash/bank type of the cash/bank account (KB "jeniskb"), "01" cash, "02" bank, ...
QString cashBankType(Database &db, const QString &accno);

} // namespace kbitemaccounts
