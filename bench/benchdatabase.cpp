/*
 * Builds and fills the benchmark databases. create() makes a fresh 2017 book, and choosePeriod()
 * sets the app state as a chosen period would leave it. fillGlMonth commits its own transaction
 * and has the engine generate its lines from a recursive number series. fillCashBankMonth runs
 * inside the caller's transaction: master rows go in through prepared statements and voucher rows
 * through bulk loads. clearCashBankTypes blanks the types a posting writes into JOURNAL03.
 */
#include "benchdatabase.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <random>

#include "core/moneyamount.h"
#include "data/appstate.h"
#include "data/databasesetup.h"
#include "data/datahelpers.h"
#include "platform/db/dbvalue.h"
#include "platform/db/bulkinsert.h"

namespace benchdatabase {

ConnectionSettings create(const ConnectionSettings &where)
{
    // A new book has no period chosen yet (an earlier engine's may have had one).
    appState().periodOK = false;
    // Overwrite is set, so an existing database at the same place is replaced rather than kept.
    DatabaseSetupOptions options;
    options.connection = where;
    options.fiscalYear = 2017;
    options.overwrite = true;
    DatabaseSetup(options).run();
    return where;
}

ConnectionSettings embedded(const QString &name)
{
    ConnectionSettings where;
    where.server = QStringLiteral("(local)");
    where.database = name;
    return where;
}

void choosePeriod(Database &db)
{
    AppState &state = appState();
    // The working year's start is whatever date X_TAHUN holds in this database, read from its date
    // column.
    state.fiscalYearStart = dbvalue::toDate(getParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3")));
    state.periodOK = true;
}

QString glAccount(int k)
{
    // The hundreds of k go to the first group and the rest to the second, each padded to four
    // digits: k = 250 gives 1002 and 50, so "1002.0050.00".
    return QStringLiteral("%1.%2.00").arg(1000 + k / 100, 4, 10, QLatin1Char('0')).arg(k % 100, 4, 10, QLatin1Char('0'));
}

void fillGlMonth(Database &db, int lines, int accounts)
{
    // All inserts below, and the helper table, take effect only at guard.commit(); an exception
    // thrown before it skips the commit.
    TransactionGuard guard(db);
    PreparedStatement account = db.prepare(QStringLiteral(
        "INSERT INTO GM0 (ACCNO, [DESC], [LEVEL], POSTING, PY12, CY03) VALUES (?, ?, 3, ?, 0, 0)"));
    for (int k = 0; k < accounts; ++k)
        account.run({glAccount(k), QStringLiteral("PERKIRAAN %1").arg(k), 1});
    // There are nine heading rows with POSTING 0; h = 4 gives "4000.0000.00".
    for (int h = 1; h <= 9; ++h)
        account.run({QStringLiteral("%1000.0000.00").arg(h), QStringLiteral("JUDUL %1").arg(h), 0});
    // The helper table maps each k to glAccount(k), so the generated lines can join on (N.I * 7) %
    // accounts inside the engine rather than building account numbers in SQL.
    db.execute(QStringLiteral("CREATE TABLE bench_accounts (K INTEGER, ACCNO VARCHAR(12))"));
    PreparedStatement numbered = db.prepare(QStringLiteral("INSERT INTO bench_accounts VALUES (?, ?)"));
    for (int k = 0; k < accounts; ++k)
        numbered.run({k, glAccount(k)});
    // Line i: account (i * 7) mod accounts, debit when i is even, amount i * 7919 mod 10^8 cents.
    const QString insertLines = QStringLiteral(
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
        "INSERT INTO %1 (REFNO, TRDATE, ACCNO, VA_KODE, DC, TRAMT, TRAVA, TRDESC, SRC) "
        "SELECT 'JV' || (N.I / 2), ?, A.ACCNO, '1', CASE WHEN N.I % 2 = 0 THEN 'D' ELSE 'C' END, "
        "(CAST(N.I AS BIGINT) * 7919 % 100000000) / 100.0, (CAST(N.I AS BIGINT) * 7919 % 100000000) / 100.0, 'BENCH', %2 "
        "FROM N JOIN bench_accounts A ON A.K = (N.I * 7) % ?");
    // An odd count puts the extra line in JOURNAL03: lines = 7 gives 3 lines to [03GT0] and 4 to
    // JOURNAL03.
    const int half = lines / 2;
    // The placeholders are, in order, the series length, the date and the modulus. Tracing I = 3:
    // REFNO is JV1 (shared with I = 2), the account is number 21 mod accounts, the side is C
    // because 3 is odd, and the amount is 23757 cents, so 237.57.
    db.execute(insertLines.arg(QStringLiteral("[03GT0]"), QStringLiteral("'GL '")), {half, QDate(2017, 3, 15), accounts});
    db.execute(insertLines.arg(QStringLiteral("JOURNAL03"), QStringLiteral("'REC'")),
               {lines - half, QDate(2017, 3, 16), accounts});
    // Dropping the helper table before the commit leaves only GL data behind and lets a later call
    // create it again.
    db.execute(QStringLiteral("DROP TABLE bench_accounts"));
    guard.commit();
}

namespace {

QString accountNo(int group, int n)
{
    // Both parts are padded to four digits: group 4003 with n = 7 gives "4003.0007.00".
    return QStringLiteral("%1.%2.00").arg(group, 4, 10, QLatin1Char('0')).arg(n, 4, 10, QLatin1Char('0'));
}

QString cashBankNo(int n)
{
    // The number is padded to two digits between "11" and ".0001.": n = 5 gives "1105.0001.".
    return QStringLiteral("11%1.0001.").arg(n, 2, 10, QLatin1Char('0'));
}

QVariant money(const QString &amount)
{
    // Text that does not parse becomes a default-constructed MoneyAmount instead of failing.
    return MoneyAmount::parse(amount).value_or(MoneyAmount()).toVariant();
}

// 40 cash/bank accounts (half cash, half bank), 2,000 counter accounts in 40 groups, one
// in-coming and one out-going type per group, the two transfer types.
void fillMasterData(Database &db)
{
    // Each cash/bank account gets a KB row and a GM0 row under the same number; the first 20 take
    // JENISKB "01" and the other 20 take "02".
    PreparedStatement kb = db.prepare(QStringLiteral("INSERT INTO KB (ACCNO, NAME, VA_KODE, JENISKB, S_03) VALUES (?, ?, '1', ?, 0)"));
    PreparedStatement gm0 = db.prepare(QStringLiteral(
        "INSERT INTO GM0 (ACCNO, [DESC], [LEVEL], VA_KODE, POSTING) VALUES (?, ?, 3, '1', 1)"));
    for (int c = 0; c < 40; ++c) {
        kb.run({cashBankNo(c), QStringLiteral("KAS/BANK %1").arg(c), c < 20 ? QStringLiteral("01") : QStringLiteral("02")});
        gm0.run({cashBankNo(c), QStringLiteral("KAS/BANK %1").arg(c)});
    }
    // Forty groups of 50 give the 2,000 counter accounts, "4000.0001.00" through "4039.0050.00".
    for (int g = 0; g < 40; ++g)
        for (int n = 1; n <= 50; ++n)
            gm0.run({accountNo(4000 + g, n), QStringLiteral("PERKIRAAN %1").arg(accountNo(4000 + g, n))});
    PreparedStatement type = db.prepare(QStringLiteral(
        "INSERT INTO JENISTR (JENISTR, KETERANGAN, DARIACC, SDACC, DC) VALUES (?, ?, ?, ?, ?)"));
    // A type code is 1 or 2 followed by the four-digit group: group 5 gives "10005" (D) and
    // "20005" (C), both ranging from "4005" to "4005.9999.99".
    for (int g = 0; g < 40; ++g) {
        const QString from = QStringLiteral("%1").arg(4000 + g);
        const QString to = QStringLiteral("%1.9999.99").arg(4000 + g);
        type.run({QStringLiteral("1%1").arg(g, 4, 10, QLatin1Char('0')), QStringLiteral("MASUK"), from, to, QStringLiteral("D")});
        type.run({QStringLiteral("2%1").arg(g, 4, 10, QLatin1Char('0')), QStringLiteral("KELUAR"), from, to, QStringLiteral("C")});
    }
    // The transfer codes lie outside 10000..10039 and 20000..20039, so they cannot clash with the
    // group types; their ranges are empty.
    type.run({QStringLiteral("12001"), QStringLiteral("TRANSFER K"), QString(), QString(), QStringLiteral("D")});
    type.run({QStringLiteral("22101"), QStringLiteral("TRANSFER D"), QString(), QString(), QStringLiteral("C")});
}

// Voucher items and their two legs, as the voucher screen saves them; two items a voucher,
// every twentieth item a transfer between two cash/bank accounts. Amounts have cents. A bulk
// load keeps the connection to itself until it finishes, so the items go in first and the
// legs after, drawn again from the same seed.
void fillVouchers(Database &db, int legs)
{
    const QVariant one = money(QStringLiteral("1"));
    const QVariant zero = money(QStringLiteral("0"));
    // Both passes reseed with the same value and draw in the same order, so pass two rebuilds
    // exactly the items of pass one. Any new random() call must come before the items branch, or
    // the legs stop matching their items.
    for (const QString &table : {QStringLiteral("TRANS03"), QStringLiteral("JOURNAL03")}) {
        const bool items = table == QLatin1String("TRANS03");
        std::mt19937 random(20170331);
        BulkInsert insert(db, table);
        // There are legs / 2 items of two legs each, so an odd count loses one leg: legs = 7 gives
        // 3 items and 6 legs.
        for (int i = 0; i < legs / 2; ++i) {
            // Consecutive pairs share a voucher: i = 0 and 1 give KB0000000, and i = 2 and 3 give
            // KB0000001.
            const QString refno = QStringLiteral("KB%1").arg(i / 2, 7, 10, QLatin1Char('0'));
            const QDate day(2017, 3, 1 + int(random() % 31));
            const int cashBank = int(random() % 40);
            const QString kasbank = cashBankNo(cashBank);
            // On a transfer the counter is the next cash/bank account, with 39 wrapping to 0. The
            // two group draws are skipped alike in both passes, so the passes stay in step.
            const QString lawan = i % 20 == 0 ? cashBankNo((cashBank + 1) % 40)
                                              : accountNo(4000 + int(random() % 40), 1 + int(random() % 50));
            const QString dc = random() % 2 ? QStringLiteral("D") : QStringLiteral("C");
            const QString other = dc == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
            // The +1 keeps amounts between 1 and 100,000,000 cents, never zero.
            const QVariant amount = MoneyAmount::fromCents(qint64(random() % 100000000) + 1).toVariant();
            const QString desc = QStringLiteral("TRANSAKSI %1").arg(i);
            const QString jeniskb = cashBank < 20 ? QStringLiteral("01") : QStringLiteral("02");
            const QString src = dc == QLatin1String("D") ? QStringLiteral("REC") : QStringLiteral("DNP");
            const QString nourut = QStringLiteral("%1").arg(i % 2 + 1, 3, 10, QLatin1Char('0'));
            if (items) {
                insert.add({QString(), refno, QString(), lawan, QString(), day, QVariant(), dc, amount, amount, desc,
                            QStringLiteral("1"), one, QString(), QString(), 0, src, 0, QString(), 0, kasbank, lawan,
                            QString(), zero, QVariant(), QVariant(), jeniskb, nourut});
                continue;
            }
            // Each item becomes two opposite legs: the cash/bank account on dc, numbered "1", and
            // the counter account on the other side, numbered "2".
            insert.add({refno, day, kasbank, QStringLiteral("1"), one, dc, amount, amount, desc, src, QString(), 0,
                        jeniskb, QString(), QStringLiteral("1"), nourut});
            insert.add({refno, day, lawan, QStringLiteral("1"), one, other, amount, amount, desc, src, QString(), 0,
                        jeniskb, QString(), QStringLiteral("2"), nourut});
        }
        insert.finish();
    }
    BulkInsert ledger(db, QStringLiteral("[03GT0]"));
    const QVariant thousand = money(QStringLiteral("1000.00"));
    // There are 1,000 vouchers with days cycling through 1..28. Each voucher debits 4800.0002.01
    // and credits the first account of group v % 40 by 1000.00.
    for (int v = 0; v < 1000; ++v) {
        const QDate day(2017, 3, 1 + v % 28);
        const QString refno = QStringLiteral("JV%1").arg(v);
        ledger.add({refno, day, QStringLiteral("4800.0002.01"), QStringLiteral("1"), one, QStringLiteral("D"), thousand,
                    thousand, QStringLiteral("R/K"), 0, QStringLiteral("GL "), QString(), QString(), QString(), day,
                    QStringLiteral("ADMIN")});
        ledger.add({refno, day, accountNo(4000 + v % 40, 1), QStringLiteral("1"), one, QStringLiteral("C"), thousand,
                    thousand, QStringLiteral("R/K"), 0, QStringLiteral("GL "), QString(), QString(), QString(), day,
                    QStringLiteral("ADMIN")});
    }
    ledger.finish();
}

// A statement written for the engine, without the program's layers.
void native(Database &db, const QString &sql)
{
    // The statement runs on the raw handle; a failure stops the process through qFatal, printing
    // the SQL and the driver's error.
    QSqlQuery q(db.handle());
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

} // namespace

void fillCashBankMonth(Database &db, int legs)
{
    // Master rows go in first; fillVouchers draws account numbers in the same ranges and never
    // reads the master rows back.
    fillMasterData(db);
    fillVouchers(db, legs);
}

void clearCashBankTypes(Database &db)
{
    native(db, QStringLiteral("UPDATE journal03 SET jenistr = ''"));
    // PostgreSQL's VACUUM cannot run inside a transaction block, so on that engine this function
    // must be called outside one.
    if (db.dialect().isPostgres())
        native(db, QStringLiteral("VACUUM FULL ANALYZE journal03"));
}

} // namespace benchdatabase
