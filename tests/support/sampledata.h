#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>


// Rows and values that many database tests write.
namespace sample {

// Text that must be stored and found as typed: a quote, a semicolon, a comment and
// letters beyond ASCII (35 characters).
QString awkwardText();

// The sixteen values of a journal-voucher line in the order of [mmGT0] and HISGT0:
// account 1101.0001.00, currency "1" at rate 1, source "GL ", user ADMIN; amount is the
// plain decimal text written to TRAMT and TRAVA, bound as the exact number it is.
QVariantList ledgerLine(const QString &refno, const QString &dc, const QString &amount,
                        const QDate &day = QDate(2017, 5, 2));

// The sixteen values of a cash/bank journal leg in the order of JOURNALmm: the cash
// account 1101.0001., source "REC", cash type "01", leg kind "1", item "001".
QVariantList journalLeg(const QString &refno, const QString &dc, const QString &amount,
                        const QDate &day = QDate(2017, 5, 2));

} // namespace sample
