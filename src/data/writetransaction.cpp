/*
 * Opens a transaction through its TransactionGuard member and, in the outermost WriteTransaction
 * only, checks the stored fiscal-year start against the one the program chose.
 */
#include "data/writetransaction.h"

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "data/fiscalyearmoved.h"
#include "platform/db/dbvalue.h"

// m_outermost is declared before m_transaction, so it is initialised first and sees whether an
// enclosing transaction was already open.
WriteTransaction::WriteTransaction(Database &db) : m_db(db), m_outermost(!db.inTransaction()), m_transaction(db)
{
    const AppState &state = appState();
    if (m_outermost && state.periodOK && fiscalStart() != state.fiscalYearStart)
        throw FiscalYearMoved();
}

Database &WriteTransaction::on(Database &db) const
{
    if (&db != &m_db)
        throw DbError(QStringLiteral("A write was asked on a connection other than its transaction's."));
    return db;
}

QDate WriteTransaction::fiscalStart() const
{
    return dbvalue::toDate(getParameter(m_db, QStringLiteral("X_TAHUN"), QStringLiteral("3")));
}
