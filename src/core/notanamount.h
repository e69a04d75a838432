#pragma once

#include <QString>
#include <optional>

#include "core/amountoverflow.h"

// A value read as an amount that is no number at all: a text such as "12abc" that a foreign
// tool or a damaged file left in an amount column, or a NUMERIC's Infinity. It never reads as
// 0: it ends whatever read it as a figure beyond the range does (every catch of
// AmountOverflow takes it), with its own words, which quote the value; the database layer
// names the table it came from (amountrange::reading).
class NotAnAmount : public AmountOverflow
{
public:
    explicit NotAnAmount(const QString &value);

    // The value as the words quote it: at most maxQuoted characters, a longer one cut with "...".
    QString value() const { return m_value; }
    static constexpr int maxQuoted = 40;

    // The value that words of a NotAnAmount quote, as an engine passes them on in its own
    // error; nothing for any other words.
    static std::optional<QString> quotedIn(const QString &words);

private:
    QString m_value;
};
