#pragma once

#include <QString>
#include <memory>

#include "platform/db/database.h"
#include "platform/db/recordset.h"

// The connection string as it is kept for the record: credentials never reach the driver
// through it; openConnection hands them over as separate values.
QString buildConnectionString(const QString &login, const QString &password,
                              const QString &database, const QString &server);

// Replaces `connection` with a new connection to the database and opens it. On failure
// shows "Proses Connection SQL Data Base gagal !" with the driver's description on its
// second line (and `advice`, when given, after a blank line, unless the books' file cannot
// be written) and sets
// AppState.connectFailed; `connection` then holds the new, unopened connection.
void openConnection(std::unique_ptr<Database> &connection, const QString &login,
                    const QString &password, const QString &database, const QString &server,
                    const QString &advice = QString());

// An open, updatable recordset on SQL text (values bound to its "?") or a bare table name;
// errors reach the caller.
std::unique_ptr<Recordset> openRecordset(Database &connection, const QString &source,
                                         const QVariantList &params = {});
// Closes an open recordset and releases it; does nothing when it is already closed.
void closeRecordset(std::unique_ptr<Recordset> &recordset);

// Closes every window of the program, the main window (with its screens) first; a window
// that refuses to close ends the closing there. With no window left the program ends.
void unloadAllForms();
