#pragma once

#include <functional>

#include "tables/writeresult.h"

class Database;
class WriteTransaction;

// One user action's write of a master row: a WriteTransaction begun (the write turn taken, the
// working year held), the write run in it, committed when it was Done; any other result, or an
// error, writes nothing.
WriteResult writeOnce(Database &db, const std::function<WriteResult(WriteTransaction &)> &write);
