/*
 * Drives line edits the way a user would: keystrokes, pastes, drops and input-method commits go to
 * the widget as synthetic events. They are sent with sendEvent, so each is handled before the call
 * returns. putInto chooses the route, and the three paste routes first put the text on the
 * application clipboard. Window activation is awaited wherever the focus must follow.
 */
#include "support/widgethelpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWidget>

bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    // This is false when the window is not active within QTest's default timeout.
    return QTest::qWaitForWindowActive(&window);
}

void settle()
{
    // Posted events are sent first, then the remaining pending events are processed.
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
    // The field is cleared first, so the keys replace the old text instead of being inserted at
    // the cursor.
    field->clear();
    field->setFocus();
    QTest::keyClicks(field, keys);
}

QString putInName(PutIn how)
{
    switch (how) {
    case PutIn::CtrlV:
        return QStringLiteral("Ctrl+V");
    case PutIn::ShiftInsert:
        return QStringLiteral("Shift+Insert");
    case PutIn::MenuPaste:
        return QStringLiteral("menu paste");
    case PutIn::Drop:
        return QStringLiteral("drop");
    case PutIn::InputMethod:
        return QStringLiteral("input method");
    }
    // This is reached only for a value outside the enum.
    return QString();
}

namespace {

void sendKey(QWidget *field, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

// Opens the box's context menu (a popup, which the test does not wait on) and takes "Paste".
void pasteFromMenu(QLineEdit *box)
{
    QContextMenuEvent opened(QContextMenuEvent::Keyboard, box->rect().center(), box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &opened);
    // The standard context menu is found among the box's children by its object name.
    QMenu *menu = box->findChild<QMenu *>(QStringLiteral("qt_edit_menu"));
    QVERIFY(menu);
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        // Only the start of the text is matched, so anything after the name does not matter, and
        // the last match wins.
        if (action->text().startsWith(QLatin1String("&Paste")))
            paste = action;
    }
    // QVERIFY returns from this helper only; the failure is recorded, but the caller goes on.
    QVERIFY(paste && paste->isEnabled());
    paste->trigger();
    menu->close();
    // The offscreen platform gives the window back no activation when the popup closes, as a
    // window manager would: the focus returns to the box with it.
    box->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box->window()));
}

void drop(QLineEdit *box, const QString &text)
{
    QMimeData data;
    data.setText(text);
    // At the box's right end, past its last character.
    const QPointF at(box->width() - 3, box->height() / 2.0);
    // The drag enter comes before the drop, in the same order as a real drag.
    QDragEnterEvent entered(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &entered);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &dropped);
}

} // namespace

void putInto(QLineEdit *box, PutIn how, const QString &text)
{
    switch (how) {
    case PutIn::CtrlV:
        QGuiApplication::clipboard()->setText(text);
        sendKey(box, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        break;
    case PutIn::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        // Shift+Insert carries no text.
        sendKey(box, Qt::Key_Insert, Qt::ShiftModifier, QString());
        break;
    case PutIn::MenuPaste:
        QGuiApplication::clipboard()->setText(text);
        pasteFromMenu(box);
        break;
    case PutIn::Drop:
        drop(box, text);
        break;
    case PutIn::InputMethod: {
        // There is only a commit string and no preedit, so the box takes the text as if it had
        // been typed.
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(box, &committed);
        break;
    }
    }
}
