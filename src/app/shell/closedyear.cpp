/*
 * Keeps the program's state after a year-end closing. locksScreen and closesScreen decide by form
 * name which screens stay shut and which close. tellIfYearMoved recognises a FiscalYearMoved error
 * by its dynamic type. announce sets appState().yearClosed, calls lockClosedYear on every
 * top-level mdiTARVIK and then shows the restart message.
 */
#include "app/shell/closedyear.h"

#include <QApplication>
#include <QStringList>

#include "data/appstate.h"
#include "data/fiscalyearmoved.h"
#include "app/shell/mditarvik.h"
#include "platform/ui/messageseam.h"

namespace closedyear {

namespace {

const QString closingForm = QStringLiteral("formTUTUPTAHUN");

const QStringList &entryAndPosting()
{
    static const QStringList names = {QStringLiteral("formDATA_TRANSAKSIHARIAN"), QStringLiteral("formPENERIMAANKB"),
                                      QStringLiteral("formPOSTING"), QStringLiteral("formPOSTING_KB")};
    return names;
}

} // namespace

bool locksScreen(const QString &formName)
{
    // The closing screen is locked but is not among those closed, so it stays open to show its
    // result.
    return closesScreen(formName) || formName == closingForm;
}

bool closesScreen(const QString &formName)
{
    return entryAndPosting().contains(formName);
}

void tellRestart()
{
    ui::showMessage(QStringLiteral("Tutup tahun sudah dilakukan.\r\nJalankan ulang program dan pilih tahun yang baru ....!"),
                    ui::Icon::Information, QStringLiteral("Kalmera"));
}

bool tellIfYearMoved(const DbError &error)
{
    // Any DbError that is not a FiscalYearMoved returns false without a message, leaving the
    // caller to show it.
    if (!dynamic_cast<const FiscalYearMoved *>(&error))
        return false;
    tellRestart();
    return true;
}

void announce()
{
    // The flag is set before the windows are locked, so from then on showScreen refuses every
    // locked screen.
    appState().yearClosed = true;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<mdiTARVIK *>(top))
            window->lockClosedYear();
    tellRestart();
}

} // namespace closedyear
