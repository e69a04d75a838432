#include "posting/cashbank/untypedleglist.h"

#include "core/texthelpers.h"
#include "platform/db/database.h"

UntypedLegList::UntypedLegList(Database &db) : m_db(db)
{
}

UntypedLegList::~UntypedLegList() = default;

QString UntypedLegList::createStatement()
{
    return QStringLiteral("CREATE TABLE tmpERRKB(REFNO VARCHAR(15), ACCNO VARCHAR(12), TRDATE DATETIME, DC CHAR(1), "
                          "TRAMT NUMERIC(18,2),")
           + QStringLiteral("TRDESC VARCHAR(50))");
}

void UntypedLegList::prepare()
{
    TransactionGuard guard(m_db);
    if (!m_db.tableExists(QStringLiteral("tmpERRKB")))
        m_db.execute(createStatement());
    clear();
    guard.commit();
}

void UntypedLegList::clear()
{
    m_insert.reset();
    m_db.execute(QStringLiteral("DELETE FROM tmpERRKB"));
}

void UntypedLegList::add(const CashBankLine &leg)
{
    if (!m_insert)
        m_insert = std::make_unique<PreparedStatement>(m_db.prepareInsertRow(QStringLiteral("tmpERRKB")));
    m_insert->run({leg.refno, leg.accno, leg.trdate, leg.dc, leg.amount.toVariant(), trimBlanks(leg.trdesc)});
}
