/*
 * Range checks and stop messages for amounts. forColumn, checkedForColumn and toAmount each test a
 * figure against a range before narrowing it, and stop through overflow, overflowOf or
 * AmountOverflow when it does not fit. notAnAmount builds its message with notAnAmountText and,
 * when several tables were read, asks holds which one stores the value.
 */
#include "platform/db/amountrange.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"

namespace {

// Whether an amount column of the table holds the value, read as text as the engine gives it.
bool holds(const Database &db, const QString &table, const QString &value)
{
    // Only decimal and float columns are searched, each cast to text, so for columns A and B the
    // query reads "WHERE ? IN (CAST(A AS TEXT), CAST(B AS TEXT))" with the names quoted.
    QStringList columns;
    for (const ColumnInfo &c : db.columns(table))
        if (c.kind == ColumnInfo::Kind::Decimal || c.kind == ColumnInfo::Kind::Float)
            columns << QStringLiteral("CAST(%1 AS TEXT)").arg(db.dialect().quoteName(c.name));
    // A table with no amount column cannot hold the value, and an empty IN list would not be valid
    // SQL.
    if (columns.isEmpty())
        return false;
    return db.exec(QStringLiteral("SELECT 1 FROM %1 WHERE ? IN (%2)").arg(table, columns.join(QStringLiteral(", "))),
                   {value})
        .next();
}

} // namespace

namespace amountrange {

QString overflowTextOf(const QString &figure)
{
    return QStringLiteral("%1\r\n%2 melebihi batas jumlah %3.")
        .arg(QString::fromLatin1(overflowText), figure, MoneyAmount::fromCents(maxCents).toGroupedString());
}

void overflow()
{
    throw OverflowError(QString::fromLatin1(overflowText));
}

void overflowOf(const QString &figure)
{
    throw OverflowError(overflowTextOf(figure));
}

void boundOverflow()
{
    throw DbError(QString::fromLatin1(boundOverflowText));
}

MoneyAmount forColumn(__int128 cents)
{
    // The test comes before the cast, so a value like 10^18 hundredths (above maxCents) stops with
    // the overflow words rather than being narrowed.
    if (!fits(cents))
        overflow();
    return MoneyAmount::fromCents(static_cast<qint64>(cents));
}

MoneyAmount forColumn(__int128 cents, const QString &figure)
{
    if (!fits(cents))
        overflowOf(figure);
    return MoneyAmount::fromCents(static_cast<qint64>(cents));
}

MoneyAmount checkedForColumn(MoneyAmount amount)
{
    // Stops with AmountOverflow, as the program's own sums do, not with the database's
    // OverflowError.
    if (!fits(amount.cents()))
        throw AmountOverflow();
    return amount;
}

MoneyAmount toAmount(__int128 cents)
{
    // Bounded by what MoneyAmount holds, which may differ from an amount column's range.
    const std::optional<MoneyAmount> amount = MoneyAmount::fromWideCents(cents);
    if (!amount)
        overflow();
    return *amount;
}

QString notAnAmountText(const QString &table, const QString &value)
{
    return QStringLiteral("Tabel %1 memuat nilai \"%2\" yang bukan jumlah uang.").arg(table, value);
}

void notAnAmount(const Database &db, const QStringList &tables, const QString &value)
{
    // The default names every table, e.g. "A atau B". With several tables it is narrowed to the
    // first that holds the value; a single table needs no look-up.
    QString named = tables.join(QStringLiteral(" atau "));
    if (tables.size() > 1) {
        try {
            for (const QString &table : tables) {
                if (holds(db, table, value)) {
                    named = table;
                    break;
                }
            }
        } catch (const DbError &) {
            // The look-up only names the table: when it cannot run, every table is named.
        }
    }
    throw DbError(notAnAmountText(named, value));
}

} // namespace amountrange
