/*
 * Reads and writes the JENISKB rows behind the cash/bank-type screen. The grid query and the
 * single-type query share the column list kColumns, so typeOf turns a row from either into a Type.
 * Each write opens a WriteTransaction and checks the code's existence, or the row as read, before
 * writing. It commits only when it reaches Done, and every early return leaves the transaction
 * uncommitted.
 */
#include "masterdata/cashbanktypes.h"

#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "tables/rowasread.h"

namespace {

const QString kColumns = QStringLiteral("SELECT JENISKB, KETERANGAN, PAKAIGIRO, PAKAIRATE, PAKAIPERIODE FROM JENISKB");

const QString kSelectGrid = kColumns + QStringLiteral(" ORDER BY JENISKB");

// The code is matched through Dialect::codeEquals, not a plain equals, in line with the rule that
// codes compare without case and trailing blanks.
const QString kType = kColumns + QStringLiteral(" WHERE ") + Dialect::codeEquals(QStringLiteral("JENISKB"));

const QString kFind = QStringLiteral(R"(
    SELECT JENISKB, KETERANGAN FROM JENISKB WHERE )") + Dialect::codeEquals(QStringLiteral("JENISKB"));

const QString kInsert = QStringLiteral(R"(
    INSERT INTO JENISKB (JENISKB, KETERANGAN, PAKAIGIRO, PAKAIRATE, PAKAIPERIODE) VALUES (?, ?, ?, ?, ?))");

// There are six placeholders: the five values() in column order, then the code that selects the
// row, which change appends.
const QString kUpdate = QStringLiteral(R"(
    UPDATE JENISKB SET JENISKB = ?, KETERANGAN = ?, PAKAIGIRO = ?, PAKAIRATE = ?, PAKAIPERIODE = ? WHERE )")
                        + Dialect::codeEquals(QStringLiteral("JENISKB"));

const QString kDelete = QStringLiteral(R"(
    DELETE FROM JENISKB WHERE )") + Dialect::codeEquals(QStringLiteral("JENISKB"));

// The order must match the column lists of kInsert and kUpdate.
QVariantList values(const CashBankTypes::Type &type)
{
    return {type.code, type.keterangan, type.pakaiGiro, type.pakaiRate, type.pakaiPeriode};
}

// The type of a row read with kColumns.
CashBankTypes::Type typeOf(const QueryRows &q)
{
    return {dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)),
            dbvalue::toText(q.value(3)), dbvalue::toText(q.value(4))};
}

bool yes(const QString &flag)
{
    return flag == QLatin1String("Y");
}

} // namespace

bool CashBankTypes::sameType(const Type &a, const Type &b)
{
    // A flag counts only as "Y" or not, so "T" and an empty flag agree: pakaiGiro "T" against ""
    // gives false == false.
    return sameCode(a.code, b.code) && a.keterangan == b.keterangan && yes(a.pakaiGiro) == yes(b.pakaiGiro)
           && yes(a.pakaiRate) == yes(b.pakaiRate) && yes(a.pakaiPeriode) == yes(b.pakaiPeriode);
}

QList<CashBankTypes::Type> CashBankTypes::gridRows() const
{
    QList<Type> rows;
    QueryRows q = m_db.exec(kSelectGrid);
    while (q.next())
        rows << typeOf(q);
    return rows;
}

std::optional<CashBankTypes::Type> CashBankTypes::type(const QString &code) const
{
    return rowasread::read(m_db, kType, {code}, typeOf);
}

WriteResult CashBankTypes::checkAsRead(const Type &read) const
{
    return rowasread::check(m_db, kType, {read.code}, typeOf, sameType, read);
}

std::optional<FoundCode> CashBankTypes::find(const QString &code) const
{
    QueryRows q = m_db.exec(kFind, {code});
    if (!q.next())
        return std::nullopt;
    return FoundCode{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1))};
}

WriteResult CashBankTypes::add(const Type &type)
{
    WriteTransaction transaction(m_db);
    // The code is looked up inside the same transaction as the insert.
    if (find(type.code))
        return WriteResult::CodeTaken;
    m_db.execute(kInsert, values(type));
    transaction.commit();
    return WriteResult::Done;
}

WriteResult CashBankTypes::change(const Type &read, const Type &type)
{
    WriteTransaction transaction(m_db);
    // A code altered on screen is never written. The result is CodeTaken when the new code exists,
    // otherwise NotFound.
    if (!sameCode(read.code, type.code))
        return find(type.code) ? WriteResult::CodeTaken : WriteResult::NotFound;
    // Any result other than Done, such as ChangedMeanwhile, is returned as it is, and nothing is
    // written.
    if (const WriteResult held = checkAsRead(read); held != WriteResult::Done)
        return held;
    m_db.execute(kUpdate, values(type) << type.code);
    transaction.commit();
    return WriteResult::Done;
}

WriteResult CashBankTypes::remove(const QString &code, const std::optional<Type> &read)
{
    WriteTransaction transaction(m_db);
    // The type as read is checked only when it was read for this code. Otherwise only the
    // existence check below decides.
    if (read && sameCode(read->code, code))
        if (const WriteResult held = checkAsRead(*read); held != WriteResult::Done)
            return held;
    if (!find(code))
        return WriteResult::NotFound;
    m_db.execute(kDelete, {code});
    transaction.commit();
    return WriteResult::Done;
}
