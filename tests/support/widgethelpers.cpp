#include "support/widgethelpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void pressDeleteAsX11Does(QWidget *field)
{
    const QString text(QChar(0x7f));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

void retypeInto(QLineEdit *field, const QString &keys)
{
    field->clear();
    field->setFocus();
    QTest::keyClicks(field, keys);
}
