#pragma once

#include <QVariant>
#include <array>
#include <optional>

#include "core/moneyamount.h"

// An amount of a statement line that may be NULL, as the work tables hold them. Sums and
// differences with a NULL are NULL.
using StatementAmount = std::optional<MoneyAmount>;
// The three amounts of a line: this month, last month, brought forward.
using StatementAmounts = std::array<StatementAmount, 3>;

namespace statementamount {

StatementAmount fromVariant(const QVariant &value);
// What a statement table stores: NULL for NULL, else the amount held to its column's range
// (AmountOverflow beyond it).
QVariant toVariant(const StatementAmount &amount);
StatementAmount plus(const StatementAmount &a, const StatementAmount &b);
StatementAmount minus(const StatementAmount &a, const StatementAmount &b);
// The amount as its line shows it: unchanged for +1, negated for -1.
StatementAmount times(const StatementAmount &a, int factor);
StatementAmounts plus(const StatementAmounts &a, const StatementAmounts &b);

} // namespace statementamount
