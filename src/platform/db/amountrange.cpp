#include "platform/db/amountrange.h"

#include "platform/db/dberror.h"

namespace amountrange {

QString overflowTextOf(const QString &figure)
{
    return QStringLiteral("%1\r\n%2 melebihi batas jumlah %3.")
        .arg(QString::fromLatin1(overflowText), figure, MoneyAmount::fromCents(maxCents).toGroupedString());
}

void overflow()
{
    throw OverflowError(QString::fromLatin1(overflowText));
}

void overflowOf(const QString &figure)
{
    throw OverflowError(overflowTextOf(figure));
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

MoneyAmount forColumn(__int128 cents, const QString &figure)
{
    if (!fits(cents))
        overflowOf(figure);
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
