/*
 * Reads and writes the branch's company parameters as keys through getParameter and saveParameter,
 * with text in one column and the fiscal-year start in another. Saving writes every key inside one
 * WriteTransaction that commits only after the last write.
 */
#include "app/admin/companyparameters.h"

#include "data/datahelpers.h"
#include "data/writetransaction.h"
#include "platform/db/dbvalue.h"

namespace {

const QString textColumn = QStringLiteral("1");
const QString dateColumn = QStringLiteral("3");

QString text(Database &db, const QString &key)
{
    return dbvalue::toText(getParameter(db, key, textColumn));
}

void saveText(Database &db, const QString &key, const QString &value)
{
    saveParameter(db, key, value, MoneyAmount(), QDate(), textColumn);
}

} // namespace

CompanyParameters readCompanyParameters(Database &db)
{
    CompanyParameters p;
    p.company = text(db, QStringLiteral("X_COMP"));
    p.branchName = text(db, QStringLiteral("X_COMPANY"));
    p.branchCode = text(db, QStringLiteral("X_KODE"));
    const QVariant start = getParameter(db, QStringLiteral("X_TAHUN"), dateColumn);
    // Only a date-time value counts as a start; anything else leaves fiscalYearStart invalid.
    if (start.typeId() == QMetaType::QDateTime)
        p.fiscalYearStart = start.toDateTime().date();
    p.profitLossAccount = text(db, QStringLiteral("X_PLACC"));
    p.retainedAccount = text(db, QStringLiteral("X_RETAIN"));
    p.revenueAccount = text(db, QStringLiteral("X_REVACC"));
    return p;
}

void saveCompanyParameters(Database &db, const CompanyParameters &p)
{
    // X_TAHUN is written as the screen read it: held first, as the closing holds it.
    WriteTransaction transaction(db);
    saveText(db, QStringLiteral("X_COMP"), p.company);
    saveText(db, QStringLiteral("X_COMPANY"), p.branchName);
    saveText(db, QStringLiteral("X_KODE"), p.branchCode);
    // An invalid start is skipped, which leaves the stored X_TAHUN unchanged.
    if (p.fiscalYearStart.isValid())
        saveParameter(db, QStringLiteral("X_TAHUN"), QString(), MoneyAmount(), p.fiscalYearStart, dateColumn);
    saveText(db, QStringLiteral("X_PLACC"), p.profitLossAccount);
    saveText(db, QStringLiteral("X_RETAIN"), p.retainedAccount);
    saveText(db, QStringLiteral("X_REVACC"), p.revenueAccount);
    // The commit is reached only when every write before it succeeded; an exception from any write
    // skips it.
    transaction.commit();
}
