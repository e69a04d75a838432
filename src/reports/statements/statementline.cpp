/*
 * Reads one raw statement line by column name from the recordset's current row, turning the three
 * jumlah columns into nullable amounts. signFactor maps a line's sign to the +1 or -1 that the
 * builder multiplies by.
 */
#include "reports/statements/statementline.h"

#include "platform/db/recordset.h"

StatementLine StatementLine::read(const Recordset &lines)
{
    StatementLine line;
    line.rpno = lines.value(QStringLiteral("rpno"));
    line.levels = lines.value(QStringLiteral("levels"));
    line.tDesc = lines.value(QStringLiteral("tDesc"));
    line.judul = lines.value(QStringLiteral("judul"));
    line.signs = lines.value(QStringLiteral("signs"));
    line.amounts = {statementamount::fromVariant(lines.value(QStringLiteral("jumlah1"))),
                    statementamount::fromVariant(lines.value(QStringLiteral("jumlah2"))),
                    statementamount::fromVariant(lines.value(QStringLiteral("jumlah3")))};
    return line;
}

int signFactor(const QVariant &sign)
{
    // Only an exact match counts: "+ " with a trailing space, or "-", gives -1.
    return !sign.isNull() && sign.toString() == QLatin1String("+") ? 1 : -1;
}
