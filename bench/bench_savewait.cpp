// bench_savewait: how long a journal voucher save waits behind a month's posting, one writer
// at a time per book. On each engine a posting runs on a connection of its own in a thread;
// once it holds the book's write turn (its progress told the first step), a 20-line journal
// voucher is saved (JournalLedgerTable::save, its work rows entered before) on a second
// connection. Timed from the posting's start: the posting's whole time, when the save began,
// when it returned.
//
// The floor: the posting's time left when the save began, since no save can write before the
// writer ahead of it ends. R = the save's time / that time left: 1.00 is a save that ran as
// soon as the posting ended; what is over is the queue's own delay (the embedded engine's
// retries, the server's lock slices) and the save's own work, a few milliseconds, which is
// printed apart: the same save alone, right after the round. The floor leaves out that work.
//
// The posting ends when run() returns. On the embedded engine its commit checkpoints the
// write-ahead log after it has let the write lock go, so a save behind a posting that wrote
// much can return before the posting does: R a little under 1.
//
// The GL posting (GlPosting::run) of bench_posting's month: 1,000,000 lines over 5,000
// accounts; then the cash/bank posting (CashBankPosting::run) of bench_cashbankposting's
// month, every leg cleared of its type before each round, so that the posting types them all.
// Each is timed `rounds` times, the median round kept; the peak memory is that of the process
// during a round (both connections).
//
// Usage: bench_savewait [lines] [rounds] [legs]   (default 1,000,000, 3 and 200,000; legs 0
// leaves the cash/bank posting out) on the embedded engine; also on PostgreSQL when
// TARVIK_TEST_PGHOST (host:port) and TARVIK_TEST_PGUSER are set. The last line is "save behind
// a posting: ratio R", the worst median of the postings and engines that ran.

#include <QCoreApplication>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "benchdatabase.h"
#include "benchmemory.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/cashbank/untypedleglist.h"
#include "posting/gl/glposting.h"
#include "transactions/journal/journalledgertable.h"
#include "transactions/journal/journalrows.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int voucherLines = 20;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A 20-line voucher of March on two accounts of the book's chart.
QList<JournalLine> voucher(int round, const QString &debit, const QString &credit)
{
    QList<JournalLine> lines;
    for (int i = 0; i < voucherLines; ++i)
        lines << JournalLine::inRupiah(i % 2 ? credit : debit, i % 2 ? QStringLiteral("C") : QStringLiteral("D"),
                                       MoneyAmount::fromCents(100000 + round), QStringLiteral("MENUNGGU %1").arg(round));
    return lines;
}

// The work rows the screen wrote as the lines were entered, before the posting began (the
// rows of JournalWorkTable::insert, in one transaction).
QList<JournalLine> enterWorkRows(Database &db, const JournalHeader &header, QList<JournalLine> lines)
{
    TransactionGuard guard(db);
    PreparedStatement insert = db.prepareInsertRow(QStringLiteral("HISGT0"));
    for (JournalLine &l : lines) {
        insert.run(journalrows::values(header, l));
        l.notrx = insert.lastInsertId();
    }
    guard.commit();
    return lines;
}

// A posting on the connection it is given; it calls holdsTurn at least once, after its write
// has begun.
using Posting = std::function<void(Database &, const std::function<void()> &holdsTurn)>;

struct Round
{
    double postingMs = 0;    // the posting's whole time
    double saveBeganMs = 0;  // from the posting's start
    double saveEndedMs = 0;
    double aloneMs = 0;      // the same save with no posting ahead of it, right after
    double peakMb = 0;
    double waitMs() const { return saveEndedMs - saveBeganMs; }
    double leftMs() const { return postingMs - saveBeganMs; }
    // From the posting's end to the save's return, less the save's own time.
    double queueMs() const { return saveEndedMs - postingMs - aloneMs; }
    double ratio() const { return waitMs() / std::max(0.001, leftMs()); }
};

JournalHeader headerOf(const QString &prefix, int round)
{
    return {prefix + QStringLiteral("%1").arg(round, 3, 10, QLatin1Char('0')), QDate(2017, 3, 20), QDate(2017, 3, 20),
            QStringLiteral("ADMIN")};
}

void save(Database &saver, const JournalHeader &header, const QList<JournalLine> &lines)
{
    if (JournalLedgerTable(saver, QStringLiteral("[03GT0]")).save(header, lines, JournalLedgerTable::Voucher{})
        != JournalLedgerTable::SaveResult::Saved)
        qFatal("the voucher was not saved");
}

// One posting in a thread and, once it holds the turn, the voucher saved on `saver`; then the
// same voucher saved alone.
Round timeRound(const ConnectionSettings &where, Database &saver, const Posting &posting, const QList<JournalLine> &voucher,
                int round)
{
    const JournalHeader header = headerOf(QStringLiteral("TUNGGU"), round);
    const QList<JournalLine> lines = enterWorkRows(saver, header, voucher);
    QSemaphore holding;
    std::atomic<bool> told{false};
    Clock::time_point began, ended;
    QString error;
    benchmemory::resetPeak();
    std::thread thread([&] {
        try {
            Database db;
            db.open(where);
            began = Clock::now();
            posting(db, [&] {
                if (!told.exchange(true))
                    holding.release();
            });
            ended = Clock::now();
        } catch (const DbError &e) {
            error = e.description();
        }
        if (!told.exchange(true))
            holding.release();
    });
    holding.acquire();
    const Clock::time_point saveBegan = Clock::now();
    save(saver, header, lines);
    const Clock::time_point saveEnded = Clock::now();
    thread.join();
    if (!error.isEmpty())
        qFatal("the posting failed: %s", qPrintable(error));
    Round r;
    r.peakMb = benchmemory::peakMegabytes();
    const JournalHeader alone = headerOf(QStringLiteral("SENDIRI"), round);
    const QList<JournalLine> aloneLines = enterWorkRows(saver, alone, voucher);
    const Clock::time_point aloneBegan = Clock::now();
    save(saver, alone, aloneLines);
    r.aloneMs = msBetween(aloneBegan, Clock::now());
    r.postingMs = msBetween(began, ended);
    r.saveBeganMs = msBetween(began, saveBegan);
    r.saveEndedMs = msBetween(began, saveEnded);
    return r;
}

// Prints the rounds and returns the median round's ratio.
double report(const QString &what, const QString &engine, QList<Round> rounds)
{
    out() << "[save behind the " << what << ", " << engine << "]\n";
    for (const Round &r : rounds)
        out() << QStringLiteral("  posting %1 ms; the save began at %2 ms with %3 ms of the posting left and took "
                                "%4 ms, returning %5 ms after the posting (alone it takes %6 ms: the queue's own "
                                "delay %7 ms); ratio %8; peak %9 MB\n")
                     .arg(r.postingMs, 0, 'f', 0).arg(r.saveBeganMs, 0, 'f', 1).arg(r.leftMs(), 0, 'f', 1)
                     .arg(r.waitMs(), 0, 'f', 1).arg(r.saveEndedMs - r.postingMs, 0, 'f', 1).arg(r.aloneMs, 0, 'f', 1)
                     .arg(r.queueMs(), 0, 'f', 1).arg(r.ratio(), 0, 'f', 3).arg(r.peakMb, 0, 'f', 1);
    std::sort(rounds.begin(), rounds.end(), [](const Round &a, const Round &b) { return a.ratio() < b.ratio(); });
    const Round &median = rounds.at(rounds.size() / 2);
    out() << "  save behind the " << what << " (" << engine << "): ratio " << QString::number(median.ratio(), 'f', 2)
          << " (median of " << rounds.size() << ")\n";
    out().flush();
    return median.ratio();
}

// On PostgreSQL each round starts after a checkpoint, so that no posting pays for the WAL of
// the one before.
void settle(Database &db)
{
    if (db.dialect().isPostgres())
        QSqlQuery(db.handle()).exec(QStringLiteral("CHECKPOINT"));
}

double glSection(const ConnectionSettings &where, const QString &engine, int lines, int rounds)
{
    benchdatabase::create(where);
    Database saver;
    saver.open(where);
    benchdatabase::choosePeriod(saver);
    const auto loading = Clock::now();
    benchdatabase::fillGlMonth(saver, lines, 5000);
    if (saver.dialect().isPostgres())
        saver.executeNative(QStringLiteral("VACUUM ANALYZE"));
    out() << engine << ": " << lines << " GL lines loaded in " << qint64(msBetween(loading, Clock::now())) << " ms\n";
    out().flush();
    const Posting posting = [](Database &db, const std::function<void()> &holdsTurn) {
        if (GlPosting(db, 3, [&](int) { holdsTurn(); }).run().foundErrors())
            qFatal("the bench month has offending lines");
    };
    QList<Round> timed;
    for (int round = 0; round < rounds; ++round) {
        settle(saver);
        timed << timeRound(where, saver, posting,
                           voucher(round, benchdatabase::glAccount(1), benchdatabase::glAccount(2)), round);
    }
    saver.close();
    return report(QStringLiteral("GL posting"), engine, timed);
}

double cashBankSection(const ConnectionSettings &where, const QString &engine, int legs, int rounds)
{
    benchdatabase::create(where);
    Database saver;
    saver.open(where);
    benchdatabase::choosePeriod(saver);
    const auto loading = Clock::now();
    {
        TransactionGuard guard(saver);
        benchdatabase::fillCashBankMonth(saver, legs);
        guard.commit();
    }
    if (saver.dialect().isPostgres())
        saver.executeNative(QStringLiteral("VACUUM ANALYZE"));
    out() << engine << ": " << legs << " cash/bank legs loaded in " << qint64(msBetween(loading, Clock::now()))
          << " ms\n";
    out().flush();
    UntypedLegList(saver).prepare();
    const Posting posting = [](Database &db, const std::function<void()> &holdsTurn) {
        CashBankPosting cashBank(db, 3, QStringLiteral("01"));
        cashBank.setProgress({[&](const QString &) { holdsTurn(); }, {}});
        if (!cashBank.run())
            qFatal("the bench month has untyped legs");
    };
    QList<Round> timed;
    for (int round = 0; round < rounds; ++round) {
        benchdatabase::clearCashBankTypes(saver);
        settle(saver);
        timed << timeRound(where, saver, posting, voucher(round, QStringLiteral("4000.0001.00"), QStringLiteral("4001.0001.00")),
                           round);
    }
    saver.close();
    return report(QStringLiteral("cash/bank posting"), engine, timed);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int rounds = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 3;
    const int legs = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 200000;
    out() << "Floor: the posting's time left when the save began (no save writes before the writer ahead of it "
             "ends).\nIt leaves out: the save's own work (printed apart: the same save alone).\n";
    const QString pgHost = qEnvironmentVariable("TARVIK_TEST_PGHOST");
    const auto postgres = [&pgHost](const QString &name) {
        return ConnectionSettings{pgHost, name, qEnvironmentVariable("TARVIK_TEST_PGUSER"),
                                  qEnvironmentVariable("TARVIK_TEST_PGPASSWORD")};
    };
    double worst = glSection(benchdatabase::embedded(QStringLiteral("BENCH_SAVEWAIT")), QStringLiteral("embedded"), lines,
                             rounds);
    if (!pgHost.isEmpty())
        worst = std::max(worst, glSection(postgres(QStringLiteral("bench_savewait")), QStringLiteral("PostgreSQL"), lines,
                                          rounds));
    if (legs > 0) {
        worst = std::max(worst, cashBankSection(benchdatabase::embedded(QStringLiteral("BENCH_SAVEWAIT_KB")),
                                                QStringLiteral("embedded"), legs, rounds));
        if (!pgHost.isEmpty())
            worst = std::max(worst, cashBankSection(postgres(QStringLiteral("bench_savewait_kb")),
                                                    QStringLiteral("PostgreSQL"), legs, rounds));
    }
    out() << "save behind a posting: ratio " << QString::number(worst, 'f', 2) << "\n";
    return 0;
}
