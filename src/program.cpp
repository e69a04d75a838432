/*
 * Names every screen the program can open and every subsystem that registers stored procedures.
 * Each screen is one entry in a ScreenRegistry that maps its name to a factory lambda.
 * programScreens builds that registry once, on its first call, and returns the same const registry
 * ever after. registerProgramProcedures hands off to the report subsystem and then the posting
 * subsystem.
 */
#include "program.h"

#include "app/admin/formparameter.h"
#include "app/admin/formuser.h"
#include "app/shell/screenregistry.h"
#include "masterdata/formgl_perkiraan.h"
#include "posting/formbackupdata.h"
#include "posting/formcheckdatatrx.h"
#include "posting/formcheckunbalance2.h"
#include "posting/formconvertdbf_to_sql.h"
#include "posting/formposting.h"
#include "posting/formposting_kb.h"
#include "posting/formtutuptahun.h"
#include "posting/formunbalance.h"
#include "posting/postingprocedures.h"
#include "reports/formlaporan_bukubesar_bln.h"
#include "reports/formlaporan_bukubesar_thn.h"
#include "reports/formlaporan_kodeperkiraan.h"
#include "reports/formlaporan_neraca1.h"
#include "reports/formlaporan_neracasaldo.h"
#include "reports/formlaporan_rugilaba1.h"
#include "reports/formlaporan_transaksiharian.h"
#include "reports/formlaporanpemasukan_perincian.h"
#include "reports/formpemasukan_judulcatatan.h"
#include "reports/formpemasukan_perincian.h"
#include "reports/reportprocedures.h"
#include "posting/formposting_kb.h"
#include "posting/formunbalance.h"
#include "posting/postingprocedures.h"
#include "masterdata/formgl_perkiraan.h"
#include "masterdata/formjeniskb.h"
#include "masterdata/formjenistransaksi.h"
#include "masterdata/formmasteraccount.h"
#include "transactions/formdata_transaksiharian.h"
#include "transactions/formpenerimaankb.h"

#include <QWidget>

const ScreenRegistry &programScreens()
{
    // A function-local static with a lambda initialiser: the lambda runs only on the first call,
    // the language makes that initialisation happen once even under concurrent first calls, and
    // the object lives until program exit.
    static const ScreenRegistry screens = [] {
        ScreenRegistry r;
        // One line per screen, as it is built:
        //   r.add(QStringLiteral("formPOSTING"), [] { return new formPOSTING; });
        r.add(QStringLiteral("formPARAMETER"), [] { return new formPARAMETER; });
        // Each lambda builds a new screen object whenever it is called, so the registry holds only
        // recipes, not screens.
        r.add(QStringLiteral("formUSER"), [] { return new formUSER; });
        r.add(QStringLiteral("formCHECKUNBALANCE2"), [] { return new formCHECKUNBALANCE2; });
        r.add(QStringLiteral("formCHECKDATATRX"), [] { return new formCHECKDATATRX; });
        // The key string is the name the screen is looked up by, written the same as its class
        // name.
        r.add(QStringLiteral("formPOSTING"), [] { return new formPOSTING; });
        r.add(QStringLiteral("formTUTUPTAHUN"), [] { return new formTUTUPTAHUN; });
        r.add(QStringLiteral("formPOSTING_KB"), [] { return new formPOSTING_KB; });
        r.add(QStringLiteral("formUNBALANCE"), [] { return new formUNBALANCE; });
        r.add(QStringLiteral("formGL_PERKIRAAN"), [] { return new formGL_PERKIRAAN; });
        r.add(QStringLiteral("formJENISKB"), [] { return new formJENISKB; });
        r.add(QStringLiteral("formMASTERACCOUNT"), [] { return new formMASTERACCOUNT; });
        r.add(QStringLiteral("formJENISTRANSAKSI"), [] { return new formJENISTRANSAKSI; });
        r.add(QStringLiteral("formLAPORAN_NERACASALDO"), [] { return new formLAPORAN_NERACASALDO; });
        r.add(QStringLiteral("formLAPORAN_BUKUBESAR_BLN"), [] { return new formLAPORAN_BUKUBESAR_BLN; });
        r.add(QStringLiteral("formLAPORAN_BUKUBESAR_THN"), [] { return new formLAPORAN_BUKUBESAR_THN; });
        r.add(QStringLiteral("formLAPORAN_RUGILABA1"), [] { return new formLAPORAN_RUGILABA1; });
        r.add(QStringLiteral("formLAPORAN_NERACA1"), [] { return new formLAPORAN_NERACA1; });
        r.add(QStringLiteral("formBACKUPDATA"), [] { return new formBACKUPDATA; });
        r.add(QStringLiteral("formCONVERTDBF_to_SQL"), [] { return new formCONVERTDBF_to_SQL; });
        r.add(QStringLiteral("formDATA_TRANSAKSIHARIAN"), [] { return new formDATA_TRANSAKSIHARIAN; });
        r.add(QStringLiteral("formPENERIMAANKB"), [] { return new formPENERIMAANKB; });
        r.add(QStringLiteral("formPEMASUKAN_JUDULCATATAN"), [] { return new formPEMASUKAN_JUDULCATATAN; });
        r.add(QStringLiteral("formPEMASUKAN_PERINCIAN"), [] { return new formPEMASUKAN_PERINCIAN; });
        r.add(QStringLiteral("formLAPORANPEMASUKAN_PERINCIAN"), [] { return new formLAPORANPEMASUKAN_PERINCIAN; });
        r.add(QStringLiteral("formLAPORAN_KODEPERKIRAAN"), [] { return new formLAPORAN_KODEPERKIRAAN; });
        r.add(QStringLiteral("formLAPORAN_TRANSAKSIHARIAN"), [] { return new formLAPORAN_TRANSAKSIHARIAN; });
        // The filled registry is returned by value into the static above.
        return r;
    }();
    // The reference stays valid for the rest of the run, since it refers to the static.
    return screens;
}

void registerProgramProcedures()
{
    // One line per subsystem that has procedures, as they are built.
    registerReportProcedures();
    // Report procedures are registered before posting procedures.
    registerPostingProcedures();
}
