#pragma once

// Registers the five report procedures with ProcedureCommand, so that the statement and
// ledger screens run them by name with their parameters: prDAFTAR_NERACA and
// prDAFTAR_RUGILABA (@BLN), prDAFTAR_NRSALDO, prDAFTAR_BUKUBESAR_BLN and
// prDAFTAR_BUKUBESAR_THN (@BLN, @KODE, @sACCNO, @eACCNO).
void registerReportProcedures();
