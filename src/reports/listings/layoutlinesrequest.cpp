/*
 * Builds the request for PemasukanPerincian.RPT over DT0, shown inside the main window.
 */
#include "reports/listings/layoutlinesrequest.h"

#include "platform/report/formula.h"

ReportRequest layoutLinesRequest(bool allCodes, const QString &code, const QStringList &companyFormulas)
{
    ReportRequest r;
    r.reportFile = QStringLiteral("PemasukanPerincian.RPT");
    r.dataFiles = {QStringLiteral("DT0")};
    r.windowTitle = QStringLiteral("Daftar Kode Pemasukan Perincian");
    r.formulas = companyFormulas;
    // "Semua" selects every row with a non-empty RPCODE. Otherwise only rows whose RPCODE equals
    // the quoted code are selected.
    r.selectionFormula = allCodes ? QStringLiteral("{DT0.RPCODE} <> ''")
                                  : QStringLiteral("{DT0.RPCODE} = ") + Formula::quoted(code);
    r.insideMainWindow = true;
    r.extraViewerOption = true;
    return r;
}
