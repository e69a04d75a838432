/*
 * Tells whether a line's TK, read as a code, is "1" or "2".
 */
#include "posting/cashbank/cashbankline.h"

#include "core/texthelpers.h"

bool CashBankLine::isCashBankLeg() const
{
    const QString kind = codeKey(tk);
    return kind == QLatin1String("1") || kind == QLatin1String("2");
}
