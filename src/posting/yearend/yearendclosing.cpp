/*
 * Closes a fiscal year inside one WriteTransaction. close first checks that the transaction still
 * sees the same year start as the caller. It then rolls the GM0 movements into their balance and
 * empties the twelve ledger tables. Next it does the same roll for KB and empties the journal and
 * trans tables. Last it saves the new start in X_TAHUN and commits. rollBalances builds both
 * UPDATE statements from a column prefix. empty reports each table through the optional callback
 * before deleting its rows.
 */
#include "posting/yearend/yearendclosing.h"

#include "data/datahelpers.h"
#include "data/fiscalyearmoved.h"
#include "data/writetransaction.h"
#include "core/texthelpers.h"
#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "tables/monthtables.h"

YearEndClosing::YearEndClosing(Database &db, TableStep onTable) : m_db(db), m_onTable(std::move(onTable))
{
}

QDate YearEndClosing::close(const QDate &fiscalStart)
{
    // In the write turn: a voucher save or posting of the year on another connection ends
    // before the closing goes on, and a second closing of the year finds it closed.
    WriteTransaction write(m_db);
    // The check comes before any write, so a mismatch throws with nothing changed.
    if (write.fiscalStart() != fiscalStart)
        throw FiscalYearMoved();
    // With prefix "CY" the columns are CY01..CY12, each added into PY12 and then set to 0.
    rollBalances(write, QStringLiteral("GM0"), QStringLiteral("PY12"), QStringLiteral("CY"));
    for (int month = 1; month <= 12; ++month)
        empty(write, MonthTables(month).ledger());
    rollBalances(write, QStringLiteral("KB"), QStringLiteral("S_00"), QStringLiteral("S_"));
    for (int month = 1; month <= 12; ++month) {
        empty(write, MonthTables(month).journal());
        empty(write, MonthTables(month).trans());
    }
    // The new start is saved before the commit, so it lands in the same transaction as the emptied
    // tables.
    const QDate next = addYears(fiscalStart, 1);
    saveParameter(m_db, QStringLiteral("X_TAHUN"), QStringLiteral("NULL"), MoneyAmount(), next, QStringLiteral("3"));
    // Commit is reached only when every step above has run; an exception from any of them skips
    // it.
    write.commit();
    return next;
}

// balance += the twelve movements (exactly, NULL as 0); then the movements := 0.
void YearEndClosing::rollBalances(WriteTransaction &write, const QString &table, const QString &balance,
                                  const QString &movementPrefix)
{
    Database &db = write.on(m_db);
    QStringList movements, cleared;
    for (int month = 1; month <= 12; ++month) {
        const QString column = movementPrefix + twoDigits(month);
        movements << column;
        cleared << column + QStringLiteral(" = 0");
    }
    const Dialect &d = db.dialect();
    // The addition runs within amountrange::reading over the table; the dialect builds an exact
    // sum of the balance and its twelve movements.
    amountrange::reading(db, {table}, [&] {
        db.execute(QStringLiteral("UPDATE %1 SET %2 = %3")
                       .arg(table, balance, d.columnAmount(d.exactAddition(QStringList{balance} + movements))));
    });
    // Clearing has to follow the addition: run first, the balance would have zeros added.
    db.execute(QStringLiteral("UPDATE %1 SET %2").arg(table, cleared.join(QStringLiteral(", "))));
}

void YearEndClosing::empty(WriteTransaction &write, const QString &table)
{
    // An empty std::function is skipped; the name is reported before its table is deleted.
    if (m_onTable)
        m_onTable(table);
    write.on(m_db).execute(QStringLiteral("DELETE FROM ") + table);
}
