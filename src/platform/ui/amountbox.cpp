#include "platform/ui/amountbox.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "platform/ui/fieldvalidation.h"
#include "platform/ui/messageseam.h"

AmountBox::AmountBox(MoneyAmount minimum, MoneyAmount maximum, QWidget *parent)
    : QLineEdit(parent), m_minimum(minimum), m_maximum(maximum)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9,]*(\\.[0-9]{0,2})?")), this));
    connect(this, &QLineEdit::returnPressed, this, &AmountBox::leave);
    FieldValidation::attach(this, [this] { return leave(); }, FieldValidation::OnDiscard::Skip);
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

bool AmountBox::holdsRefusedAmount() const
{
    if (text().trimmed().isEmpty())
        return false;
    const std::optional<MoneyAmount> amount = MoneyAmount::parse(text());
    // The box takes only digits, grouping and one point: digits that read as no amount
    // are more than any amount holds.
    if (!amount)
        return text().contains(QRegularExpression(QStringLiteral("[0-9]")));
    return *amount < m_minimum || *amount > m_maximum;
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

void AmountBox::keyPressEvent(QKeyEvent *event)
{
    // Escape drops a refused amount; the key goes on to the screen (a dialog closes).
    if (event->key() == Qt::Key_Escape && holdsRefusedAmount())
        setValue(m_value);
    const QString before = text();
    const bool replacing = hasSelectedText();
    QLineEdit::keyPressEvent(event);
    const QString key = event->text();
    const bool character = !key.isEmpty() && key.at(0).isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (character && !isReadOnly() && !replacing && text() == before)
        ui::beep();
}

void AmountBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The click that brought the focus places the cursor once it is handled: the whole
    // amount is taken after it.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void AmountBox::focusOutEvent(QFocusEvent *event)
{
    // An amount out of range stays as typed: leaving the box said so already, or the focus
    // went to another window or a popup and comes back to it. A click that discards throws
    // it away, so the box never holds an amount its value() does not give.
    if (!holdsRefusedAmount())
        acceptTyped();
    else if (FieldValidation::leftByDiscarding(*event))
        setValue(m_value);
    QLineEdit::focusOutEvent(event);
}

// The check of leaving the box; false keeps the focus in it.
bool AmountBox::leave()
{
    if (holdsRefusedAmount()) {
        ui::showMessage(QStringLiteral("Nilai terlalu besar !\r\nNilai harus diantara : ") + m_minimum.toGroupedString()
                            + QStringLiteral(" s/d ") + m_maximum.toGroupedString(),
                        ui::Icon::Exclamation, m_messageTitle);
        return false;
    }
    acceptTyped();
    return true;
}

void AmountBox::acceptTyped()
{
    if (text().trimmed().isEmpty()) {
        m_value = MoneyAmount();
        return;
    }
    const std::optional<MoneyAmount> amount = typed();
    if (!amount)
        ui::beep();
    setValue(amount.value_or(m_value));
}
