#pragma once

#include <QString>
#include <QVariant>

#include "reports/statements/statementamount.h"

class Recordset;

// One raw line of a statement as its procedure leaves it in tmpNERACA / tmpRUGILABA.
struct StatementLine
{
    QVariant rpno;
    QVariant levels;
    QVariant tDesc;
    QVariant judul;     // "Y" heading, "B" amount line, "T" total marker, others copied
    QVariant signs;     // "+" shows the amounts as they are; anything else negates them
    StatementAmounts amounts;

    // The line at the recordset's current row; throws DbError when a column is missing.
    static StatementLine read(const Recordset &lines);

    // The level as a number (a NULL level counts as 0).
    int level() const { return levels.toInt(); }
    bool isKind(QChar kind) const { return judul.toString() == QString(kind); }
    bool isHeading() const { return isKind(QLatin1Char('Y')); }
    bool isAmountLine() const { return isKind(QLatin1Char('B')); }
    bool isTotalMarker() const { return isKind(QLatin1Char('T')); }
};

// +1 when the sign is exactly "+", otherwise -1 (also for a blank or NULL sign).
int signFactor(const QVariant &sign);
