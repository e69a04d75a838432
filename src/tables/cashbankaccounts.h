#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QList>
#include <QStringList>
#include <optional>

#include "core/moneyamount.h"
#include "tables/writeresult.h"

class Database;
class WriteTransaction;

// The cash/bank accounts, table KB, as their screen keeps them. Account numbers compare as
// codes (without case and trailing blanks). Database errors reach the caller as DbError. The
// rows carry the year's balances: each write runs in the WriteTransaction the caller began
// (which threw FiscalYearMoved, writing nothing, once the year had been closed) and checks
// what decides it there; the caller commits it when the write is Done.
class CashBankAccounts
{
public:
    // The columns the screen writes besides the opening balance S_00.
    struct Account
    {
        QString accno;
        QString name;
        QString jenisKb;
        std::optional<MoneyAmount> fasilitas;   // none: NULL
        QDate close;            // invalid: the account is open (NULL)
        // S_00 as read with the row, a null as 0. A write takes the opening balance from its
        // own argument, never from here.
        MoneyAmount opening{};
    };
    // Whether two readings of an account agree as the screen shows them: the number and the
    // type as codes, the name trimmed, a null facility as 0.
    static bool sameAccount(const Account &a, const Account &b);

    // An account's figures of the working month, from S_00 (the year's opening balance) and
    // S_01..S_12 (the movement of each month).
    struct MonthBalances
    {
        MoneyAmount yearOpening;
        MoneyAmount monthOpening;   // S_00 and the movements before the month
        MoneyAmount movement;
        MoneyAmount closing;
    };
    // balances holds S_00..S_12; month is 1..12.
    static MonthBalances monthBalances(const QList<MoneyAmount> &balances, int month);

    explicit CashBankAccounts(Database &db) : m_db(db) {}

    // Every account in number order; a null text reads as empty.
    QList<Account> gridRows() const;
    // The account of the number as stored now (its first row), as gridRows reads it.
    std::optional<Account> account(const QString &accno) const;
    std::optional<FoundCode> find(const QString &accno) const;
    // S_00..S_12 of the account, a null as 0; nullopt when no account has the number.
    std::optional<QList<MoneyAmount>> balances(const QString &accno) const;
    // The description of a cash/bank type, empty for a code JENISKB lacks.
    QString typeName(const QString &jenisKb) const;

    // Adds the account with S_00 = opening, S_01..S_12 at 0, KB and JENISTR empty; VA_KODE
    // and OPEN stay null. CodeTaken when the number is in use.
    WriteResult add(WriteTransaction &write, const Account &account, MoneyAmount opening);
    // Rewrites the account `read` (as the screen read it) with the values given, its number
    // included; S_00 only when an opening balance is given. ChangedMeanwhile or
    // DeletedMeanwhile when the account is no longer as read, CodeTaken when the new number
    // is another account's, HasBalance (nothing written) when the number would change on an
    // account that carries money.
    WriteResult change(WriteTransaction &write, const Account &read, const Account &account,
                       std::optional<MoneyAmount> opening);
    // NotFound when no account has the number; ChangedMeanwhile or DeletedMeanwhile when the
    // account the screen read (`read`, where it read the number's account) is no longer as
    // read; HasBalance while S_00..S_12 are not all zero.
    WriteResult remove(WriteTransaction &write, const QString &accno, const std::optional<Account> &read);

    // Rows read by the other subsystems

    // What a voucher item reads of its cash/bank account, from the first row of the number:
    // a null name or type reads as the empty text.
    struct Entry
    {
        QString name;
        QString jenisKb;    // "01" cash, "02" bank, ...
    };
    // nullopt when no account has the number.
    std::optional<Entry> entry(const QString &accno) const;
    bool exists(const QString &accno) const;

    // Cash/bank posting
    // The accounts whose type is cash or bank (JENISKB "01" or "02"), as codeKey.
    QSet<QString> cashOrBankKeys() const;
    // Sets S_mm of every account to its movement (by codeKey of the account, in hundredths
    // as wide as its legs add up), 0 for an account that has none; rows that hold the value
    // already are not written. A movement the column cannot hold throws DbError with the
    // overflow message before anything is written.
    void setMonthMovements(WriteTransaction &write, int month, const QHash<QString, __int128> &movements);

private:
    WriteResult checkAsRead(const Account &read) const;
    bool carriesBalance(const QString &accno) const;

    Database &m_db;
};
