#pragma once

#include <QString>

#include "core/moneyamount.h"

class Database;

// What a voucher line shows of its account (GM0) and of the account's currency (VA0).
// An account or currency without a row reads as empty texts, not posting, rate 0.

struct LineAccount
{
    QString desc;
    QString vaKode;
    bool posting = false;
};

struct LineCurrency
{
    QString name;
    MoneyAmount rate;        // the rate of the month (va01 .. va12), to two decimals
};

LineAccount readLineAccount(Database &db, const QString &accno);
LineCurrency readLineCurrency(Database &db, const QString &vaKode, int month);
