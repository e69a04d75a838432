#include "core/texthelpers.h"

QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

bool sameCode(const QString &a, const QString &b)
{
    const auto key = [](QString code) {
        while (code.endsWith(QLatin1Char(' ')))
            code.chop(1);
        return code.toUpper();
    };
    return key(a) == key(b);
}
