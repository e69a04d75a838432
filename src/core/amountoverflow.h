#pragma once

#include <QString>
#include <stdexcept>

// A sum, difference or negation of amounts whose result leaves the range of an amount. It
// carries the words the engine's exact sum stops with on the same overflow, so a total
// worked out in the program and one worked out by the database read alike to the user.
class AmountOverflow : public std::runtime_error
{
public:
    static constexpr char text[] = "Arithmetic overflow error converting expression to data type numeric.";

    AmountOverflow() : std::runtime_error(text) {}
    QString message() const { return QString::fromLatin1(text); }
};
