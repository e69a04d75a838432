#pragma once

#include <QString>

class DbError;

// The program after a year-end closing: voucher entry, posting and the closing stay shut
// until the program is started again and the new year chosen.
namespace closedyear {

// True for the screens a closed year keeps shut: voucher entry, posting and the closing.
bool locksScreen(const QString &formName);
// True for those of them that close when the year is closed (all but the closing itself,
// which shows the new fiscal year).
bool closesScreen(const QString &formName);
// Tells the user to start the program again and choose the new year.
void tellRestart();
// A write refused because the year was closed meanwhile (FiscalYearMoved) tells the user to
// start the program again, and true comes back; any other error answers false, unshown.
bool tellIfYearMoved(const DbError &error);
// Called once a closing has committed: marks the year closed, shuts the screens in every
// main window and tells the user.
void announce();

} // namespace closedyear
