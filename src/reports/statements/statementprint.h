#pragma once

#include "app/shell/reportrequest.h"
#include "reports/statements/statementbuilder.h"

// What the balance-sheet and profit-and-loss screens print: the detailed statement
// (NERACA.RPT "Neraca Detil", RUGILABA.RPT "Rugi Laba Detail") or its summary of headings,
// subtotals and totals (NERACARINGKAS.RPT "Neraca Ringkasan", RUGILABARINGKAS.RPT
// "Rugi Laba Ringkasan"), from the work table the computation fills, inside the main
// window, with the formulas Company, Cabang and Periode.
namespace statementprint {

ReportRequest request(StatementBuilder::Kind kind, bool summary);

// Computes the statement of the working month, then shows it. A failed computation throws
// DbError before anything is shown (a stale table is never printed); a failed print throws
// ReportError.
void print(StatementBuilder::Kind kind, bool summary);

} // namespace statementprint
