/*
 * Builds the rows and values that database tests bind. Each row is a fixed list of sixteen values,
 * and each amount is bound as an exact number whenever its text parses.
 */
#include "support/sampledata.h"

#include "core/exactdecimal.h"
#include "core/moneyamount.h"

namespace {

// An amount as the program binds it, an exact number; a text that is no number stays text.
QVariant amountValue(const QString &amount)
{
    // fromText gives no value for text that is not a number, and that text is then bound
    // unchanged.
    const std::optional<ExactDecimal> number = ExactDecimal::fromText(amount);
    return number ? number->toVariant() : QVariant(amount);
}

} // namespace

namespace sample {

QString awkwardText()
{
    return QStringLiteral("O'Brien; DROP TABLE GM0 -- \u00DCn\u00EFc\u00F8d\u00E9");
}

QVariantList ledgerLine(const QString &refno, const QString &dc, const QString &amount, const QDate &day)
{
    // The amount fills both amount columns, and the rate is MoneyAmount::fromCents(100).
    return {refno, day, QStringLiteral("1101.0001.00"), QStringLiteral("1"), MoneyAmount::fromCents(100).toVariant(),
            dc, amountValue(amount), amountValue(amount), QStringLiteral("line"), 0, QStringLiteral("GL "), QString(), QString(), QString(),
            day, QStringLiteral("ADMIN")};
}

QVariantList journalLeg(const QString &refno, const QString &dc, const QString &amount, const QDate &day)
{
    // This is the same length as ledgerLine, but the values follow JOURNALmm's order, so the two
    // lists cannot be swapped.
    return {refno, day, QStringLiteral("1101.0001."), QStringLiteral("1"), MoneyAmount::fromCents(100).toVariant(),
            dc, amountValue(amount), amountValue(amount), QStringLiteral("leg"), QStringLiteral("REC"), QString(), 0, QStringLiteral("01"),
            QString(), QStringLiteral("1"), QStringLiteral("001")};
}


} // namespace sample
