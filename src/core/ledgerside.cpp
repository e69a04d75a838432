/*
 * Tests a DC against the written codes "D" and "C" through codeKey, so case and trailing blanks
 * are ignored.
 */
#include "core/ledgerside.h"

#include "core/texthelpers.h"

QString debitCode()
{
    return QStringLiteral("D");
}

QString creditCode()
{
    return QStringLiteral("C");
}

bool isDebit(const QString &dc)
{
    return codeKey(dc) == debitCode();
}

bool isCredit(const QString &dc)
{
    return codeKey(dc) == creditCode();
}
