/*
 * Opens a database connection, stores its connection string in AppState and reports a failed open
 * to the user instead of throwing. It also wraps creating and closing recordsets, and closes the
 * visible top-level windows, main window first.
 */
#include "data/connection.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include "data/appstate.h"
#include "platform/ui/messageseam.h"

QString buildConnectionString(const QString &login, const QString &password,
                              const QString &database, const QString &server)
{
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;") + QStringLiteral("User ID = ")
           + login + QStringLiteral(";") + QStringLiteral("Password=") + password + QStringLiteral(";")
           + QStringLiteral("Initial Catalog = ") + database + QStringLiteral(";")
           + QStringLiteral("Data Source = ") + server;
}

void openConnection(std::unique_ptr<Database> &connection, const QString &login,
                    const QString &password, const QString &database, const QString &server,
                    const QString &advice)
{
    // The string is stored before the open, so it holds these settings even when the open fails.
    appState().connectionString = buildConnectionString(login, password, database, server);
    // Any earlier connection in the caller's pointer is replaced, whether or not the open then
    // succeeds.
    connection = std::make_unique<Database>();
    try {
        connection->open(ConnectionSettings{server, database, login, password});
    } catch (const DbError &e) {
        QString text = QStringLiteral("Proses Connection SQL Data Base gagal !\r\n") + e.description();
        // Books that cannot be written are no fault of the settings.
        if (!advice.isEmpty() && !dynamic_cast<const UnwritableBooksError *>(&e))
            text += QStringLiteral("\r\n\r\n") + advice;
        ui::showMessage(text, ui::Icon::Critical, QStringLiteral("Error"));
        // The failure is left in connectFailed for callers to check; the pointer still holds the
        // new Database.
        appState().connectFailed = true;
    }
}

std::unique_ptr<Recordset> openRecordset(Database &connection, const QString &source,
                                         const QVariantList &params)
{
    return std::make_unique<Recordset>(connection, source, params);
}

void closeRecordset(std::unique_ptr<Recordset> &recordset)
{
    // A recordset that is not open is left in the pointer; only an open one is closed and
    // released.
    if (recordset && recordset->isOpen()) {
        recordset->close();
        recordset.reset();
    }
}

void unloadAllForms()
{
    // The main window first (it closes its child screens before itself), then any window
    // of its own such as a report preview. A window that refuses to close ends the closing.
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        // Prepending puts the main window ahead of every other window in the list.
        if (qobject_cast<QMainWindow *>(w))
            windows.prepend(w);
        else
            windows.append(w);
    }
    for (QWidget *w : windows) {
        if (!w->close())
            return;
    }
}
