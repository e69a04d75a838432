#pragma once

#include <QList>
#include <QString>

class Database;
class WriteTransaction;

// The working month's tables as cash/bank posting reads and writes them: the cash/bank
// legs of JOURNALmm, the items of TRANSmm and the journal-voucher lines of [mmGT0].
//
// Nothing here holds the month in memory: what is read comes back grouped by account, and
// the types are worked out and written by the engine from two small tables the posting fills
// first and a few small scratch tables of its own (see typeLegs). That is how the server
// types the legs; the embedded engine types them by the same rules in one read
// (CashBankLegPass).
class CashBankMonth
{
public:
    CashBankMonth(Database &db, int month);

    QString journalTable() const { return m_journal; }   // "JOURNAL03"
    QString transTable() const { return m_trans; }       // "TRANS03"
    QString ledgerTable() const { return m_ledger; }     // "[03GT0]"

    // The condition of a leg with TK "1" or "2" (blanks and case aside) on the column `tk`:
    // a kind stored as it reads, as nearly every kind is, is taken without being trimmed or
    // raised.
    static QString typedKind(const QString &tk);

    // The legs whose TK is not blank, by account, side and kind: the keys are codeKey's
    // (a null account has a null key, a null side the key ""); `typed` for TK "1" or "2".
    struct LegGroup
    {
        QString accountKey;
        QString sideKey;
        bool typed = false;
        __int128 cents = 0;   // the sum of TRAMT in hundredths, as wide as the engine sums
    };
    QList<LegGroup> legGroups() const;

    // Gives TK "2" to every line of a journal voucher that has a line on an account
    // beginning with 4800.0002 (the inter-office account), or, away from the head office,
    // on one beginning with 0710 or 0720.
    void markInterOfficeVouchers(WriteTransaction &write, bool headOffice) const;

    // (account key, side key) of the journal-voucher lines with TK "2" and an account.
    QList<QPair<QString, QString>> joinedLineSides() const;

    // Gives every leg with TK "1" or "2" its type and writes the legs whose type changes.
    // `types` has ACCNO (account key), DC (side key) and JENISTR: the ACCKB type of a leg on
    // that account and side. `cashBank` has ACCNO: the keys of the cash/bank accounts.
    //  - A leg on another account takes the type of its account and side.
    //  - A leg on a cash/bank account takes "22101" (a debit) or "12001" (any other side)
    //    when the first voucher item it was made from (same voucher, its own account, amount
    //    and trimmed description; items in item-number order) has a cash/bank account on
    //    the other side, else "".
    //  - Legs that share account, voucher and TK (a code, so "2 " is "2") take the type
    //    worked out for the one of them that comes last in the order legs are typed (TK
    //    descending, then entry order): the one entered last.
    // Returns the number of legs written.
    int typeLegs(WriteTransaction &write, const QString &types, const QString &cashBank) const;
    // Gives every journal-voucher line with TK "2" the type of its account and side, or "".
    int typeJoinedLines(WriteTransaction &write, const QString &types) const;

private:
    Database &m_db;
    QString m_journal;
    QString m_trans;
    QString m_ledger;
};
