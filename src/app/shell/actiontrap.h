#pragma once

#include <QString>
#include <utility>

#include "core/amountoverflow.h"
#include "platform/db/dberror.h"
#include "platform/report/reporterror.h"

// An error of the database or of the report engine that the action in hand does not handle
// itself ends that action, never the program. A database error shows its description
// (critical icon, the program's title); a report error shows "<number> - <description>"
// with the critical icon, titled with the caption of the window whose action failed, as a
// print that traps its error does. A write refused because the year was closed meanwhile
// (FiscalYearMoved) shows the restart message instead (closedyear::tellIfYearMoved). A sum
// beyond the range of an amount (AmountOverflow) is shown as the database error it would be
// had the database added it up.
//
// Every slot and event handler of a screen that may meet such an error traps it itself,
// with trapActionError or trapDbError: an exception must never unwind through Qt's event
// dispatch (Qt does not allow it; the application object's catch is a last resort only).
// A closeEvent whose closing work fails ignores the event, so the window stays open:
//     if (!trapActionError([&] { saveWork(); }, windowTitle())) event->ignore();
void showUnhandledError(const DbError &error);
void showUnhandledError(const ReportError &error, const QString &caption);
// The description with the warning icon, titled "Terjadi Kesalahan".
void showDbErrorAsWarning(const DbError &error);

// While one lives, a trapped error ends its action without a message (the exit button
// closes the windows with errors ignored).
class SilentActionErrors
{
public:
    SilentActionErrors() { ++s_count; }
    ~SilentActionErrors() { --s_count; }
    SilentActionErrors(const SilentActionErrors &) = delete;
    SilentActionErrors &operator=(const SilentActionErrors &) = delete;
    static bool active() { return s_count > 0; }

private:
    static inline int s_count = 0;
};

// Runs the action; false when it ended in such an error, which has been shown.
template <typename Action>
bool trapActionError(Action &&action, const QString &caption = QString())
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const DbError &e) {
        showUnhandledError(e);
    } catch (const ReportError &e) {
        showUnhandledError(e, caption);
    } catch (const AmountOverflow &e) {
        showUnhandledError(DbError(e.message()));
    }
    return false;
}
