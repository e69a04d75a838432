#pragma once

#include <QVariantMap>

class Database;

// The trial balance and the two general ledgers of a month. Parameters: @BLN (month 1-12),
// @KODE (0: every account; otherwise the range @sACCNO .. @eACCNO, where an empty @eACCNO
// stands for the accounts that begin with @sACCNO and a last bound below the first covers
// nothing). Only posting accounts of GM0 carry amounts.
namespace ledgerprocedures {

// prDAFTAR_NRSALDO -> tmpNRSALDO: one row per posting account in the range, in account
// order: SALDOAWAL = PY12 + CY01..CY(@BLN-1), the month's DEBET and KREDIT from its lines,
// SALDOAKHIR = SALDOAWAL + DEBET - KREDIT; accounts whose four amounts are all zero are
// left out.
void daftarNeracaSaldo(Database &db, const QVariantMap &params);
// prDAFTAR_BUKUBESAR_BLN -> tmpBUKUBESAR_BLN: per account with an opening balance or lines,
// an opening row (URUT 0, "SALDO AWAL", SALDO = the month's opening) and each line of the
// month (URUT 1, 2, ...) with the running balance.
void daftarBukuBesarBulan(Database &db, const QVariantMap &params);
// prDAFTAR_BUKUBESAR_THN -> tmpBUKUBESAR_THN: per posting account in the range, one row per
// month 1 .. @BLN with that month's opening, debits, credits and closing.
void daftarBukuBesarTahun(Database &db, const QVariantMap &params);

} // namespace ledgerprocedures
