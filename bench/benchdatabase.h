#pragma once

#include <QString>

#include "platform/db/database.h"

// The databases the benchmarks fill.
namespace benchdatabase {

// Creates a new database of the fiscal year 2017 at `where`, replacing one that is there;
// returns `where`.
ConnectionSettings create(const ConnectionSettings &where);
// The embedded database of that name.
ConnectionSettings embedded(const QString &name);

} // namespace benchdatabase
