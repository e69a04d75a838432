/*
 * Binds each report procedure name to the names of its parameters and to the function that fills
 * its work table. The two statement procedures take only the month. The three ledger procedures
 * take the month, the range kind and the two account bounds.
 */
#include "reports/procedures/reportprocedures.h"

#include "platform/db/procedurecommand.h"
#include "reports/procedures/ledgerprocedures.h"
#include "reports/procedures/statementprocedures.h"

void registerReportProcedures()
{
    const QStringList month = {QStringLiteral("@BLN")};
    const QStringList range = {QStringLiteral("@BLN"), QStringLiteral("@KODE"), QStringLiteral("@sACCNO"),
                               QStringLiteral("@eACCNO")};
    ProcedureCommand::registerProcedure(QStringLiteral("prDAFTAR_NERACA"), month, statementprocedures::daftarNeraca);
    ProcedureCommand::registerProcedure(QStringLiteral("prDAFTAR_RUGILABA"), month, statementprocedures::daftarRugiLaba);
    ProcedureCommand::registerProcedure(QStringLiteral("prDAFTAR_NRSALDO"), range, ledgerprocedures::daftarNeracaSaldo);
    ProcedureCommand::registerProcedure(QStringLiteral("prDAFTAR_BUKUBESAR_BLN"), range,
                                        ledgerprocedures::daftarBukuBesarBulan);
    ProcedureCommand::registerProcedure(QStringLiteral("prDAFTAR_BUKUBESAR_THN"), range,
                                        ledgerprocedures::daftarBukuBesarTahun);
}
