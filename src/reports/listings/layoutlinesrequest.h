#pragma once

#include <QString>
#include <QStringList>

#include "app/shell/reportrequest.h"

// The print of the statement layout lines (PERINCIAN > CETAK > PERINCIAN): every line of
// DT0 ("Semua", allCodes) or those of the code as typed, neither trimmed nor upper-cased
// but quoted, so that an apostrophe selects what was typed. companyFormulas are formulas
// 0 and 1.
ReportRequest layoutLinesRequest(bool allCodes, const QString &code, const QStringList &companyFormulas);
