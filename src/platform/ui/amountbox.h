#pragma once

#include <QLineEdit>

#include "core/moneyamount.h"

// An entry box for an exact amount with two decimals, shown with "," digit grouping and "."
// as decimal point ("1,234,567.50", "-25.00"). Digits, "," and "." and a leading "-" may be
// typed; a key the box cannot take (a third decimal, a second point) is refused with a beep.
// When the focus leaves, the text is read and shown again in the box's format; text that is
// no amount is refused with a beep and the box takes back its last amount. An amount outside
// the box's range is said to be too large: the typed text and the focus stay for correction,
// and a click that tried to leave the box (a button of the screen) does not go through;
// only a click on a control that discards what was typed (FieldValidation::markDiscarding:
// close, cancel, clear the screen) goes through, without a word, and the box takes back its
// last amount, as it does on Escape. An empty box reads 0. Entered by a click, as by the Tab key, the box takes its
// whole amount, so what is typed replaces it; a further click places the cursor.
//
//     auto *box = new AmountBox(MoneyAmount::fromCents(-99'999'999'999'900),
//                               MoneyAmount::fromCents(99'999'999'999'900), this);
//     box->setMessageTitle(QStringLiteral("Kalmera"));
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
    // The title of the box's "too large" message: the screen's own message title.
    void setMessageTitle(const QString &title) { m_messageTitle = title; }
    // True while the box holds a typed amount outside its range.
    bool holdsRefusedAmount() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::optional<MoneyAmount> typed() const;
    bool leave();
    void acceptTyped();

    MoneyAmount m_minimum;
    MoneyAmount m_maximum;
    MoneyAmount m_value;
    QString m_messageTitle;
};
