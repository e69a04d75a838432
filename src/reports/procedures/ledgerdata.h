#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <array>

#include "core/moneyamount.h"

class AccountRange;
class Database;

// What the report procedures read of the books. Balances brought forward come from the
// posted columns of GM0 (PY12, CY01 .. CY12), the movements of a month from its lines in
// [mmGT0] and JOURNALmm; a NULL balance or amount counts as 0. Sums are exact.
namespace ledgerdata {

struct PostingAccount
{
    QString accno;
    QByteArray key;             // as ranges compare it
    QString description;
    MoneyAmount py12;
    std::array<MoneyAmount, 12> cy;

    // PY12 plus the movements of months 1 .. month (0: PY12 alone).
    MoneyAmount balanceAfter(int month) const;
    // The movements of months 1 .. month.
    MoneyAmount movementsUpTo(int month) const;
};

struct Movement
{
    MoneyAmount debit;
    MoneyAmount credit;
};

struct Line
{
    QByteArray key;             // the line's account, as ranges compare it
    QDateTime trdate;
    QString refno;
    QString trdesc;
    QString src;
    bool debit = false;
    MoneyAmount amount;
    qint64 notrx = 0;
};

// The posting accounts of GM0 in the range, in account order.
QList<PostingAccount> postingAccounts(Database &db, const AccountRange &range);
// Debits and credits of each account in the month's lines (1-12), by account key.
QHash<QByteArray, Movement> monthMovements(Database &db, int month);
// The month's debit and credit lines on accounts of the range, in date, reference and
// NOTRX order (journal-voucher lines before cash/bank legs where those are equal).
QList<Line> monthLines(Database &db, int month, const AccountRange &range);

// The month (1-12) a procedure's @BLN gives; throws DbError for any other value.
int monthParameter(const QVariant &value);

} // namespace ledgerdata
