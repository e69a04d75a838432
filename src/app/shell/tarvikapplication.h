#pragma once

#include <QApplication>

// The program's application object. A database or report error that escapes an event
// handler (a button's or a menu's slot whose screen does not trap it, a print without an
// error box of its own) is shown and ends the action in hand, never the program; a window
// whose closing failed so stays open.
class TarvikApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;

    // While one lives, such an error ends the action without a message (the exit button
    // closes the windows with errors ignored).
    class SilentErrors
    {
    public:
        SilentErrors() { ++s_silent; }
        ~SilentErrors() { --s_silent; }
        SilentErrors(const SilentErrors &) = delete;
        SilentErrors &operator=(const SilentErrors &) = delete;
    };

private:
    static inline int s_silent = 0;
};
