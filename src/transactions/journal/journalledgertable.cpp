/*
 * Reads and replaces the rows of one journal reference in a month's ledger table. save opens one
 * write transaction and works in a fixed order: it compares the stored voucher with the one the
 * screen read, refuses a reference that has rows from another source, takes the lines' work rows
 * from HISGT0, deletes the reference's ledger rows, inserts the lines that have an account, clears
 * the reference's remaining work rows and commits. Each early return comes before commit(), so the
 * writes after it are never reached.
 */
#include "transactions/journal/journalledgertable.h"

#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "transactions/common/voucherasread.h"
#include "transactions/journal/journalrows.h"
#include "transactions/journal/journalworktable.h"

namespace {

// Rows come back in NOTRX order, so the voucher's first line, and with it its date, is the
// lowest-numbered row; %1 takes the column list, %2 the table and %3 the reference condition.
const QString voucherSql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY NOTRX");
const QString otherSourceSql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3");
const QString deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2");

} // namespace

JournalLedgerTable::Voucher JournalLedgerTable::voucher(const QString &reference)
{
    // The query runs inside amountrange::reading over this table, and the Voucher the lambda
    // builds is what voucher returns.
    return amountrange::reading(m_db, {m_table}, [&] {
        QueryRows q = m_db.exec(voucherSql.arg(journalrows::columns(), m_table, journalrows::referenceIs()), {reference});
        Voucher v;
        // Ledger rows are read without NOTRX, and the first row's date becomes v.date; with no
        // rows, lines is empty and the date stays a null QDate.
        v.lines = journalrows::read(q, false, &v.date);
        return v;
    });
}

bool JournalLedgerTable::hasOtherSource(const QString &reference)
{
    const QString sql = otherSourceSql.arg(m_table, journalrows::referenceIs(), journalrows::otherSource());
    // A count above zero means at least one row of the reference has an SRC other than GL.
    return m_db.scalar(sql, {reference}).toLongLong() > 0;
}

bool JournalLedgerTable::sameLine(const JournalLine &a, const JournalLine &b)
{
    // NOTRX and the date are left out, so a line read from the ledger (no NOTRX) matches the same
    // line on the screen that carries a work number; codes compare through sameCode, text and
    // amounts exactly.
    return sameCode(a.accno, b.accno) && sameCode(a.dc, b.dc) && a.trdesc == b.trdesc && a.tramt == b.tramt
           && a.trava == b.trava && a.rate == b.rate && sameCode(a.vaKode, b.vaKode);
}

// Inside a save's transaction, behind the write turn every save of the table takes: the
// reference's voucher stored now against the one the screen read.
JournalLedgerTable::SaveResult JournalLedgerTable::checkAsRead(const QString &reference, const Voucher &asRead)
{
    const Voucher stored = voucher(reference);
    // compare gets both dates and both line lists and checks lines with sameLine; Done means they
    // still match, DeletedMeanwhile passes through, and every other result counts as
    // ChangedMeanwhile.
    switch (voucherasread::compare(stored.date, stored.lines, asRead.date, asRead.lines, sameLine)) {
    case WriteResult::Done: return SaveResult::Saved;
    case WriteResult::DeletedMeanwhile: return SaveResult::DeletedMeanwhile;
    default: return SaveResult::ChangedMeanwhile;
    }
}

JournalLedgerTable::SaveResult JournalLedgerTable::save(const JournalHeader &header, const QList<JournalLine> &lines,
                                                        const std::optional<Voucher> &asRead)
{
    // The transaction opens before the as-read check, so the check, the source test and the writes
    // all run inside it.
    WriteTransaction write(m_db);
    if (const SaveResult held = asRead ? checkAsRead(header.reference, *asRead) : SaveResult::Saved;
        held != SaveResult::Saved)
        return held;
    // The source check comes after the as-read check, so a voucher changed meanwhile reports that
    // first.
    if (hasOtherSource(header.reference))
        return SaveResult::OtherSource;
    JournalWorkTable work(m_db);
    // take fails when a line's work row is already gone; returning here comes before any ledger
    // row is deleted.
    if (!work.take(write, lines))
        return SaveResult::TakenMeanwhile;
    // All of the reference's old rows go first, so a line removed on the screen also leaves the
    // ledger.
    m_db.execute(deleteSql.arg(m_table, journalrows::referenceIs()), {header.reference});
    PreparedStatement insert = m_db.prepare(journalrows::insertSql(m_table));
    for (const JournalLine &line : lines) {
        // A line whose account is blank after trimming is skipped, for example one never given an
        // account.
        if (!trimBlanks(line.accno).isEmpty())
            insert.run(journalrows::values(header, line));
    }
    // Work rows still under this reference that were not among the lines taken above go once the
    // ledger rows are in.
    work.removeVoucher(write, header.reference);
    write.commit();
    return SaveResult::Saved;
}
