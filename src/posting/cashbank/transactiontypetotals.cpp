#include "posting/cashbank/transactiontypetotals.h"

#include "core/ledgerside.h"
#include "core/texthelpers.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "platform/db/recordset.h"

namespace {

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

std::int64_t TransactionTypeTotals::wholeHalfEven(MoneyAmount amount)
{
    const std::int64_t cents = amount.cents();
    std::int64_t whole = cents / 100;
    const std::int64_t rest = cents % 100;   // same sign as cents
    const std::int64_t away = rest < 0 ? -rest : rest;
    if (away > 50 || (away == 50 && whole % 2 != 0))
        whole += rest < 0 ? -1 : 1;
    return whole;
}

void TransactionTypeTotals::addLine(const CashBankLine &line)
{
    if (line.jenistr.isNull())
        return;   // a NULL type equals no code
    if (!line.day.isValid())
        throw DbError(QStringLiteral("The cash/bank line of voucher %1 on account %2 has no date.")
                          .arg(line.refno, line.accno));
    m_lines[codeKey(line.jenistr)] << Line{line.day.day(), line.dc, wholeHalfEven(line.amount),
                                           line.jeniskb == QLatin1String("01")};
}

TransactionTypeTotals::Totals TransactionTypeTotals::totalsFor(const QString &code, const QString &direction) const
{
    // An in-coming type counts its credit lines plus, any other type its debit lines.
    const bool incoming = isDebit(direction);
    Totals t;
    for (const Line &l : m_lines.value(codeKey(code))) {
        const bool plus = incoming ? isCredit(l.dc) : isDebit(l.dc);
        const std::int64_t amount = plus ? l.whole : -l.whole;
        if (l.cash) {
            t.cash += amount;
            t.cashDay[l.day] += amount;
        } else {
            t.bank += amount;
            t.bankDay[l.day] += amount;
        }
    }
    return t;
}

void TransactionTypeTotals::write(Database &db, int month, const std::function<void(const QString &)> &progress) const
{
    const QString mm = two(month);
    Recordset types(db, QStringLiteral("SELECT * FROM JENISTR ORDER BY JENISTR"));
    for (types.moveFirst(); !types.eof(); types.moveNext()) {
        const QString code = dbvalue::toText(types.value(QStringLiteral("JENISTR")));
        const QString direction = dbvalue::toText(types.value(QStringLiteral("DC")));
        if (progress)
            progress((isDebit(direction) ? creditCode() : debitCode())
                     + QLatin1Char(' ') + code);
        const Totals t = totalsFor(code, direction);
        types.setValue(QStringLiteral("S_") + mm, qint64(t.cash));
        types.setValue(QStringLiteral("B_") + mm, qint64(t.bank));
        for (int day = 1; day <= 31; ++day) {
            types.setValue(QStringLiteral("H_") + two(day), qint64(t.cashDay[day]));
            types.setValue(QStringLiteral("HB_") + two(day), qint64(t.bankDay[day]));
        }
    }
}
