/*
 * Arithmetic on nullable statement amounts. A missing operand makes the result missing, and times
 * keeps only the sign of its factor. toVariant turns a result back into a column value.
 */
#include "reports/statements/statementamount.h"

#include "platform/db/amountrange.h"

namespace statementamount {

StatementAmount fromVariant(const QVariant &value)
{
    // An invalid QVariant counts as NULL too.
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return MoneyAmount::fromVariant(value);
}

QVariant toVariant(const StatementAmount &amount)
{
    return amount ? amountrange::checkedForColumn(*amount).toVariant() : QVariant();
}

StatementAmount plus(const StatementAmount &a, const StatementAmount &b)
{
    if (!a || !b)
        return std::nullopt;
    return *a + *b;
}

StatementAmount minus(const StatementAmount &a, const StatementAmount &b)
{
    if (!a || !b)
        return std::nullopt;
    return *a - *b;
}

StatementAmount times(const StatementAmount &a, int factor)
{
    if (!a)
        return std::nullopt;
    // Any negative factor negates the amount, and any other factor, zero included, leaves it as it
    // is: times(100, 0) gives 100.
    return factor < 0 ? -*a : *a;
}

StatementAmounts plus(const StatementAmounts &a, const StatementAmounts &b)
{
    return {plus(a[0], b[0]), plus(a[1], b[1]), plus(a[2], b[2])};
}

} // namespace statementamount
