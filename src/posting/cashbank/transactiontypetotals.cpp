/*
 * Builds per-type sums of whole-number cash/bank line amounts, split by the line's side (debit,
 * credit, neither), by cash or bank, and by day of month, then turns them into signed totals and
 * writes them to the JENISTR rows. Lines come in one by one through addLine, or summed by the
 * engine through addMonth and addJoinedLines, which both run a grouped UNION ALL query in
 * addSummed. Every path ends in addLines, which files the amount into m_sums. totalsFor reads
 * m_sums for one code, and write calls it for each JENISTR row, so all lines must be added before
 * write.
 */
#include "posting/cashbank/transactiontypetotals.h"

#include "core/ledgerside.h"
#include "core/texthelpers.h"
#include "platform/db/amountrange.h"
#include "data/writetransaction.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "platform/db/recordset.h"
#include "posting/cashbank/cashbankmonth.h"

void TransactionTypeTotals::addLine(const CashBankLine &line)
{
    // The type is checked before the date, so an undated line with a NULL type is skipped rather
    // than thrown on.
    if (line.jenistr.isNull())
        return;   // a NULL type equals no code
    if (!line.day.isValid())
        throw DbError(QStringLiteral("The cash/bank line of voucher %1 on account %2 has no date.")
                          .arg(line.refno, line.accno));
    // The amount is rounded half to even before it is filed, the same rounding that addSummed asks
    // the engine for.
    addLines(line.jenistr, QVariant(line.day), line.jeniskb, line.dc, line.amount.wholeHalfEven());
}

void TransactionTypeTotals::addLines(const QString &code, const QVariant &trdate, const QString &jeniskb,
                                     const QString &dc, __int128 whole)
{
    // Engine rows pass TRDATE as a QVariant; a NULL or unreadable date gives an invalid QDate and
    // throws, because the day picks the slot the amount goes to.
    const QDate day = dbvalue::toDate(trdate);
    if (!day.isValid())
        throw DbError(QStringLiteral("A cash/bank line of type %1 has no date.").arg(code));
    // A DC that is neither debit nor credit is filed under Neither, which totalsFor subtracts
    // whatever the type's direction.
    const Side side = isDebit(dc) ? Debit : isCredit(dc) ? Credit : Neither;
    // Entries are keyed by codeKey, so codes that compare equal as codes share one entry; a new
    // entry starts at all zeros.
    auto it = m_sums.find(codeKey(code));
    if (it == m_sums.end())
        it = m_sums.insert(codeKey(code), Sums{});
    (*it)[side][sameCode(jeniskb, QStringLiteral("01")) ? 0 : 1][day.day()] += whole;
}

namespace {

// %1 the table  %2 its typed lines (TK "1" or "2" as a code)
const QString kTypedLines = QStringLiteral("SELECT JENISTR, TRDATE, JENISKB, DC, TRAMT FROM %1 WHERE %2 AND JENISTR IS NOT NULL");

} // namespace

void TransactionTypeTotals::addMonth(Database &db, const QString &journal, const QString &ledger)
{
    const QString typed = CashBankMonth::typedKind(QStringLiteral("TK"));
    // Journal and ledger lines go into one UNION ALL, so a type, date, JENISKB and DC found in
    // both tables come back as one summed row.
    amountrange::reading(db, {journal, ledger},
                         [&] { addSummed(db, {kTypedLines.arg(journal, typed), kTypedLines.arg(ledger, typed)}); });
}

void TransactionTypeTotals::addJoinedLines(Database &db, const QString &ledger)
{
    amountrange::reading(db, {ledger},
                         [&] { addSummed(db, {kTypedLines.arg(ledger, CashBankMonth::typedKind(QStringLiteral("TK")))}); });
}

void TransactionTypeTotals::addSummed(Database &db, const QStringList &lines)
{
    // The engine rounds each TRAMT half to even before the exact sum; for example, lines of 10.50
    // and 11.50 become 10 and 12 and sum to 22.
    const QString sql = QStringLiteral("SELECT JENISTR, TRDATE, JENISKB, DC, %1 FROM (%2) A "
                                       "GROUP BY JENISTR, TRDATE, JENISKB, DC")
                            .arg(Dialect::exactSum(db.dialect().wholeHalfEven(QStringLiteral("TRAMT"))),
                                 lines.join(QStringLiteral(" UNION ALL ")));
    QueryRows q = db.exec(sql);
    // The summed value is a whole number, so its cents divided by 100 give it back in whole units;
    // rows whose codes match only under codeKey merge again in addLines.
    while (q.next())
        addLines(dbvalue::toText(q.value(0)), q.value(1), dbvalue::toText(q.value(2)), dbvalue::toText(q.value(3)),
                 dbvalue::toCents(q.value(4)) / 100);
}

TransactionTypeTotals::Totals TransactionTypeTotals::totalsFor(const QString &code, const QString &direction) const
{
    // An in-coming type counts its credit lines plus, any other type its debit lines.
    const Side plus = isDebit(direction) ? Credit : Debit;
    // A code with no lines returns these all-zero totals.
    Totals t;
    const auto it = m_sums.constFind(codeKey(code));
    if (it == m_sums.cend())
        return t;
    // Each total is what write() puts into its column.
    const QString figure = QStringLiteral("Jumlah jenis transaksi %1").arg(code);
    // The total is scaled to cents for amountrange::forColumn, which throws DbError when the
    // column cannot hold it, and is then scaled back to whole units.
    const auto fitted = [&figure](__int128 whole) { return amountrange::forColumn(whole * 100, figure).cents() / 100; };
    __int128 cash = 0;
    __int128 bank = 0;
    // Only days 1 to 31 are read, so index 0 of every array stays zero.
    for (int day = 1; day <= 31; ++day) {
        __int128 cashDay = 0;
        __int128 bankDay = 0;
        for (int side = Debit; side <= Neither; ++side) {
            // The plus side adds and the other two subtract; for a "D" type, plus is Credit, so a
            // day with 500 in credits and 200 in debits gives 300.
            const int sign = side == plus ? 1 : -1;
            cashDay += sign * (*it)[side][0][day];
            bankDay += sign * (*it)[side][1][day];
        }
        // Each day is fitted on its own and the month adds the unfitted daily sums, so a month
        // total can throw even when every day fits.
        t.cashDay[day] = fitted(cashDay);
        t.bankDay[day] = fitted(bankDay);
        cash += cashDay;
        bank += bankDay;
    }
    t.cash = fitted(cash);
    t.bank = fitted(bank);
    return t;
}

void TransactionTypeTotals::write(WriteTransaction &write, int month,
                                  const std::function<void(const QString &)> &progress) const
{
    Database &db = write.db();
    // mm is the suffix of the month's S_ and B_ columns.
    const QString mm = twoDigits(month);
    // The totals stored are read to leave those that hold their value already.
    amountrange::reading(db, {QStringLiteral("JENISTR")}, [&] {
        // Rows are read in code order, which is also the order in which progress hears of them.
        Recordset types(db, QStringLiteral("SELECT * FROM JENISTR ORDER BY JENISTR"));
        for (types.moveFirst(); !types.eof(); types.moveNext()) {
            const QString code = dbvalue::toText(types.value(QStringLiteral("JENISTR")));
            const QString direction = dbvalue::toText(types.value(QStringLiteral("DC")));
            // The progress text puts the opposite side's code before the type's code; a "D" type
            // shows creditCode().
            if (progress)
                progress((isDebit(direction) ? creditCode() : debitCode()) + QLatin1Char(' ') + code);
            const Totals t = totalsFor(code, direction);
            const auto set = [&types](const QString &column, std::int64_t value) {
                const QVariant stored = types.value(column);
                const std::int64_t cents = MoneyAmount::fromVariant(stored).cents();
                // A stored value is rewritten when it is NULL, has cents, or has a different whole
                // part; stored 1200.00 against a total of 1200 is kept, while 1200.50 is rewritten
                // to 1200.
                if (stored.isNull() || cents % 100 != 0 || cents / 100 != value)
                    types.setValue(column, qint64(value));
            };
            set(QStringLiteral("S_") + mm, t.cash);
            set(QStringLiteral("B_") + mm, t.bank);
            for (int day = 1; day <= 31; ++day) {
                set(QStringLiteral("H_") + twoDigits(day), t.cashDay[day]);
                set(QStringLiteral("HB_") + twoDigits(day), t.bankDay[day]);
            }
        }
    });
}
