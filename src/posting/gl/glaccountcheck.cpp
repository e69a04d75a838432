/*
 * Turns the per-account, per-side totals of the month tables into the check. The constructor first
 * merges the rows whose accounts share a codeKey, keeping first-seen order in m_keys. classify
 * then weighs each merged account against the ChartIndex. Movements are gathered for every account
 * that GM0 knows, while the counts and the offending list cover only accounts that are missing
 * from GM0 or have a non-posting row.
 */
#include "posting/gl/glaccountcheck.h"

#include "core/ledgerside.h"
#include "core/texthelpers.h"
#include "platform/db/amountrange.h"
#include "posting/gl/chartindex.h"

namespace {

// "###,##0": thousands separated by commas, whatever the user's locale.
QString groupedCount(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    // For 1234567 the loop inserts at index 4 and then at 1, giving "1,234,567". The sign is
    // stripped first so that it does not count as a digit.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

// A label of the counts message: 28 characters, then the arrow.
QString countLine(const QString &label, qint64 n)
{
    // Shorter labels are padded with blanks so the arrows line up; longer labels are not cut.
    return label.leftJustified(28) + QStringLiteral("--> ") + groupedCount(n);
}

} // namespace

GlAccountCheck::GlAccountCheck(const QList<AccountSideTotal> &lines, const ChartIndex &chart)
{
    for (const AccountSideTotal &line : lines) {
        const QString key = codeKey(line.accno);
        auto it = m_totals.find(key);
        if (it == m_totals.end()) {
            it = m_totals.insert(key, Totals{});
            m_keys << key;
        }
        if (!it->accnos.contains(line.accno))
            it->accnos << line.accno;
        it->lines += line.lines;
        // A side that is neither debit nor credit still adds to the line count, but to neither
        // sum.
        try {
            if (isDebit(line.dc))
                it->debit += line.amount;
            else if (isCredit(line.dc))
                it->credit += line.amount;
        } catch (const AmountOverflow &) {
            amountrange::overflowOf(movementFigure(it->accnos.constFirst()));
        }
    }
    // Classification waits until every row is merged, because an account's D and C totals and its
    // other spellings arrive as separate entries.
    for (const QString &key : std::as_const(m_keys))
        classify(key, m_totals.value(key), chart);
}

void GlAccountCheck::classify(const QString &key, const Totals &totals, const ChartIndex &chart)
{
    const ChartIndex::Account *account = chart.find(key);
    MoneyAmount movement;
    try {
        movement = totals.debit - totals.credit;
    } catch (const AmountOverflow &) {
        amountrange::overflowOf(movementFigure(totals.accnos.constFirst()));
    }
    // Movements are gathered even for an offending account, and each posting spelling of the
    // number gets the whole movement. GlPosting uses them only when no errors were found.
    if (account && !movement.isZero())
        for (const QString &accno : account->postingAccnos)
            m_movements << AccountAmount{accno, movement};
    if (account && !account->anyNonPosting)
        return;

    // Reached only for a number that is missing from GM0 or has some non-posting row.
    m_checked += totals.lines;
    OffendingAccount offence;
    if (!account) {
        m_missing += totals.lines;
        offence = {QString(), QStringLiteral("1"), QStringLiteral("?????")};
    } else if (!account->firstPosting.isNull() && account->firstPosting.toInt() == 0) {
        m_nonPosting += totals.lines;
        offence = {QString(), QStringLiteral("2"), account->firstDesc};
    }
    for (const QString &accno : totals.accnos) {
        offence.accno = accno;
        m_offending << offence;
    }
}

QString GlAccountCheck::movementFigure(const QString &accno)
{
    return QStringLiteral("Mutasi perkiraan %1").arg(accno);
}

QString GlAccountCheck::countsMessage() const
{
    return QStringList{QStringLiteral("Jumlah Transaksi : "),
                       countLine(QStringLiteral("Dengan kode perkiraan salah"), m_missing),
                       countLine(QStringLiteral("Non Posting"), m_nonPosting),
                       countLine(QStringLiteral("Yang diperiksa"), m_checked)}
        .join(QLatin1Char('\r'));
}

QList<AccountAmount> GlAccountCheck::movements() const
{
    return m_movements;
}
