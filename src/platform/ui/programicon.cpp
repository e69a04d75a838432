#include "platform/ui/programicon.h"

// The resource lives in a static library: it is registered here, where it is used, so
// the linker keeps it.
static void registerIconResource()
{
    Q_INIT_RESOURCE(tarvikicons);
}

QIcon programIcon()
{
    static const bool registered = (registerIconResource(), true);
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/tarvik/icons/tarvik.png"));
}
