/*
 * Shows the errors that the action traps catch, either as a critical message or as a warning, and
 * turns a year-closed refusal into the restart message.
 */
#include "app/shell/actiontrap.h"

#include "app/shell/closedyear.h"
#include "app/shell/reportprinting.h"
#include "platform/ui/messageseam.h"

void showUnhandledError(const DbError &error)
{
    // While a SilentActionErrors lives, nothing is shown. Otherwise tellIfYearMoved handles a
    // FiscalYearMoved, and any other error shows its description.
    if (!SilentActionErrors::active() && !closedyear::tellIfYearMoved(error))
        ui::showMessage(error.description(), ui::Icon::Critical);
}

void showUnhandledError(const ReportError &error, const QString &caption)
{
    if (!SilentActionErrors::active())
        showReportError(error, caption);
}

void showDbErrorAsWarning(const DbError &error)
{
    // This warning form does not look at SilentActionErrors.
    if (!closedyear::tellIfYearMoved(error))
        ui::showMessage(error.description(), ui::Icon::Exclamation, QStringLiteral("Terjadi Kesalahan"));
}
