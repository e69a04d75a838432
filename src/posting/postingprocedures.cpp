/*
 * Hands the posting module's procedure registration to UnbalanceProcedure alone.
 */
#include "posting/postingprocedures.h"

#include "posting/unbalanceprocedure.h"

void registerPostingProcedures()
{
    UnbalanceProcedure::registerProcedure();
}
