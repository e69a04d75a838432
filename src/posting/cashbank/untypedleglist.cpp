#include "posting/cashbank/untypedleglist.h"

#include "data/writetransaction.h"
#include "platform/db/database.h"

UntypedLegList::UntypedLegList(Database &db) : m_db(db)
{
}

QString UntypedLegList::createStatement()
{
    return QStringLiteral("CREATE TABLE tmpERRKB(REFNO VARCHAR(15), ACCNO VARCHAR(12), TRDATE DATETIME, DC CHAR(1), "
                          "TRAMT NUMERIC(18,2),")
           + QStringLiteral("TRDESC VARCHAR(50))");
}

void UntypedLegList::prepare()
{
    WriteTransaction guard(m_db);
    if (!m_db.tableExists(QStringLiteral("tmpERRKB")))
        m_db.execute(createStatement());
    clear();
    guard.commit();
}

void UntypedLegList::clear()
{
    m_db.execute(QStringLiteral("DELETE FROM tmpERRKB"));
}

int UntypedLegList::addUntypedLegs(const QString &journal, const QString &types)
{
    // Texts missing from a leg are listed as empty texts and a missing amount as 0. Counter
    // legs come first, kinds read as codes, then in entry order.
    return m_db.execute(QStringLiteral(
        "INSERT INTO tmpERRKB (REFNO, ACCNO, TRDATE, DC, TRAMT, TRDESC) "
        "SELECT COALESCE(J.REFNO, ''), COALESCE(J.ACCNO, ''), J.TRDATE, COALESCE(J.DC, ''), COALESCE(J.TRAMT, 0), "
        "COALESCE(TRIM(J.TRDESC), '') FROM %1 J WHERE UPPER(RTRIM(J.TK)) IN ('1', '2') AND (J.ACCNO IS NULL OR EXISTS "
        "(SELECT 1 FROM %2 T WHERE T.ACCNO = UPPER(RTRIM(J.ACCNO)) AND T.DC = COALESCE(UPPER(RTRIM(J.DC)), '') "
        "AND T.UNTYPED = 1)) ORDER BY UPPER(RTRIM(J.TK)) DESC, J.NOTRX").arg(journal, types));
}
