#include "posting/checks/unbalanceprocedure.h"

#include "platform/db/amountrange.h"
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
// "1" or "2" (TK read as a code) get a row, but their sums take in every leg of its side (DC
// read as a code). Sums are exact to the cent and must fit the table's columns.
//   %1 journal  %2/%3 the debit and credit sums  %4 a leg of kind "1" or "2"
const QString kFill = QStringLiteral(
    "INSERT INTO tmpUNBALANCE SELECT MIN(REFNO), %2, %3 FROM %1 GROUP BY UPPER(RTRIM(REFNO)) "
    "HAVING SUM(CASE WHEN %4 THEN 1 ELSE 0 END) > 0");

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

void emptyTable(Database &db)
{
    db.dropTableIfExists(QStringLiteral("tmpUNBALANCE"));
    db.execute(kCreateTable);
}

void fill(Database &db, const QString &journal)
{
    emptyTable(db);
    const Dialect &d = db.dialect();
    const QString side = QStringLiteral("CASE WHEN %1 THEN TRAMT END");
    amountrange::reading(db, {journal}, [&] {
        db.execute(kFill.arg(journal, d.columnAmount(Dialect::exactSum(side.arg(Dialect::debitCondition(QStringLiteral("DC"))))),
                             d.columnAmount(Dialect::exactSum(side.arg(Dialect::creditCondition(QStringLiteral("DC"))))),
                             Dialect::codeIn(QStringLiteral("TK"), {QStringLiteral("1"), QStringLiteral("2")})));
    });
}

} // namespace UnbalanceProcedure
