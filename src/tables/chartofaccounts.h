#pragma once

#include <QList>
#include <QStringList>
#include <array>
#include <optional>

#include "core/moneyamount.h"
#include "tables/writeresult.h"

class Database;
class WriteTransaction;

// The chart of accounts, table GM0, as its screen keeps it. Account numbers compare as codes
// (without case and trailing blanks). Database errors reach the caller as DbError. The rows
// carry the year's balances: each write runs in the WriteTransaction the caller began (which
// threw FiscalYearMoved, writing nothing, once the year had been closed) and checks what
// decides it there; the caller commits it when the write is Done.
class ChartOfAccounts
{
public:
    // The columns the screen writes; CY01..CY12 are never written but as 0 on an add. A null
    // LEVEL or POSTING reads as none and none writes a null.
    struct Account
    {
        QString accno;
        QString desc;       // stored trimmed of blanks
        std::optional<int> level;
        QString vaKode;
        std::optional<bool> posting;
        // PY12 as read with the row, a null as 0. A write takes the opening balance from its
        // own argument, never from here.
        MoneyAmount opening{};
    };
    // Whether two readings of an account agree as the screen shows them: the number and the
    // currency as codes, a null POSTING as a posting account.
    static bool sameAccount(const Account &a, const Account &b);

    explicit ChartOfAccounts(Database &db) : m_db(db) {}

    // Every account in number order; a null text reads as empty.
    QList<Account> gridRows() const;
    // The account of the number as stored now (its first row), as gridRows reads it.
    std::optional<Account> account(const QString &accno) const;
    bool isEmpty() const;
    std::optional<FoundCode> find(const QString &accno) const;
    // va_nama of the currency, empty for a code VA0 lacks.
    QString currencyName(const QString &vaKode) const;

    // Adds the account with CY01..CY12 at 0 and PY12 at the opening balance when one is
    // given, else 0. CodeTaken when the number is in use.
    WriteResult add(WriteTransaction &write, const Account &account, std::optional<MoneyAmount> opening);
    // Rewrites the account `read` (as the screen read it) with `account`, whose number is the
    // same; PY12 only when an opening balance is given. NotFound when no account has the
    // number given, CodeTaken when it is another account's; ChangedMeanwhile or
    // DeletedMeanwhile when the account is no longer as read.
    WriteResult change(WriteTransaction &write, const Account &read, const Account &account,
                       std::optional<MoneyAmount> opening);
    // Deletes every row of the number. ChangedMeanwhile or DeletedMeanwhile when the account
    // the screen read (`read`, where it read the number's account) is no longer as read;
    // HasBalance (nothing deleted) while PY12 or a month's movement is not zero; a number no
    // account has deletes nothing and is Done.
    WriteResult remove(WriteTransaction &write, const QString &accno, const std::optional<Account> &read);

    // Rows read by the other subsystems

    // A row of GM0 as stored; a null Desc or POSTING stays unset.
    struct StoredRow
    {
        QString accno;
        std::optional<QString> desc;
        std::optional<int> posting;
    };
    // Every row in the table's order. GM0 declares no key, so a number may have several rows.
    QList<StoredRow> storedRows() const;

    // What a voucher line reads of its account, from the first row of the number: a null
    // Desc or currency reads as the empty text, a null POSTING as not posting.
    struct Entry
    {
        QString desc;
        QString vaKode;
        bool posting = false;
    };
    // nullopt when no row has the number.
    std::optional<Entry> entry(const QString &accno) const;
    bool exists(const QString &accno) const;

    // A posting account (POSTING = 1) with its posted balances; a null amount reads as 0.
    struct PostedAccount
    {
        QString accno;
        QString desc;
        MoneyAmount py12;
        std::array<MoneyAmount, 12> cy;   // CY01 .. CY12
    };
    // Every posting account, in the table's order.
    QList<PostedAccount> postingAccounts() const;

    // Cash/bank posting
    // The accounts from `from` to `to` (compared as text, as stored), posting or not, in
    // number order: their numbers and descriptions as stored.
    QList<FoundCode> accountsBetween(const QString &from, const QString &to) const;

private:
    WriteResult checkAsRead(const Account &read) const;
    bool carriesBalance(const QString &accno) const;
    void setOpeningBalance(WriteTransaction &write, const QString &accno, MoneyAmount opening);

    Database &m_db;
};
