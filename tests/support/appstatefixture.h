#pragma once

#include <QString>

#include "platform/db/database.h"

// AppState for start-up tests: a fresh record, and the settings of a branch that points
// at a test database.

// Puts a fresh AppState in place (the connection it held is closed) with a key sender.
void resetAppState();
// Sets serverName, baseDatabase, loginId and loginPassword from the test database and
// opens AppState.connection on it, as the start-up does before the login.
void connectAppState(const ConnectionSettings &settings);
// Writes the branch's "Setup" settings for the database; complete marks it set up.
void writeBranchSettings(const QString &settingsApp, const ConnectionSettings &settings, bool complete = true);
