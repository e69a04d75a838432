#include "platform/ui/datebox.h"

#include "platform/ui/textboxvalidator.h"

namespace {

const QString format = QStringLiteral("dd/MM/yyyy");

} // namespace

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    // The mask would place a pasted NUL as if it were a typed digit.
    TextBoxValidator::install(this, 0);
}

QDate DateBox::date() const
{
    return QDate::fromString(text(), format);
}

void DateBox::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(format) : QString());
    if (!date.isValid())
        setCursorPosition(0);
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (isEmpty())
        setCursorPosition(0);
}

void DateBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (isEmpty() && !hasSelectedText())
        setCursorPosition(0);
}

bool DateBox::isEmpty() const
{
    for (const QChar c : text()) {
        if (c.isDigit())
            return false;
    }
    return true;
}
