/*
 * Reads the books for the report procedures. DC codes are sorted into debit, credit or neither,
 * and account numbers become AccountRange keys so that every comparison uses one form.
 * postingAccounts takes GM0's posting accounts in the range and sorts them by key. monthMovements
 * totals debits and credits per key over the month's line tables. monthLines lists the month's
 * individual lines in the range, ordered by date, reference and NOTRX. The procedures then match
 * lines and totals to accounts by key.
 */
#include "reports/procedures/ledgerdata.h"

#include <algorithm>

#include "core/ledgerside.h"
#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "reports/procedures/accountrange.h"
#include "tables/chartofaccounts.h"
#include "tables/monthtables.h"

namespace ledgerdata {

namespace {

// A debit or a credit (isDebit, isCredit); anything else moves nothing.
enum class Side { Debit, Credit, None };

Side side(const QString &code)
{
    // isDebit is tried first, so a code that both tests accept counts as a debit.
    if (isDebit(code))
        return Side::Debit;
    if (isCredit(code))
        return Side::Credit;
    return Side::None;
}

// The lines of the table on an account of the range, in the table's order.
void addLines(Database &db, const QString &table, const AccountRange &range, QList<Line> &lines)
{
    // Every row of the table is read, and the range is applied in code rather than in the SQL.
    QueryRows q = db.exec(QStringLiteral("SELECT ACCNO, TRDATE, REFNO, TRDESC, SRC, DC, TRAMT, NOTRX FROM %1").arg(table));
    while (q.next()) {
        const Side s = side(q.value(5).toString());
        Line l;
        l.key = AccountRange::key(dbvalue::toText(q.value(0)));
        // Lines that are neither debit nor credit, or fall outside the range, are dropped before
        // the rest of the row is read.
        if (s == Side::None || !range.contains(l.key))
            continue;
        l.trdate = dbvalue::toDateTime(q.value(1));
        l.refno = dbvalue::toText(q.value(2));
        l.trdesc = dbvalue::toText(q.value(3));
        l.src = dbvalue::toText(q.value(4));
        l.debit = s == Side::Debit;
        l.amount = MoneyAmount::fromVariant(q.value(6));
        l.notrx = q.value(7).toLongLong();
        lines << l;
    }
}

} // namespace

MoneyAmount PostingAccount::movementsUpTo(int month) const
{
    MoneyAmount sum;
    // The month is capped at 12, and a month of 0 or below adds nothing. For example, month 3 sums
    // cy[0], cy[1] and cy[2].
    for (int m = 1; m <= month && m <= 12; ++m)
        sum += cy[m - 1];
    return sum;
}

MoneyAmount PostingAccount::balanceAfter(int month) const
{
    return py12 + movementsUpTo(month);
}

QList<PostingAccount> postingAccounts(Database &db, const AccountRange &range)
{
    QList<PostingAccount> accounts;
    for (const ChartOfAccounts::PostedAccount &posted : ChartOfAccounts(db).postingAccounts()) {
        const QByteArray key = AccountRange::key(posted.accno);
        // The key is computed once here and kept, so the sort and later lookups in movements or
        // lines use the same form.
        if (range.contains(key))
            accounts << PostingAccount{posted.accno, key, posted.desc, posted.py12, posted.cy};
    }
    // The sort is by key bytes and is stable, so accounts with equal keys keep GM0's order.
    std::stable_sort(accounts.begin(), accounts.end(),
                     [](const PostingAccount &a, const PostingAccount &b) { return a.key < b.key; });
    return accounts;
}

QHash<QByteArray, Movement> monthMovements(Database &db, int month)
{
    QHash<QByteArray, Movement> movements;
    // Totals are kept for every account found in the lines, in or out of any range. The procedures
    // pick out only the keys they need.
    for (const QString &table : MonthTables(month).lineTables()) {
        for (const AccountSideTotal &total : accountSideTotals(db, table)) {
            const Side s = side(total.dc);
            if (s == Side::None)
                continue;
            // operator[] creates a zero Movement on first use; later totals for the same key add
            // to it, even across tables.
            Movement &m = movements[AccountRange::key(total.accno)];
            (s == Side::Debit ? m.debit : m.credit) += total.amount;
        }
    }
    return movements;
}

QList<Line> monthLines(Database &db, int month, const AccountRange &range)
{
    QList<Line> lines;
    for (const QString &table : MonthTables(month).lineTables())
        amountrange::reading(db, {table}, [&] { addLines(db, table, range, lines); });
    // The stable sort keeps lines with equal date, reference and NOTRX in the order of lineTables,
    // then in each table's row order.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        if (a.trdate != b.trdate)
            return a.trdate < b.trdate;
        if (a.refno != b.refno)
            return a.refno < b.refno;
        return a.notrx < b.notrx;
    });
    return lines;
}

int monthParameter(const QVariant &value)
{
    bool ok = false;
    const int month = value.toInt(&ok);
    // toInt must parse, so "03" gives 3, while "13", "0" or text throw DbError.
    if (!ok || month < 1 || month > 12)
        throw DbError(QStringLiteral("The month @BLN must be 1 to 12, not '%1'.").arg(value.toString()));
    return month;
}

} // namespace ledgerdata
