#pragma once

#include <QDate>
#include <QString>

#include "data/schema.h"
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

// Posted balances of the demo chart up to March 2017, balanced in every column, and the
// lines of March behind CY03:
//   PY12  kas 15,000,000.00, bank BCA 250,000,000.00, piutang 1,200,000,000.00,
//         inventaris 85,000,000.00, hutang usaha -300,000,000.00,
//         modal disetor -1,000,000,000.00, laba ditahan -250,000,000.00
//   CY01  kas 52,500,000.00, piutang -30,000,000.00, pendapatan bunga -20,000,000.00,
//         pendapatan administrasi -2,500,000.00; biaya gaji 12,500,000.00, bank -12,500,000.00
//   CY02  kas 41,250,000.50, piutang -25,000,000.00, pendapatan bunga -16,250,000.50;
//         biaya sewa 7,500,000.00, bank -7,500,000.00
//   March JV0301 kas D / pendapatan bunga C 33,333.33; JV0302 listrik D / bank C
//         1,234,567.89; CR0301 (cash/bank voucher) kas D / piutang C 10,000,000.00
inline void seedPostedBooks(Database &db)
{
    const struct { const char *accno; const char *column; const char *amount; } balances[] = {
        {"1111.0101.", "PY12", "15000000.00"},      {"1102.0001.", "PY12", "250000000.00"},
        {"1201.0001.00", "PY12", "1200000000.00"},  {"1301.0001.00", "PY12", "85000000.00"},
        {"2101.0001.00", "PY12", "-300000000.00"},  {"3101.0001.00", "PY12", "-1000000000.00"},
        {"3201.0001.00", "PY12", "-250000000.00"},
        {"1111.0101.", "CY01", "52500000.00"},      {"1201.0001.00", "CY01", "-30000000.00"},
        {"4101.0001.00", "CY01", "-20000000.00"},   {"4102.0001.00", "CY01", "-2500000.00"},
        {"5101.0001.00", "CY01", "12500000.00"},    {"1102.0001.", "CY01", "-12500000.00"},
        {"1111.0101.", "CY02", "41250000.50"},      {"1201.0001.00", "CY02", "-25000000.00"},
        {"4101.0001.00", "CY02", "-16250000.50"},   {"5102.0001.00", "CY02", "7500000.00"},
        {"1102.0001.", "CY02", "-7500000.00"},
        {"1111.0101.", "CY03", "10033333.33"},      {"4101.0001.00", "CY03", "-33333.33"},
        {"5103.0001.00", "CY03", "1234567.89"},     {"1102.0001.", "CY03", "-1234567.89"},
        {"1201.0001.00", "CY03", "-10000000.00"},
    };
    TransactionGuard guard(db);
    for (const auto &b : balances)
        db.execute(QStringLiteral("UPDATE GM0 SET %1 = ? WHERE ACCNO = ?").arg(QLatin1String(b.column)),
                   {QString::fromLatin1(b.amount), QString::fromLatin1(b.accno)});
    const auto line = [&db](bool journal, const char *ref, int day, const char *accno, const char *dc, const char *amount) {
        insertMonthLine(db, 3, journal, ref, day, accno, dc, amount, dc);
    };
    line(false, "JV0301", 2, "1111.0101.", "D", "33333.33");
    line(false, "JV0301", 2, "4101.0001.00", "C", "33333.33");
    line(false, "JV0302", 15, "5103.0001.00", "D", "1234567.89");
    line(false, "JV0302", 15, "1102.0001.", "C", "1234567.89");
    line(true, "CR0301", 20, "1111.0101.", "D", "10000000.00");
    line(true, "CR0301", 20, "1201.0001.00", "C", "10000000.00");
    guard.commit();
}

} // namespace reporttesting
