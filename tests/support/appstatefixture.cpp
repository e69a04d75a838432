/*
 * Sets up the global AppState for tests. resetAppState replaces it with a fresh record that holds
 * a KeySender. connectAppState copies a test database's settings into it and opens its connection.
 * writeBranchSettings stores the same settings under a branch's settings app.
 */
#include "support/appstatefixture.h"

#include "data/appstate.h"
#include "data/connection.h"
#include "data/settingsstore.h"

void resetAppState()
{
    // Assigning a default AppState drops what the previous test left, its shell included, so the
    // KeySender has to be set after this line.
    appState() = AppState();
    appState().shell = std::make_unique<KeySender>();
}

void connectAppState(const ConnectionSettings &settings)
{
    AppState &state = appState();
    state.serverName = settings.server;
    state.baseDatabase = settings.database;
    state.loginId = settings.login;
    state.loginPassword = settings.password;
    // The connection is opened from the state's own fields, so the copies above must come first.
    openConnection(state.connection, state.loginId, state.loginPassword, state.baseDatabase, state.serverName);
}

void writeBranchSettings(const QString &settingsApp, const ConnectionSettings &settings, bool complete)
{
    settingsstore::setValue(settingsApp, QStringLiteral("SERVER"), settings.server);
    settingsstore::setValue(settingsApp, QStringLiteral("DBGL"), settings.database);
    settingsstore::setValue(settingsApp, QStringLiteral("UID"), settings.login);
    settingsstore::setValue(settingsApp, QStringLiteral("PWD"), settings.password);
    if (complete)
        settingsstore::setValue(settingsApp, QStringLiteral("COMPLETE"), QStringLiteral("1"));
}
