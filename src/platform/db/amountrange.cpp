#include "platform/db/amountrange.h"

#include "platform/db/dberror.h"

namespace amountrange {

MoneyAmount forColumn(__int128 cents)
{
    if (cents > maxCents || cents < -maxCents)
        throw DbError(QString::fromLatin1(overflowText));
    return MoneyAmount::fromCents(static_cast<qint64>(cents));
}

} // namespace amountrange
