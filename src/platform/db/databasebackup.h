#pragma once

#include <QString>

#include "platform/db/database.h"

// Writes a full backup of a database into a new file, while the program may have the
// database open: on the embedded engine a consistent copy of the database file (itself a
// database the engine opens), on PostgreSQL pg_dump's custom format (pg_restore reads it).
// The file must not exist yet: an existing file is never overwritten or added to. The backup
// is written beside it (PartFile) and takes its name only when whole and checked, so a
// backup that fails, or a program killed part-way, leaves nothing under that name. Throws
// DbError with a description of what failed; with backupBusyText() when pg_dump waited for a
// table another session holds longer than a write waits for its turn (writeturn::limitSeconds).
void backupDatabase(const ConnectionSettings &settings, const QString &path);

// What the user reads when the backup gave up waiting for a table another program holds.
QString backupBusyText();
