#include "platform/db/amountrange.h"

#include "platform/db/dberror.h"

namespace amountrange {

void overflow()
{
    throw DbError(QString::fromLatin1(overflowText));
}

void boundOverflow()
{
    throw DbError(QString::fromLatin1(boundOverflowText));
}

MoneyAmount forColumn(__int128 cents)
{
    if (!fits(cents))
        overflow();
    return MoneyAmount::fromCents(static_cast<qint64>(cents));
}

MoneyAmount checkedForColumn(MoneyAmount amount)
{
    if (!fits(amount.cents()))
        throw AmountOverflow();
    return amount;
}

MoneyAmount toAmount(__int128 cents)
{
    const std::optional<MoneyAmount> amount = MoneyAmount::fromWideCents(cents);
    if (!amount)
        overflow();
    return *amount;
}

} // namespace amountrange
