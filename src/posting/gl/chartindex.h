#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// The chart of accounts (GM0) as the month-end checks look at it: the rows of each account
// number, found by the number as codes compare (codeKey: case and trailing blanks aside).
// GM0 declares no key, so one number may have several rows.
class ChartIndex
{
public:
    struct Account
    {
        QString firstAccno;        // the first row of the number, as stored
        QVariant firstDesc;        // its Desc (null stays null)
        QVariant firstPosting;     // its POSTING (null stays null)
        bool anyNonPosting = false; // some row of the number has POSTING = 0
        QStringList postingAccnos; // the stored spellings of its rows with POSTING = 1
    };

    // Reads every row of GM0, in the table's order.
    static ChartIndex read(Database &db);

    // The account with that number, or nullptr when GM0 has no row for it.
    const Account *find(const QString &accno) const;

private:
    QHash<QString, Account> m_accounts;
};
