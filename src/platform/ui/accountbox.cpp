#include "platform/ui/accountbox.h"

#include <QKeyEvent>

#include "platform/ui/messageseam.h"
#include "platform/ui/textboxvalidator.h"

namespace {

constexpr QChar promptChar = QLatin1Char('_');
// A cash/bank account's number, "1101.0001.": two complete groups and the dot closing them.
constexpr int cashBankLength = 10;

} // namespace

AccountBox::AccountBox(Kind kind, QWidget *parent)
    : QLineEdit(parent), m_kind(kind),
      m_mask(kind == Kind::Ledger ? QStringLiteral("xxxx.xxxx.xx") : QStringLiteral("xxxx.xxxx."))
{
    setInputMask(m_mask + QLatin1Char(';') + promptChar);
    // The mask would place a pasted NUL as if it were a typed character.
    TextBoxValidator::install(this, 0);
}

int AccountBox::accountLength() const
{
    return int(m_mask.size());
}

bool AccountBox::isTypingPlace(int position) const
{
    return position < m_mask.size() && m_mask.at(position) == QLatin1Char('x');
}

QString AccountBox::value() const
{
    const QString shown = displayText();
    int last = -1;
    int firstEmpty = -1;
    for (int i = 0; i < m_mask.size(); ++i) {
        if (!isTypingPlace(i))
            continue;
        if (i < shown.size() && shown.at(i) != promptChar)
            last = i;
        else if (firstEmpty < 0)
            firstEmpty = i;
    }
    if (last < 0)
        return QString();
    if (firstEmpty < 0)
        return shown;
    // Typed up to the end of the second group and no further: a cash/bank account's number,
    // which keeps the dot that closes it.
    if (firstEmpty == cashBankLength && last == cashBankLength - 2)
        return shown.left(cashBankLength);
    // A place left out in the middle holds no character of the number.
    QString typed;
    for (int i = 0; i <= last; ++i) {
        if (!isTypingPlace(i) || shown.at(i) != promptChar)
            typed += shown.at(i);
    }
    return typed;
}

void AccountBox::setValue(const QString &accountNumber)
{
    setText(accountNumber);
}

void AccountBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    keepCursorInTypedPart();
}

void AccountBox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    keepCursorInTypedPart();
}

void AccountBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed == QLatin1String(".")) {
        // At the end of a full group the dot is the separator itself: step over it. Anywhere
        // else it is refused.
        const int at = cursorPosition();
        if (at < m_mask.size() && !isTypingPlace(at) && !hasSelectedText())
            setCursorPosition(at + 1);
        else
            ui::beep();
        event->accept();
        return;
    }
    if (typed == QLatin1String(" ") || typed == QString(promptChar)) {
        ui::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AccountBox::keepCursorInTypedPart()
{
    if (hasSelectedText())
        return;
    const QString shown = displayText();
    int end = 0;
    for (int i = 0; i < m_mask.size(); ++i) {
        if (isTypingPlace(i) && i < shown.size() && shown.at(i) != promptChar)
            end = i + 1;
    }
    if (cursorPosition() > end)
        setCursorPosition(end);
}
