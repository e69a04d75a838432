/*
 * Derives the names and texts of a period, and confirm switches the program to the chosen period.
 * confirm drops the current command and connection and opens the chosen year's database. It then
 * fills AppState's period fields, stores the month as X_BULAN and checks for the GM0 table and the
 * month's ledger table. periodOK is set and the company parameters are loaded only when both
 * tables exist. X_BULAN is written before the table checks, so it is stored even when a table is
 * missing.
 */
#include "app/startup/periodchoice.h"

#include <QDate>

#include "data/appstate.h"
#include "data/connection.h"
#include "data/datahelpers.h"
#include "platform/db/dbvalue.h"
#include "tables/monthtables.h"

QString PeriodChoice::yearDatabase(const QString &baseDatabase, const QString &typedYear, int fiscalYear)
{
    // E.g. base "GL" with fiscal year 2024: a typed "2024" gives "GL", and "2023" gives "GL23".
    if (typedYear.toInt() == fiscalYear)
        return baseDatabase;
    return baseDatabase + typedYear.right(2);
}

QString PeriodChoice::periodStartText(int month, int year)
{
    // E.g. month 3, year 2023 gives "01/03/ 2023".
    return QStringLiteral("01/%1/ %2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

QString PeriodChoice::reportConnectString(const QString &server, const QString &login,
                                          const QString &password, const QString &database)
{
    // E.g. server "S", login "U", password "P", database "GL23" gives "DSN = S;UID = U;PWD = P;DSQ
    // = GL23".
    return QStringLiteral("DSN = ") + server + QStringLiteral(";UID = ") + login + QStringLiteral(";PWD = ")
           + password + QStringLiteral(";DSQ = ") + database;
}

PeriodChoice::Outcome PeriodChoice::confirm(const QString &typedMonth, const QString &typedYear)
{
    AppState &state = appState();
    const QString database = yearDatabase(state.baseDatabase, typedYear, state.fiscalYear);
    // The command is dropped before the connection, because it was built with a pointer to the old
    // connection.
    state.command.reset();
    state.connection.reset();
    state.connectFailed = false;
    // No advice text is passed here, unlike connectToBaseDatabase.
    openConnection(state.connection, state.loginId, state.loginPassword, database, state.serverName);
    if (state.connectFailed)
        return Outcome::ConnectFailed;
    Database &db = *state.connection;
    // A new command is bound to the new connection.
    state.command = std::make_unique<ProcedureCommand>(&db);
    state.reportConnect = reportConnectString(state.serverName, state.loginId, state.loginPassword, database);

    state.periodYear = typedYear.toInt();
    state.periodMonth = typedMonth.toInt();
    state.periodStart = periodStartText(state.periodMonth, state.periodYear);
    // The start of the month after the chosen one.
    state.nextPeriodStart = addMonths(state.periodStartDate(), 1);
    state.fiscalYearStart = dbvalue::toDate(getParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3")));
    // Stored before the table checks, so a missing table still leaves the typed month saved.
    saveParameter(db, QStringLiteral("X_BULAN"), state.monthCode(), MoneyAmount(), QDate::currentDate(),
                  QStringLiteral("1"));

    if (!tableExists(db, QStringLiteral("GM0")))
        return Outcome::MissingChartOfAccounts;
    // Each month has its own ledger table, named by MonthTables.
    state.ledgerTable = MonthTables(state.periodMonth).ledger();
    if (!tableExists(db, state.ledgerTable))
        return Outcome::MissingLedgerTable;
    // Reached only when both tables exist.
    state.periodOK = true;
    loadCompanyParameters();
    return Outcome::Confirmed;
}
