#include "data/appstate.h"
#include "app/startup/mdlmain.h"
#include "app/shell/tarvikapplication.h"
#include "platform/ui/programicon.h"
#include "program/program.h"

#include <QDir>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt asks for the user's runtime folder, which a console login, su or a container may not
// have set: a private one of our own stands in (made 0700, used only when it is ours and
// nobody else's), so that nothing is shared and Qt has nothing to warn about.
void provideRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray dir = QDir::tempPath().toLocal8Bit() + "/tarvik-runtime-" + QByteArray::number(getuid());
    if (mkdir(dir.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat info;
    if (lstat(dir.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()
        || (info.st_mode & 077) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", dir);
}

} // namespace

int main(int argc, char *argv[])
{
    provideRuntimeFolder();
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
