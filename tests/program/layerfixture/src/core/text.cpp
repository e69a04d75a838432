// Upward: the lowest floor reaches for the one above it.
#include "core/money.h"
#include "platform/db/database.h"
