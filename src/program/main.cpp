#include "data/appstate.h"
#include "app/startup/mdlmain.h"
#include "app/shell/tarvikapplication.h"
#include "platform/ui/programicon.h"
#include "program/program.h"

int main(int argc, char *argv[])
{
    TarvikApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setWindowIcon(programIcon());
    registerProgramProcedures();
    int result = 0;
    if (Main())
        result = app.exec();
    // The connection goes before the application object it belongs to.
    appState().command.reset();
    appState().connection.reset();
    return result;
}
