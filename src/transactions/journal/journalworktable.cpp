/*
 * Reads and writes HISGT0, the work rows of journal vouchers being entered. insert, update and
 * remove each run in a WriteTransaction of their own and commit at once, one per confirmed or
 * deleted line. take and removeVoucher instead join the caller's transaction through write.on and
 * commit nothing, so a voucher save deletes the work rows together with its ledger writes.
 */
#include "transactions/journal/journalworktable.h"

#include "data/writetransaction.h"
#include "platform/db/database.h"
#include "transactions/common/workrows.h"
#include "transactions/journal/journalrows.h"

namespace {

// Rewrites every column a line or header can change; SEQNO, SRC, JENISKB, JENISTR and TK keep what
// insert wrote.
const QString updateSql = QStringLiteral(
    "UPDATE HISGT0 SET refno = ?, trdate = ?, accno = ?, va_kode = ?, rate = ?, dc = ?, tramt = ?, "
    "trava = ?, trdesc = ?, [update] = ?, userid = ? WHERE notrx = ?");
const QString deleteSql = QStringLiteral("DELETE FROM HISGT0 WHERE notrx = ?");
const QString linesSql = QStringLiteral("SELECT %1 FROM HISGT0 WHERE %2 ORDER BY NOTRX");
const QString otherSourceSql = QStringLiteral("SELECT COUNT(*) FROM HISGT0 WHERE %1 AND %2");
const QString deleteVoucherSql = QStringLiteral("DELETE FROM HISGT0 WHERE %1");

} // namespace

// Each keeps one line as the user confirms or deletes it: a write of its own, in its turn.
qint64 JournalWorkTable::insert(const JournalHeader &header, const JournalLine &line)
{
    WriteTransaction write(m_db);
    // values() carries no NOTRX, so the table assigns it and insertRow hands it back.
    const qint64 notrx = m_db.insertRow(QStringLiteral("HISGT0"), journalrows::values(header, line));
    write.commit();
    return notrx;
}

void JournalWorkTable::update(qint64 notrx, const JournalHeader &header, const JournalLine &line)
{
    WriteTransaction write(m_db);
    m_db.execute(updateSql, {header.reference, header.date, line.accno, line.vaKode, line.rate.toVariant(),
                             line.dc, line.tramt.toVariant(), line.trava.toVariant(), line.trdesc,
                             header.serverDay, header.userName, notrx});
    write.commit();
}

void JournalWorkTable::remove(qint64 notrx)
{
    WriteTransaction write(m_db);
    m_db.execute(deleteSql, {notrx});
    write.commit();
}

QList<JournalLine> JournalWorkTable::lines(const QString &reference)
{
    QueryRows q = m_db.exec(linesSql.arg(journalrows::columns(), journalrows::referenceIs()), {reference});
    // With withNotrx set, each line keeps its row's NOTRX for a later update, remove or take.
    return journalrows::read(q, true);
}

bool JournalWorkTable::hasOtherSource(const QString &reference)
{
    const QString sql = otherSourceSql.arg(journalrows::referenceIs(), journalrows::otherSource());
    return m_db.scalar(sql, {reference}).toLongLong() > 0;
}

bool JournalWorkTable::take(WriteTransaction &write, const QList<JournalLine> &lines)
{
    // Joins the save's transaction before anything is deleted.
    write.on(m_db);
    QList<qint64> notrx;
    for (const JournalLine &line : lines)
        notrx << line.notrx.value_or(0);
    return workrows::take(write, QStringLiteral("HISGT0"), notrx);
}

void JournalWorkTable::removeVoucher(WriteTransaction &write, const QString &reference)
{
    // Runs on the caller's transaction and commits nothing by itself.
    write.on(m_db).execute(deleteVoucherSql.arg(journalrows::referenceIs()), {reference});
}
