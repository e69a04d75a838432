#pragma once

#include <QList>
#include <optional>

#include "transactions/journal/journalline.h"

// The lines of the journal voucher on the screen and its running total, apart from any
// window. The total is the voucher's imbalance over the lines' ledger amounts (debits plus,
// credits minus), so adding, editing, deleting and loading lines can never leave it apart
// from the lines themselves.
class JournalVoucher
{
public:
    const QList<JournalLine> &lines() const { return m_lines; }
    int count() const { return int(m_lines.size()); }
    const JournalLine &line(int index) const { return m_lines.at(index); }

    void clear() { m_lines.clear(); }
    void append(const JournalLine &line) { m_lines.append(line); }
    void replace(int index, const JournalLine &line) { m_lines[index] = line; }
    void remove(int index) { m_lines.removeAt(index); }
    // True when a line holds the work-table number; a line without one counts as 0.
    bool containsNotrx(qint64 notrx) const;

    MoneyAmount total() const;

    // The ledger amount of a line whose currency amount is typed at the month's rate: the
    // amount times the rate, rounded half away from zero to cents (the typed amount itself
    // at rate 1). Empty when it would not fit the ledger's amount columns.
    static std::optional<MoneyAmount> ledgerAmount(MoneyAmount typed, MoneyAmount rate);
    // The side proposed for a new line on the account: accounts below "4000" and from
    // "6000" to below "7000" are debit, the others credit (compared as text).
    static QString proposedDc(const QString &accno);

private:
    QList<JournalLine> m_lines;
};
