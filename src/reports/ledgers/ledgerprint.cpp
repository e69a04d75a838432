/*
 * Maps each Report to its procedure, result table, report file and window title, and prints a
 * report in two steps. print first runs the procedure on the program's shared command for the
 * month of the working period, then hands request's ReportRequest to showReport. The request's
 * only data file is the procedure's result table. A procedure that throws stops print before
 * anything is shown.
 */
#include "reports/ledgers/ledgerprint.h"

#include "data/appstate.h"
#include "app/shell/reportprinting.h"
#include "platform/db/procedurecommand.h"

namespace ledgerprint {

Spec spec(Report report)
{
    switch (report) {
    case Report::TrialBalance:
        return {QStringLiteral("prDAFTAR_NRSALDO"), QStringLiteral("tmpNRSALDO"), QStringLiteral("NERACASALDO.RPT"),
                QStringLiteral("Neraca Saldo Detil")};
    case Report::MonthLedger:
        return {QStringLiteral("prDAFTAR_BUKUBESAR_BLN"), QStringLiteral("tmpBUKUBESAR_BLN"),
                QStringLiteral("BUKUBESARBLN.RPT"), QStringLiteral("Buku Besar Bulanan")};
    case Report::YearLedger:
        // YearLedger leaves the switch, and so does any value outside the three. Both get the
        // yearly spec below.
        break;
    }
    return {QStringLiteral("prDAFTAR_BUKUBESAR_THN"), QStringLiteral("tmpBUKUBESAR_THN"),
            QStringLiteral("BUKUBESARTHN.RPT"), QStringLiteral("Buku Besar Tahunan")};
}

void runProcedure(ProcedureCommand &command, Report report, int month, const QString &first, const QString &last)
{
    command.setCommandText(spec(report).procedure);
    command.setCommandType(ProcedureCommand::CommandType::StoredProcedure);
    command.setParameter(QStringLiteral("@BLN"), month);
    // Only a non-empty first account sets @KODE to 1. For example, first "" with last "1101.0001."
    // gives @KODE 0, and @eACCNO is still passed as "1101.0001.".
    command.setParameter(QStringLiteral("@KODE"), first.isEmpty() ? 0 : 1);
    command.setParameter(QStringLiteral("@sACCNO"), first);
    command.setParameter(QStringLiteral("@eACCNO"), last);
    command.setCommandTimeout(300);
    command.execute();
}

ReportRequest request(Report report)
{
    const Spec s = spec(report);
    ReportRequest r;
    r.reportFile = s.reportFile;
    r.dataFiles = {s.table};
    r.windowTitle = s.windowTitle;
    // The company formulas come first, and the period formula is appended after them.
    r.formulas = reportCompanyFormulas() << reportPeriodFormula();
    r.insideMainWindow = true;
    return r;
}

void print(Report report, const QString &first, const QString &last)
{
    AppState &state = appState();
    runProcedure(*state.command, report, state.periodStartDate().month(), first, last);
    showReport(request(report));
}

} // namespace ledgerprint
