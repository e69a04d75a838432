// bench_posting: month-end posting on a large month, through the program's own code, against
// the bare engine doing a single GROUP BY over the same rows on the same database, in the
// same run. Each section prints its own lines; the last line is the GL posting's
// "posting: ratio R", the worst ratio of the engines that ran.
//
// Cash/bank posting: 200,000 legs of JOURNAL03 (100,000 voucher items over 40 cash/bank
// accounts and 2,000 counter accounts, some of them transfers between two cash/bank
// accounts) and 2,000 inter-office journal lines; the first run types every leg, a second
// run finds every type in place. The floor is the totals' aggregation done once by the
// engine: SELECT JENISTR, day, SUM(TRAMT) ... GROUP BY over the typed legs.
//
// GL posting: a month (March) of 1,000,000 lines over 5,000 accounts, half in [03GT0] and
// half in JOURNAL03; the account check and the posting, against one GROUP BY ACCNO over both
// tables; peak memory of the posting.
//
// Usage: bench_posting [gl-lines] [cashbank-legs]   (default 1,000,000 and 200,000) on the
// embedded engine; also on PostgreSQL when TARVIK_TEST_PGHOST (host:port) and
// TARVIK_TEST_PGUSER are set.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <random>
#include <sys/resource.h>

#include "app/data/databasesetup.h"
#include "core/moneyamount.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/gl/glposting.h"
#include "posting/cashbank/untypedleglist.h"

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

qint64 peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

double ratio(qint64 a, qint64 b)
{
    return double(a) / double(qMax<qint64>(1, b));
}

// Inserts rows many at a time: one statement per `batch` rows, every value bound.
class BulkInsert
{
public:
    BulkInsert(Database &db, const QString &table, int columns, int batch = 20)
        : m_db(db), m_table(table), m_columns(columns), m_batch(batch)
    {
    }
    void add(const QVariantList &row)
    {
        m_values += row;
        if (++m_rows == m_batch)
            flush();
    }
    void flush()
    {
        if (m_rows == 0)
            return;
        const QString one = QLatin1Char('(') + QStringLiteral("?,").repeated(m_columns).chopped(1) + QLatin1Char(')');
        const QString rows = (one + QLatin1Char(',')).repeated(m_rows).chopped(1);
        m_db.execute(QStringLiteral("INSERT INTO %1 VALUES %2").arg(m_table, rows), m_values);
        m_values.clear();
        m_rows = 0;
    }

private:
    Database &m_db;
    QString m_table;
    int m_columns;
    int m_batch;
    QVariantList m_values;
    int m_rows = 0;
};

// ---- Cash/bank posting

QString accountNo(int group, int n)
{
    return QStringLiteral("%1.%2.00").arg(group, 4, 10, QLatin1Char('0')).arg(n, 4, 10, QLatin1Char('0'));
}

QString cashBankNo(int n)
{
    return QStringLiteral("11%1.0001.").arg(n, 2, 10, QLatin1Char('0'));
}

// 40 cash/bank accounts (half cash, half bank), 2,000 counter accounts in 40 groups, one
// in-coming and one out-going type per group, the two transfer types.
void fillMasterData(Database &db)
{
    BulkInsert kb(db, QStringLiteral("KB (ACCNO, NAME, VA_KODE, JENISKB, S_03)"), 5);
    BulkInsert gm0(db, QStringLiteral("GM0 (ACCNO, [DESC], [LEVEL], VA_KODE, POSTING)"), 5);
    for (int c = 0; c < 40; ++c) {
        kb.add({cashBankNo(c), QStringLiteral("KAS/BANK %1").arg(c), QStringLiteral("1"),
                c < 20 ? QStringLiteral("01") : QStringLiteral("02"), QStringLiteral("0")});
        gm0.add({cashBankNo(c), QStringLiteral("KAS/BANK %1").arg(c), 3, QStringLiteral("1"), 1});
    }
    for (int g = 0; g < 40; ++g)
        for (int n = 1; n <= 50; ++n)
            gm0.add({accountNo(4000 + g, n), QStringLiteral("PERKIRAAN %1").arg(accountNo(4000 + g, n)), 3,
                     QStringLiteral("1"), 1});
    kb.flush();
    gm0.flush();
    BulkInsert types(db, QStringLiteral("JENISTR (JENISTR, KETERANGAN, DARIACC, SDACC, DC)"), 5);
    for (int g = 0; g < 40; ++g) {
        const QString from = QStringLiteral("%1").arg(4000 + g);
        const QString to = QStringLiteral("%1.9999.99").arg(4000 + g);
        types.add({QStringLiteral("1%1").arg(g, 4, 10, QLatin1Char('0')), QStringLiteral("MASUK"), from, to, QStringLiteral("D")});
        types.add({QStringLiteral("2%1").arg(g, 4, 10, QLatin1Char('0')), QStringLiteral("KELUAR"), from, to, QStringLiteral("C")});
    }
    types.add({QStringLiteral("12001"), QStringLiteral("TRANSFER K"), QString(), QString(), QStringLiteral("D")});
    types.add({QStringLiteral("22101"), QStringLiteral("TRANSFER D"), QString(), QString(), QStringLiteral("C")});
    types.flush();
}

// Voucher items and their two legs; every twentieth item a transfer between two cash/bank
// accounts. Amounts have cents.
void fillCashBankMonth(Database &db, int legs)
{
    std::mt19937 random(20170331);
    BulkInsert items(db, QStringLiteral("TRANS03 (BT_NO, TRDATE, DC, TRAMT, TRDESC, KASBANK, LAWAN, JENISKB, NOURUT)"), 9);
    BulkInsert journal(db, QStringLiteral("JOURNAL03 (REFNO, TRDATE, ACCNO, DC, TRAMT, TRDESC, SRC, JENISKB, JENISTR, TK)"), 10);
    for (int i = 0; i < legs / 2; ++i) {
        const QString refno = QStringLiteral("KB%1").arg(i / 2, 7, 10, QLatin1Char('0'));
        const QDate day(2017, 3, 1 + int(random() % 31));
        const int cashBank = int(random() % 40);
        const QString kasbank = cashBankNo(cashBank);
        const QString lawan = i % 20 == 0 ? cashBankNo((cashBank + 1) % 40)
                                          : accountNo(4000 + int(random() % 40), 1 + int(random() % 50));
        const QString dc = random() % 2 ? QStringLiteral("D") : QStringLiteral("C");
        const QString other = dc == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
        const QString amount = MoneyAmount::fromCents(qint64(random() % 100000000) + 1).toPlainString();
        const QString desc = QStringLiteral("TRANSAKSI %1").arg(i);
        const QString jeniskb = cashBank < 20 ? QStringLiteral("01") : QStringLiteral("02");
        const QString src = dc == QLatin1String("D") ? QStringLiteral("REC") : QStringLiteral("DNP");
        items.add({refno, day, dc, amount, desc, kasbank, lawan, jeniskb, QStringLiteral("%1").arg(i % 2 + 1, 3, 10, QLatin1Char('0'))});
        journal.add({refno, day, kasbank, dc, amount, desc, src, jeniskb, QString(), QStringLiteral("1")});
        journal.add({refno, day, lawan, other, amount, desc, src, jeniskb, QString(), QStringLiteral("2")});
    }
    items.flush();
    journal.flush();
    BulkInsert ledger(db, QStringLiteral("[03GT0] (REFNO, TRDATE, ACCNO, DC, TRAMT, SRC, TK)"), 7);
    for (int v = 0; v < 1000; ++v) {
        const QDate day(2017, 3, 1 + v % 28);
        ledger.add({QStringLiteral("JV%1").arg(v), day, QStringLiteral("4800.0002.01"), QStringLiteral("D"),
                    QStringLiteral("1000.00"), QStringLiteral("GL "), QString()});
        ledger.add({QStringLiteral("JV%1").arg(v), day, accountNo(4000 + v % 40, 1), QStringLiteral("C"),
                    QStringLiteral("1000.00"), QStringLiteral("GL "), QString()});
    }
    ledger.flush();
}

struct Run
{
    qint64 firstMs = 0;
    qint64 secondMs = 0;
    qint64 floorMs = 0;
    bool posted = false;
};

Run timeCashBankPosting(Database &db)
{
    Run r;
    UntypedLegList(db).prepare();
    QElapsedTimer clock;
    clock.start();
    r.posted = CashBankPosting(db, 3, QStringLiteral("01")).run();
    r.firstMs = clock.restart();
    CashBankPosting(db, 3, QStringLiteral("01")).run();
    r.secondMs = clock.restart();
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT JENISTR, TRDATE, DC, SUM(TRAMT) FROM JOURNAL03 WHERE TK IN ('1', '2') GROUP BY JENISTR, TRDATE, DC"));
    int groups = 0;
    while (q.next())
        ++groups;
    r.floorMs = clock.elapsed();
    return r;
}

void cashBankSection(const ConnectionSettings &where, const QString &engine, int legs)
{
    DatabaseSetupOptions options;
    options.connection = where;
    options.fiscalYear = 2017;
    options.overwrite = true;
    DatabaseSetup(options).run();
    Database db;
    db.open(where);
    {
        TransactionGuard guard(db);
        fillMasterData(db);
        fillCashBankMonth(db, legs);
        guard.commit();
    }
    const Run r = timeCashBankPosting(db);
    out() << QStringLiteral("cash/bank posting, %1, %2 legs: first run %3 ms (%4), second run %5 ms; "
                            "engine's GROUP BY %6 ms\n")
                 .arg(engine).arg(legs).arg(r.firstMs).arg(r.posted ? "posted" : "NOT POSTED")
                 .arg(r.secondMs).arg(r.floorMs);
    out() << QStringLiteral("cash/bank posting, %1: peak memory %2 MB\n").arg(engine).arg(peakMemoryMb());
    out() << QStringLiteral("cash/bank posting %1: ratio %2\n").arg(engine).arg(ratio(r.firstMs, r.floorMs), 0, 'f', 1);
    out().flush();
}

// ---- GL posting

struct Month
{
    int lines = 1000000;
    int accounts = 5000;
};

QString accountNumber(int k)
{
    return QStringLiteral("%1.%2.00").arg(1000 + k / 100, 4, 10, QLatin1Char('0')).arg(k % 100, 4, 10, QLatin1Char('0'));
}

// GM0: `accounts` posting accounts and a few headers; then the lines, made by the engine
// itself from a number series so that loading 1,000,000 lines takes seconds, not minutes.
void fillGlMonth(Database &db, const Month &month)
{
    TransactionGuard guard(db);
    PreparedStatement account = db.prepare(QStringLiteral(
        "INSERT INTO GM0 (ACCNO, [DESC], [LEVEL], POSTING, PY12, CY03) VALUES (?, ?, 3, ?, 0, 0)"));
    for (int k = 0; k < month.accounts; ++k)
        account.run({accountNumber(k), QStringLiteral("PERKIRAAN %1").arg(k), 1});
    for (int h = 1; h <= 9; ++h)
        account.run({QStringLiteral("%1000.0000.00").arg(h), QStringLiteral("JUDUL %1").arg(h), 0});
    db.execute(QStringLiteral("CREATE TABLE bench_accounts (K INTEGER, ACCNO VARCHAR(12))"));
    PreparedStatement numbered = db.prepare(QStringLiteral("INSERT INTO bench_accounts VALUES (?, ?)"));
    for (int k = 0; k < month.accounts; ++k)
        numbered.run({k, accountNumber(k)});
    // Line i: account (i * 7) mod accounts, debit when i is even, amount i * 7919 mod 10^8 cents.
    const QString lines = QStringLiteral(
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
        "INSERT INTO %1 (REFNO, TRDATE, ACCNO, VA_KODE, DC, TRAMT, TRAVA, TRDESC, SRC) "
        "SELECT 'JV' || (N.I / 2), ?, A.ACCNO, '1', CASE WHEN N.I % 2 = 0 THEN 'D' ELSE 'C' END, "
        "(CAST(N.I AS BIGINT) * 7919 % 100000000) / 100.0, (CAST(N.I AS BIGINT) * 7919 % 100000000) / 100.0, 'BENCH', %2 "
        "FROM N JOIN bench_accounts A ON A.K = (N.I * 7) % ?");
    const int half = month.lines / 2;
    db.execute(lines.arg(QStringLiteral("[03GT0]"), QStringLiteral("'GL '")), {half, QDate(2017, 3, 15), month.accounts});
    db.execute(lines.arg(QStringLiteral("JOURNAL03"), QStringLiteral("'REC'")),
               {month.lines - half, QDate(2017, 3, 16), month.accounts});
    db.execute(QStringLiteral("DROP TABLE bench_accounts"));
    guard.commit();
}

// A memory figure of /proc/self/status in MB: "VmHWM:" the peak resident memory since the
// last reset, "VmRSS:" the resident memory now (Linux).
double statusMegabytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

qint64 bestOf(const QList<qint64> &times)
{
    return *std::min_element(times.begin(), times.end());
}

struct GlResult
{
    QList<qint64> postingMs, checkMs, bareMs;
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
        r.residentBeforeMb = statusMegabytes("VmRSS:");
        resetPeak();
        QElapsedTimer clock;
        clock.start();
        GlPosting posting(db, 3);
        const GlAccountCheck check = posting.checkIntoErrorTable();
        r.checkMs << clock.elapsed();
        if (check.foundErrors())
            qFatal("the bench month has offending lines");
        posting.post(check);
        r.postingMs << clock.elapsed();
        r.peakMb = qMax(r.peakMb, statusMegabytes("VmHWM:"));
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
    out() << "  peak memory of the posting:  " << QString::number(r.peakMb, 'f', 1) << " MB ("
          << QString::number(r.residentBeforeMb, 'f', 1) << " MB resident before it)\n";
    out() << "  posted CY03 total:           " << r.posted << "  (lines: debits - credits " << r.lines << ")\n";
    out() << "  posting (" << engine << "): ratio " << QString::number(r.ratio(), 'f', 2) << "\n";
    out().flush();
}

// The GL section on one engine; returns its ratio.
double glSection(const ConnectionSettings &connection, const QString &engine, const Month &month)
{
    DatabaseSetupOptions options;
    options.connection = connection;
    options.fiscalYear = 2017;
    options.overwrite = true;
    DatabaseSetup(options).run();
    Database db;
    db.open(connection);
    QElapsedTimer clock;
    clock.start();
    fillGlMonth(db, month);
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
    const int legs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200000;
    const ConnectionSettings embedded{QStringLiteral("(local)"), QStringLiteral("BENCH_POSTING"), QString(), QString()};
    const QString pgHost = qEnvironmentVariable("TARVIK_TEST_PGHOST");
    const ConnectionSettings postgres{pgHost, QStringLiteral("bench_posting"), qEnvironmentVariable("TARVIK_TEST_PGUSER"),
                                      qEnvironmentVariable("TARVIK_TEST_PGPASSWORD")};

    // The GL section first, so that its memory figures start from a small process.
    double glRatio = glSection(embedded, QStringLiteral("sqlite"), month);
    if (!pgHost.isEmpty())
        glRatio = qMax(glRatio, glSection(postgres, QStringLiteral("postgres"), month));

    cashBankSection(embedded, QStringLiteral("embedded"), legs);
    if (!pgHost.isEmpty())
        cashBankSection(postgres, QStringLiteral("PostgreSQL"), legs);
    out() << "posting: ratio " << QString::number(glRatio, 'f', 2) << "\n";
    return 0;
}
