/*
 * Holds what every print shares: the window previews go into, the folder holding ReportGL, the one
 * report control and the company and period formulas. showReport feeds a ReportRequest into that
 * control one setting at a time and runs the report last. The window is held weakly, so once it is
 * destroyed reportMainWindow gives nullptr.
 */
#include "app/shell/reportprinting.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPointer>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/messageseam.h"

namespace {

// QPointer resets itself to null when the window is destroyed, so a preview is never parented to a
// deleted window.
QPointer<QMainWindow> mainWindow;
QString programFolder;

} // namespace

void setReportMainWindow(QMainWindow *window)
{
    mainWindow = window;
}

QMainWindow *reportMainWindow()
{
    return mainWindow;
}

void showReportError(const ReportError &error, const QString &caption)
{
    ui::showMessage(QStringLiteral("%1 - %2").arg(error.number()).arg(error.description()), ui::Icon::Critical,
                    caption);
}

ReportControl &reportControl()
{
    // Built on first use; it gets a function that reads the connection from AppState when called,
    // not the connection itself.
    static ReportControl control([] { return appState().connection.get(); });
    return control;
}

void setReportProgramFolder(const QString &folder)
{
    programFolder = folder;
}

QString reportProgramFolder()
{
    // An empty folder means none was set, so the executable's own folder is used.
    return programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
}

QStringList reportCompanyFormulas()
{
    return {QStringLiteral("Company = '") + appState().companyName + QLatin1Char('\''),
            QStringLiteral("Cabang = '") + appState().branchTitle + QLatin1Char('\'')};
}

QString reportPeriodFormula()
{
    return QStringLiteral("Periode = '") + formatPeriod(appState().periodStartDate(), false, true, false)
           + QLatin1Char('\'');
}

// The settings go to the control in a fixed order; the first that fails ends the print.
void showReport(const ReportRequest &request)
{
    ReportControl &control = reportControl();
    // The single control serves every print, so it is reset before this request's settings go in.
    control.reset();
    for (int option = 1; option <= 4; ++option)
        control.setViewerOption(option, true);
    if (request.insideMainWindow)
        control.setParentWindow(reportMainWindow());
    control.setWindowState(ReportControl::Maximized);
    control.setDestination(ReportControl::ToWindow);
    if (request.extraViewerOption)
        control.setExtraViewerOption(true);
    control.setConnect(appState().reportConnect);
    for (int i = 0; i < request.dataFiles.size(); ++i)
        control.setDataFile(i, request.dataFiles.at(i));
    // For example, reportFile "KB/TBL_JENISKB.RPT" gives "<folder>/ReportGL/KB/TBL_JENISKB.RPT".
    control.setReportFileName(reportProgramFolder() + QStringLiteral("/ReportGL/") + request.reportFile);
    control.setWindowTitle(request.windowTitle);
    for (int i = 0; i < request.formulas.size(); ++i)
        control.setFormula(i, request.formulas.at(i));
    if (!request.groupCondition.isEmpty())
        control.setGroupCondition(0, request.groupCondition);
    for (int i = 0; i < request.sortFields.size(); ++i)
        control.setSortField(i, request.sortFields.at(i));
    if (!request.selectionFormula.isEmpty())
        control.replaceSelectionFormula(request.selectionFormula);
    control.setAction(ReportControl::RunReport);
}
