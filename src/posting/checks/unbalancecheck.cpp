/*
 * Runs the cash/bank unbalance check on one month's journal table and names the report that shows
 * its result.
 */
#include "posting/checks/unbalancecheck.h"

#include "app/shell/reportprinting.h"
#include "data/writetransaction.h"
#include "platform/db/database.h"
#include "platform/db/procedurecommand.h"
#include "posting/checks/unbalanceprocedure.h"
#include "tables/monthtables.h"

// The journal table name comes from MonthTables once, at construction.
UnbalanceCheck::UnbalanceCheck(Database &db, int month) : m_db(db), m_journal(MonthTables(month).journal())
{
}

void UnbalanceCheck::run()
{
    // The procedure is pointed at this month's journal before anything is written.
    UnbalanceProcedure::create(m_journal);
    {
        // Emptying commits in its own transaction, so tmpUNBALANCE stays created and empty if the
        // fill later fails.
        WriteTransaction guard(m_db);
        UnbalanceProcedure::emptyTable(m_db);
        guard.commit();
    }
    // The fill and the view definition share one transaction and are committed together.
    WriteTransaction guard(m_db);
    ProcedureCommand command(&m_db);
    command.setCommandText(QStringLiteral("EXEC prUNBALANCE"));
    command.execute();
    m_db.redefineView(QStringLiteral("viewJOURNAL"), QStringLiteral("SELECT * FROM ") + m_journal);
    guard.commit();
}

ReportRequest UnbalanceCheck::reportRequest()
{
    ReportRequest r;
    r.reportFile = QStringLiteral("unBALANCE.RPT");
    r.dataFiles = {QStringLiteral("tmpUNBALANCE"), QStringLiteral("viewJOURNAL")};
    r.windowTitle = QStringLiteral("Cek Unbalance Transaksi");
    r.formulas = reportCompanyFormulas();
    return r;
}
