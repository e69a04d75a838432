#include "program.h"

#include "app/admin/formparameter.h"
#include "app/admin/formuser.h"
#include "app/shell/screenregistry.h"
#include "reports/reportprocedures.h"
#include "posting/formposting_kb.h"
#include "posting/formunbalance.h"
#include "posting/postingprocedures.h"
#include "masterdata/formgl_perkiraan.h"
#include "transactions/formpenerimaankb.h"

#include <QWidget>

const ScreenRegistry &programScreens()
{
    static const ScreenRegistry screens = [] {
        ScreenRegistry r;
        // One line per screen, as it is built:
        //   r.add(QStringLiteral("formPOSTING"), [] { return new formPOSTING; });
        r.add(QStringLiteral("formPARAMETER"), [] { return new formPARAMETER; });
        r.add(QStringLiteral("formUSER"), [] { return new formUSER; });
        r.add(QStringLiteral("formPOSTING_KB"), [] { return new formPOSTING_KB; });
        r.add(QStringLiteral("formUNBALANCE"), [] { return new formUNBALANCE; });
        r.add(QStringLiteral("formGL_PERKIRAAN"), [] { return new formGL_PERKIRAAN; });
        r.add(QStringLiteral("formPENERIMAANKB"), [] { return new formPENERIMAANKB; });
        return r;
    }();
    return screens;
}

void registerProgramProcedures()
{
    // One line per subsystem that has procedures, as they are built.
    registerReportProcedures();
    registerPostingProcedures();
}
