// bench_posting: GL posting on a large month, through the program's own code, against
// the bare engine doing a single GROUP BY over the same rows on the same database, in the
// same run. The last line is "posting: ratio R", the worst ratio of the engines that ran.
// (Cash/bank posting has its own benchmark, bench_cashbankposting.)
//
// GL posting: a month (March) of 1,000,000 lines over 5,000 accounts, half in [03GT0] and
// half in JOURNAL03; the account check and the posting, against one GROUP BY ACCNO over both
// tables, which leaves out the chart and the check, ERROR, writing GM0 and the commit; the
// time of each part of a run (the month's sums, the check, the movements' table, the write of
// GM0, the commit); peak memory of the posting.
//
// Usage: bench_posting [gl-lines]   (default 1,000,000) on the embedded engine; also on PostgreSQL when TARVIK_TEST_PGHOST (host:port) and
// TARVIK_TEST_PGUSER are set.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "benchdatabase.h"
#include "benchmemory.h"
#include "core/moneyamount.h"
#include "posting/gl/glposting.h"

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// ---- GL posting

struct Month
{
    int lines = 1000000;
    int accounts = 5000;
};

qint64 bestOf(const QList<qint64> &times)
{
    return *std::min_element(times.begin(), times.end());
}

struct GlResult
{
    QList<qint64> postingMs, checkMs, bareMs;
    // Per run, the time at each step the posting tells: the view (5 %), the month's sums
    // (80 %), the check and ERROR (90 %), the movements' scratch table (95 %), GM0 written
    // (100 %); the commit follows.
    QList<QList<qint64>> stepsMs;
    double peakMb = 0;
    double residentBeforeMb = 0;
    QString posted, lines;
    double ratio() const { return double(bestOf(postingMs)) / double(qMax<qint64>(1, bestOf(bareMs))); }
};

// The bare engine: one GROUP BY over the month's lines of both tables, every row read.
qint64 bareGroupBy(Database &db)
{
    const QString sql = db.dialect().translate(QStringLiteral(
        "SELECT ACCNO, SUM(CASE WHEN DC = 'D' THEN TRAMT ELSE -TRAMT END) FROM "
        "(SELECT ACCNO, DC, TRAMT FROM [03GT0] UNION ALL SELECT ACCNO, DC, TRAMT FROM JOURNAL03) A GROUP BY ACCNO"));
    QElapsedTimer clock;
    clock.start();
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.exec(sql);
    int rows = 0;
    while (q.next())
        rows += q.value(1).isValid() ? 1 : 0;
    return rows > 0 ? clock.elapsed() : -1;
}

GlResult benchGlPosting(Database &db, int runs)
{
    GlResult r;
    for (int run = 0; run < runs; ++run) {
        r.bareMs << bareGroupBy(db);
        r.residentBeforeMb = benchmemory::statusMegabytes("VmRSS:");
        benchmemory::resetPeak();
        QElapsedTimer clock;
        clock.start();
        // The check ends at 90 %; the posting follows it in the same transaction.
        QList<qint64> steps;
        GlPosting posting(db, 3, [&](int percent) {
            steps << clock.elapsed();
            if (percent == 90)
                r.checkMs << clock.elapsed();
        });
        if (posting.run().foundErrors())
            qFatal("the bench month has offending lines");
        r.postingMs << clock.elapsed();
        r.stepsMs << steps;
        r.peakMb = qMax(r.peakMb, benchmemory::statusMegabytes("VmHWM:"));
    }
    const auto exact = [&](const QString &sql) { return MoneyAmount::fromVariant(db.scalar(sql)).toGroupedString(); };
    r.posted = exact(QStringLiteral("SELECT %1 FROM GM0").arg(Dialect::exactSum(QStringLiteral("CY03"))));
    r.lines = exact(QStringLiteral("SELECT %1 FROM VIEW_GLJOURNAL").arg(
        Dialect::exactSum(QStringLiteral("CASE WHEN DC = 'D' THEN TRAMT ELSE -TRAMT END"))));
    return r;
}

void printGl(const QString &engine, const GlResult &r)
{
    const auto list = [](const QList<qint64> &ms) {
        QStringList s;
        for (qint64 v : ms)
            s << QString::number(v);
        return s.join(QStringLiteral(", "));
    };
    out() << "[GL posting, " << engine << "]\n";
    out() << "  bare GROUP BY ms:            " << list(r.bareMs) << "  (best " << bestOf(r.bareMs) << ")\n";
    out() << "  posting (check + post) ms:   " << list(r.postingMs) << "  (best " << bestOf(r.postingMs) << ")\n";
    out() << "    of which the check ms:     " << list(r.checkMs) << "\n";
    out() << "  the parts of each run, ms:   turn, view | month's sums | chart, check, ERROR | movements' table | "
             "GM0 written | commit\n";
    for (qsizetype run = 0; run < r.stepsMs.size(); ++run) {
        QStringList parts;
        qint64 before = 0;
        for (qint64 at : r.stepsMs.at(run) + QList<qint64>{r.postingMs.at(run)}) {
            parts << QString::number(at - before);
            before = at;
        }
        out() << "    " << parts.join(QStringLiteral(" | ")) << "\n";
    }
    out() << "  peak memory of the posting:  " << QString::number(r.peakMb, 'f', 1) << " MB ("
          << QString::number(r.residentBeforeMb, 'f', 1) << " MB resident before it)\n";
    out() << "  posted CY03 total:           " << r.posted << "  (lines: debits - credits " << r.lines << ")\n";
    out() << "  posting (" << engine << "): ratio " << QString::number(r.ratio(), 'f', 2) << "\n";
    out().flush();
}

// The GL section on one engine; returns its ratio.
double glSection(const ConnectionSettings &connection, const QString &engine, const Month &month)
{
    benchdatabase::create(connection);
    Database db;
    db.open(connection);
    QElapsedTimer clock;
    clock.start();
    benchdatabase::fillGlMonth(db, month.lines, month.accounts);
    out() << engine << ": " << month.lines << " lines over " << month.accounts << " accounts loaded in "
        << clock.elapsed() << " ms\n";
    out().flush();

    const GlResult gl = benchGlPosting(db, 5);
    printGl(engine, gl);
    return gl.ratio();
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    Month month;
    if (argc > 1)
        month.lines = QString::fromLocal8Bit(argv[1]).toInt();
    out() << "Floor: one GROUP BY ACCNO over the month's lines of both tables, every row read.\nIt leaves out: "
             "the chart read and every account checked against it, ERROR emptied, each account's movement written "
             "into GM0, the commit.\n";
    const ConnectionSettings embedded{QStringLiteral("(local)"), QStringLiteral("BENCH_POSTING"), QString(), QString()};
    const QString pgHost = qEnvironmentVariable("TARVIK_TEST_PGHOST");
    const ConnectionSettings postgres{pgHost, QStringLiteral("bench_posting"), qEnvironmentVariable("TARVIK_TEST_PGUSER"),
                                      qEnvironmentVariable("TARVIK_TEST_PGPASSWORD")};

    // The GL section first, so that its memory figures start from a small process.
    double glRatio = glSection(embedded, QStringLiteral("sqlite"), month);
    if (!pgHost.isEmpty())
        glRatio = qMax(glRatio, glSection(postgres, QStringLiteral("postgres"), month));
    out() << "posting: ratio " << QString::number(glRatio, 'f', 2) << "\n";
    return 0;
}
