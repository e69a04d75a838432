/*
 * Fills tmpNERACA or tmpRUGILABA from a statement layout. fill picks the layout code of the kind
 * that sorts first in TL0, reads that layout's lines from DT0 in RPNO order, and loads the posting
 * accounts once. It then writes one row per layout line inside refill's transaction. Only "B"
 * lines get amounts, which lineAmounts sums over the accounts in the line's range, and
 * accountAmounts decides whether a kind uses balances or movements.
 */
#include "reports/procedures/statementprocedures.h"

#include <algorithm>

#include "data/schema.h"
#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "reports/procedures/accountrange.h"
#include "reports/procedures/ledgerdata.h"
#include "reports/procedures/reporttables.h"

namespace statementprocedures {

namespace {

// Chooses the work table, the layout kind code and which amounts accountAmounts returns.
enum class Kind { Neraca, RugiLaba };

// desc, level, judul and sign keep their raw column values and are written back unchanged; only
// RPNO and the account bounds are read as text.
struct LayoutLine
{
    QString rpno;
    QVariant desc, level, judul, sign;
    QString startAcc, endAcc;
};

// The layout code of the kind ("N" / "L") that sorts first, or an empty text.
QString firstLayout(Database &db, const QString &dkode)
{
    // The lowest code is chosen in C++ by comparing UTF-8 bytes, so the choice does not follow the
    // engine's collation; for example, of "N2" and "N10" it picks "N10", since '1' sorts before
    // '2'.
    QueryRows q = db.exec(QStringLiteral("SELECT rpcode FROM TL0 WHERE %1").arg(Dialect::codeEquals(QStringLiteral("dkode"))),
                          {dkode});
    QString first;
    // found lets the first code read become the start value even when first is still empty; with
    // no rows the result stays empty, which fill treats as no layout.
    bool found = false;
    while (q.next()) {
        const QString code = dbvalue::toText(q.value(0));
        if (!found || code.toUtf8() < first.toUtf8())
            first = code;
        found = true;
    }
    return first;
}

QList<LayoutLine> layoutLines(Database &db, const QString &rpcode)
{
    QueryRows q = db.exec(QStringLiteral("SELECT RPNO, [DESC], [LEVEL], JUDUL, STARTACC, ENDACC, [SIGN] FROM DT0 WHERE %1")
                              .arg(Dialect::codeEquals(QStringLiteral("RPCODE"))),
                          {rpcode});
    QList<LayoutLine> lines;
    while (q.next())
        lines << LayoutLine{dbvalue::toText(q.value(0)), q.value(1), q.value(2), q.value(3), q.value(6),
                            dbvalue::toText(q.value(4)), dbvalue::toText(q.value(5))};
    // Stable and bytewise: lines with the same RPNO keep the order the query returned them in.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LayoutLine &a, const LayoutLine &b) { return a.rpno.toUtf8() < b.rpno.toUtf8(); });
    return lines;
}

// The three amounts of one posting account on the statement.
std::array<MoneyAmount, 3> accountAmounts(Kind kind, const ledgerdata::PostingAccount &a, int month)
{
    // Balance sheet: the closing balance of the month, then that of the month before, then the
    // prior-year closing PY12.
    if (kind == Kind::Neraca)
        return {a.balanceAfter(month), a.balanceAfter(month - 1), a.py12};
    // Profit and loss: movements for the year to date up to the month and up to the month before,
    // with a zero third amount rather than NULL.
    return {a.movementsUpTo(month), a.movementsUpTo(month - 1), MoneyAmount()};
}

// The amounts of a "B" line: the sums over the posting accounts of its range.
QVariantList lineAmounts(Kind kind, const LayoutLine &line, const QList<ledgerdata::PostingAccount> &accounts,
                         int month)
{
    // An empty STARTACC matches no account, so the line's sums stay zero rather than NULL.
    const AccountRange range = line.startAcc.isEmpty() ? AccountRange::nothing()
                                                       : AccountRange::between(line.startAcc, line.endAcc);
    std::array<MoneyAmount, 3> sums;
    for (const ledgerdata::PostingAccount &a : accounts) {
        if (!range.contains(a.key))
            continue;
        const auto one = accountAmounts(kind, a, month);
        for (int i = 0; i < 3; ++i)
            sums[i] += one[i];
    }
    // Each sum is checked against the amount column's range before it is written.
    return {amountrange::checkedForColumn(sums[0]).toVariant(), amountrange::checkedForColumn(sums[1]).toVariant(),
            amountrange::checkedForColumn(sums[2]).toVariant()};
}

void fill(Kind kind, Database &db, const QVariantMap &params)
{
    const int month = ledgerdata::monthParameter(params.value(QStringLiteral("@BLN")));
    const QString table = kind == Kind::Neraca ? QStringLiteral("tmpNERACA") : QStringLiteral("tmpRUGILABA");
    // The layout, its lines and the accounts are read inside refill's transaction, after the table
    // has been emptied.
    reporttables::refill(db, schema::table(table), [&](PreparedStatement &insert) {
        const QString rpcode = firstLayout(db, kind == Kind::Neraca ? QStringLiteral("N") : QStringLiteral("L"));
        const QList<LayoutLine> lines = rpcode.isEmpty() ? QList<LayoutLine>() : layoutLines(db, rpcode);
        // The posting accounts are loaded once, and each "B" line filters them, so two lines whose
        // ranges overlap both count the shared accounts.
        const auto accounts = ledgerdata::postingAccounts(db, AccountRange::everything());
        for (const LayoutLine &line : lines) {
            const QVariantList amounts = line.judul.toString() == QLatin1String("B")
                ? lineAmounts(kind, line, accounts, month)
                : QVariantList{QVariant(), QVariant(), QVariant()};
            // The fixed 0 is the urut column; the values must follow the column order of the
            // table's schema, which insertSql uses.
            insert.run({line.rpno, 0, line.level, line.desc, line.judul, line.sign, amounts[0], amounts[1],
                        amounts[2]});
        }
    });
}

} // namespace

void daftarNeraca(Database &db, const QVariantMap &params)
{
    fill(Kind::Neraca, db, params);
}

void daftarRugiLaba(Database &db, const QVariantMap &params)
{
    fill(Kind::RugiLaba, db, params);
}

} // namespace statementprocedures
