#include "transactions/cashbank/detailfields.h"

MoneyAmount rateValue(const QString &rateText)
{
    return MoneyAmount::parse(rateText).value_or(MoneyAmount());
}

QString plainNumberText(MoneyAmount amount)
{
    QString text = amount.toPlainString();
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
