#include "platform/ui/fieldvalidation.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

namespace {

// The property that marks a discarding control.
const char *const discardingProperty = "tarvikDiscardsTyping";

// Holds back the click that tried to leave a refused field. A click gives the focus before
// the press reaches the clicked control; the press that follows in the same delivery, and
// its release (which the program's own button acts on), are dropped so a button is not
// pressed. A press of a later click (the release lost to a message box) or anywhere else
// ends the refusal.
class ClickRefusal : public QObject
{
public:
    static void refuse(QWidget *target)
    {
        static QPointer<ClickRefusal> refusal;
        if (!refusal)
            refusal = new ClickRefusal(qApp);
        refusal->m_target = target;
        refusal->m_refusingPress = true;
        qApp->installEventFilter(refusal);
        QTimer::singleShot(0, refusal, [r = refusal.data()] { r->m_refusingPress = false; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (!watched->isWidgetType() || (!press && type != QEvent::MouseButtonRelease))
            return false;
        auto *w = static_cast<QWidget *>(watched);
        const bool onTarget = m_target && (w == m_target || m_target->isAncestorOf(w));
        if (type == QEvent::MouseButtonRelease) {
            if (onTarget)
                end();
            return onTarget;
        }
        if (onTarget && m_refusingPress)
            return true;
        end();
        return false;
    }

private:
    using QObject::QObject;

    void end()
    {
        qApp->removeEventFilter(this);
        m_target = nullptr;
        m_refusingPress = false;
    }

    QPointer<QWidget> m_target;
    bool m_refusingPress = false;
};

} // namespace

// Watches every press of the program while its field holds what it refused.
class FieldValidation::PressWatch : public QObject
{
public:
    PressWatch(QObject *parent, std::function<bool(QWidget *)> onPress) : QObject(parent), m_onPress(std::move(onPress))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
               && m_onPress(static_cast<QWidget *>(watched));
    }

private:
    std::function<bool(QWidget *)> m_onPress;
};

FieldValidation *FieldValidation::attach(QWidget *field, Check check, OnDiscard onDiscard)
{
    return new FieldValidation(field, std::move(check), onDiscard);
}

FieldValidation::FieldValidation(QWidget *field, Check check, OnDiscard onDiscard)
    : QObject(field), m_field(field), m_check(std::move(check)), m_onDiscard(onDiscard)
{
    field->installEventFilter(this);
}

void FieldValidation::markDiscarding(QWidget *control)
{
    control->setProperty(discardingProperty, true);
}

bool FieldValidation::leftByDiscarding(const QFocusEvent &event)
{
    // By the time the field hears of it, the focus already sits on the control it went to.
    const QWidget *target = QApplication::focusWidget();
    return event.reason() == Qt::MouseFocusReason && target && target->property(discardingProperty).toBool();
}

bool FieldValidation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::FocusOut)
        focusLeft(*static_cast<QFocusEvent *>(event));
    return false;
}

void FieldValidation::setRefused(bool refused)
{
    if (refused == m_refused)
        return;
    m_refused = refused;
    if (refused)
        m_pressWatch = new PressWatch(this, [this](QWidget *pressed) { return pressWhileRefused(pressed); });
    else
        delete m_pressWatch;
}

// A click on the field's window while the field holds what it refused and the focus is not
// in it: the window had lost the focus to another one (a message box that gave it back to
// no window), and the click would move it to a control without a word to the field. The
// field's check runs as if the focus had left it by that click. With the focus in the
// field, the focus leaving it runs the check as always.
bool FieldValidation::pressWhileRefused(QWidget *pressed)
{
    if (QApplication::focusWidget() == m_field || pressed->window() != m_field->window() || pressed == m_field
        || m_field->isAncestorOf(pressed))
        return false;
    if (m_onDiscard == OnDiscard::Skip && pressed->property(discardingProperty).toBool()) {
        setRefused(false);
        return false;
    }
    const bool accepted = runCheck();
    setRefused(!accepted);
    if (accepted)
        return false;
    ClickRefusal::refuse(pressed);
    m_field->setFocus(Qt::OtherFocusReason);
    return true;
}

void FieldValidation::focusLeft(const QFocusEvent &event)
{
    // By the time the field hears of it, the focus already sits on the control it went
    // to; none (the window closing) or one in another window means it did not go to a
    // control of this screen.
    QWidget *target = QApplication::focusWidget();
    if (m_checking || s_busy || !target || target == m_field || m_field->isAncestorOf(target)
        || target->window() != m_field->window())
        return;
    if (m_onDiscard == OnDiscard::Skip && leftByDiscarding(event)) {
        setRefused(false);
        return;
    }
    // Putting the focus back passes through no other field's check either.
    const QScopedValueRollback<bool> busy(s_busy, true);
    const bool accepted = runCheck();
    setRefused(!accepted);
    if (!accepted) {
        ClickRefusal::refuse(target);
        m_field->setFocus(Qt::OtherFocusReason);
    }
}

// The flags end with the check, also when it throws: a flag left set would keep every
// field of the program from being checked again.
bool FieldValidation::runCheck()
{
    const QScopedValueRollback<bool> checking(m_checking, true);
    const QScopedValueRollback<bool> busy(s_busy, true);
    return m_check();
}
