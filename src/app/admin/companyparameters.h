#pragma once

#include <QDate>
#include <QString>

class Database;

// The company parameters of a branch database (TBLPARAMETER), as the parameter screen
// shows and saves them.
struct CompanyParameters
{
    QString company;             // X_COMP, the company name every report prints
    QString branchName;          // X_COMPANY, the branch name as printed
    QString branchCode;          // X_KODE, "KP" for the head office
    QDate fiscalYearStart;       // X_TAHUN; invalid when none is stored
    QString profitLossAccount;   // X_PLACC, the current year's profit and loss
    QString retainedAccount;     // X_RETAIN, the retained profit and loss
    QString revenueAccount;      // X_REVACC
};

// A key missing from the table reads as the empty text (no date for X_TAHUN).
CompanyParameters readCompanyParameters(Database &db);
// Writes the seven keys in one transaction, all or none; text values without their outer
// blanks. An invalid fiscalYearStart is not written. Throws FiscalYearMoved, writing nothing,
// when a closing has moved X_TAHUN on since the program chose its period.
void saveCompanyParameters(Database &db, const CompanyParameters &parameters);
