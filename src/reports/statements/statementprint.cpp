/*
 * Builds the chosen statement for the working month and opens its report. request picks the report
 * file and the window title from the kind and the summary flag. Both choices read the same output
 * table, so the detailed and summary reports differ only in their layout.
 */
#include "reports/statements/statementprint.h"

#include "app/shell/reportprinting.h"

namespace statementprint {

ReportRequest request(StatementBuilder::Kind kind, bool summary)
{
    const bool neraca = kind == StatementBuilder::Kind::Neraca;
    ReportRequest r;
    if (summary) {
        r.reportFile = neraca ? QStringLiteral("NERACARINGKAS.RPT") : QStringLiteral("RUGILABARINGKAS.RPT");
        r.windowTitle = neraca ? QStringLiteral("Neraca Ringkasan") : QStringLiteral("Rugi Laba Ringkasan");
    } else {
        r.reportFile = neraca ? QStringLiteral("NERACA.RPT") : QStringLiteral("RUGILABA.RPT");
        r.windowTitle = neraca ? QStringLiteral("Neraca Detil") : QStringLiteral("Rugi Laba Detail");
    }
    r.dataFiles = {StatementBuilder::outputTable(kind)};
    // The company formulas come first, followed by the period formula.
    r.formulas = reportCompanyFormulas() << reportPeriodFormula();
    r.insideMainWindow = true;
    return r;
}

void print(StatementBuilder::Kind kind, bool summary)
{
    // The build runs before the report is shown; if the build throws, showReport is never reached.
    if (kind == StatementBuilder::Kind::Neraca)
        buildNeraca();
    else
        buildRugiLaba();
    showReport(request(kind, summary));
}

} // namespace statementprint
