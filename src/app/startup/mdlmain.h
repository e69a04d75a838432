#pragma once

#include <QString>

class mdiTARVIK;

// The start-up: shell object, branch choice, setup when needed, connection to the base
// database, login, regional-settings check, fiscal-period choice (which reconnects to
// the chosen year's database), the user's level, and the main window. Each start-up
// screen is a modal dialog shown through the UI seam.
//
// Returns the main window, shown and deleted when closed, or nullptr when the start-up
// ended early; no window is then left open and the program ends.
mdiTARVIK *Main();

// The explanation shown when the regional settings differ from what the program needs.
QString regionalSettingsExplanation();
