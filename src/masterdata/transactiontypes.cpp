/*
 * Reads and writes cash/bank transaction types in the JENISTR table through one connection, m_db.
 * Reads fill Type values with typeOf from a fixed column list. Each write opens a
 * WriteTransaction, compares the stored row with the one the screen read (checkAsRead), checks the
 * number and, for a renumber or delete, usage, and commits only when every check has passed. usage
 * refuses a type that ACCKB still refers to or whose 88 total columns hold any non-zero amount.
 */
#include "masterdata/transactiontypes.h"

#include <QSqlRecord>

#include "data/datahelpers.h"
#include "core/ledgerside.h"
#include "core/moneyamount.h"
#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "tables/rowasread.h"

namespace {

// The condition on the JENISTR column, with the number as its one bound value; kUpdate binds it
// last, after the seven new values.
const QString kByNumber = Dialect::codeEquals(QStringLiteral("JENISTR"));

// LEVEL is bracketed as a quoted identifier; typeOf reads these seven columns by position, so
// their order must stay in step with it.
const QString kColumns = QStringLiteral("SELECT JENISTR, KETERANGAN, JUDUL, [LEVEL], DC, DARIACC, SDACC FROM JENISTR");

const QString kSelectGrid = kColumns + QStringLiteral(" ORDER BY JENISTR");

const QString kType = kColumns + QStringLiteral(" WHERE ") + kByNumber;

const QString kFind = QStringLiteral(R"(
    SELECT JENISTR, KETERANGAN FROM JENISTR WHERE )") + kByNumber;

// The number itself is among the SET columns, so a change can renumber the row in place while the
// WHERE still finds it by the number as read.
const QString kUpdate = QStringLiteral(R"(
    UPDATE JENISTR SET JENISTR = ?, KETERANGAN = ?, JUDUL = ?, [LEVEL] = ?, DC = ?, DARIACC = ?, SDACC = ?
    WHERE )") + kByNumber;

const QString kDelete = QStringLiteral(R"(
    DELETE FROM JENISTR WHERE )") + kByNumber;

QString two(int n)
{
    // Zero-pads to two digits: 3 gives "03", 12 gives "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// S_00..S_12, H_01..H_31, B_00..B_12, HB_01..HB_31: the totals the cash/bank posting fills.
QStringList totalColumns()
{
    // 13 + 31 + 13 + 31 gives 88 names in this fixed order; add appends one zero for each name.
    QStringList columns;
    for (int m = 0; m <= 12; ++m)
        columns << QStringLiteral("S_") + two(m);
    for (int d = 1; d <= 31; ++d)
        columns << QStringLiteral("H_") + two(d);
    for (int m = 0; m <= 12; ++m)
        columns << QStringLiteral("B_") + two(m);
    for (int d = 1; d <= 31; ++d)
        columns << QStringLiteral("HB_") + two(d);
    return columns;
}

// Built once from the same list, so usage reads exactly the columns that add sets to zero.
const QString kTotals = QStringLiteral("SELECT ") + totalColumns().join(QStringLiteral(", "))
                        + QStringLiteral(" FROM JENISTR WHERE ") + kByNumber;

// The type of a row read with kColumns.
TransactionTypes::Type typeOf(const QueryRows &q)
{
    // Positions 0 to 6 follow kColumns; only the level may be absent.
    return {dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)),
            dbvalue::toOptionalInt(q.value(3)), dbvalue::toText(q.value(4)), dbvalue::toText(q.value(5)),
            dbvalue::toText(q.value(6))};
}

} // namespace

bool TransactionTypes::sameType(const Type &a, const Type &b)
{
    // Numbers and accounts are compared with sameCode, descriptions after trimming, Judul only as
    // "Y" or not, In/Out only by ledger side; the level must match exactly, including both being
    // absent.
    const auto heading = [](const Type &t) { return t.judul == QLatin1String("Y"); };
    return sameCode(a.number, b.number) && trimBlanks(a.keterangan) == trimBlanks(b.keterangan)
           && heading(a) == heading(b) && a.level == b.level && isDebit(a.dc) == isDebit(b.dc)
           && sameCode(a.dariAcc, b.dariAcc) && sameCode(a.sdAcc, b.sdAcc);
}

QList<TransactionTypes::Type> TransactionTypes::gridRows() const
{
    QList<Type> rows;
    QueryRows q = m_db.exec(kSelectGrid);
    while (q.next())
        rows << typeOf(q);
    return rows;
}

std::optional<TransactionTypes::Type> TransactionTypes::type(const QString &number) const
{
    return rowasread::read(m_db, kType, {number}, typeOf);
}

WriteResult TransactionTypes::checkAsRead(const Type &read) const
{
    // Done when the stored row under read.number still matches read by sameType; change and remove
    // pass any other result straight back.
    return rowasread::check(m_db, kType, {read.number}, typeOf, sameType, read);
}

std::optional<FoundCode> TransactionTypes::find(const QString &number) const
{
    QueryRows q = m_db.exec(kFind, {number});
    // No row means no type under this number; otherwise the number and description are returned.
    if (!q.next())
        return std::nullopt;
    return FoundCode{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1))};
}

// The row in table order: the seven typed values, the 88 totals at 0, SUDAH empty.
WriteResult TransactionTypes::add(const Type &type)
{
    // The existence check and the insert run in one transaction, committed only after the insert;
    // an early return never reaches the commit.
    WriteTransaction transaction(m_db);
    if (find(type.number))
        return WriteResult::CodeTaken;
    // Values go in table order, which differs from kColumns: both accounts come before JUDUL,
    // [LEVEL] and DC.
    QVariantList values{type.number, type.keterangan, type.dariAcc, type.sdAcc, type.judul,
                        dbvalue::fromOptional(type.level), type.dc};
    for (int i = 0; i < totalColumns().size(); ++i)
        values << MoneyAmount().toVariant();
    values << QString();
    m_db.insertRow(QStringLiteral("JENISTR"), values);
    transaction.commit();
    return WriteResult::Done;
}

WriteResult TransactionTypes::change(const Type &read, const Type &type)
{
    WriteTransaction transaction(m_db);
    const QString &loaded = read.number;
    const bool renumbered = !sameCode(loaded, type.number);
    if (const WriteResult held = checkAsRead(read); held != WriteResult::Done)
        return held;
    // Keeping the number needs no usage check, so a type mapped in ACCKB or holding totals can
    // still have its description, level or accounts changed; a new number must be free and the old
    // one unused.
    if (renumbered) {
        if (find(type.number))
            return WriteResult::CodeTaken;
        if (const WriteResult inUse = usage(loaded); inUse != WriteResult::Done)
            return inUse;
    }
    // The row is updated under loaded, the number as read, so it is found even when type.number
    // differs.
    m_db.execute(kUpdate, {type.number, type.keterangan, type.judul, dbvalue::fromOptional(type.level), type.dc,
                           type.dariAcc, type.sdAcc, loaded});
    transaction.commit();
    return WriteResult::Done;
}

WriteResult TransactionTypes::remove(const QString &number, const std::optional<Type> &read)
{
    WriteTransaction transaction(m_db);
    // The as-read comparison applies only when the fields held the type being deleted; a number
    // typed over another row's number is deleted without it.
    if (read && sameCode(read->number, number))
        if (const WriteResult held = checkAsRead(*read); held != WriteResult::Done)
            return held;
    if (!find(number))
        return WriteResult::NotFound;
    if (const WriteResult inUse = usage(number); inUse != WriteResult::Done)
        return inUse;
    m_db.execute(kDelete, {number});
    transaction.commit();
    return WriteResult::Done;
}

// Done when the type may go or take another number: no ACCKB mapping, every total zero.
WriteResult TransactionTypes::usage(const QString &number) const
{
    // Any ACCKB row with this number returns MappedByAcckb before the totals are read.
    if (recordExists(m_db, QStringLiteral("ACCKB"), kByNumber, {number}))
        return WriteResult::MappedByAcckb;
    // The totals are read inside amountrange::reading over JENISTR; one non-zero column is enough
    // for HasBalance, and a number with no row returns Done.
    return amountrange::reading(m_db, {QStringLiteral("JENISTR")}, [&] {
        QueryRows q = m_db.exec(kTotals, {number});
        while (q.next()) {
            for (int column = 0; column < q.record().count(); ++column)
                if (!MoneyAmount::fromVariant(q.value(column)).isZero())
                    return WriteResult::HasBalance;
        }
        return WriteResult::Done;
    });
}
