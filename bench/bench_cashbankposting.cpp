// bench_cashbankposting: cash/bank posting of a large month through the program's own code,
// against the bare engine doing the writes no design can avoid, on the same database in the
// same run, on the embedded engine and (when TARVIK_TEST_PGHOST and TARVIK_TEST_PGUSER are
// set) on PostgreSQL.
//
// The floor, timed: one UPDATE ... FROM that writes only the legs whose type changes, joined
// by account and side to a small type table; the KB movements' GROUP BY (account) and the type
// totals' GROUP BY (type, date, JENISKB, DC over the legs and the typed journal-voucher lines),
// every row read; the commit. It gives every leg the type the posting gives it: the benchmark
// stops when the two differ. What it leaves out, made before its clock or not at all:
//  - finding the transfers through the voucher items and the last-leg rule: the legs they
//    decide (those whose type is not that of their account and side) are rows of its type
//    table keyed by their entry number, worked out once by windows over the month;
//  - ACCKB extended and the type table built from it; the inter-office marks of [mmGT0];
//  - codes compared without case and trailing blanks (it compares as stored), the kind test
//    (every leg of the month has TK "1" or "2"), the untyped-leg check;
//  - exact sums and the whole-number rounding of each line, and writing the KB movements and
//    the totals into KB and JENISTR (40 and 82 rows).
//
// The month: `legs` legs of JOURNAL03 (legs / 2 voucher items over 40 cash/bank accounts and
// 2,000 counter accounts, every twentieth a transfer between two cash/bank accounts) and
// 2,000 inter-office journal-voucher lines. Before each timed run of either the legs' types are
// cleared and the table is left as the vouchers' saves leave it (pages full, no free room); on
// PostgreSQL a checkpoint comes first. The first posting types every counter leg and transfer
// leg; the second finds every type in place and writes nothing. Each run times posting and
// floor once; the ratio is the first posting against the floor of the same run, min/median/max
// over the runs; the peak memory is that of the first postings.
//
// Usage: bench_cashbankposting [legs] [runs]   (default 200,000 and 5; 1000000 for the
// million-leg figures). The last line is "cash/bank posting: ratio R", the worst engine's
// median ratio.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlRecord>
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

// The floor's type table, from the map the posting built: a leg on a counter account takes the
// type its account has on the opposite side (legs of this month never need the same-side row),
// a leg on a cash/bank account none (row 0 of each). The legs the transfers and the last-leg
// rule decide have rows of their own, under their entry number, worked out by windows over
// the month: a cash/bank leg of a transfer item (its voucher and item number) takes 22101 on a
// debit and 12001 on a credit, and each leg the type its group's last leg (voucher, account,
// kind; highest entry number) takes alone.
void makeFloorTypes(Database &db)
{
    native(db, QStringLiteral("CREATE TABLE floor_types (accno VARCHAR(12), dc VARCHAR(1), leg BIGINT, jenistr VARCHAR(5))"));
    native(db, QStringLiteral("INSERT INTO floor_types SELECT accno, CASE WHEN dc = 'D' THEN 'C' ELSE 'D' END, 0, jenistr "
                              "FROM acckb"));
    native(db, QStringLiteral("INSERT INTO floor_types SELECT accno, 'D', 0, '' FROM kb UNION ALL "
                              "SELECT accno, 'C', 0, '' FROM kb"));
    native(db, QStringLiteral(
        "INSERT INTO floor_types SELECT g.accno, g.dc, g.notrx, g.jenistr FROM ("
        "SELECT o.notrx AS notrx, o.accno AS accno, o.dc AS dc, "
        "FIRST_VALUE(o.own) OVER (PARTITION BY o.refno, o.accno, o.tk ORDER BY o.notrx DESC) AS jenistr FROM ("
        "SELECT j.notrx AS notrx, j.accno AS accno, j.dc AS dc, j.refno AS refno, j.tk AS tk, "
        "CASE WHEN x.bt_no IS NOT NULL THEN CASE WHEN j.dc = 'D' THEN '22101' ELSE '12001' END ELSE t.jenistr END AS own "
        "FROM journal03 j JOIN floor_types t ON t.accno = j.accno AND t.dc = j.dc AND t.leg = 0 "
        "LEFT JOIN trans03 x ON x.bt_no = j.refno AND x.nourut = j.nourut AND x.kasbank IN (SELECT accno FROM kb) "
        "AND x.lawan IN (SELECT accno FROM kb) AND j.accno IN (SELECT accno FROM kb)) o) g "
        "JOIN floor_types t ON t.accno = g.accno AND t.dc = g.dc AND t.leg = 0 WHERE g.jenistr <> t.jenistr"));
    native(db, QStringLiteral("CREATE TABLE floor_legs AS SELECT leg FROM floor_types WHERE leg <> 0"));
    native(db, QStringLiteral("CREATE INDEX floor_types_key ON floor_types (accno, dc, leg)"));
    if (db.dialect().isPostgres())
        native(db, QStringLiteral("ANALYZE floor_types, floor_legs"));
}

// On PostgreSQL each timed run starts after a checkpoint, so that no run pays for the WAL
// of the one before (a checkpoint the server starts midway costs a run up to a second).
void settle(Database &db)
{
    if (db.dialect().isPostgres())
        QSqlQuery(db.handle()).exec(QStringLiteral("CHECKPOINT"));
}

// Reads a GROUP BY's rows as a program would; the number of rows.
int readAll(Database &db, const QString &sql)
{
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    int rows = 0;
    while (q.next())
        rows += q.value(q.record().count() - 1).isValid() ? 1 : 0;
    return rows;
}

// One UPDATE of the legs whose type changes, the movements' and the totals' GROUP BYs, the
// commit.
qint64 floorRun(Database &db)
{
    QElapsedTimer clock;
    clock.start();
    db.beginTransaction();
    native(db, QStringLiteral(
        "UPDATE journal03 SET jenistr = t.jenistr FROM floor_types t "
        "WHERE t.accno = journal03.accno AND t.dc = journal03.dc "
        "AND t.leg = CASE WHEN journal03.notrx IN (SELECT leg FROM floor_legs) THEN journal03.notrx ELSE 0 END "
        "AND journal03.jenistr <> t.jenistr"));
    const int movements = readAll(db, QStringLiteral(
        "SELECT accno, SUM(CASE WHEN dc = 'D' THEN tramt ELSE -tramt END) FROM journal03 GROUP BY accno"));
    const QString ledger = db.dialect().quoteName(QStringLiteral("[03GT0]"));
    const int totals = readAll(db, QStringLiteral(
        "SELECT jenistr, trdate, jeniskb, dc, SUM(tramt) FROM "
        "(SELECT jenistr, trdate, jeniskb, dc, tramt FROM journal03 "
        "UNION ALL SELECT jenistr, trdate, jeniskb, dc, tramt FROM %1 WHERE tk IN ('1', '2')) a "
        "GROUP BY jenistr, trdate, jeniskb, dc").arg(ledger));
    db.commit();
    return movements > 0 && totals > 0 ? clock.elapsed() : -1;
}

// The legs' types as the posting left them, to hold the floor's against.
void keepPostedTypes(Database &db)
{
    native(db, QStringLiteral("CREATE TABLE floor_posted AS SELECT notrx, jenistr FROM journal03"));
}

// Stops the benchmark when the floor gave any leg another type than the posting did.
void checkFloorTypes(Database &db, const QString &engine)
{
    QSqlQuery q(db.handle());
    const QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM journal03 j LEFT JOIN floor_posted p ON p.notrx = j.notrx "
        "WHERE p.notrx IS NULL OR COALESCE(j.jenistr, '-') <> COALESCE(p.jenistr, '-')");
    if (!q.exec(sql) || !q.next())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    if (const qint64 differing = q.value(0).toLongLong(); differing != 0)
        qFatal("%s: the floor gave %lld legs another type than the posting did", qPrintable(engine), differing);
}

struct Spread
{
    QList<double> values;
    double at(double share) const
    {
        QList<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted.isEmpty() ? 0 : sorted.at(qMin<qsizetype>(sorted.size() - 1, qsizetype(share * sorted.size())));
    }
    double min() const { return at(0); }
    double median() const
    {
        QList<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const qsizetype n = sorted.size();
        return n == 0 ? 0 : n % 2 ? sorted.at(n / 2) : (sorted.at(n / 2 - 1) + sorted.at(n / 2)) / 2;
    }
    double max() const { return at(1); }
    QString text(int decimals) const
    {
        return QStringLiteral("%1 / %2 / %3").arg(min(), 0, 'f', decimals).arg(median(), 0, 'f', decimals)
            .arg(max(), 0, 'f', decimals);
    }
};

struct Result
{
    Spread first, second, floor, ratio;
    double peakMb = 0, residentBeforeMb = 0;
    bool posted = true;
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
    for (int run = 0; run < runs; ++run) {
        benchdatabase::clearCashBankTypes(db);
        settle(db);
        r.residentBeforeMb = benchmemory::statusMegabytes("VmRSS:");
        benchmemory::resetPeak();
        const qint64 first = timePosting(db, r.posted);
        r.peakMb = qMax(r.peakMb, benchmemory::statusMegabytes("VmHWM:"));
        if (run == 0) {
            keepPostedTypes(db);
            makeFloorTypes(db);
        }
        r.second.values << double(timePosting(db, r.posted));
        benchdatabase::clearCashBankTypes(db);
        settle(db);
        const qint64 floor = floorRun(db);
        if (run == 0)
            checkFloorTypes(db, engine);
        r.first.values << double(first);
        r.floor.values << double(floor);
        r.ratio.values << double(first) / double(qMax<qint64>(1, floor));
        out() << "  run " << run + 1 << ": posting " << first << " ms, floor " << floor << " ms, ratio "
              << QString::number(r.ratio.values.last(), 'f', 2) << "\n";
        out().flush();
    }
    out() << "[cash/bank posting, " << engine << ", " << legs << " legs, " << runs << " runs, min / median / max]\n";
    out() << "  first run (types every changed leg): " << r.first.text(0) << " ms" << (r.posted ? "" : "  NOT POSTED") << "\n";
    out() << "  second run (writes nothing):         " << r.second.text(0) << " ms\n";
    out() << "  floor (UPDATE changed legs + GROUP BYs): " << r.floor.text(0) << " ms\n";
    out() << "  ratio, run by run:                   " << r.ratio.text(2) << "\n";
    out() << "  peak memory of the posting:          " << QString::number(r.peakMb, 'f', 1) << " MB ("
          << QString::number(r.residentBeforeMb, 'f', 1) << " MB resident before it)\n";
    out() << "  cash/bank posting (" << engine << "): ratio " << QString::number(r.ratio.median(), 'f', 2) << "\n";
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
    const int runs = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    out() << "Floor: one UPDATE ... FROM of only the legs whose type changes, joined by account and side to a type "
             "table, the movements' and the type totals' GROUP BYs, the commit; it types every leg as the posting "
             "does.\nIt leaves out: finding the transfers and the last-leg rule (the legs they decide are rows of "
             "its type table, made before its clock), ACCKB and the type table, the inter-office marks, code "
             "comparison, the kind test, the untyped check, exact sums and whole-number rounding, writing KB and "
             "JENISTR.\n";
    const ConnectionSettings embedded{QStringLiteral("(local)"), QStringLiteral("BENCH_CASHBANK"), QString(), QString()};
    const QString pgHost = qEnvironmentVariable("TARVIK_TEST_PGHOST");
    const ConnectionSettings postgres{pgHost, QStringLiteral("bench_cashbank"), qEnvironmentVariable("TARVIK_TEST_PGUSER"),
                                      qEnvironmentVariable("TARVIK_TEST_PGPASSWORD")};
    double worst = benchEngine(embedded, QStringLiteral("embedded"), legs, runs).ratio.median();
    if (!pgHost.isEmpty())
        worst = qMax(worst, benchEngine(postgres, QStringLiteral("PostgreSQL"), legs, runs).ratio.median());
    out() << "cash/bank posting: ratio " << QString::number(worst, 'f', 2) << "\n";
    return 0;
}
