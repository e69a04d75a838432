#pragma once

#include <QLineEdit>

#include "core/moneyamount.h"

// An entry box for an exact amount with two decimals, shown with "," digit grouping and "."
// as decimal point ("1,234,567.50", "-25.00"). Digits, "," and "." and a leading "-" may be
// typed. When the focus leaves, the text is read and shown again in the box's format; text
// that is no amount, or an amount outside the box's range, is refused with a beep and the
// box takes back its last amount. An empty box reads 0.
//
//     auto *box = new AmountBox(MoneyAmount::fromCents(-99'999'999'999'900),
//                               MoneyAmount::fromCents(99'999'999'999'900), this);
//     MoneyAmount opening = box->value();
class AmountBox : public QLineEdit
{
public:
    AmountBox(MoneyAmount minimum, MoneyAmount maximum, QWidget *parent = nullptr);

    // The amount typed, or the last accepted one while the text is no amount in range.
    MoneyAmount value() const;
    void setValue(MoneyAmount amount);
    // Empties the box (it reads 0).
    void clearValue();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::optional<MoneyAmount> typed() const;
    void acceptTyped();

    MoneyAmount m_minimum;
    MoneyAmount m_maximum;
    MoneyAmount m_value;
};
