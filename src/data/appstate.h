#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "platform/db/database.h"
#include "platform/db/procedurecommand.h"
#include "platform/ui/keysender.h"

// The shared state of the signed-in user: one instance for the whole run, filled during
// start-up and read everywhere.
struct AppState
{
    std::unique_ptr<KeySender> shell;
    std::unique_ptr<Database> connection;
    std::unique_ptr<ProcedureCommand> command;

    QString settingsApp;
    QString branchName;
    QString serverName;
    QString baseDatabase;
    QString loginId;
    QString loginPassword;
    QString connectionString;
    QString reportConnect;
    QString userName;
    int userLevel = 0;
    bool loginOK = false;
    int fiscalYear = 0;
    QDate fiscalYearStart;
    int periodMonth = 0;
    int periodYear = 0;
    QString periodStart;      // "01/03/ 2017": day/month/ year with a blank before the year
    QDate nextPeriodStart;
    QString ledgerTable;      // "[03GT0]"
    bool periodOK = false;
    QString companyName;
    QString branchTitle;
    QString branchCode;
    bool connectFailed = false;
    int confirmStyle = 0;
    // A year-end closing has committed in this run: the working year's month tables belong
    // to the next year now, so no voucher is saved, nothing is posted and no closing runs
    // again until the program is started anew and the new year chosen.
    bool yearClosed = false;

    // The branch's base database with its server and login, whatever year's database the
    // connection works on.
    ConnectionSettings baseConnectionSettings() const;
    // periodStart read as a date (day/month/year).
    QDate periodStartDate() const;
    // The working month as two digits, "01" .. "12".
    QString monthCode() const;
};

// The one instance.
AppState &appState();
