#include "program.h"

#include "app/shell/screenregistry.h"
#include "transactions/formdata_transaksiharian.h"

#include <QWidget>

const ScreenRegistry &programScreens()
{
    static const ScreenRegistry screens = [] {
        ScreenRegistry r;
        // One line per screen, as it is built:
        //   r.add(QStringLiteral("formPOSTING"), [] { return new formPOSTING; });
        r.add(QStringLiteral("formDATA_TRANSAKSIHARIAN"), [] { return new formDATA_TRANSAKSIHARIAN; });
        return r;
    }();
    return screens;
}

void registerProgramProcedures()
{
    // One line per subsystem that has procedures, as they are built:
    //   registerReportProcedures();
}
