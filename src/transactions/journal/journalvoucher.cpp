#include "transactions/journal/journalvoucher.h"

#include "core/voucherbalance.h"

namespace {

// NUMERIC(18,2) holds sixteen digits before the point: below 10^16, that is 10^18 cents.
constexpr std::int64_t amountLimitCents = 1'000'000'000'000'000'000LL;

} // namespace

bool JournalVoucher::containsNotrx(qint64 notrx) const
{
    for (const JournalLine &l : m_lines) {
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
    return voucherImbalance(sided);
}

std::optional<MoneyAmount> JournalVoucher::ledgerAmount(MoneyAmount typed, MoneyAmount rate)
{
    const std::optional<MoneyAmount> amount = typed.timesRate(rate);
    if (!amount || amount->cents() >= amountLimitCents || amount->cents() <= -amountLimitCents)
        return std::nullopt;
    return amount;
}

QString JournalVoucher::proposedDc(const QString &accno)
{
    if (accno < QLatin1String("4000"))
        return QStringLiteral("D");
    if (accno < QLatin1String("6000"))
        return QStringLiteral("C");
    if (accno < QLatin1String("7000"))
        return QStringLiteral("D");
    return QStringLiteral("C");
}
