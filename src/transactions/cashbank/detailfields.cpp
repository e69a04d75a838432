/*
 * Strips trailing zeros and then a bare point, so text such as 2500.50 becomes 2500.5 and 2500.00
 * becomes 2500.
 */
#include "transactions/cashbank/detailfields.h"

QString plainNumberText(MoneyAmount amount)
{
    QString text = amount.toPlainString();
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
