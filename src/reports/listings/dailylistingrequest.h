#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "app/shell/reportrequest.h"

// The choices of the daily transaction listing (LISTING > TRANSAKSI HARIAN) as its screen
// reads them when "Cetak Laporan" is pressed.
struct DailyListingChoice
{
    enum class Source { GlOnly, All };                 // "GL Saja", "Semua"
    enum class Grouping { Date, Account, Reference };  // "Tanggal Transaksi", "Kode Perkiraan", "Nomor Referensi"

    Source source = Source::GlOnly;
    Grouping grouping = Grouping::Date;
    bool limited = false;      // "Batas tertentu": the six boxes below count
    QDate fromDate;            // invalid: the box is empty
    QDate toDate;
    QString fromAccount;       // empty: the box is empty
    QString toAccount;
    QString fromReference;
    QString toReference;
};

// The print of the listing of the working month that starts on periodStart, from VIEW_GLALL
// with GM0 beside it: the month term, "GL" only when chosen, then the date, account and
// reference limits. A bound given alone sets a limit only when it is the upper one; equal
// bounds select that one value. Typed texts are quoted so that an apostrophe in them
// selects what was typed. companyFormulas are formulas 0 and 1 of every print.
ReportRequest dailyListingRequest(const DailyListingChoice &choice, const QDate &periodStart,
                                  const QStringList &companyFormulas);
