// bench_ledger: inserts and sums ledger lines of a month table on the embedded engine, once
// through the data layer (prepared positional insert, exact MoneyAmount sums) and once as
// plain SQL on the same file (bare QSqlQuery INSERT, SQL SUM of the stored REAL values).
// Usage: bench_ledger [lines]   (default 1,000,000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <random>

#include "data/databasesetup.h"
#include "core/moneyamount.h"

namespace {

// Holds one path's results: both timings in milliseconds and the debit and credit totals as text,
// so that the exact sums and the floating-point sums can be printed side by side.
struct Timing
{
    qint64 insertMs = 0;
    qint64 sumMs = 0;
    QString debit;
    QString credit;
};

// Pairs of lines of the same odd-cent amount, one debit and one credit.
qint64 amountOf(std::mt19937_64 &random)
{
    // The remainder lies in 0..49,999,999,999, so the result is an odd count of cents from 1 to
    // 99,999,999,999; for example, a remainder of 7 gives 15 cents, which is 0.15.
    return qint64(random() % 50000000000LL) * 2 + 1;
}

Timing throughLayer(Database &db, int lines)
{
    Timing t;
    // Both paths use the same seed, so they draw the same amounts in the same order and their
    // totals can be compared line for line.
    std::mt19937_64 random(42);
    QElapsedTimer clock;
    clock.start();
    {
        TransactionGuard guard(db);
        PreparedStatement insert = db.prepareInsertRow(QStringLiteral("[03GT0]"));
        // Indices 0, 5, 6 and 7 (REFNO, DC, TRAMT, TRAVA) change per row; every other column keeps
        // these values for all rows.
        QVariantList line = {QString(), QDate(2017, 3, 15), QStringLiteral("1101.0001.00"), QStringLiteral("1"),
                             QStringLiteral("1.00"), QString(), QString(), QString(), QStringLiteral("line"), 0,
                             QStringLiteral("GL "), QString(), QString(), QString(), QDate(2017, 3, 15),
                             QStringLiteral("ADMIN")};
        // Each step writes one debit and one credit of the same amount, so the two totals must
        // match. An odd count is rounded up: 3 lines gives 4 rows.
        for (int i = 0; i < lines; i += 2) {
            const QString amount = MoneyAmount::fromCents(amountOf(random)).toPlainString();
            // Both rows of a pair share a reference; for example, i = 4 gives JV2.
            line[0] = QStringLiteral("JV%1").arg(i / 2);
            line[6] = amount;
            line[7] = amount;
            line[5] = QStringLiteral("D");
            insert.run(line);
            line[5] = QStringLiteral("C");
            insert.run(line);
        }
        guard.commit();
    }
    // restart() returns the insert time and restarts the clock, so the sum is timed on its own.
    t.insertMs = clock.restart();
    MoneyAmount debit, credit;
    // Every row is fetched and added up in MoneyAmount, so the sum's time includes reading the
    // whole table into the program.
    QueryRows q = db.exec(QStringLiteral("SELECT DC, TRAMT FROM [03GT0]"));
    while (q.next())
        (q.value(0).toString() == QLatin1String("D") ? debit : credit) += MoneyAmount::fromVariant(q.value(1));
    t.sumMs = clock.elapsed();
    t.debit = debit.toPlainString();
    t.credit = credit.toPlainString();
    return t;
}

Timing plainSql(Database &db, int lines)
{
    Timing t;
    std::mt19937_64 random(42);
    QSqlDatabase handle = db.handle();
    QElapsedTimer clock;
    clock.start();
    handle.transaction();
    QSqlQuery insert(handle);
    insert.prepare(QStringLiteral(
        "INSERT INTO \"03GT0\" (REFNO, TRDATE, ACCNO, VA_KODE, RATE, DC, TRAMT, TRAVA, TRDESC, SEQNO, SRC, "
        "JENISKB, JENISTR, TK, \"UPDATE\", USERID) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    const QString day = QStringLiteral("2017-03-15 00:00:00");
    for (int i = 0; i < lines; i += 2) {
        // The same cents are bound as a double, so any rounding shows up in the SQL SUM below.
        const double amount = double(amountOf(random)) / 100.0;
        for (const char *dc : {"D", "C"}) {
            insert.bindValue(0, QStringLiteral("JV%1").arg(i / 2));
            insert.bindValue(1, day);
            insert.bindValue(2, QStringLiteral("1101.0001.00"));
            insert.bindValue(3, QStringLiteral("1"));
            insert.bindValue(4, 1.0);
            insert.bindValue(5, QLatin1String(dc));
            insert.bindValue(6, amount);
            insert.bindValue(7, amount);
            insert.bindValue(8, QStringLiteral("line"));
            insert.bindValue(9, 0);
            insert.bindValue(10, QStringLiteral("GL "));
            insert.bindValue(11, QString());
            insert.bindValue(12, QString());
            insert.bindValue(13, QString());
            insert.bindValue(14, day);
            insert.bindValue(15, QStringLiteral("ADMIN"));
            insert.exec();
        }
    }
    // One transaction around all the inserts, as on the layer path, so neither path waits on a
    // commit per row.
    handle.commit();
    t.insertMs = clock.restart();
    QSqlQuery sum(handle);
    sum.exec(QStringLiteral("SELECT DC, SUM(TRAMT) FROM \"03GT0\" GROUP BY DC"));
    while (sum.next())
        (sum.value(0).toString() == QLatin1String("D") ? t.debit : t.credit) = QString::number(sum.value(1).toDouble(), 'f', 6);
    t.sumMs = clock.elapsed();
    return t;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    // Points XDG_DATA_HOME at a temporary directory that lives until main returns.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    QTextStream out(stdout);

    DatabaseSetupOptions options;
    options.connection = ConnectionSettings{QStringLiteral("(local)"), QStringLiteral("BENCH_GL"), QString(), QString()};
    options.fiscalYear = 2017;
    DatabaseSetup(options).run();
    Database db;
    db.open(options.connection);

    const Timing layer = throughLayer(db, lines);
    // Empties the table so the plain path inserts into the same starting state the layer path had.
    db.execute(QStringLiteral("DELETE FROM [03GT0]"));
    const Timing plain = plainSql(db, lines);

    // Gives 0 rather than dividing by zero when the plain path took under a millisecond.
    const auto ratio = [](qint64 a, qint64 b) { return b > 0 ? double(a) / double(b) : 0.0; };
    out << "Ledger lines: " << lines << " in [03GT0] on " << Database::embeddedPath(QStringLiteral("BENCH_GL")) << "\n";
    out << QStringLiteral("%1 %2 %3 %4\n").arg(QString(), 28).arg(QStringLiteral("insert ms"), 10)
               .arg(QStringLiteral("sum ms"), 8).arg(QStringLiteral("total ms"), 9);
    // A negative field width pads the label on the right, so it lines up under the blank first
    // column of the header.
    out << QStringLiteral("%1 %2 %3 %4\n").arg(QStringLiteral("layer (exact MoneyAmount)"), -28).arg(layer.insertMs, 10)
               .arg(layer.sumMs, 8).arg(layer.insertMs + layer.sumMs, 9);
    out << QStringLiteral("%1 %2 %3 %4\n").arg(QStringLiteral("plain SQL (SUM of REAL)"), -28).arg(plain.insertMs, 10)
               .arg(plain.sumMs, 8).arg(plain.insertMs + plain.sumMs, 9);
    out << QStringLiteral("ratio layer/plain: insert %1, sum %2, total %3\n")
               .arg(ratio(layer.insertMs, plain.insertMs), 0, 'f', 2)
               .arg(ratio(layer.sumMs, plain.sumMs), 0, 'f', 2)
               .arg(ratio(layer.insertMs + layer.sumMs, plain.insertMs + plain.sumMs), 0, 'f', 2);
    out << "layer sums:     debit " << layer.debit << "  credit " << layer.credit << "\n";
    out << "plain SQL sums: debit " << plain.debit << "  credit " << plain.credit << "\n";
    // Repeats the total ratio on one last line as the run's single summary figure.
    out << QStringLiteral("ledger insert and sum: ratio %1\n")
               .arg(ratio(layer.insertMs + layer.sumMs, plain.insertMs + plain.sumMs), 0, 'f', 2);
    return 0;
}
