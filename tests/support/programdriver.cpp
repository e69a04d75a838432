/*
 * Drives program start-up inside the test process. prepareBranch writes a one-branch list and that
 * branch's settings. startProgram resets the app state, queues handlers for the branch, login and
 * period dialogs, in that order, on the seam, then calls Main(). chooseMenu finds and triggers a
 * menu or toolbar item, and endProgram deletes the window and resets the state. ProgramHome sets
 * an en_GB locale override for as long as it lives.
 */
#include "support/programdriver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "data/appstate.h"
#include "platform/locale/regionalsettings.h"
#include "data/settingsstore.h"
#include "app/startup/formlogin.h"
#include "app/startup/formmasuk.h"
#include "app/startup/formtahun.h"
#include "app/startup/mdlmain.h"
#include "support/appstatefixture.h"
#include "support/widgethelpers.h"

namespace programdriver {

ProgramHome::ProgramHome()
{
    // The destructor lifts the override, so later tests see the user's real locale.
    regional::overrideUserLocale(QLocale(QStringLiteral("en_GB")));
}

ProgramHome::~ProgramHome()
{
    regional::overrideUserLocale(std::nullopt);
}


namespace {

const QString settingsName = QStringLiteral("TarvikMonth");

int pickBranch(QDialog &d)
{
    auto &screen = dynamic_cast<formMASUK &>(d);
    // If the screen cannot be shown active, the dialog is rejected, which ends start-up.
    if (!showActive(screen))
        return QDialog::Rejected;
    // Focus moves to the field before OK is clicked, as when a user works the screen.
    screen.cboCABANG->setFocus();
    QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
    return screen.result();
}

int logIn(QDialog &d)
{
    auto &screen = dynamic_cast<formLOGIN &>(d);
    if (!showActive(screen))
        return QDialog::Rejected;
    screen.txtUSERID->setFocus();
    QTest::keyClicks(screen.txtUSERID, QStringLiteral("admin"));
    screen.txtPASSWORD->setFocus();
    QTest::keyClicks(screen.txtPASSWORD, QStringLiteral("admin1"));
    QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
    return screen.result();
}

QAction *findItem(const QList<QAction *> &actions, const QString &menu, const QString &item)
{
    for (QAction *a : actions) {
        // Menu and item texts are compared exactly, so any '&' must be part of the given text.
        if (!a->menu() || a->text() != menu)
            continue;
        for (QAction *entry : a->menu()->actions())
            if (entry->text() == item)
                return entry;
    }
    return nullptr;
}

} // namespace

void prepareBranch(const ConnectionSettings &database)
{
    const QString path = settingsstore::branchListPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile list(path);
    // If the list cannot be opened, nothing is written to it, but the settings below are still
    // written.
    if (list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        list.write("DEMO;" + settingsName.toUtf8() + ";1\r\n");
    // The section is removed first, so settings left by an earlier test do not mix with the new
    // ones.
    settingsstore::removeSection(settingsName);
    writeBranchSettings(settingsName, database);
}

mdiTARVIK *startProgram(ScriptedSeam &seam, int month, int year)
{
    appState() = AppState();
    // Each dialog is cast by reference, so if start-up shows a different dialog than expected,
    // dynamic_cast throws std::bad_cast.
    seam.onDialog(pickBranch);
    seam.onDialog(logIn);
    seam.onDialog([month, year](QDialog &d) {
        auto &screen = dynamic_cast<formTAHUN &>(d);
        if (!showActive(screen))
            return int(QDialog::Rejected);
        screen.txtBULAN->setFocus();
        // The prefilled text is selected, so the typed month replaces it instead of being
        // appended.
        screen.txtBULAN->selectAll();
        QTest::keyClicks(screen.txtBULAN, QString::number(month));
        screen.txtTAHUN->setFocus();
        screen.txtTAHUN->selectAll();
        QTest::keyClicks(screen.txtTAHUN, QString::number(year));
        QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
        return screen.result();
    });
    mdiTARVIK *window = Main();
    settle();
    return window;
}

bool chooseMenu(mdiTARVIK &window, const QString &menu, const QString &item)
{
    QAction *entry = findItem(window.menuBar()->actions(), menu, item);
    // The toolbar lists are searched only when the menu bar has no such item.
    if (!entry)
        entry = findItem(window.toolBar()->actions(), menu, item);
    if (!entry || !entry->isEnabled())
        return false;
    entry->trigger();
    // Settles after triggering, so the screen the item opens is in place when the call returns.
    settle();
    return true;
}

void endProgram(QPointer<mdiTARVIK> &window)
{
    // Deleting through a QPointer that is already null does nothing.
    delete window;
    appState().command.reset();
    appState().connection.reset();
    appState() = AppState();
}

} // namespace programdriver
