#pragma once

#include <QString>

// The fiscal-period confirmation without its window: which database holds the chosen
// year, the period fields of AppState, the month's tables.
class PeriodChoice
{
public:
    enum class Outcome { Confirmed, ConnectFailed, MissingChartOfAccounts, MissingLedgerTable };

    // The base database for the current fiscal year, otherwise the base name followed by
    // the typed year's last two characters ("KALMERA_GL", "2016" -> "KALMERA_GL16").
    static QString yearDatabase(const QString &baseDatabase, const QString &typedYear, int fiscalYear);
    // "01/03/ 2017" for March 2017: the year written with one leading blank.
    static QString periodStartText(int month, int year);
    // The report control's connect string for a database.
    static QString reportConnectString(const QString &server, const QString &login,
                                       const QString &password, const QString &database);

    // Opens the connection on the chosen year's database, fills the period fields of
    // AppState and the new command, stores the month as X_BULAN, checks GM0 and the
    // month's ledger table, and on success sets periodOK and loads the company
    // parameters. The connection message is shown by openConnection; the caller shows
    // the missing-table messages. Database errors reach the caller.
    static Outcome confirm(const QString &typedMonth, const QString &typedYear);
};
