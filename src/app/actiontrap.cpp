/*
 * Shows errors nothing caught: database errors as a critical message, and report errors through
 * showReportError with a caption.
 */
#include "app/actiontrap.h"

#include "app/reportprinting.h"
#include "platform/ui/messageseam.h"

void showUnhandledError(const DbError &error)
{
    ui::showMessage(error.description(), ui::Icon::Critical);
}

void showUnhandledError(const ReportError &error, const QString &caption)
{
    showReportError(error, caption);
}
