#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/moneyamount.h"
#include "platform/db/database.h"

// Statement lines written as the worked examples print them, one text per line.
//
// Input (tmpNERACA / tmpRUGILABA): "rpno|levels|judul|signs|tDesc|jumlah1,jumlah2,jumlah3";
// an empty amount part gives three NULLs, an empty amount inside it one NULL, and the
// word NULL stands for a NULL level or sign. urut is the line's place in the list.
//
// Output (TEMP_NERACA / TEMP_RUGILABA, in the order the rows were added):
// "RPNO|TDESC|LEVEL|JUDUL|SIGN|JUMLAH1|JUMLAH2|JUMLAH3|MUTASI", NULL as an empty part,
// whole amounts without decimals ("300", "-12.50").
namespace statementtesting {

inline QVariant nullable(const QString &part)
{
    return part == QLatin1String("NULL") ? QVariant() : QVariant(part);
}

inline QVariant amount(const QString &text)
{
    return text.isEmpty() ? QVariant() : MoneyAmount::parse(text)->toVariant();
}

inline void fillInput(Database &db, const QString &table, const QStringList &lines)
{
    db.execute(QStringLiteral("DELETE FROM %1").arg(table));
    int urut = 0;
    for (const QString &line : lines) {
        const QStringList p = line.split(QLatin1Char('|'));
        const QStringList a = p.at(5).isEmpty() ? QStringList{QString(), QString(), QString()}
                                                : p.at(5).split(QLatin1Char(','));
        db.execute(QStringLiteral("INSERT INTO %1 (rpno, urut, levels, tDesc, judul, signs, jumlah1, jumlah2, "
                                  "jumlah3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(table),
                   {p.at(0), urut++, p.at(1) == QLatin1String("NULL") ? QVariant() : QVariant(p.at(1).toInt()),
                    p.at(4), p.at(2), nullable(p.at(3)), amount(a.at(0)), amount(a.at(1)), amount(a.at(2))});
    }
}

inline QString amountText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    const MoneyAmount m = MoneyAmount::fromVariant(value);
    return m.cents() % 100 == 0 ? QString::number(m.cents() / 100) : m.toPlainString();
}

inline QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

inline QStringList outputRows(Database &db, const QString &table)
{
    QStringList rows;
    QueryRows q = db.exec(QStringLiteral("SELECT RPNO, TDESC, [LEVEL], JUDUL, [SIGN], JUMLAH1, JUMLAH2, JUMLAH3, "
                                         "MUTASI FROM %1 ORDER BY BARIS").arg(table));
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < 5; ++i)
            cells << text(q.value(i));
        for (int i = 5; i < 9; ++i)
            cells << amountText(q.value(i));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The rpno and tDesc of the lines left in an input table, in rpno, urut order.
inline QStringList remainingLines(Database &db, const QString &table)
{
    QStringList rows;
    QueryRows q = db.exec(QStringLiteral("SELECT rpno, tDesc FROM %1 ORDER BY rpno, urut").arg(table));
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    return rows;
}

} // namespace statementtesting
