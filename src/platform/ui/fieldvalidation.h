#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QFocusEvent;
class QWidget;

// "Validate on leaving a field": a field's check runs each time the focus moves from the
// field to another control of the same window, by Tab or Shift+Tab (also the Tab that
// Enter sends), by a click on another control or by a program's setFocus, whether or not
// the text changed. When the check answers false the focus stays in the field, and a
// click that tried to leave it does not reach the clicked control (a button is not
// pressed). Closing the window, switching to another window or opening a popup runs no
// check. A check attached with OnDiscard::Skip does not run either for a click on a
// control that discards what was typed (a Close, Cancel or clear-the-screen button, marked
// with markDiscarding()): such a click goes through, and the field drops what it refused
// (the amount boxes do), so nothing refused keeps the user on a screen they are leaving.
// Reaching that control by Tab still runs the check. A refusal holds until the check passes:
// a click in the window while the window had lost the focus to another one runs the check
// as well, though the field hears no focus event of it.
//
// Use, in a screen's constructor:
//
//     FieldValidation::attach(txtBULAN, [this] { return validateMonth(); });
//
// The check shows its own message, may change the field's text and returns whether the
// focus may leave. A check that only records the field's value returns true.
class FieldValidation : public QObject
{
public:
    using Check = std::function<bool()>;
    // Whether a click on a discarding control runs the check.
    enum class OnDiscard { Check, Skip };

    // Attaches the check to the field; the object lives as long as the field.
    static FieldValidation *attach(QWidget *field, Check check, OnDiscard onDiscard = OnDiscard::Check);
    // Marks a control that throws away what was typed: closing the screen, cancelling the
    // dialog or the line, clearing the screen.
    static void markDiscarding(QWidget *control);
    // True when the focus left a field by a click on a control marked as discarding; the
    // field's own focus-out handling asks it too.
    static bool leftByDiscarding(const QFocusEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldValidation(QWidget *field, Check check, OnDiscard onDiscard);
    void focusLeft(const QFocusEvent &event);
    bool runCheck();
    void setRefused(bool refused);
    bool pressWhileRefused(QWidget *pressed);

    QWidget *m_field;
    Check m_check;
    OnDiscard m_onDiscard;
    bool m_checking = false;
    // True from a check that refused until one that passes (or a discarding click): a
    // click anywhere in the window meanwhile is checked even when it takes the focus from
    // the field without a focus event.
    bool m_refused = false;
    class PressWatch;
    QPointer<PressWatch> m_pressWatch;
    // True while any field's check runs or puts the focus back: the focus moves that
    // makes pass through other fields without validating them.
    static inline bool s_busy = false;
};
