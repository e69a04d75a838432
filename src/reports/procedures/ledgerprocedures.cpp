/*
 * Fills three report tables from ledgerdata: the trial balance, the monthly ledger and the yearly
 * ledger. Each procedure reads its month and account range through request(), then
 * reporttables::refill runs a callback that inserts rows through the given statement. Opening
 * balances come from GM0's posted columns, and a month's movements come from its line tables.
 * Every amount passes through money() so it is checked against its column's range.
 */
#include "reports/procedures/ledgerprocedures.h"

#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "reports/procedures/accountrange.h"
#include "reports/procedures/ledgerdata.h"
#include "reports/procedures/reporttables.h"

namespace ledgerprocedures {

namespace {

using ledgerdata::Movement;
using ledgerdata::PostingAccount;

struct Request
{
    int month = 0;
    AccountRange range;
};

Request request(const QVariantMap &params)
{
    Request r;
    r.month = ledgerdata::monthParameter(params.value(QStringLiteral("@BLN")));
    // A zero @KODE means every account, and so does a missing or non-numeric value, since toInt
    // gives 0. Otherwise @SACCNO and @EACCNO bound the range.
    r.range = params.value(QStringLiteral("@KODE")).toInt() == 0
        ? AccountRange::everything()
        : AccountRange::between(params.value(QStringLiteral("@SACCNO")).toString(),
                                params.value(QStringLiteral("@EACCNO")).toString());
    return r;
}

// Balances and movements are worked out here, so each is held to its column's range.
QVariant money(const MoneyAmount &amount)
{
    return amountrange::checkedForColumn(amount).toVariant();
}

} // namespace

void daftarNeracaSaldo(Database &db, const QVariantMap &params)
{
    // The opening balance is the balance after the previous month, so month 1 opens at PY12. For
    // example, opening 100 with debits 40 and credits 15 closes at 125.
    const Request r = request(params);
    reporttables::refill(db, reporttables::trialBalance(), [&](PreparedStatement &insert) {
        const QHash<QByteArray, Movement> movements = ledgerdata::monthMovements(db, r.month);
        for (const PostingAccount &a : ledgerdata::postingAccounts(db, r.range)) {
            const MoneyAmount opening = a.balanceAfter(r.month - 1);
            // An account with no lines this month gets a zero Movement from value().
            const Movement m = movements.value(a.key);
            const MoneyAmount closing = opening + m.debit - m.credit;
            // An account is left out only when the opening, the debits, the credits and the
            // closing are all zero.
            if (opening.isZero() && m.debit.isZero() && m.credit.isZero() && closing.isZero())
                continue;
            insert.run({a.accno, a.description, money(opening), money(m.debit), money(m.credit), money(closing)});
        }
    });
}

void daftarBukuBesarBulan(Database &db, const QVariantMap &params)
{
    const Request r = request(params);
    reporttables::refill(db, reporttables::monthLedger(), [&](PreparedStatement &insert) {
        // Lines are grouped by key. Only posting accounts of the range are looked up, so lines on
        // any other account are not printed.
        QHash<QByteArray, QList<ledgerdata::Line>> byAccount;
        for (const ledgerdata::Line &l : ledgerdata::monthLines(db, r.month, r.range))
            byAccount[l.key] << l;
        for (const PostingAccount &a : ledgerdata::postingAccounts(db, r.range)) {
            const QList<ledgerdata::Line> lines = byAccount.value(a.key);
            MoneyAmount balance = a.balanceAfter(r.month - 1);
            // An account with a zero opening and no lines is skipped. A zero opening with lines is
            // still printed.
            if (balance.isZero() && lines.isEmpty())
                continue;
            // Each account starts with a SALDO AWAL row, numbered 0 and carrying the opening
            // balance in the last column.
            insert.run({a.accno, a.description, 0, QVariant(), QVariant(), QStringLiteral("SALDO AWAL"), QVariant(),
                        QVariant(), QVariant(), money(balance)});
            int urut = 0;
            for (const ledgerdata::Line &l : lines) {
                // The running balance adds debits and subtracts credits. For example, 100 with a
                // debit of 30 gives 130, and a credit of 50 then gives 80.
                balance += l.debit ? l.amount : -l.amount;
                insert.run({a.accno, a.description, ++urut, l.trdate, l.refno, l.trdesc, l.src,
                            money(l.debit ? l.amount : MoneyAmount()), money(l.debit ? MoneyAmount() : l.amount),
                            money(balance)});
            }
        }
    });
}

void daftarBukuBesarTahun(Database &db, const QVariantMap &params)
{
    const Request r = request(params);
    reporttables::refill(db, reporttables::yearLedger(), [&](PreparedStatement &insert) {
        // Each month's totals are read once, then shared by all accounts.
        QList<QHash<QByteArray, Movement>> months;
        for (int m = 1; m <= r.month; ++m)
            months << ledgerdata::monthMovements(db, m);
        for (const PostingAccount &a : ledgerdata::postingAccounts(db, r.range)) {
            // This writes one row for each month from 1 to @BLN for every posting account in the
            // range, with no skipping of zero rows.
            for (int m = 1; m <= r.month; ++m) {
                const MoneyAmount opening = a.balanceAfter(m - 1);
                const Movement mv = months.at(m - 1).value(a.key);
                insert.run({a.accno, a.description, m, money(opening), money(mv.debit), money(mv.credit),
                            money(opening + mv.debit - mv.credit)});
            }
        }
    });
}

} // namespace ledgerprocedures
