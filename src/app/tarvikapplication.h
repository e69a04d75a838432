#pragma once

#include <QApplication>

// The program's application object. A database or report error that escapes an event
// handler (a button's or a menu's slot whose screen does not trap it, a print without an
// error box of its own) is shown and ends the action, never the program.
class TarvikApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;
};
