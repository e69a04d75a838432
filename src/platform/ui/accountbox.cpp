#include "platform/ui/accountbox.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>

#include "platform/ui/insertedtextfilter.h"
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

// The characters a key may put into a place of the mask: a blank, the prompt and a dot are
// none (the mask puts the dots in).
int numberCharacter(int code)
{
    return code == ' ' || code == promptChar.unicode() || code == '.' ? 0 : code;
}

// The context menu's "Paste" (named so from Qt 6.5 on, known by its text before).
bool isPasteAction(const QAction &action)
{
    return action.objectName() == QLatin1String("edit-paste") || action.text().startsWith(QLineEdit::tr("&Paste"));
}

} // namespace

// The first edit of a stored number kept without the mask replaces it, however the edit
// comes: what it put in is typed into the empty mask. Keys, and what is pasted, dropped or
// given by an input method (typeIn), replace it in keyPressEvent; this takes the rest (a cut
// or a delete from the context menu).
class AccountBox::StoredNumberEdit : public QValidator
{
public:
    StoredNumberEdit(AccountBox *box, InsertedTextFilter *inner) : QValidator(box), m_box(box), m_inner(inner) {}

    State validate(QString &input, int &pos) const override
    {
        if (!m_box->keepsStoredNumber() || !m_inner->isUsersEdit() || input == m_inner->shown())
            return m_inner->validate(input, pos);
        const TextPart part = m_inner->putIn(input, pos);
        const QString putIn = input.mid(part.from, part.to - part.from);
        const QString number = m_box->typedIntoMask(putIn);
        // Nothing of it a key could have typed (a "."): the stored number stays, as it does
        // for such a key.
        if (number.isEmpty() && !putIn.isEmpty())
            return Invalid;
        // The box shows the number, and its textChanged brings the mask back.
        input = number;
        pos = int(number.size());
        return Acceptable;
    }

    void fixup(QString &input) const override { m_inner->fixup(input); }

private:
    AccountBox *m_box;
    InsertedTextFilter *m_inner;
};

AccountBox::AccountBox(Kind kind, QWidget *parent)
    : QLineEdit(parent), m_kind(kind),
      m_mask(kind == Kind::Ledger ? QStringLiteral("xxxx.xxxx.xx") : QStringLiteral("xxxx.xxxx."))
{
    setInputMask(maskSpec());
    // The mask would place a pasted NUL as if it were a typed character. The limit holds
    // where the mask is off: a stored number it would change is made no longer by a paste.
    TextBoxValidator::install(this, accountLength());
    // A paste, a drop or an input method's text puts into the mask only what keys could.
    setValidator(new StoredNumberEdit(this, InsertedTextFilter::install(this, numberCharacter)));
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

QString AccountBox::typedIntoMask(const QString &typed) const
{
    AccountBox probe(m_kind);
    probe.typeIn(typed);
    return probe.value();
}

void AccountBox::typeIn(const QString &text)
{
    const QScopedValueRollback<bool> typing(m_typingIn, true);
    m_refusedWhileTyping = false;
    for (const QChar c : text) {
        // A tab, a line break or half a character no key types.
        if (!c.isPrint()) {
            m_refusedWhileTyping = true;
            continue;
        }
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(this, &key);
    }
    if (m_refusedWhileTyping)
        ui::beep();
}

void AccountBox::refuseKey()
{
    if (m_typingIn)
        m_refusedWhileTyping = true;
    else
        ui::beep();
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

void AccountBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes what another program has selected (X11).
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
        typeIn(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void AccountBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        if (!isPasteAction(*action))
            continue;
        disconnect(action, nullptr, this, nullptr);
        connect(action, &QAction::triggered, this, [this] { typeIn(QGuiApplication::clipboard()->text()); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void AccountBox::dropEvent(QDropEvent *event)
{
    const QString text = event->mimeData()->text();
    // A part of the box's own number moved within it holds only what was typed.
    if (isReadOnly() || text.isNull() || event->source() == this) {
        QLineEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    // A drop lands where a click would put the cursor: no further than after the typed part.
    if (!keepsStoredNumber())
        setCursorPosition(std::min(cursorPositionAt(event->position().toPoint()), typedEnd()));
    typeIn(text);
}

void AccountBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    typeIn(committed);
    // What the input method is still composing stays its own.
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    event->accept();
}

void AccountBox::keyPressEvent(QKeyEvent *event)
{
    // A paste is typed in, key by key.
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        typeIn(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString typed = event->text();
    // A "." starts no number, so it changes no stored number either.
    if (typed == QLatin1String(" ") || typed == QString(promptChar)
        || (typed == QLatin1String(".") && keepsStoredNumber())) {
        refuseKey();
        event->accept();
        return;
    }
    if (keepsStoredNumber() && editsText(*event)) {
        if (event->matches(QKeySequence::Cut))
            copy();
        setValue(QString());
    }
    if (typed == QLatin1String(".")) {
        // At the end of a full group the dot is the separator itself: step over it, or find
        // it stepped over already by the mask with the group's last character. Anywhere else
        // it is refused.
        const int at = cursorPosition();
        if (!hasSelectedText() && at < m_mask.size() && !isTypingPlace(at))
            setCursorPosition(at + 1);
        else if (hasSelectedText() || at == 0 || isTypingPlace(at - 1))
            refuseKey();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

int AccountBox::typedEnd() const
{
    const QString shown = displayText();
    int end = 0;
    for (int i = 0; i < m_mask.size(); ++i) {
        if (isTypingPlace(i) && i < shown.size() && shown.at(i) != promptChar)
            end = i + 1;
    }
    return end;
}

void AccountBox::keepCursorInTypedPart()
{
    if (hasSelectedText() || keepsStoredNumber())
        return;
    const int end = typedEnd();
    if (cursorPosition() > end)
        setCursorPosition(end);
}
