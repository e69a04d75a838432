/*
 * Drives the start-up. runStartUp shows the screens in a fixed order, and any step that returns
 * false ends the start-up with nullptr. The order matters: the branch sets which settings the
 * setup and connection read, the login needs the base connection, and the period screen replaces
 * that connection with the chosen year's database before the user level is read from it. Main
 * wraps the whole chain and turns any std::exception into a message and nullptr.
 */
#include "app/startup/mdlmain.h"

#include <QApplication>

#include "data/appstate.h"
#include "data/connection.h"
#include "app/startup/formlogin.h"
#include "app/startup/formmasuk.h"
#include "app/startup/formsetup.h"
#include "app/startup/formtahun.h"
#include "tables/users.h"
#include "app/shell/mditarvik.h"
#include "app/shell/writewaitnotice.h"
#include "data/settingsstore.h"
#include "platform/locale/regionalsettings.h"
#include "platform/ui/messageseam.h"

namespace {

// The lowest level: a user without a row (or a level) in the year's TBLUSER gets no
// right that a missing value would otherwise grant.
constexpr int lowestLevel = 4;
constexpr int confirmYesNoQuestionDefaultNo = 292;

bool chooseBranch()
{
    formMASUK screen;
    ui::execDialog(screen);
    // bERR2 is true when no branch was chosen.
    return !screen.bERR2;
}

bool ensureSetUp()
{
    // The setup screen appears only when setup is not complete. The store is checked again
    // afterwards, so cancelling or clearing there ends the start-up with the message.
    if (!settingsstore::isSetUp()) {
        formSETUP screen;
        ui::execDialog(screen);
    }
    if (settingsstore::isSetUp())
        return true;
    ui::showMessage(QStringLiteral("Application is not setup. Cant run."), ui::Icon::None,
                    QStringLiteral("APP Error"));
    return false;
}

bool connectToBaseDatabase()
{
    AppState &state = appState();
    state.loginId.clear();
    state.loginPassword.clear();
    state.serverName = settingsstore::getRParm(QStringLiteral("SERVER"));
    state.baseDatabase = settingsstore::getRParm(QStringLiteral("DBGL"));
    state.loginId = settingsstore::getRParm(QStringLiteral("UID"));
    state.loginPassword = settingsstore::getRParm(QStringLiteral("PWD"));
    // Reset so the result read below reflects only this attempt.
    state.connectFailed = false;
    // A wrong setup can only be corrected in the branch's settings file: say where it is.
    const QString advice = QStringLiteral("The connection settings of branch %1 are in %2 (SERVER, DBGL, UID, PWD); "
                                          "correct them there, or delete the file to be asked for them again.")
                               .arg(state.branchName, settingsstore::filePath(state.settingsApp));
    // The advice, naming the branch and its settings file, is passed with the connection values
    // for openConnection to use.
    openConnection(state.connection, state.loginId, state.loginPassword, state.baseDatabase, state.serverName,
                   advice);
    return !state.connectFailed;
}

bool logIn()
{
    formLOGIN screen;
    ui::execDialog(screen);
    return appState().loginOK;
}

bool regionalSettingsAccepted()
{
    if (regional::settingsAccepted(regional::userLocale()))
        return true;
    // The start-up stops here until the user's regional settings are accepted.
    ui::showMessage(regionalSettingsExplanation(), ui::Icon::Information, QStringLiteral("Kalmera"));
    return false;
}

bool choosePeriod()
{
    formTAHUN screen;
    ui::execDialog(screen);
    return appState().periodOK;
}

mdiTARVIK *runStartUp()
{
    AppState &state = appState();
    state.shell = std::make_unique<KeySender>();
    writewaitnotice::install();
    if (!chooseBranch() || !ensureSetUp() || !connectToBaseDatabase() || !logIn()
        || !regionalSettingsAccepted())
        return nullptr;
    // Set only once the regional check has passed, before the period screen runs.
    state.confirmStyle = confirmYesNoQuestionDefaultNo;
    if (!choosePeriod())
        return nullptr;
    // Read through the year's connection that confirm opened; a user with no level there gets
    // lowestLevel (4).
    state.userLevel = Users(*state.connection).level(state.userName).value_or(lowestLevel);
    auto *window = new mdiTARVIK;
    // Qt deletes the window when it is closed, so the caller never deletes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return window;
}

} // namespace

QString regionalSettingsExplanation()
{
    // The lines, blank ones included, are joined with CRLF.
    return QStringList{QStringLiteral("Mohon ubah Regional and Language Options di Control Panel."),
                       QString(),
                       QStringLiteral("   English (United States)"),
                       QStringLiteral("   Decimal Symbol = ."),
                       QStringLiteral("   Digit Grouping Symbol = ,"),
                       QStringLiteral("   Short Date Format = dd/MM/yyyy"),
                       QString(),
                       QStringLiteral("Program ini tidak akan berjalan dengan baik sebelum perubahan "),
                       QStringLiteral("pada Regional and Language Options dilakukan.")}
        .join(QStringLiteral("\r\n"));
}

mdiTARVIK *Main()
{
    try {
        return runStartUp();
    } catch (const std::exception &e) {
        // A DbError shows its own description; any other exception shows what(), decoded as local
        // 8-bit text.
        const auto *dbError = dynamic_cast<const DbError *>(&e);
        ui::showMessage(dbError ? dbError->description() : QString::fromLocal8Bit(e.what()));
        return nullptr;
    }
}
