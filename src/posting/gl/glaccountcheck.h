#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/moneyamount.h"
#include "tables/monthtables.h"

class ChartIndex;

// An account of the month's lines that the account check finds fault with.
struct OffendingAccount
{
    QString accno;     // as the lines store it
    // "1": GM0 has no row for it; "2": its first GM0 row has POSTING = 0. Empty when its
    // first row is a posting account while another row of the number is not: its lines are
    // counted as checked but listed nowhere.
    QString kode;
    QVariant trdesc;   // "?????" for "1", the first row's Desc for "2"
};

// A posting account's movement of the month: debits minus credits of its lines.
struct AccountAmount
{
    QString accno;     // as GM0 stores it
    MoneyAmount amount;
};

// The account check of a month's journal lines (journal-voucher lines and cash/bank legs
// together) against the chart of accounts, worked out from their per-account totals. A line
// offends when GM0 has no row for its account, or a row of its account with POSTING = 0.
// Without offences the same totals give each posting account's movement.
class GlAccountCheck
{
public:
    // A check of no lines.
    GlAccountCheck() = default;
    GlAccountCheck(const QList<AccountSideTotal> &lines, const ChartIndex &chart);

    qint64 missingLines() const { return m_missing; }
    qint64 nonPostingLines() const { return m_nonPosting; }
    // Every line on an offending account (what the check query returns).
    qint64 checkedLines() const { return m_checked; }
    bool foundErrors() const { return m_missing + m_nonPosting > 0; }
    const QList<OffendingAccount> &offendingAccounts() const { return m_offending; }

    // The message that reports the counts, its lines joined by a carriage return.
    QString countsMessage() const;

    // Debits minus credits of every GM0 spelling of a posting account (POSTING = 1) whose
    // lines do not cancel out; lines whose side is neither "D" nor "C" count nowhere.
    QList<AccountAmount> movements() const;
    // How an overflow message names an account's movement ("Mutasi perkiraan 1101.0001."):
    // a sum beyond an amount's range stops the check with it.
    static QString movementFigure(const QString &accno);

private:
    struct Totals
    {
        QStringList accnos;   // stored spellings of the account in the lines
        qint64 lines = 0;
        MoneyAmount debit;
        MoneyAmount credit;
    };

    void classify(const QString &key, const Totals &totals, const ChartIndex &chart);

    QList<QString> m_keys;               // account numbers in the order first seen
    QHash<QString, Totals> m_totals;     // by codeKey of the account
    QList<OffendingAccount> m_offending;
    QList<AccountAmount> m_movements;
    qint64 m_missing = 0;
    qint64 m_nonPosting = 0;
    qint64 m_checked = 0;
};
