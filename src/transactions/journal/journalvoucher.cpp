/*
 * Holds the voucher's lines and derives values from them on demand: total recomputes the imbalance
 * at each call, and two static helpers give a ledger amount and a proposed side.
 */
#include "transactions/journal/journalvoucher.h"

#include "core/voucherbalance.h"
#include "platform/db/amountrange.h"

bool JournalVoucher::containsNotrx(qint64 notrx) const
{
    for (const JournalLine &l : m_lines) {
        // A line without NOTRX compares as 0, so containsNotrx(0) is true whenever such a line
        // exists.
        if (l.notrx.value_or(0) == notrx)
            return true;
    }
    return false;
}

MoneyAmount JournalVoucher::total() const
{
    QList<SidedAmount> sided;
    sided.reserve(m_lines.size());
    for (const JournalLine &l : m_lines)
        sided.append({l.dc, l.tramt});
    // Each line contributes its side and ledger amount; nothing is cached between calls.
    return voucherImbalance(sided);
}

std::optional<MoneyAmount> JournalVoucher::ledgerAmount(MoneyAmount typed, MoneyAmount rate)
{
    const std::optional<MoneyAmount> amount = typed.timesRate(rate);
    // Empty both when timesRate gives nothing and when the cents fall outside amountrange::fits.
    if (!amount || !amountrange::fits(amount->cents()))
        return std::nullopt;
    return amount;
}

QString JournalVoucher::proposedDc(const QString &accno)
{
    // Compared as text, so "3999" is debit, "4500" credit, "6100" debit and "7000" credit.
    if (accno < QLatin1String("4000"))
        return QStringLiteral("D");
    if (accno < QLatin1String("6000"))
        return QStringLiteral("C");
    if (accno < QLatin1String("7000"))
        return QStringLiteral("D");
    return QStringLiteral("C");
}
