#pragma once

#include <QString>

#include "app/shell/reportrequest.h"

class ProcedureCommand;

// What the trial-balance and ledger screens print: each runs its procedure for the working
// month and an account range, then shows the procedure's result table.
namespace ledgerprint {

enum class Report { TrialBalance, MonthLedger, YearLedger };

struct Spec
{
    QString procedure;      // prDAFTAR_NRSALDO, prDAFTAR_BUKUBESAR_BLN, prDAFTAR_BUKUBESAR_THN
    QString table;          // tmpNRSALDO, tmpBUKUBESAR_BLN, tmpBUKUBESAR_THN
    QString reportFile;     // NERACASALDO.RPT, BUKUBESARBLN.RPT, BUKUBESARTHN.RPT
    QString windowTitle;    // "Neraca Saldo Detil", "Buku Besar Bulanan", "Buku Besar Tahunan"
};
Spec spec(Report report);

// Runs the report's procedure on the command: @BLN the month, @KODE 1 when a first account
// is given (0: every account), @sACCNO and @eACCNO the two bounds as they stand; time-out
// 300 seconds. Throws DbError.
void runProcedure(ProcedureCommand &command, Report report, int month, const QString &first, const QString &last);

ReportRequest request(Report report);

// The procedure on the program's command for the working month, then the preview. Throws
// DbError when the procedure fails (nothing is shown) and ReportError when the print fails.
void print(Report report, const QString &first, const QString &last);

} // namespace ledgerprint
