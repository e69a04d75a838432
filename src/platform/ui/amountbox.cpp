#include "platform/ui/amountbox.h"

#include <QApplication>
#include <QRegularExpressionValidator>

AmountBox::AmountBox(MoneyAmount minimum, MoneyAmount maximum, QWidget *parent)
    : QLineEdit(parent), m_minimum(minimum), m_maximum(maximum)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9,]*(\\.[0-9]{0,2})?")), this));
    connect(this, &QLineEdit::editingFinished, this, &AmountBox::acceptTyped);
}

std::optional<MoneyAmount> AmountBox::typed() const
{
    if (text().trimmed().isEmpty())
        return MoneyAmount();
    const std::optional<MoneyAmount> amount = MoneyAmount::parse(text());
    if (!amount || *amount < m_minimum || *amount > m_maximum)
        return std::nullopt;
    return amount;
}

MoneyAmount AmountBox::value() const
{
    return typed().value_or(m_value);
}

void AmountBox::setValue(MoneyAmount amount)
{
    m_value = amount;
    setText(amount.toGroupedString());
}

void AmountBox::clearValue()
{
    m_value = MoneyAmount();
    clear();
}

void AmountBox::focusOutEvent(QFocusEvent *event)
{
    acceptTyped();
    QLineEdit::focusOutEvent(event);
}

void AmountBox::acceptTyped()
{
    if (text().trimmed().isEmpty()) {
        m_value = MoneyAmount();
        return;
    }
    const std::optional<MoneyAmount> amount = typed();
    if (!amount)
        QApplication::beep();
    setValue(amount.value_or(m_value));
}
