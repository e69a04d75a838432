#include "tables/chartofaccounts.h"

#include "app/data/datahelpers.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace {

const QString kSelectGrid = QStringLiteral(R"(
    SELECT ACCNO, [DESC], VA_KODE, [LEVEL], POSTING FROM GM0 ORDER BY ACCNO)");

const QString kFind = QStringLiteral(R"(
    SELECT ACCNO, [DESC] FROM GM0 WHERE )") + Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kBalances = QStringLiteral(R"(
    SELECT PY12, CY01, CY02, CY03, CY04, CY05, CY06, CY07, CY08, CY09, CY10, CY11, CY12
    FROM GM0 WHERE )") + Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kUpdate = QStringLiteral(R"(
    UPDATE GM0 SET [DESC] = ?, VA_KODE = ?, [LEVEL] = ?, POSTING = ? WHERE )")
                        + Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kSetOpening = QStringLiteral(R"(
    UPDATE GM0 SET PY12 = ? WHERE )") + Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kDelete = QStringLiteral(R"(
    DELETE FROM GM0 WHERE )") + Dialect::codeEquals(QStringLiteral("ACCNO"));

QString postingText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    return value.toInt() != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QList<QStringList> ChartOfAccounts::gridRows() const
{
    QList<QStringList> rows;
    QSqlQuery q = m_db.exec(kSelectGrid);
    while (q.next())
        rows << QStringList{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)),
                            dbvalue::toText(q.value(3)), postingText(q.value(4))};
    return rows;
}

QStringList ChartOfAccounts::gridRow(const Account &account)
{
    return {account.accno, account.desc, account.vaKode, QString::number(account.level),
            account.posting ? QStringLiteral("True") : QStringLiteral("False")};
}

bool ChartOfAccounts::isEmpty() const
{
    return !tableHasRows(m_db, QStringLiteral("GM0"));
}

std::optional<FoundCode> ChartOfAccounts::find(const QString &accno) const
{
    QSqlQuery q = m_db.exec(kFind, {accno});
    if (!q.next())
        return std::nullopt;
    return FoundCode{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1))};
}

MoneyAmount ChartOfAccounts::openingBalance(const QString &accno) const
{
    QSqlQuery q = m_db.exec(kBalances, {accno});
    return q.next() ? MoneyAmount::fromVariant(q.value(0)) : MoneyAmount();
}

QString ChartOfAccounts::currencyName(const QString &vaKode) const
{
    return getFieldValue(m_db, QStringLiteral("VA0"), Dialect::codeEquals(QStringLiteral("va_kode")),
                         QStringLiteral("va_nama"), {vaKode})
        .toString();
}

WriteResult ChartOfAccounts::add(const Account &account, std::optional<MoneyAmount> opening)
{
    TransactionGuard transaction(m_db);
    if (find(account.accno))
        return WriteResult::CodeTaken;
    QVariantList values{account.accno, account.desc, account.level, account.vaKode, account.posting ? 1 : 0};
    for (int i = 0; i < 13; ++i)
        values << MoneyAmount().toVariant();
    m_db.insertRow(QStringLiteral("GM0"), values);
    if (opening)
        setOpeningBalance(account.accno, *opening);
    transaction.commit();
    return WriteResult::Done;
}

WriteResult ChartOfAccounts::change(const Account &account, std::optional<MoneyAmount> opening)
{
    TransactionGuard transaction(m_db);
    if (!find(account.accno))
        return WriteResult::NotFound;
    m_db.execute(kUpdate, {account.desc, account.vaKode, account.level, account.posting ? 1 : 0, account.accno});
    if (opening)
        setOpeningBalance(account.accno, *opening);
    transaction.commit();
    return WriteResult::Done;
}

WriteResult ChartOfAccounts::remove(const QString &accno)
{
    TransactionGuard transaction(m_db);
    if (carriesBalance(accno))
        return WriteResult::HasBalance;
    m_db.execute(kDelete, {accno});
    transaction.commit();
    return WriteResult::Done;
}

bool ChartOfAccounts::carriesBalance(const QString &accno) const
{
    QSqlQuery q = m_db.exec(kBalances, {accno});
    while (q.next()) {
        for (int column = 0; column < 13; ++column)
            if (!MoneyAmount::fromVariant(q.value(column)).isZero())
                return true;
    }
    return false;
}

void ChartOfAccounts::setOpeningBalance(const QString &accno, MoneyAmount opening)
{
    m_db.execute(kSetOpening, {opening.toVariant(), accno});
}

// Cash/bank posting

namespace {

const QString kBetween = QStringLiteral("SELECT ACCNO, [DESC] FROM GM0 WHERE ACCNO >= ? AND ACCNO <= ? ORDER BY ACCNO");

} // namespace

QList<FoundCode> ChartOfAccounts::accountsBetween(const QString &from, const QString &to) const
{
    QList<FoundCode> accounts;
    QSqlQuery q = m_db.exec(kBetween, {from, to});
    while (q.next())
        accounts << FoundCode{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1))};
    return accounts;
}
