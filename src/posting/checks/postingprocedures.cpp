/*
 * Registers prUNBALANCE with ProcedureCommand so that "EXEC prUNBALANCE" can be run by name.
 */
#include "posting/checks/postingprocedures.h"

#include "posting/checks/unbalanceprocedure.h"

void registerPostingProcedures()
{
    UnbalanceProcedure::registerProcedure();
}
