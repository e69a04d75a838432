#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include "posting/cashbank/cashbankline.h"

class Database;

// The working month's tables as cash/bank posting reads and writes them: the cash/bank
// legs of JOURNALmm, the items of TRANSmm and the journal-voucher lines of [mmGT0].
class CashBankMonth
{
public:
    CashBankMonth(Database &db, int month);

    QString journalTable() const { return m_journal; }   // "JOURNAL03"
    QString transTable() const { return m_trans; }       // "TRANS03"
    QString ledgerTable() const { return m_ledger; }     // "[03GT0]"

    // Every leg whose TK is not blank, counter legs (TK "2") before cash/bank legs (TK "1"),
    // in the order they were entered within each kind.
    QList<CashBankLine> readLegs() const;
    // Gives TK "2" to every line of a journal voucher that has a line on an account
    // beginning with 4800.0002 (the inter-office account), or, away from the head office,
    // on one beginning with 0710 or 0720.
    void markInterOfficeVouchers(bool headOffice) const;
    // The journal-voucher lines whose TK is "1" or "2", in the order they were entered.
    QList<CashBankLine> readJoinedLines() const;
    // The voucher items by voucher number (as codeKey), each voucher's items by item number.
    QHash<QString, QList<CashBankItem>> readItems() const;

    // Writes new types: (locator, type) of rows of JOURNALmm or of [mmGT0].
    using TypeChange = QPair<QVariant, QString>;
    void writeLegTypes(const QList<TypeChange> &changes) const;
    void writeLineTypes(const QList<TypeChange> &changes) const;

private:
    QList<CashBankLine> readLines(const QString &sql, const QVariantList &params = {}) const;
    void writeTypes(const QString &table, const QList<TypeChange> &changes) const;

    Database &m_db;
    QString m_journal;
    QString m_trans;
    QString m_ledger;
};
