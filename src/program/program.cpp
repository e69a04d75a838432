/*
 * Gathers, in one place, every screen the program can open and every subsystem whose stored
 * procedures it registers. programScreens fills a ScreenRegistry on its first call, one name per
 * screen with a lambda that builds that screen. Every later call returns the same const registry.
 * registerProgramProcedures calls the report subsystem's registration and then the posting
 * subsystem's, in that order.
 */
#include "program/program.h"

#include "app/admin/formparameter.h"
#include "app/admin/formuser.h"
#include "app/shell/screenregistry.h"
#include "masterdata/formgl_perkiraan.h"
#include "masterdata/formjeniskb.h"
#include "masterdata/formjenistransaksi.h"
#include "masterdata/formmasteraccount.h"
#include "posting/backup/formbackupdata.h"
#include "posting/checks/formcheckdatatrx.h"
#include "posting/checks/formcheckunbalance2.h"
#include "posting/dbfimport/formconvertdbf_to_sql.h"
#include "posting/gl/formposting.h"
#include "posting/cashbank/formposting_kb.h"
#include "posting/yearend/formtutuptahun.h"
#include "posting/checks/formunbalance.h"
#include "posting/checks/postingprocedures.h"
#include "reports/ledgers/formlaporan_bukubesar_bln.h"
#include "reports/ledgers/formlaporan_bukubesar_thn.h"
#include "reports/listings/formlaporan_kodeperkiraan.h"
#include "reports/statements/formlaporan_neraca1.h"
#include "reports/ledgers/formlaporan_neracasaldo.h"
#include "reports/statements/formlaporan_rugilaba1.h"
#include "reports/listings/formlaporan_transaksiharian.h"
#include "reports/listings/formlaporanpemasukan_perincian.h"
#include "reports/layouts/formpemasukan_judulcatatan.h"
#include "reports/layouts/formpemasukan_perincian.h"
#include "reports/procedures/reportprocedures.h"
#include "transactions/journal/formdata_transaksiharian.h"
#include "transactions/cashbank/formpenerimaankb.h"

#include <QWidget>

const ScreenRegistry &programScreens()
{
    // The lambda runs only on the first call to programScreens; the language makes that static's
    // initialisation happen once even under concurrent first calls, and the registry lives until
    // program exit.
    static const ScreenRegistry screens = [] {
        ScreenRegistry r;
        // One line per screen, as it is built:
        //   r.add(QStringLiteral("formPOSTING"), [] { return new formPOSTING; });
        r.add(QStringLiteral("formPARAMETER"), [] { return new formPARAMETER; });
        // A factory makes a fresh screen object on every call; nothing is built when the registry
        // is filled.
        r.add(QStringLiteral("formUSER"), [] { return new formUSER; });
        r.add(QStringLiteral("formCHECKUNBALANCE2"), [] { return new formCHECKUNBALANCE2; });
        r.add(QStringLiteral("formCHECKDATATRX"), [] { return new formCHECKDATATRX; });
        // Lookups go by this string, which matches the screen's class name.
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
        // The registry is returned by value into the static, which owns it from then on.
        return r;
    }();
    // Callers get a reference to the static, valid for the rest of the run.
    return screens;
}

void registerProgramProcedures()
{
    // One line per subsystem that has procedures, as they are built.
    registerReportProcedures();
    // The posting subsystem registers after the report subsystem.
    registerPostingProcedures();
}
