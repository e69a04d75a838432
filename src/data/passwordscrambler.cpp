/*
 * Scrambles and unscrambles text through one helper that adds or subtracts key character codes
 * modulo 256, so decryptText with the same key undoes encryptText.
 */
#include "data/passwordscrambler.h"

#include "data/settingsstore.h"

namespace {

QString shift(const QString &text, const QString &key, int direction)
{
    const QString k = key.toUpper();
    const qsizetype length = k.size();
    if (length == 0)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 1; i <= text.size(); ++i) {
        const int c = text.at(i - 1).unicode() & 0xFF;
        // With key "ab" (upper-cased to "AB"), the first character gets 'B' (66): "a" (97) becomes
        // 163.
        const int kc = k.at(i % length).unicode() & 0xFF;
        out += QChar((c + direction * kc) & 0xFF);
    }
    return out;
}

} // namespace

QString encryptText(const QString &text, const QString &key)
{
    return shift(text, key, +1);
}

QString decryptText(const QString &text, const QString &key)
{
    return shift(text, key, -1);
}

QString scramblingKey()
{
    return settingsstore::programValue(QStringLiteral("Security/ScramblingKey"), QStringLiteral("kalmera"));
}
