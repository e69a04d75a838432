#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

#include "data/appstate.h"
#include "app/shell/reportprinting.h"
#include "platform/report/reportcontrol.h"
#include "platform/report/reportpreview.h"
#include "support/appstatefixture.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"

// AppState for the statement and ledger screens: the working month March 2017 of the
// fiscal year 2017, the company formulas, the layouts of the source tree.
namespace screentesting {

inline void setWorkingMonth()
{
    resetAppState();
    AppState &s = appState();
    s.periodStart = QStringLiteral("01/03/ 2017");
    s.periodMonth = 3;
    s.periodYear = 2017;
    s.fiscalYear = 2017;
    s.fiscalYearStart = QDate(2017, 1, 1);
    s.companyName = QStringLiteral("PT TARVIK MULTI FINANCE");
    s.branchTitle = QStringLiteral("CABANG DEMO");
    setReportProgramFolder(sourceTree());
    reportControl().reset();
}

// The program's connection and command on a second connection to the test database.
inline void useDatabase(const TestDatabase &t)
{
    appState().connection = t.openAnother();
    appState().command = std::make_unique<ProcedureCommand>(appState().connection.get());
}

inline QStringList stepTexts()
{
    QStringList out;
    for (const ReportControl::Step &s : reportControl().steps())
        out << s.toString();
    return out;
}

// The steps of a print that tell what it shows: data file, layout, title, formulas, parent.
inline QStringList requestSteps()
{
    QStringList out;
    for (const QString &s : stepTexts())
        if (s.startsWith(QLatin1String("DataFiles")) || s.startsWith(QLatin1String("ReportFileName"))
            || s.startsWith(QLatin1String("WindowTitle")) || s.startsWith(QLatin1String("Formulas"))
            || s.startsWith(QLatin1String("ParentWindow")) || s.startsWith(QLatin1String("ReplaceSelection"))
            || s.startsWith(QLatin1String("GroupCondition")) || s.startsWith(QLatin1String("SortFields")))
            out << s;
    return out;
}

inline QStringList expectedSteps(const QString &table, const QString &file, const QString &title)
{
    return {QStringLiteral("ParentWindow = mdiTARVIK"), QStringLiteral("DataFiles[0] = ") + table,
            QStringLiteral("ReportFileName = ") + sourceTree() + QStringLiteral("/ReportGL/") + file,
            QStringLiteral("WindowTitle = ") + title,
            QStringLiteral("Formulas[0] = Company = 'PT TARVIK MULTI FINANCE'"),
            QStringLiteral("Formulas[1] = Cabang = 'CABANG DEMO'"), QStringLiteral("Formulas[2] = Periode = 'Maret 2017'")};
}

// The messages shown, each as "text | critical or not | title".
inline QStringList shownMessages(const ScriptedSeam &seam)
{
    QStringList out;
    for (const ui::Message &m : seam.messages)
        out << QStringLiteral("%1 | %2 | %3")
                   .arg(m.text, m.icon == ui::Icon::Critical ? QStringLiteral("critical") : QStringLiteral("other"),
                        m.title);
    return out;
}

// A failed print's one message: "<number> - <description>", critical, under the screen's caption.
inline QString printError(const QString &text)
{
    return text + QStringLiteral(" | critical | ::: Kalmera Vuradod");
}

// Closes every preview the prints opened inside the main window.
inline void closePreviews(QMdiArea *area)
{
    for (QMdiSubWindow *w : area->subWindowList())
        if (qobject_cast<ReportPreview *>(w->widget()))
            delete w;
}

} // namespace screentesting
