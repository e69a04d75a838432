#pragma once

#include <QLineEdit>

// The one entry box for account numbers, with the prompt "____.____.__" (a general-ledger
// account, 12 characters) or "____.____." (a cash/bank account, 10 characters). Any
// character but a blank, "_" and "." may be typed in each place; the box puts the dots in,
// and a typed "." at the end of a group moves on to the next group. A blank, "_" or a "."
// inside a group is refused with a beep.
//
// Read it with value(), never text():
//   nothing typed        ""               (an empty range, a lookup of every code)
//   complete             "1101.0001.00"   "1101.0001." (the dots included)
//   up to the second dot "1101.0001." in both kinds: the chart holds the cash/bank accounts
//                        under such numbers, so the dot closing the second group stays
//   partly typed         as it stands up to its last typed character: "1101", "1101.00",
//                        never with prompt characters or another trailing dot
// setValue() puts a stored number back ("1101.0001.00", "1101.0001.", or a part of one).
// A stored number the mask would change ("1101.01.0001", "11010001", "1101.0001" taken over
// from other books) is shown without the mask and value() gives it back as it is stored, so
// a screen writes it back unchanged. The first edit of such a number (a typed character,
// Backspace, Delete, a paste or a cut by key or menu, a drop, an input method's text)
// replaces it: the mask comes back, empty, and takes the edit; an edit that puts in nothing
// a key could (a ".") leaves it. A text the program puts in that fits the mask (clear()
// among them) brings the mask back too.
//
// What is pasted (Ctrl+V, Shift+Insert, the context menu, the middle button), dropped or
// put in by an input method is typed in key by key, through the screen's key filter and the
// keys' checks (a blank, "_" or a "." inside a group is left out, with one beep); a drop
// lands no further than after the typed part, as a click puts the cursor.
class AccountBox : public QLineEdit
{
public:
    enum class Kind { Ledger, CashBank };

    explicit AccountBox(Kind kind = Kind::Ledger, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QString value() const;
    void setValue(const QString &accountNumber);
    // Characters an account number of this kind holds, dots included (12 or 10).
    int accountLength() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    class StoredNumberEdit;

    // The input mask with its prompt character.
    QString maskSpec() const;
    bool isTypingPlace(int position) const;
    // The number a text shown through the mask stands for (see value()).
    QString numberShown(const QString &shown) const;
    // Whether the mask shows `number` so that value() gives it back unchanged.
    bool fitsMask(const QString &number) const;
    // True while the box shows a stored number the mask would change.
    bool keepsStoredNumber() const { return inputMask().isEmpty(); }
    // What typing `typed` into the empty mask gives, as value() reads it.
    QString typedIntoMask(const QString &typed) const;
    // Types `text` in at the cursor as keys (the screen's key filter sees each); what is
    // refused is heard once.
    void typeIn(const QString &text);
    // A key refused: a beep, or one for the whole text typeIn types.
    void refuseKey();
    // The place just after the last typed character.
    int typedEnd() const;
    // Places the cursor no further than just after the last typed character.
    void keepCursorInTypedPart();

    Kind m_kind;
    QString m_mask;
    bool m_settingValue = false;
    bool m_typingIn = false;
    bool m_refusedWhileTyping = false;
};
