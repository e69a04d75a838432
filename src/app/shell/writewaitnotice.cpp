#include "app/shell/writewaitnotice.h"

#include <QApplication>
#include <QStatusBar>

#include "app/shell/mditarvik.h"
#include "data/settingsstore.h"

namespace writewaitnotice {

namespace {

// Waits told and not yet ended: one wait at a time, but Began and Ended must pair whatever
// comes.
int s_waits = 0;

void showInStatusBars(const QString &text)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<mdiTARVIK *>(top)) {
            if (text.isEmpty())
                window->statusBar()->clearMessage();
            else
                window->statusBar()->showMessage(text);
        }
    }
}

// Paints what changed; keys and clicks stay queued, so no action of the user starts (nor a
// window closes) while the write waits.
void repaint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QString waitingText()
{
    return QStringLiteral("Menunggu program lain selesai menulis data ...");
}

void tell(writeturn::Waiting what)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    switch (what) {
    case writeturn::Waiting::Began:
        if (s_waits++ == 0)
            showInStatusBars(waitingText());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        repaint();
        break;
    case writeturn::Waiting::Still:
        repaint();
        break;
    case writeturn::Waiting::Ended:
        if (s_waits == 0)
            return;
        QApplication::restoreOverrideCursor();
        if (--s_waits == 0)
            showInStatusBars(QString());
        break;
    }
}

void install()
{
    writeturn::setLimitSeconds(
        settingsstore::programValue(QStringLiteral("Database/WriteWaitSeconds")).trimmed().toInt());
    writeturn::setObserver(&tell);
}

} // namespace writewaitnotice
