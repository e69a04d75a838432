#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include "core/moneyamount.h"

class Database;

// The cash/bank accounts of KB: which accounts are cash or bank accounts (JENISKB "01" or
// "02"), and the month's movement of every KB row.
class CashBankLedgerAccounts
{
public:
    explicit CashBankLedgerAccounts(Database &db);

    // Reads the cash and bank accounts.
    void load();
    // True for an account of KB whose type is cash or bank (compared as codes).
    bool isCashBank(const QString &accno) const;

    // Sets S_mm of every KB row: the movement of its account (by codeKey), 0 when it has none.
    void writeMovement(int month, const QHash<QString, MoneyAmount> &movement) const;

private:
    Database &m_db;
    QSet<QString> m_cashBank;
};
