/*
 * Begins the transaction, then reads X_TAHUN under the requested row lock, and throws when the
 * chosen period's fiscal-year start no longer matches it.
 */
#include "data/yeartransaction.h"

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "data/fiscalyearmoved.h"
#include "platform/db/dbvalue.h"

YearTransaction::YearTransaction(Database &db, RowLock lock)
    : m_transaction(db),
      m_start(dbvalue::toDate(lockParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3"), lock)))
{
    const AppState &state = appState();
    if (state.periodOK && m_start != state.fiscalYearStart)
        throw FiscalYearMoved();
}
