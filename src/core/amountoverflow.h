#pragma once

#include <QString>
#include <stdexcept>

// A sum, difference or negation of amounts whose result leaves the range of an amount. It
// carries the words the engine's exact sum stops with on the same overflow, so a total
// worked out in the program and one worked out by the database read alike to the user.
// A value that is no amount at all stops the same catches with words of its own (NotAnAmount).
class AmountOverflow : public std::runtime_error
{
public:
    static constexpr char text[] = "Arithmetic overflow error converting expression to data type numeric.";

    AmountOverflow() : std::runtime_error(text) {}
    QString message() const { return QString::fromUtf8(what()); }

protected:
    explicit AmountOverflow(const QString &words) : std::runtime_error(words.toStdString()) {}
};
