#include "posting/checks/unbalanceprocedure.h"

#include "platform/db/database.h"
#include "platform/db/procedurecommand.h"

namespace {

QString &createdFor()
{
    static QString table;
    return table;
}

const QString kCreateTable = QStringLiteral(
    "CREATE TABLE tmpUNBALANCE (REFNO VARCHAR(15), DEBET NUMERIC(18,2), KREDIT NUMERIC(18,2))");

// A voucher is all legs of one number (compared as a code); only vouchers with a leg of kind
// "1" or "2" get a row, but their sums take in every leg of its side (DC read as a code).
// Sums are exact to the cent.
const QString kFill = QStringLiteral(
    "INSERT INTO tmpUNBALANCE SELECT MIN(REFNO), %2, %3 FROM %1 GROUP BY UPPER(RTRIM(REFNO)) "
    "HAVING SUM(CASE WHEN TK IN ('1', '2') THEN 1 ELSE 0 END) > 0");

} // namespace

namespace UnbalanceProcedure {

void registerProcedure()
{
    ProcedureCommand::registerProcedure(name, {}, [](Database &db, const QVariantMap &) {
        if (createdFor().isEmpty())
            throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
        fill(db, createdFor());
    });
}

void create(const QString &journal)
{
    createdFor() = journal;
}

QString journalTable()
{
    return createdFor();
}

void fill(Database &db, const QString &journal)
{
    db.dropTableIfExists(QStringLiteral("tmpUNBALANCE"));
    db.execute(kCreateTable);
    const QString side = QStringLiteral("CASE WHEN %1 THEN TRAMT END");
    db.execute(kFill.arg(journal, Dialect::exactSum(side.arg(Dialect::debitCondition(QStringLiteral("DC")))),
                         Dialect::exactSum(side.arg(Dialect::creditCondition(QStringLiteral("DC"))))));
}

} // namespace UnbalanceProcedure
