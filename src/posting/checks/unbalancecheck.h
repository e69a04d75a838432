#pragma once

#include <QString>

#include "app/shell/reportrequest.h"

class Database;

// The cash/bank unbalance check of a month: creates prUNBALANCE for the month's cash/bank
// journal, runs it ("EXEC prUNBALANCE") to fill tmpUNBALANCE, defines viewJOURNAL as the
// month's legs, and names the report that shows the two (unBALANCE.RPT). The steps are done
// in order, as the procedure runs on a server: one that fails leaves the steps before it
// done and the rest as they were, alike on both engines (a fill that fails: the procedure
// made for the month, tmpUNBALANCE created and empty, viewJOURNAL of the run before).
class UnbalanceCheck
{
public:
    UnbalanceCheck(Database &db, int month);

    QString journalTable() const { return m_journal; }
    void run();
    // The print of tmpUNBALANCE and viewJOURNAL, with the company and branch formulas.
    static ReportRequest reportRequest();

private:
    Database &m_db;
    QString m_journal;
};
