#include "app/shell/tarvikapplication.h"

#include <QMdiSubWindow>

#include "app/shell/actiontrap.h"

namespace {

// The caption of the window the object sits in: its child window inside the main window,
// otherwise its own top-level window.
QString windowCaption(QObject *object)
{
    for (auto *w = qobject_cast<QWidget *>(object); w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w))
            return w->windowTitle();
    return QString();
}

} // namespace

bool TarvikApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &e) {
        showUnhandledError(e);
    } catch (const ReportError &e) {
        showUnhandledError(e, windowCaption(receiver));
    } catch (const AmountOverflow &e) {
        showUnhandledError(DbError(e.message()));
    }
    if (event->type() == QEvent::Close)
        event->ignore();
    return false;
}
