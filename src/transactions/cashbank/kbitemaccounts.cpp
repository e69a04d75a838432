#include "transactions/cashbank/kbitemaccounts.h"

#include "app/data/datahelpers.h"
#include "platform/db/database.h"

namespace kbitemaccounts {

namespace {

const QString kPosting = QStringLiteral("SELECT posting FROM GM0 WHERE ") + Dialect::codeEquals(QStringLiteral("ACCNO"));

QString field(Database &db, const QString &table, const QString &column, const QString &accno)
{
    return getFieldValue(db, table, Dialect::codeEquals(QStringLiteral("accno")), column, {accno}).toString();
}

} // namespace

bool isPosting(Database &db, const QString &accno)
{
    QSqlQuery q = db.exec(kPosting, {accno});
    return q.next() && !q.value(0).isNull() && q.value(0).toInt() != 0;
}

QString cashBankName(Database &db, const QString &accno)
{
    return field(db, QStringLiteral("KB"), QStringLiteral("name"), accno);
}

QString accountDesc(Database &db, const QString &accno)
{
    return field(db, QStringLiteral("GM0"), QStringLiteral("desc"), accno);
}

QString cashBankType(Database &db, const QString &accno)
{
    return field(db, QStringLiteral("KB"), QStringLiteral("jeniskb"), accno);
}

} // namespace kbitemaccounts
