#pragma once

#include <QDialog>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>

#include "app/shell/mditarvik.h"
#include "platform/db/database.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"

// Runs the program in the test process as a user does: the branch list and the branch's
// settings point at a test database, start-up goes through the branch, login and period
// screens (answered through the seam), and working screens are opened from the main
// window's menus and toolbar lists.
namespace programdriver {

// For a test case that runs the program: a home folder of its own (IsolatedHome) and the
// branches' regional settings, which the start-up checks, for as long as it lives.
class ProgramHome
{
public:
    ProgramHome();
    ~ProgramHome();
    ProgramHome(const ProgramHome &) = delete;
    ProgramHome &operator=(const ProgramHome &) = delete;

private:
    IsolatedHome m_home;
};

// The branch list "DEMO;<settings name>;1" and that branch's settings for the database.
void prepareBranch(const ConnectionSettings &database);

// Start-up as ADMIN / admin1 into the month (1..12) of the year; the main window, or
// nullptr when start-up ended before it.
mdiTARVIK *startProgram(ScriptedSeam &seam, int month, int year);

// Triggers the item of a menu-bar menu or of a toolbar button's list ("DATA" or "&Data"),
// as a click on it does. False when there is no such item or it is disabled.
bool chooseMenu(mdiTARVIK &window, const QString &menu, const QString &item);

// The open working screen of the form, as its own class; nullptr when it is not open.
template <typename Form>
Form *openForm(const mdiTARVIK &window, const QString &formName)
{
    QMdiSubWindow *child = window.openScreen(formName);
    return child ? dynamic_cast<Form *>(child->widget()) : nullptr;
}

// Closes the main window and its screens and forgets the working state, as leaving the
// program does.
void endProgram(QPointer<mdiTARVIK> &window);

} // namespace programdriver
