#pragma once

#include <QString>

// Opens the voucher picker on the cash/bank vouchers of the working month (TRANSmm) whose
// numbers match the kind, highest number first, and returns the voucher number picked, or
// the empty text when nothing was picked. `month` is the working month as two digits
// ("03"); `year` is the working year (the month's table holds one year). Kinds: "CR" cash
// receipt, "BR" bank receipt, "CD" cash disbursement, "BD" bank disbursement (numbers that
// begin with the kind), "R" and "D" (numbers that hold the letter anywhere). The list
// query's failure (the month's table missing) reaches the caller as DbError.
QString browseVoucher(const QString &month, const QString &year, const QString &prefix);
