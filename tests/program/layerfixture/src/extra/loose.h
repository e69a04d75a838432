#pragma once

// A folder the rows do not know.
#include "core/money.h"
