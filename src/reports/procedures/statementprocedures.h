#pragma once

#include <QVariantMap>

class Database;

// prDAFTAR_NERACA and prDAFTAR_RUGILABA (@BLN): the raw lines of the balance sheet and the
// profit and loss of a month in tmpNERACA / tmpRUGILABA, one row (urut 0) per line of the
// first layout of its kind in TL0 ("N" balance sheet, "L" profit and loss), in RPNO order.
// A "B" line carries the sums over the posting accounts of its range (STARTACC .. ENDACC;
// an empty ENDACC: the accounts that begin with STARTACC; an empty STARTACC: none); other
// kinds carry NULL amounts.
//   balance sheet:   jumlah1 = PY12 + CY01..CY(@BLN), jumlah2 = PY12 + CY01..CY(@BLN-1),
//                    jumlah3 = PY12
//   profit and loss: jumlah1 = CY01..CY(@BLN), jumlah2 = CY01..CY(@BLN-1), jumlah3 = 0
namespace statementprocedures {

void daftarNeraca(Database &db, const QVariantMap &params);
void daftarRugiLaba(Database &db, const QVariantMap &params);

} // namespace statementprocedures
