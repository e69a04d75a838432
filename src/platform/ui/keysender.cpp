/*
 * Turns a key name into keystrokes posted to the focused widget: sendKeys accepts only "{TAB}" or
 * "{LEFT}", in any letter case, and ignores any other text.
 */
#include "platform/ui/keysender.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

void postKey(int key)
{
    QWidget *target = QApplication::focusWidget();
    // With no focused widget the keys are dropped.
    if (!target)
        return;
    // Delivered after the current key event has finished, as the shell's keystrokes are.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    // Release follows press, so the target sees a whole keystroke.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

} // namespace

void KeySender::sendKeys(const QString &keys)
{
    if (keys.compare(QLatin1String("{TAB}"), Qt::CaseInsensitive) == 0)
        sendTab();
    else if (keys.compare(QLatin1String("{LEFT}"), Qt::CaseInsensitive) == 0)
        sendLeft();
}

void KeySender::sendTab()
{
    postKey(Qt::Key_Tab);
}

void KeySender::sendLeft()
{
    postKey(Qt::Key_Left);
}
