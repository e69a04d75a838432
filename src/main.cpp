#include "app/appstate.h"
#include "app/mdlmain.h"
#include "app/tarvikapplication.h"

int main(int argc, char *argv[])
{
    TarvikApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    int result = 0;
    if (Main())
        result = app.exec();
    // The connection goes before the application object it belongs to.
    appState().command.reset();
    appState().connection.reset();
    return result;
}
