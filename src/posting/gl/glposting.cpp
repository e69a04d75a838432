#include "posting/gl/glposting.h"

#include "data/schema.h"
#include "data/writetransaction.h"
#include "core/texthelpers.h"
#include "platform/db/amountrange.h"
#include "platform/db/bulkworksettings.h"
#include "platform/db/database.h"
#include "posting/gl/accountscratch.h"
#include "posting/gl/chartindex.h"


namespace {

// Line columns copied into ERROR, joined to the offending accounts of a scratch table S
// (a NULL account joins as '').
const QString copyToErrorSql = QStringLiteral(
    "INSERT INTO ERROR (refno, trdate, accno, dc, tramt, trdesc, Kode) "
    "SELECT A.REFNO, A.TRDATE, A.ACCNO, A.DC, A.TRAMT, S.TRDESC, S.KODE "
    "FROM %1 A JOIN %2 S ON S.ACCNO = ISNULL(A.ACCNO, '') ORDER BY A.NOTRX");

const QString offendingLinesSql = QStringLiteral(
    "SELECT A.REFNO, A.ACCNO FROM %1 A JOIN %2 S ON S.ACCNO = ISNULL(A.ACCNO, '') ORDER BY A.NOTRX");

// Every account's CY of the month: a posting account's movement, 0 for any other. Only the
// accounts whose CY changes are written: posting a month again after one voucher was mended
// rewrites the few accounts it moved, not the whole chart. The movements are joined to the
// chart once (by hash), not looked up account by account.
//   %1 the month's column  %2 the movements  %3 the row locator
const QString postMonthSql = QStringLiteral(
    "UPDATE GM0 SET %1 = N.AMOUNT FROM (SELECT G.%3 AS LOC, G.%1 AS OLD, "
    "CASE WHEN G.POSTING = 1 THEN ISNULL(S.AMOUNT, 0) ELSE 0 END AS AMOUNT "
    "FROM GM0 G LEFT JOIN %2 S ON S.ACCNO = G.ACCNO) N "
    "WHERE GM0.%3 = N.LOC AND (N.OLD IS NULL OR N.OLD <> N.AMOUNT)");

QString monthColumn(int month)
{
    return QStringLiteral("CY") + twoDigits(month);
}

} // namespace

GlPosting::GlPosting(Database &db, int month, Progress progress)
    : m_db(db), m_month(month), m_progress(std::move(progress))
{
}

void GlPosting::report(int percent) const
{
    if (m_progress)
        m_progress(percent);
}

QStringList GlPosting::monthTables() const
{
    return {schema::ledgerTableName(m_month), schema::journalTableName(m_month)};
}

// The view redefined for the month and the month's lines checked against GM0.
GlAccountCheck GlPosting::checkMonth()
{
    m_db.redefineView(QStringLiteral("VIEW_GLJOURNAL"), schema::glJournalViewSelect(m_month));
    report(5);
    const BulkWorkSettings settings(m_db, BulkWorkSettings::Reading::Parallel);
    const QList<AccountSideTotal> totals = accountSideTotals(m_db, monthTables());
    report(80);
    return GlAccountCheck(totals, ChartIndex::read(m_db));
}

GlAccountCheck GlPosting::run()
{
    return amountrange::tellingUndone(notPostedText(), [this] {
        WriteTransaction write(m_db);
        GlAccountCheck check = fillErrorTable();
        if (!check.foundErrors())
            post(write, check);
        write.commit();
        return check;
    });
}

QString GlPosting::notPostedText()
{
    return QStringLiteral("Tidak ada yang diposting ....!");
}


GlAccountCheck GlPosting::checkIntoErrorTable()
{
    WriteTransaction write(m_db);
    GlAccountCheck check = fillErrorTable();
    write.commit();
    return check;
}

GlAccountCheck GlPosting::fillErrorTable()
{
    GlAccountCheck check = checkMonth();
    m_db.execute(QStringLiteral("DELETE FROM ERROR"));
    QList<QVariantList> coded;
    for (const OffendingAccount &a : check.offendingAccounts())
        if (!a.kode.isEmpty())
            coded << QVariantList{a.accno, a.trdesc, a.kode};
    if (!coded.isEmpty()) {
        AccountScratch errors(m_db, QStringLiteral("posting_errors"),
                              {QStringLiteral("TRDESC VARCHAR(60)"), QStringLiteral("KODE VARCHAR(1)")}, coded);
        for (const QString &table : monthTables())
            m_db.execute(copyToErrorSql.arg(table, errors.name()));
    }
    report(90);
    return check;
}

QList<OffendingLine> GlPosting::offendingLines()
{
    WriteTransaction guard(m_db);
    const GlAccountCheck check = checkMonth();
    QList<QVariantList> accounts;
    for (const OffendingAccount &a : check.offendingAccounts())
        accounts << QVariantList{a.accno};
    QList<OffendingLine> lines;
    if (!accounts.isEmpty()) {
        AccountScratch offending(m_db, QStringLiteral("posting_offending"), {}, accounts);
        for (const QString &table : monthTables()) {
            QueryRows q = m_db.exec(offendingLinesSql.arg(table, offending.name()));
            while (q.next())
                lines << OffendingLine{q.value(0), q.value(1)};
        }
    }
    guard.commit();
    return lines;
}

// Inside the check's transaction: the month and the chart are as the check read them.
void GlPosting::post(WriteTransaction &write, const GlAccountCheck &check)
{
    Database &db = write.db();
    QList<QVariantList> amounts;
    for (const AccountAmount &a : check.movements())
        amounts << QVariantList{a.accno, amountrange::forColumn(a.amount.cents(), GlAccountCheck::movementFigure(a.accno)).toVariant()};
    {
        AccountScratch movements(db, QStringLiteral("posting_movements"), {QStringLiteral("AMOUNT NUMERIC(18,2)")},
                                 amounts);
        report(95);
        db.execute(postMonthSql.arg(monthColumn(m_month), movements.name(), db.dialect().rowLocator()));
    }
    report(100);
}
