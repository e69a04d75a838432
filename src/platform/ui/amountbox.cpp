#include "platform/ui/amountbox.h"

#include <QRegularExpressionValidator>

AmountBox::AmountBox(QWidget *parent) : QLineEdit(parent)
{
    // Fifteen digits before the point, with or without grouping commas.
    static const QRegularExpression amountText(QStringLiteral("-?(?:[0-9],?){0,15}(?:\\.[0-9]{0,2})?"));
    setValidator(new QRegularExpressionValidator(amountText, this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

std::optional<MoneyAmount> AmountBox::amount() const
{
    return MoneyAmount::parse(text());
}

void AmountBox::setAmount(const MoneyAmount &amount)
{
    setText(amount.toGroupedString());
}

void AmountBox::focusOutEvent(QFocusEvent *event)
{
    if (const std::optional<MoneyAmount> value = amount())
        setAmount(*value);
    QLineEdit::focusOutEvent(event);
}
