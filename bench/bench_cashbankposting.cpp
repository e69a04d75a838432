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

#include "benchdatabase.h"
#include "benchmemory.h"
#include "core/moneyamount.h"
#include "platform/db/database.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/cashbank/untypedleglist.h"

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Statements of the bare engine, written for it: no dialect, no values.
void native(Database &db, const QString &sql)
{
    QSqlQuery q(db.handle());
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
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
        benchdatabase::fillCashBankMonth(db, legs);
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
        benchdatabase::clearCashBankTypes(db);
        settle(db);
        r.residentBeforeMb = benchmemory::statusMegabytes("VmRSS:");
        benchmemory::resetPeak();
        best(r.firstMs, timePosting(db, r.posted));
        r.peakMb = qMax(r.peakMb, benchmemory::statusMegabytes("VmHWM:"));
        best(r.secondMs, timePosting(db, r.posted));
        if (run == 0)
            makeFloorTypes(db);
        benchdatabase::clearCashBankTypes(db);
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
