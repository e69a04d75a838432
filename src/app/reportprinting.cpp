/*
 * Keeps the main window that report previews go into, and a showReport that throws a ReportError
 * naming the report file.
 */
#include "app/reportprinting.h"

#include <QPointer>
#include <QMainWindow>

namespace {
// A QPointer goes null when its window is destroyed, so reportMainWindow returns null rather than
// a deleted window.
QPointer<QMainWindow> mainWindow;
}

void setReportMainWindow(QMainWindow *window)
{
    mainWindow = window;
}

QMainWindow *reportMainWindow()
{
    return mainWindow;
}

void showReport(const ReportRequest &request)
{
    throw ReportError(20504, QStringLiteral("Unable to open the report file %1.").arg(request.reportFile));
}
