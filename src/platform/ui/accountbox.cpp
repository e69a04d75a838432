#include "platform/ui/accountbox.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

#include "platform/ui/messageseam.h"
#include "platform/ui/textboxvalidator.h"

namespace {

constexpr QChar promptChar = QLatin1Char('_');
// A cash/bank account's number, "1101.0001.": two complete groups and the dot closing them.
constexpr int cashBankLength = 10;

// A key that changes a box's text: a typed character, Backspace, Delete, a paste or a cut.
bool editsText(const QKeyEvent &event)
{
    const QString typed = event.text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return true;
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete)
        return true;
    for (const QKeySequence::StandardKey edit : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::DeleteEndOfWord,
                                                 QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfLine,
                                                 QKeySequence::DeleteCompleteLine}) {
        if (event.matches(edit))
            return true;
    }
    return false;
}

} // namespace

AccountBox::AccountBox(Kind kind, QWidget *parent)
    : QLineEdit(parent), m_kind(kind),
      m_mask(kind == Kind::Ledger ? QStringLiteral("xxxx.xxxx.xx") : QStringLiteral("xxxx.xxxx."))
{
    setInputMask(maskSpec());
    // The mask would place a pasted NUL as if it were a typed character. The limit holds
    // where the mask is off: a stored number it would change is made no longer by a paste.
    TextBoxValidator::install(this, accountLength());
    // clear() or setText() by the program over a stored number kept without the mask.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_settingValue && keepsStoredNumber() && fitsMask(text))
            setValue(text);
    });
}

int AccountBox::accountLength() const
{
    return int(m_mask.size());
}

QString AccountBox::maskSpec() const
{
    return m_mask + QLatin1Char(';') + promptChar;
}

bool AccountBox::isTypingPlace(int position) const
{
    return position < m_mask.size() && m_mask.at(position) == QLatin1Char('x');
}

QString AccountBox::value() const
{
    return keepsStoredNumber() ? text() : numberShown(displayText());
}

QString AccountBox::numberShown(const QString &shown) const
{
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
    const QScopedValueRollback<bool> setting(m_settingValue, true);
    setInputMask(fitsMask(accountNumber) ? maskSpec() : QString());
    setText(accountNumber);
    keepCursorInTypedPart();
}

bool AccountBox::fitsMask(const QString &number) const
{
    QLineEdit probe;
    probe.setInputMask(maskSpec());
    probe.setText(number);
    return numberShown(probe.displayText()) == number;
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
    // A "." starts no number, so it changes no stored number either.
    if (typed == QLatin1String(" ") || typed == QString(promptChar)
        || (typed == QLatin1String(".") && keepsStoredNumber())) {
        ui::beep();
        event->accept();
        return;
    }
    if (keepsStoredNumber() && editsText(*event)) {
        if (event->matches(QKeySequence::Cut))
            copy();
        setValue(QString());
    }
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
    QLineEdit::keyPressEvent(event);
}

void AccountBox::keepCursorInTypedPart()
{
    if (hasSelectedText() || keepsStoredNumber())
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
