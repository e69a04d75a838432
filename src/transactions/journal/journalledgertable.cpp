#include "transactions/journal/journalledgertable.h"

#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/database.h"
#include "transactions/journal/journalrows.h"
#include "transactions/journal/journalworktable.h"

namespace {

const QString voucherSql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY NOTRX");
const QString otherSourceSql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3");
const QString deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2");

} // namespace

JournalLedgerTable::Voucher JournalLedgerTable::voucher(const QString &reference)
{
    QueryRows q = m_db.exec(voucherSql.arg(journalrows::columns(), m_table, journalrows::referenceIs()), {reference});
    Voucher v;
    v.lines = journalrows::read(q, false, &v.date);
    return v;
}

bool JournalLedgerTable::hasOtherSource(const QString &reference)
{
    const QString sql = otherSourceSql.arg(m_table, journalrows::referenceIs(), journalrows::otherSource());
    return m_db.scalar(sql, {reference}).toLongLong() > 0;
}

JournalLedgerTable::SaveResult JournalLedgerTable::save(const JournalHeader &header, const QList<JournalLine> &lines)
{
    WriteTransaction guard(m_db);
    if (hasOtherSource(header.reference))
        return SaveResult::OtherSource;
    JournalWorkTable work(m_db);
    if (!work.take(lines))
        return SaveResult::TakenMeanwhile;
    m_db.execute(deleteSql.arg(m_table, journalrows::referenceIs()), {header.reference});
    PreparedStatement insert = m_db.prepare(journalrows::insertSql(m_table));
    for (const JournalLine &line : lines) {
        if (!trimBlanks(line.accno).isEmpty())
            insert.run(journalrows::values(header, line));
    }
    work.removeVoucher(header.reference);
    guard.commit();
    return SaveResult::Saved;
}
