// Within one subsystem, one way: allowed. Sideways into another subsystem: not.
#include "reports/layouts/layout.h"
#include "masterdata/accounts.h"
