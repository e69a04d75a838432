#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

#include "core/moneyamount.h"
#include "platform/db/database.h"

// Rows of the cash/bank master data and of a month's vouchers, written as the voucher
// screens and master screens write them, for the cash/bank posting and unbalance tests.
namespace cashbank {

inline QVariant money(const QString &amount)
{
    return MoneyAmount::parse(amount).value_or(MoneyAmount()).toVariant();
}

inline void account(Database &db, const QString &accno, const QString &desc, bool posting = true)
{
    QVariantList row{accno, desc, 3, QStringLiteral("1"), posting ? 1 : 0, money("0")};
    for (int m = 1; m <= 12; ++m)
        row << money("0");
    db.insertRow(QStringLiteral("GM0"), row);
}

// A KB row with S_00 .. S_12 all `movement`.
inline void cashBankAccount(Database &db, const QString &accno, const QString &name, const QString &jeniskb,
                            const QString &movement = QStringLiteral("0"))
{
    QVariantList row{accno, name, QStringLiteral("1")};
    for (int m = 0; m <= 12; ++m)
        row << money(movement);
    row << QString() << 0.0 << QVariant() << QVariant() << jeniskb << QString();
    db.insertRow(QStringLiteral("KB"), row);
}

// A JENISTR row; its totals are left NULL.
inline void transactionType(Database &db, const QString &code, const QString &desc, const QString &from,
                            const QString &to, const QString &dc)
{
    db.execute(QStringLiteral("INSERT INTO JENISTR (JENISTR, KETERANGAN, DARIACC, SDACC, JUDUL, [LEVEL], DC) "
                              "VALUES (?, ?, ?, ?, 'T', 2, ?)"),
               {code, desc, from, to, dc});
}

inline void accKb(Database &db, const QString &dc, const QString &accno, const QString &desc, const QString &type)
{
    db.insertRow(QStringLiteral("ACCKB"), {dc, accno, desc, type});
}

// One leg of JOURNALmm.
inline void leg(Database &db, int month, const QString &refno, const QDate &day, const QString &accno,
                const QString &dc, const QString &amount, const QString &desc, const QString &jeniskb,
                const QString &tk, const QString &jenistr = QString())
{
    db.insertRow(QStringLiteral("JOURNAL%1").arg(month, 2, 10, QLatin1Char('0')),
                 {refno, day, accno, QStringLiteral("1"), money("1"), dc, money(amount), money(amount), desc,
                  dc == QLatin1String("D") ? QStringLiteral("REC") : QStringLiteral("DNP"), QString(), 0, jeniskb,
                  jenistr, tk, QStringLiteral("001")});
}

// One item of a cash/bank voucher in TRANSmm and its two legs in JOURNALmm, as the voucher
// screen saves it: dc "D" is a receipt (the cash/bank account debited), "C" a disbursement.
inline void item(Database &db, int month, const QString &refno, const QDate &day, const QString &dc,
                 const QString &kasbank, const QString &lawan, const QString &amount, const QString &desc,
                 const QString &jeniskb, const QString &nourut = QStringLiteral("001"))
{
    db.insertRow(QStringLiteral("TRANS%1").arg(month, 2, 10, QLatin1Char('0')),
                 {QString(), refno, QString(), lawan, QString(), day, QVariant(), dc, money(amount), money(amount),
                  desc, QStringLiteral("1"), money("1"), QString(), QString(), 0,
                  dc == QLatin1String("D") ? QStringLiteral("REC") : QStringLiteral("DNP"), 0, QString(), 0, kasbank,
                  lawan, QString(), money("0"), QVariant(), QVariant(), jeniskb, nourut});
    const QString other = dc == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
    leg(db, month, refno, day, kasbank, dc, amount, desc, jeniskb, QStringLiteral("1"));
    leg(db, month, refno, day, lawan, other, amount, desc, jeniskb, QStringLiteral("2"));
}

// One line of a journal voucher in [mmGT0].
inline void ledgerLine(Database &db, int month, const QString &refno, const QDate &day, const QString &accno,
                       const QString &dc, const QString &amount, const QString &tk = QString(),
                       const QString &jenistr = QString())
{
    db.insertRow(QStringLiteral("[%1GT0]").arg(month, 2, 10, QLatin1Char('0')),
                 {refno, day, accno, QStringLiteral("1"), money("1"), dc, money(amount), money(amount),
                  QStringLiteral("memorial"), 0, QStringLiteral("GL "), QString(), jenistr, tk, day,
                  QStringLiteral("ADMIN")});
}

// The posting month of the cash/bank posting tests (March).
constexpr int kMonth = 3;

inline QDate march(int day)
{
    return QDate(2017, 3, day);
}

// The master data: cash, bank and a deposit account; the chart of accounts of the ranges;
// transaction types whose ranges overlap and map both sides of the inter-office account;
// ACCKB rows left by earlier runs.
inline void fillMasterData(Database &db)
{
    cashBankAccount(db, "1101.0001.", "KAS BESAR", "01", "99");
    cashBankAccount(db, "1102.0001.", "BANK BCA", "02", "99");
    cashBankAccount(db, "1103.0001.", "DEPOSITO", "03", "99");
    account(db, "0710.0001.00", "R/K CABANG A");
    account(db, "1101.0001.", "KAS BESAR");
    account(db, "1102.0001.", "BANK BCA");
    account(db, "1201.0001.00", "PIUTANG");
    account(db, "4100.0000.00", "PENDAPATAN", false);
    account(db, "4101.0001.00", "PENDAPATAN BUNGA");
    account(db, "4102.0001.00", "PENDAPATAN ADM'N");
    account(db, "4800.0002.01", "R/K PUSAT");
    account(db, "5101.0001.00", "BIAYA GAJI");
    account(db, "5102.0001.00", "BIAYA SEWA");
    account(db, "5103.0001.00", "BIAYA LISTRIK");
    account(db, "9999.0001.00", "LAIN-LAIN");
    // Entered out of code order: the types are taken in code order, so 11001 claims 4101.
    transactionType(db, "11002", "PENDAPATAN LAIN", "4100.0000.00", "4199.9999.99", "D");
    transactionType(db, "11001", "PENERIMAAN BUNGA", "4100.", "4101.9999.99", "D");
    transactionType(db, "11003", "R/K MASUK", "4800.0002", "4800.0002.99", "D");
    transactionType(db, "11004", "PENERIMAAN PIUTANG", "1201", "1201.9999.99", "D");
    transactionType(db, "12001", "TRANSFER (KREDIT)", "", "", "D");
    transactionType(db, "21001", "BIAYA OPERASIONAL", "5100", "5199.9999.99", "C");
    transactionType(db, "21002", "R/K KELUAR", "4800.0002.00", "4800.0002.99", "C");
    transactionType(db, "21003", "R/K CABANG", "0710", "0720.9999.99", "C");
    transactionType(db, "21007", "LISTRIK", "", "", "C");
    transactionType(db, "21008", "LISTRIK LAMA", "", "", "C");
    transactionType(db, "21009", "SEWA", "5102.0001.00", "5102.0001.00", "C");
    transactionType(db, "22101", "TRANSFER (DEBET)", "", "", "C");
    accKb(db, "C", "5102.0001.00", "BIAYA SEWA", "21009");   // mapped before 21001's range took it in
    accKb(db, "C", "5103.0001.00", "BIAYA LISTRIK", "21008");
    accKb(db, "C", "5103.0001.00", "BIAYA LISTRIK", "21007");
    accKb(db, "D", "1102.0001.", "BANK BCA", "12001");        // transfer rows are never kept
}

// The month: every kind of voucher cash/bank posting meets.
inline void fillMonth(Database &db)
{
    item(db, kMonth, "KM001", march(2), "D", "1101.0001.", "4101.0001.00", "100.50", "BUNGA MARET", "01");
    item(db, kMonth, "KM002", march(2), "D", "1101.0001.", "4102.0001.00", "101.50", "ADMINISTRASI", "01");
    item(db, kMonth, "KM002", march(2), "D", "1101.0001.", "4102.0001.00", "100.49", "ADMINISTRASI 2", "01", "002");
    // Both counter legs on one account: each worked out alone, 300 would be 11003 and 50 21002.
    item(db, kMonth, "KM003", march(8), "D", "1101.0001.", "4800.0002.01", "300.00", "DARI PUSAT", "01");
    item(db, kMonth, "KM003", march(8), "C", "1101.0001.", "4800.0002.01", "50.00", "KE PUSAT", "01", "002");
    item(db, kMonth, "KM004", march(5), "D", "1101.0001.", "4101.0001.00", "2.50", "BUNGA A", "01");
    item(db, kMonth, "KM004", march(5), "D", "1101.0001.", "4101.0001.00", "3.50", "BUNGA B", "01", "002");
    item(db, kMonth, "KK002", march(5), "C", "1101.0001.", "4101.0001.00", "2.50", "KOREKSI BUNGA", "01");
    item(db, kMonth, "BK001", march(15), "C", "1102.0001.", "5101.0001.00", "2500000.00", "GAJI MARET", "02");
    item(db, kMonth, "BK002", march(16), "C", "1102.0001.", "5102.0001.00", "750.00", "SEWA", "02");
    item(db, kMonth, "BK003", march(17), "C", "1102.0001.", "5103.0001.00", "10.00", "LISTRIK", "02");
    item(db, kMonth, "KK001", march(20), "C", "1101.0001.", "1102.0001.", "1000000.00", "SETOR KE BANK", "01");
    // A type left from an earlier run is put right.
    db.execute(QStringLiteral("UPDATE JOURNAL03 SET JENISTR = '99999' WHERE REFNO = 'KK001' AND TK = '1'"));

    ledgerLine(db, kMonth, "JV001", march(10), "4800.0002.01", "D", "5000.00");
    ledgerLine(db, kMonth, "JV001", march(10), "1201.0001.00", "C", "5000.00");
    ledgerLine(db, kMonth, "JV002", march(11), "0710.0001.00", "D", "700.00");
    ledgerLine(db, kMonth, "JV002", march(11), "5101.0001.00", "C", "700.00");
    ledgerLine(db, kMonth, "JV003", march(12), "5101.0001.00", "D", "10.00");
    ledgerLine(db, kMonth, "JV003", march(12), "1201.0001.00", "C", "10.00");
    // Another month is never touched.
    item(db, 4, "KM001", QDate(2017, 4, 3), "D", "1101.0001.", "4101.0001.00", "1.00", "APRIL", "01");
}

inline void fill(Database &db)
{
    TransactionGuard guard(db);
    fillMasterData(db);
    fillMonth(db);
    guard.commit();
}

// A counter leg on an account that no range holds.
inline void addUnmappedLeg(Database &db)
{
    item(db, kMonth, "KM005", march(25), "D", "1101.0001.", "9999.0001.00", "123.45", "  LAIN LAIN  ", "01");
}

} // namespace cashbank
