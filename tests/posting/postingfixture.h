#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include "core/moneyamount.h"
#include "platform/db/database.h"
#include "support/sampledata.h"

// Seeding and reading the tables of the month-end tests.
namespace postingfixture {

// March's two tables and the accounts most tests use.
inline const QString gt = QStringLiteral("[03GT0]");
inline const QString journal = QStringLiteral("JOURNAL03");
inline const QString kas = QStringLiteral("1101.0001.00");
inline const QString modal = QStringLiteral("3101.0001.00");
inline const QString aktiva = QStringLiteral("1000.0000.00");

// A GM0 account whose twelve movements and balance brought forward all hold `filler`.
inline void addAccount(Database &db, const QString &accno, const QVariant &desc, const QVariant &posting,
                       const QVariant &filler = QStringLiteral("0.00"))
{
    QString columns = QStringLiteral("ACCNO, [DESC], [LEVEL], POSTING, PY12");
    QVariantList values = {accno, desc, 3, posting, filler};
    for (int m = 1; m <= 12; ++m) {
        columns += QStringLiteral(", CY%1").arg(m, 2, 10, QLatin1Char('0'));
        values << filler;
    }
    const QString marks = QStringList(values.size(), QStringLiteral("?")).join(QLatin1Char(','));
    db.execute(QStringLiteral("INSERT INTO GM0 (%1) VALUES (%2)").arg(columns, marks), values);
}

// A journal-voucher line into "[mmGT0]" or a cash/bank leg into "JOURNALmm".
inline void addLine(Database &db, const QString &table, const QString &refno, const QVariant &accno,
                    const QString &dc, const QString &amount, const QDate &day = QDate(2017, 3, 15))
{
    const bool ledger = table.startsWith(QLatin1Char('['));
    QVariantList line = ledger ? sample::ledgerLine(refno, dc, amount, day) : sample::journalLeg(refno, dc, amount, day);
    line[2] = accno;
    db.insertRow(table, line);
}

// An amount column of the first GM0 row of an account, as plain text; "NULL" for a null.
inline QString amountOf(const Database &db, const QString &accno, const QString &column)
{
    QueryRows q = db.exec(QStringLiteral("SELECT %1 FROM GM0 WHERE ACCNO = ?").arg(column), {accno});
    if (!q.next())
        return QStringLiteral("no row");
    return q.value(0).isNull() ? QStringLiteral("NULL") : MoneyAmount::fromVariant(q.value(0)).toPlainString();
}

inline int rowCount(const Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace postingfixture
