/*
 * Builds a NotAnAmount's words around its cut value and reads that value back out of such words,
 * using the same kBefore and kAfter.
 */
#include "core/notanamount.h"

namespace {

const QString kBefore = QStringLiteral("Nilai \"");
const QString kAfter = QStringLiteral("\" bukan jumlah uang.");

QString quoted(const QString &value)
{
    // A value over maxQuoted characters keeps its first 40 and gains "...".
    return value.size() > NotAnAmount::maxQuoted ? value.left(NotAnAmount::maxQuoted) + QStringLiteral("...") : value;
}

} // namespace

NotAnAmount::NotAnAmount(const QString &value)
    : AmountOverflow(kBefore + quoted(value) + kAfter), m_value(quoted(value))
{
}

std::optional<QString> NotAnAmount::quotedIn(const QString &words)
{
    if (!words.startsWith(kBefore) || !words.endsWith(kAfter) || words.size() < kBefore.size() + kAfter.size())
        return std::nullopt;
    return words.mid(kBefore.size(), words.size() - kBefore.size() - kAfter.size());
}
