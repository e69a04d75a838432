#pragma once

#include <QString>

#include "platform/db/database.h"

// Writes a full backup of a database into a new file, while the program may have the
// database open: on the embedded engine a consistent copy of the database file (itself a
// database the engine opens), on PostgreSQL pg_dump's custom format (pg_restore reads it).
// The file must not exist yet: an existing file is never overwritten or added to. Throws
// DbError with a description of what failed; a file begun and not finished is removed.
void backupDatabase(const ConnectionSettings &settings, const QString &path);
