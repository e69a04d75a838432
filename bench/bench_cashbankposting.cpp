// bench_cashbankposting: cash/bank posting of a large month through the program's own code,
// against the bare engine doing the writes no design can avoid, on the same database in the
// same run, on the embedded engine and (when TARVIK_TEST_PGHOST and TARVIK_TEST_PGUSER are
// set) on PostgreSQL.
//
// The floor: one UPDATE that writes every leg's type (TK "1" or "2") from a table of the
// types by account and side, then the totals' GROUP BY (type, date, JENISKB, DC) over the
// typed legs and journal-voucher lines, every row read, and the commit. What it leaves out:
// the KB movements, the inter-office marks of [mmGT0], extending ACCKB and building the type
// table from it (made before the clock starts), the transfers found through the voucher
// items, legs sharing account, voucher and kind taking the last one's type, codes compared
// without case and trailing blanks, the untyped-leg check, the exact whole-number rounding
// of each line, and writing the totals into JENISTR.
//
// The month: `legs` legs of JOURNAL03 (legs / 2 voucher items over 40 cash/bank accounts and
// 2,000 counter accounts, every twentieth a transfer between two cash/bank accounts) and
// 2,000 inter-office journal-voucher lines. The first run types every counter leg; the second
// finds every type in place and writes nothing. Each run is timed `runs` times (the legs'
// types cleared and the table packed before each, as before the floor), best time kept; the
// peak memory is that of the first runs.
//
// Usage: bench_cashbankposting [legs] [runs]   (default 200,000 and 3; 1000000 1 for the
// million-leg figures). The last line is "cash/bank posting: ratio R", the worst engine's
// first run against its floor.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <random>

#include "benchdatabase.h"
#include "benchmemory.h"
#include "core/moneyamount.h"
#include "platform/db/bulkinsert.h"
#include "platform/db/database.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/cashbank/untypedleglist.h"

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QString accountNo(int group, int n)
{
    return QStringLiteral("%1.%2.00").arg(group, 4, 10, QLatin1Char('0')).arg(n, 4, 10, QLatin1Char('0'));
}

QString cashBankNo(int n)
{
    return QStringLiteral("11%1.0001.").arg(n, 2, 10, QLatin1Char('0'));
}

QVariant money(const QString &amount)
{
    return MoneyAmount::parse(amount).value_or(MoneyAmount()).toVariant();
}

// 40 cash/bank accounts (half cash, half bank), 2,000 counter accounts in 40 groups, one
// in-coming and one out-going type per group, the two transfer types.
void fillMasterData(Database &db)
{
    PreparedStatement kb = db.prepare(QStringLiteral("INSERT INTO KB (ACCNO, NAME, VA_KODE, JENISKB, S_03) VALUES (?, ?, '1', ?, 0)"));
    PreparedStatement gm0 = db.prepare(QStringLiteral(
        "INSERT INTO GM0 (ACCNO, [DESC], [LEVEL], VA_KODE, POSTING) VALUES (?, ?, 3, '1', 1)"));
    for (int c = 0; c < 40; ++c) {
        kb.run({cashBankNo(c), QStringLiteral("KAS/BANK %1").arg(c), c < 20 ? QStringLiteral("01") : QStringLiteral("02")});
        gm0.run({cashBankNo(c), QStringLiteral("KAS/BANK %1").arg(c)});
    }
    for (int g = 0; g < 40; ++g)
        for (int n = 1; n <= 50; ++n)
            gm0.run({accountNo(4000 + g, n), QStringLiteral("PERKIRAAN %1").arg(accountNo(4000 + g, n))});
    PreparedStatement type = db.prepare(QStringLiteral(
        "INSERT INTO JENISTR (JENISTR, KETERANGAN, DARIACC, SDACC, DC) VALUES (?, ?, ?, ?, ?)"));
    for (int g = 0; g < 40; ++g) {
        const QString from = QStringLiteral("%1").arg(4000 + g);
        const QString to = QStringLiteral("%1.9999.99").arg(4000 + g);
        type.run({QStringLiteral("1%1").arg(g, 4, 10, QLatin1Char('0')), QStringLiteral("MASUK"), from, to, QStringLiteral("D")});
        type.run({QStringLiteral("2%1").arg(g, 4, 10, QLatin1Char('0')), QStringLiteral("KELUAR"), from, to, QStringLiteral("C")});
    }
    type.run({QStringLiteral("12001"), QStringLiteral("TRANSFER K"), QString(), QString(), QStringLiteral("D")});
    type.run({QStringLiteral("22101"), QStringLiteral("TRANSFER D"), QString(), QString(), QStringLiteral("C")});
}

// Voucher items and their two legs, as the voucher screen saves them; two items a voucher,
// every twentieth item a transfer between two cash/bank accounts. Amounts have cents.
void fillCashBankMonth(Database &db, int legs)
{
    std::mt19937 random(20170331);
    BulkInsert items(db, QStringLiteral("TRANS03"));
    BulkInsert journal(db, QStringLiteral("JOURNAL03"));
    const QVariant one = money(QStringLiteral("1"));
    const QVariant zero = money(QStringLiteral("0"));
    for (int i = 0; i < legs / 2; ++i) {
        const QString refno = QStringLiteral("KB%1").arg(i / 2, 7, 10, QLatin1Char('0'));
        const QDate day(2017, 3, 1 + int(random() % 31));
        const int cashBank = int(random() % 40);
        const QString kasbank = cashBankNo(cashBank);
        const QString lawan = i % 20 == 0 ? cashBankNo((cashBank + 1) % 40)
                                          : accountNo(4000 + int(random() % 40), 1 + int(random() % 50));
        const QString dc = random() % 2 ? QStringLiteral("D") : QStringLiteral("C");
        const QString other = dc == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
        const QVariant amount = MoneyAmount::fromCents(qint64(random() % 100000000) + 1).toVariant();
        const QString desc = QStringLiteral("TRANSAKSI %1").arg(i);
        const QString jeniskb = cashBank < 20 ? QStringLiteral("01") : QStringLiteral("02");
        const QString src = dc == QLatin1String("D") ? QStringLiteral("REC") : QStringLiteral("DNP");
        const QString nourut = QStringLiteral("%1").arg(i % 2 + 1, 3, 10, QLatin1Char('0'));
        items.add({QString(), refno, QString(), lawan, QString(), day, QVariant(), dc, amount, amount, desc,
                   QStringLiteral("1"), one, QString(), QString(), 0, src, 0, QString(), 0, kasbank, lawan, QString(),
                   zero, QVariant(), QVariant(), jeniskb, nourut});
        journal.add({refno, day, kasbank, QStringLiteral("1"), one, dc, amount, amount, desc, src, QString(), 0,
                     jeniskb, QString(), QStringLiteral("1"), nourut});
        journal.add({refno, day, lawan, QStringLiteral("1"), one, other, amount, amount, desc, src, QString(), 0,
                     jeniskb, QString(), QStringLiteral("2"), nourut});
    }
    items.finish();
    journal.finish();
    BulkInsert ledger(db, QStringLiteral("[03GT0]"));
    const QVariant thousand = money(QStringLiteral("1000.00"));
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

// Statements of the bare engine, written for it: no dialect, no values.
void native(Database &db, const QString &sql)
{
    QSqlQuery q(db.handle());
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// The legs' types as the month had them before the posting, so that each first run types
// every counter leg again. A month is posted the first time on the table its vouchers were
// saved into, packed, which the posting grows for the legs it types; every first run and
// every floor start from those same pages: the types cleared and, on PostgreSQL, the table
// rewritten packed. (On a table with room left by a clearing, both would be spared growing
// it, as no first posting of a month is.)
void clearTypes(Database &db)
{
    native(db, QStringLiteral("UPDATE journal03 SET jenistr = ''"));
    if (db.dialect().isPostgres())
        native(db, QStringLiteral("VACUUM FULL ANALYZE journal03"));
}

// The floor's type table, from the map the posting built: a leg takes the type of its
// account mapped on the opposite side (legs of this month never need the same-side row).
void makeFloorTypes(Database &db)
{
    native(db, QStringLiteral("CREATE TEMPORARY TABLE floor_types (accno VARCHAR(12), dc VARCHAR(1), jenistr VARCHAR(5))"));
    native(db, QStringLiteral("INSERT INTO floor_types SELECT accno, CASE WHEN dc = 'D' THEN 'C' ELSE 'D' END, jenistr "
                              "FROM acckb"));
    native(db, QStringLiteral("CREATE INDEX floor_types_accno ON floor_types (accno, dc)"));
    if (db.dialect().isPostgres())
        native(db, QStringLiteral("ANALYZE floor_types"));
}

// On PostgreSQL each timed run starts after a checkpoint, so that no run pays for the WAL
// of the one before (a checkpoint the server starts midway costs a run up to a second).
void settle(Database &db)
{
    if (db.dialect().isPostgres())
        QSqlQuery(db.handle()).exec(QStringLiteral("CHECKPOINT"));
}

// One UPDATE of every leg's type, the totals' GROUP BY, the commit.
qint64 floorRun(Database &db)
{
    QElapsedTimer clock;
    clock.start();
    db.beginTransaction();
    native(db, QStringLiteral(
        "UPDATE journal03 SET jenistr = COALESCE((SELECT t.jenistr FROM floor_types t "
        "WHERE t.accno = journal03.accno AND t.dc = journal03.dc), '') WHERE tk IN ('1', '2')"));
    const QString ledger = db.dialect().quoteName(QStringLiteral("[03GT0]"));
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT jenistr, trdate, jeniskb, dc, SUM(tramt) FROM "
                          "(SELECT jenistr, trdate, jeniskb, dc, tramt FROM journal03 WHERE tk IN ('1', '2') "
                          "UNION ALL SELECT jenistr, trdate, jeniskb, dc, tramt FROM %1 WHERE tk IN ('1', '2')) a "
                          "GROUP BY jenistr, trdate, jeniskb, dc").arg(ledger));
    int groups = 0;
    while (q.next())
        groups += q.value(4).isValid() ? 1 : 0;
    q.finish();
    db.commit();
    return groups > 0 ? clock.elapsed() : -1;
}

struct Result
{
    qint64 firstMs = -1, secondMs = -1, floorMs = -1;
    double peakMb = 0, residentBeforeMb = 0;
    bool posted = true;
    double ratio() const { return double(firstMs) / double(qMax<qint64>(1, floorMs)); }
};

qint64 timePosting(Database &db, bool &posted)
{
    QElapsedTimer clock;
    clock.start();
    posted = CashBankPosting(db, 3, QStringLiteral("01")).run() && posted;
    return clock.elapsed();
}

Result benchEngine(const ConnectionSettings &where, const QString &engine, int legs, int runs)
{
    benchdatabase::create(where);
    Database db;
    db.open(where);
    QElapsedTimer clock;
    clock.start();
    {
        TransactionGuard guard(db);
        fillMasterData(db);
        fillCashBankMonth(db, legs);
        guard.commit();
    }
    if (db.dialect().isPostgres())
        native(db, QStringLiteral("VACUUM ANALYZE"));
    out() << engine << ": " << legs << " legs loaded in " << clock.elapsed() << " ms\n";
    out().flush();
    UntypedLegList(db).prepare();

    Result r;
    const auto best = [](qint64 &kept, qint64 ms) { kept = kept < 0 ? ms : qMin(kept, ms); };
    for (int run = 0; run < runs; ++run) {
        clearTypes(db);
        settle(db);
        r.residentBeforeMb = benchmemory::statusMegabytes("VmRSS:");
        benchmemory::resetPeak();
        best(r.firstMs, timePosting(db, r.posted));
        r.peakMb = qMax(r.peakMb, benchmemory::statusMegabytes("VmHWM:"));
        best(r.secondMs, timePosting(db, r.posted));
        if (run == 0)
            makeFloorTypes(db);
        clearTypes(db);
        settle(db);
        best(r.floorMs, floorRun(db));
    }
    out() << "[cash/bank posting, " << engine << ", " << legs << " legs, best of " << runs << "]\n";
    out() << "  first run (types every counter leg): " << r.firstMs << " ms" << (r.posted ? "" : "  NOT POSTED") << "\n";
    out() << "  second run (writes nothing):         " << r.secondMs << " ms\n";
    out() << "  floor (UPDATE every leg + GROUP BY): " << r.floorMs << " ms\n";
    out() << "  peak memory of the posting:          " << QString::number(r.peakMb, 'f', 1) << " MB ("
          << QString::number(r.residentBeforeMb, 'f', 1) << " MB resident before it)\n";
    out() << "  cash/bank posting (" << engine << "): ratio " << QString::number(r.ratio(), 'f', 2) << "\n";
    out().flush();
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int legs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int runs = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;
    out() << "Floor: one UPDATE of every leg's type from a type table by account and side, the totals' GROUP BY, "
             "the commit.\nIt leaves out: KB movements, inter-office marks, ACCKB and the type table, transfers "
             "through the voucher items, the last-leg rule, code comparison, the untyped check, whole-number "
             "rounding, writing JENISTR.\n";
    const ConnectionSettings embedded{QStringLiteral("(local)"), QStringLiteral("BENCH_CASHBANK"), QString(), QString()};
    const QString pgHost = qEnvironmentVariable("TARVIK_TEST_PGHOST");
    const ConnectionSettings postgres{pgHost, QStringLiteral("bench_cashbank"), qEnvironmentVariable("TARVIK_TEST_PGUSER"),
                                      qEnvironmentVariable("TARVIK_TEST_PGPASSWORD")};
    double worst = benchEngine(embedded, QStringLiteral("embedded"), legs, runs).ratio();
    if (!pgHost.isEmpty())
        worst = qMax(worst, benchEngine(postgres, QStringLiteral("PostgreSQL"), legs, runs).ratio());
    out() << "cash/bank posting: ratio " << QString::number(worst, 'f', 2) << "\n";
    return 0;
}
