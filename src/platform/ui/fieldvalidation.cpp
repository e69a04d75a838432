#include "platform/ui/fieldvalidation.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

FieldValidation *FieldValidation::attach(QWidget *field, Check check)
{
    return new FieldValidation(field, std::move(check));
}

FieldValidation::FieldValidation(QWidget *field, Check check)
    : QObject(field), m_field(field), m_check(std::move(check))
{
    field->installEventFilter(this);
}

bool FieldValidation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::FocusOut) {
        focusLeft();
        return false;
    }
    const bool press = event->type() == QEvent::MouseButtonPress
                       || event->type() == QEvent::MouseButtonDblClick;
    if (press && m_refusedTarget && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w == m_refusedTarget || m_refusedTarget->isAncestorOf(w))
            return true;
    }
    return false;
}

void FieldValidation::focusLeft()
{
    // By the time the field hears of it, the focus already sits on the control it went
    // to; none (the window closing) or one in another window means it did not go to a
    // control of this screen.
    QWidget *target = QApplication::focusWidget();
    if (m_checking || s_busy || !target || target == m_field || m_field->isAncestorOf(target)
        || target->window() != m_field->window())
        return;
    m_checking = true;
    s_busy = true;
    const bool accepted = m_check();
    m_checking = false;
    if (!accepted) {
        refuseClicksOn(target);
        m_field->setFocus(Qt::OtherFocusReason);
    }
    s_busy = false;
}

void FieldValidation::refuseClicksOn(QWidget *target)
{
    // A click gives the focus before the press reaches the clicked control; the press
    // that follows in the same delivery is dropped so a button is not pressed.
    m_refusedTarget = target;
    qApp->installEventFilter(this);
    QTimer::singleShot(0, this, [this] {
        qApp->removeEventFilter(this);
        m_refusedTarget = nullptr;
    });
}
