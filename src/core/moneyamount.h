#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

// An exact amount in minor units (hundredths). Amounts are never held in double between
// reading and writing; rounding happens in one place, half away from zero.
class MoneyAmount
{
public:
    constexpr MoneyAmount() = default;
    static constexpr MoneyAmount fromCents(std::int64_t cents) { return MoneyAmount(cents); }

    // Parses plain decimal text ("-1234.565", "1,234.50" with grouping commas, "12"):
    // more than two decimals are rounded half away from zero. nullopt when not a number.
    static std::optional<MoneyAmount> parse(const QString &text);
    // Reads a database value: decimal text, integer or floating point (rounded to cents).
    // Null reads as zero; a number beyond the range of an amount (or a float that is no
    // finite number, a NUMERIC's NaN) throws AmountOverflow; a text that is no number
    // ("12abc", "Infinity", an empty text) throws NotAnAmount.
    static MoneyAmount fromVariant(const QVariant &value);
    // A floating-point value rounded half away from zero to cents, as its decimal text would
    // be; beyond the range of an amount, or not finite, it throws AmountOverflow.
    static MoneyAmount fromDouble(double value);
    // Hundredths as wide as a sum makes them, as an amount; nullopt beyond its range.
    static std::optional<MoneyAmount> fromWideCents(__int128 cents);
    // Rounds a value with `scale` decimals given as integer units to cents.
    static MoneyAmount fromScaled(std::int64_t units, int scale);

    std::int64_t cents() const { return m_cents; }
    bool isZero() const { return m_cents == 0; }

    // The amount rounded half away from zero to `scale` decimals (0, 1 or 2).
    MoneyAmount rounded(int scale) const;
    // The amount as a whole number, a half going to the even neighbour (2.50 gives 2, 3.50
    // gives 4, -2.50 gives -2): how the cash/bank type totals count each line.
    std::int64_t wholeHalfEven() const;
    // The amount times a rate (an exchange rate of two decimals), rounded half away from
    // zero to cents; nullopt when the product leaves the range of an amount.
    std::optional<MoneyAmount> timesRate(MoneyAmount rate) const;

    // Plain decimal text with "." and two decimals, no grouping: "-1234.50".
    QString toPlainString() const;
    // The amount as the value to bind to the database: a QVariant of this type, which the
    // database layer writes as an exact number (a bound QString is always text). Asked for
    // text, the QVariant gives toPlainString().
    QVariant toVariant() const;

    // "###,###,###,##0.00" and the like: grouping "," every three digits, "." decimal point,
    // exactly two decimals; independent of the user's locale.
    QString toGroupedString() const;

    // Sums, differences and negations are exact and never wrap: a result beyond the range
    // of an amount throws AmountOverflow.
    MoneyAmount operator-() const { return MoneyAmount() - *this; }
    MoneyAmount operator+(MoneyAmount o) const
    {
        std::int64_t sum;
        if (__builtin_add_overflow(m_cents, o.m_cents, &sum))
            overflow();
        return MoneyAmount(sum);
    }
    MoneyAmount operator-(MoneyAmount o) const
    {
        std::int64_t difference;
        if (__builtin_sub_overflow(m_cents, o.m_cents, &difference))
            overflow();
        return MoneyAmount(difference);
    }
    MoneyAmount &operator+=(MoneyAmount o) { return *this = *this + o; }
    MoneyAmount &operator-=(MoneyAmount o) { return *this = *this - o; }
    auto operator<=>(const MoneyAmount &) const = default;

private:
    constexpr explicit MoneyAmount(std::int64_t cents) : m_cents(cents) {}
    // Whole units of money as an amount, AmountOverflow beyond its range.
    static MoneyAmount fromWhole(std::int64_t units);
    [[noreturn]] static void overflow();
    std::int64_t m_cents = 0;
};

Q_DECLARE_METATYPE(MoneyAmount)
