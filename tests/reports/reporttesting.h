#pragma once

#include <QDate>
#include <QString>

#include "app/data/schema.h"
#include "platform/db/database.h"
#include "platform/db/procedurecommand.h"

// Books and procedure runs for the report tests.
namespace reporttesting {

// One line of a month: a journal-voucher line in [mmGT0] ("GL ") or a cash/bank leg in
// JOURNALmm ("REC"), dated day/month/2017, with the description "<ref> <desc>".
inline void insertMonthLine(Database &db, int month, bool journal, const char *ref, int day, const char *accno,
                            const char *dc, const char *amount, const char *desc)
{
    const QDate date(2017, month, day);
    QVariantList v = {QString::fromLatin1(ref), date, QString::fromLatin1(accno), QStringLiteral("1"), QStringLiteral("1"),
                      QString::fromLatin1(dc), QString::fromLatin1(amount), QString::fromLatin1(amount),
                      QStringLiteral("%1 %2").arg(QLatin1String(ref), QLatin1String(desc))};
    if (journal)
        v << QStringLiteral("REC") << QString() << 0 << QStringLiteral("01") << QString() << QStringLiteral("1")
          << QStringLiteral("001");
    else
        v << 0 << QStringLiteral("GL ") << QString() << QString() << QString() << date << QStringLiteral("ADMIN");
    db.insertRow(journal ? schema::journalTableName(month) : schema::ledgerTableName(month), v);
}

// Runs a report procedure by name as the screens do; the range parameters are set only
// on the procedures that declare them.
inline void runReportProcedure(Database &db, const QString &name, int month, int kode = 0,
                               const QString &first = QString(), const QString &last = QString())
{
    ProcedureCommand command(&db);
    command.setCommandText(name);
    command.setCommandType(ProcedureCommand::CommandType::StoredProcedure);
    command.setParameter(QStringLiteral("@BLN"), month);
    if (command.parameters().contains(QStringLiteral("@KODE"))) {
        command.setParameter(QStringLiteral("@KODE"), kode);
        command.setParameter(QStringLiteral("@sACCNO"), first);
        command.setParameter(QStringLiteral("@eACCNO"), last);
    }
    command.setCommandTimeout(300);
    command.execute();
}

} // namespace reporttesting
