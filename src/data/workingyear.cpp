/*
 * Reads X_TAHUN under the requested row lock and compares it with the fiscal-year start the
 * program chose, throwing FiscalYearMoved when they differ.
 */
#include "data/workingyear.h"

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "data/fiscalyearmoved.h"
#include "platform/db/dbvalue.h"

namespace workingyear {

QDate hold(Database &db, RowLock lock)
{
    const QDate start = dbvalue::toDate(lockParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3"), lock));
    const AppState &state = appState();
    if (state.periodOK && start != state.fiscalYearStart)
        throw FiscalYearMoved();
    return start;
}

} // namespace workingyear
