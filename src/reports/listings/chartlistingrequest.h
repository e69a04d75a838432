#pragma once

#include <QString>
#include <QStringList>

#include "app/shell/reportrequest.h"

// The choice of the chart-of-accounts listing (LISTING > PERKIRAAN).
struct ChartListingChoice
{
    enum class Accounts { All, Range, Posting };   // "Semua", "Tertentu", "Posting"

    Accounts accounts = Accounts::All;
    QString fromAccount;   // "Tertentu" only; empty: the box is empty
    QString toAccount;
};

// The print of GM0 for the choice. A range without its upper bound selects no account
// ({GM0.ACCNO} = '##0'), even when the lower one is given; typed accounts are quoted so
// that an apostrophe in them selects what was typed. companyFormulas are formulas 0 and 1.
ReportRequest chartListingRequest(const ChartListingChoice &choice, const QStringList &companyFormulas);
