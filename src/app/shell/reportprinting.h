#pragma once

#include <QString>
#include <QStringList>
#include <utility>

#include "app/shell/reportrequest.h"
#include "core/amountoverflow.h"
#include "platform/db/dberror.h"
#include "platform/report/reporterror.h"

class QMainWindow;
class ReportControl;

// The main window the previews of insideMainWindow requests go into.
void setReportMainWindow(QMainWindow *window);
QMainWindow *reportMainWindow();

// Shows one report in a maximised preview; throws ReportError when a step fails, after
// which the remaining steps are not made. A print without an error box of its own still
// catches it in its slot: trapActionError(print, caption) shows "<number> - <description>"
// under the screen's caption, and the screen stays usable.
void showReport(const ReportRequest &request);

// Shows a print's failure as the printing screens that trap it do: "<number> - <description>"
// with the critical icon and an OK button, titled with the caption of the printing window.
void showReportError(const ReportError &error, const QString &caption);

// Runs a print; a failed statement build, procedure or report shows "<number> - <description>"
// with the critical icon under `caption` (showReportError), and false comes back. A sum
// beyond the range of an amount shows as the database's own overflow error.
template <typename Print>
bool trapPrintError(Print &&print, const QString &caption)
{
    try {
        std::forward<Print>(print)();
        return true;
    } catch (const DbError &e) {
        showReportError(ReportError(e.number(), e.description()), caption);
    } catch (const ReportError &e) {
        showReportError(e, caption);
    } catch (const AmountOverflow &e) {
        const DbError error(e.message());
        showReportError(ReportError(error.number(), error.description()), caption);
    }
    return false;
}

// The program's one report control (its recorded steps show what the last print set).
ReportControl &reportControl();

// The folder that holds ReportGL: the program's own folder unless set (tests).
void setReportProgramFolder(const QString &folder);
QString reportProgramFolder();

// Formulas 0 and 1 of every print: "Company = '<companyName>'", "Cabang = '<branchTitle>'",
// the values as they stand (a quote inside is not doubled; a missing one gives '').
QStringList reportCompanyFormulas();
// "Periode = '<month name> <year>'" of the working month.
QString reportPeriodFormula();
