#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "core/moneyamount.h"
#include "tables/writeresult.h"

class Database;

// The chart of accounts, table GM0, as its screen keeps it. Account numbers compare as codes
// (without case and trailing blanks). Database errors reach the caller as DbError.
class ChartOfAccounts
{
public:
    // The columns the screen writes; CY01..CY12 are never written but as 0 on an add.
    struct Account
    {
        QString accno;
        QString desc;       // stored trimmed of blanks
        int level = 0;
        QString vaKode;
        bool posting = false;
    };

    explicit ChartOfAccounts(Database &db) : m_db(db) {}

    // Every account in number order as the grid shows it: KODE, KETERANGAN, SRC (the
    // currency), LEVEL, POSTING ("True"/"False"); a null value reads as an empty cell.
    QList<QStringList> gridRows() const;
    static QStringList gridRow(const Account &account);
    bool isEmpty() const;
    std::optional<FoundCode> find(const QString &accno) const;
    // PY12 of the account, 0 when it has none.
    MoneyAmount openingBalance(const QString &accno) const;
    // va_nama of the currency, empty for a code VA0 lacks.
    QString currencyName(const QString &vaKode) const;

    // Adds the account with CY01..CY12 at 0 and PY12 at the opening balance when one is
    // given, else 0. CodeTaken when the number is in use.
    WriteResult add(const Account &account, std::optional<MoneyAmount> opening);
    // Rewrites the account of that number; PY12 only when an opening balance is given.
    // NotFound when no account has the number.
    WriteResult change(const Account &account, std::optional<MoneyAmount> opening);
    // Deletes every row of the number. HasBalance (nothing deleted) while PY12 or a month's
    // movement is not zero; a number no account has deletes nothing and is Done.
    WriteResult remove(const QString &accno);

    // Cash/bank posting
    // The accounts from `from` to `to` (compared as text, as stored), posting or not, in
    // number order: their numbers and descriptions as stored.
    QList<FoundCode> accountsBetween(const QString &from, const QString &to) const;

private:
    bool carriesBalance(const QString &accno) const;
    void setOpeningBalance(const QString &accno, MoneyAmount opening);

    Database &m_db;
};
