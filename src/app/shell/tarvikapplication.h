#pragma once

#include <QApplication>

// The program's application object. Screens trap the errors of their slots and event
// handlers themselves (app/shell/actiontrap.h); a database or report error that escapes
// one all the same is shown here, as a last resort, and ends the action in hand, never the
// program; a window whose closing failed so stays open.
class TarvikApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;
};
