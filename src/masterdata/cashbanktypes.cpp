#include "masterdata/cashbanktypes.h"

#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace {

const QString kSelectGrid = QStringLiteral(R"(
    SELECT JENISKB, KETERANGAN, PAKAIGIRO, PAKAIRATE, PAKAIPERIODE FROM JENISKB ORDER BY JENISKB)");

const QString kFind = QStringLiteral(R"(
    SELECT JENISKB, KETERANGAN FROM JENISKB WHERE )") + Dialect::codeEquals(QStringLiteral("JENISKB"));

const QString kInsert = QStringLiteral(R"(
    INSERT INTO JENISKB (JENISKB, KETERANGAN, PAKAIGIRO, PAKAIRATE, PAKAIPERIODE) VALUES (?, ?, ?, ?, ?))");

const QString kUpdate = QStringLiteral(R"(
    UPDATE JENISKB SET JENISKB = ?, KETERANGAN = ?, PAKAIGIRO = ?, PAKAIRATE = ?, PAKAIPERIODE = ? WHERE )")
                        + Dialect::codeEquals(QStringLiteral("JENISKB"));

const QString kDelete = QStringLiteral(R"(
    DELETE FROM JENISKB WHERE )") + Dialect::codeEquals(QStringLiteral("JENISKB"));

QVariantList values(const CashBankTypes::Type &type)
{
    return {type.code, type.keterangan, type.pakaiGiro, type.pakaiRate, type.pakaiPeriode};
}

} // namespace

QList<CashBankTypes::Type> CashBankTypes::gridRows() const
{
    QList<Type> rows;
    QueryRows q = m_db.exec(kSelectGrid);
    while (q.next())
        rows << Type{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)),
                     dbvalue::toText(q.value(3)), dbvalue::toText(q.value(4))};
    return rows;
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
    TransactionGuard transaction(m_db);
    if (find(type.code))
        return WriteResult::CodeTaken;
    m_db.execute(kInsert, values(type));
    transaction.commit();
    return WriteResult::Done;
}

WriteResult CashBankTypes::change(const Type &type)
{
    TransactionGuard transaction(m_db);
    if (!find(type.code))
        return WriteResult::NotFound;
    m_db.execute(kUpdate, values(type) << type.code);
    transaction.commit();
    return WriteResult::Done;
}

WriteResult CashBankTypes::remove(const QString &code)
{
    TransactionGuard transaction(m_db);
    if (!find(code))
        return WriteResult::NotFound;
    m_db.execute(kDelete, {code});
    transaction.commit();
    return WriteResult::Done;
}
