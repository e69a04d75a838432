// bench_journalsave: saves a 20-line journal voucher over and over into a month table that
// already holds a million lines, through the journal voucher's save (refuse another source,
// delete the reference's rows, insert the lines, delete its work rows, one transaction) and,
// in turn with it, as the same statements in bare SQL on the same database. Prints p50 and p99 per save, on
// the embedded engine and, when TARVIK_TEST_PGHOST names a server, on PostgreSQL. Both run on
// the program's connection, so both commit as it does: on the disk before the save returns.
// Usage: bench_journalsave [lines] [saves]   (default 1,000,000 and 1,000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "benchdatabase.h"

#include "data/schema.h"
#include "transactions/journal/journalledgertable.h"
#include "transactions/journal/journalworktable.h"

namespace {

const QString table = QStringLiteral("[05GT0]");
constexpr int voucherLines = 20;
constexpr int references = 50;

struct Percentiles
{
    double p50 = 0;
    double p99 = 0;
};

Percentiles percentiles(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    if (ms.isEmpty())
        return {};
    const auto at = [&ms](double q) { return ms.at(qMin(ms.size() - 1, qsizetype(q * ms.size()))); };
    return {at(0.50), at(0.99)};
}

// The month's lines: two per voucher, on the engine's own bulk path.
void fillMonth(Database &db, int lines)
{
    const QString select = QStringLiteral(
        "'JV' || SUBSTR('0000000' || (x / 2), -7, 7), '2017-05-15 00:00:00', "
        "CASE WHEN x % 2 = 0 THEN '1101.0001.00' ELSE '4101.0001.00' END, '1', 1, "
        "CASE WHEN x % 2 = 0 THEN 'D' ELSE 'C' END, 1000.01, 1000.01, 'LINE', 0, 'GL ', '', '', '', "
        "'2017-05-15 00:00:00', 'ADMIN'");
    const QString columns = QStringLiteral("REFNO, TRDATE, ACCNO, VA_KODE, RATE, DC, TRAMT, TRAVA, TRDESC, SEQNO, "
                                           "SRC, JENISKB, JENISTR, TK, [UPDATE], USERID");
    TransactionGuard guard(db);
    if (db.dialect().isSqlite()) {
        db.execute(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                                  "INSERT INTO %2 (%3) SELECT %4 FROM c").arg(lines - 1).arg(table, columns, select));
    } else {
        db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM generate_series(0, %4) AS g(x)")
                       .arg(table, columns, QString(select).replace(QStringLiteral("SUBSTR('0000000' || (x / 2), -7, 7)"),
                                                                     QStringLiteral("LPAD((x / 2)::text, 7, '0')")))
                       .arg(lines - 1));
        db.executeNative(QStringLiteral("ANALYZE \"05gt0\""));
    }
    guard.commit();
}

QList<JournalLine> voucher(int save)
{
    QList<JournalLine> lines;
    for (int i = 0; i < voucherLines; ++i) {
        JournalLine l;
        l.accno = i % 2 ? QStringLiteral("4101.0001.00") : QStringLiteral("1101.0001.00");
        l.dc = i % 2 ? QStringLiteral("C") : QStringLiteral("D");
        l.trdesc = QStringLiteral("BENCH %1").arg(save);
        l.tramt = l.trava = MoneyAmount::fromCents(100000 + save);
        l.rate = MoneyAmount::fromCents(100);
        l.vaKode = QStringLiteral("1");
        lines << l;
    }
    return lines;
}

JournalHeader headerOf(const QString &prefix, int save)
{
    return {prefix + QStringLiteral("%1").arg(save % references, 3, 10, QLatin1Char('0')), QDate(2017, 5, 20),
            QDate(2017, 5, 20), QStringLiteral("ADMIN")};
}

// The work rows a voucher has before it is saved (not timed): the screen writes each line as
// it is entered, here they go in one transaction, so that setting up a save does not wait
// for the disk once per line.
void enterWorkRows(Database &db, const JournalHeader &header, const QList<JournalLine> &lines)
{
    TransactionGuard guard(db);
    JournalWorkTable work(db);
    for (const JournalLine &l : lines)
        work.insert(header, l);
    guard.commit();
}

double screenSave(Database &db, const JournalHeader &header, const QList<JournalLine> &lines)
{
    QElapsedTimer clock;
    clock.start();
    JournalLedgerTable(db, table).save(header, lines);
    return clock.nsecsElapsed() / 1e6;
}

// The same statements, prepared once on the driver, without the program's layers.
class BareSave
{
public:
    explicit BareSave(Database &db)
        : m_handle(db.handle()), m_check(m_handle), m_remove(m_handle), m_insert(m_handle), m_work(m_handle),
          m_day(db.dialect().isSqlite() ? QStringLiteral("2017-05-20 00:00:00") : QStringLiteral("2017-05-20"))
    {
        const QString t = db.dialect().quoteName(table);
        const QString ref = QStringLiteral("UPPER(RTRIM(REFNO)) = UPPER(RTRIM(?))");
        m_check.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND COALESCE(UPPER(RTRIM(SRC)), '') <> 'GL'")
                            .arg(t, ref));
        m_remove.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t, ref));
        m_insert.prepare(QStringLiteral("INSERT INTO %1 (REFNO, TRDATE, ACCNO, VA_KODE, RATE, DC, TRAMT, TRAVA, TRDESC, "
                                        "SEQNO, SRC, JENISKB, JENISTR, TK, \"%2\", USERID) "
                                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                             .arg(t, db.dialect().catalogName(QStringLiteral("UPDATE"))));
        m_work.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(db.dialect().quoteName(QStringLiteral("HISGT0")), ref));
    }

    double save(const JournalHeader &header, const QList<JournalLine> &lines)
    {
        QElapsedTimer clock;
        clock.start();
        m_handle.transaction();
        m_check.addBindValue(header.reference);
        m_check.exec();
        m_remove.addBindValue(header.reference);
        m_remove.exec();
        for (const JournalLine &l : lines) {
            const QVariantList values = {header.reference, m_day, l.accno, l.vaKode, l.rate.toPlainString(), l.dc,
                                         l.tramt.toPlainString(), l.trava.toPlainString(), l.trdesc, 0,
                                         QStringLiteral("GL "), QString(""), QString(""), QString(""), m_day,
                                         header.userName};
            for (const QVariant &v : values)
                m_insert.addBindValue(v);
            m_insert.exec();
        }
        m_work.addBindValue(header.reference);
        m_work.exec();
        m_handle.commit();
        return clock.nsecsElapsed() / 1e6;
    }

private:
    QSqlDatabase m_handle;
    QSqlQuery m_check, m_remove, m_insert, m_work;
    QString m_day;
};

// Saves in turn through the screen's save and as bare SQL, each on references of its own,
// so neither has the warmer cache.
void timeSaves(Database &db, int saves, QList<double> &screen, QList<double> &bare)
{
    BareSave bareSave(db);
    for (int i = 0; i < saves; ++i) {
        const QList<JournalLine> lines = voucher(i);
        const JournalHeader ours = headerOf(QStringLiteral("BENCH"), i);
        const JournalHeader theirs = headerOf(QStringLiteral("BARE"), i);
        enterWorkRows(db, ours, lines);
        enterWorkRows(db, theirs, lines);
        screen << screenSave(db, ours, lines);
        bare << bareSave.save(theirs, lines);
    }
}

double runEngine(const QString &engine, const ConnectionSettings &settings, int lines, int saves, QTextStream &out)
{
    benchdatabase::create(settings);
    Database db;
    db.open(settings);
    QElapsedTimer fill;
    fill.start();
    fillMonth(db, lines);
    out << engine << ": " << lines << " lines in " << table << " (filled in " << fill.elapsed() << " ms), "
        << saves << " saves of " << voucherLines << " lines each\n";
    QList<double> screenMs, bareMs;
    timeSaves(db, saves, screenMs, bareMs);
    const Percentiles layer = percentiles(screenMs);
    const Percentiles bare = percentiles(bareMs);
    out << QStringLiteral("  journal voucher save: p50 %1 ms  p99 %2 ms\n").arg(layer.p50, 0, 'f', 2).arg(layer.p99, 0, 'f', 2);
    out << QStringLiteral("  bare SQL, same work:  p50 %1 ms  p99 %2 ms\n").arg(bare.p50, 0, 'f', 2).arg(bare.p99, 0, 'f', 2);
    // For comparison: the same save with the month's indexes dropped, a few times.
    for (const schema::Index &index : schema::indexesOf(table))
        db.execute(QStringLiteral("DROP INDEX ") + index.name);
    QList<double> unindexedMs;
    for (int i = 0; i < 10; ++i) {
        const JournalHeader header = headerOf(QStringLiteral("BENCH"), i);
        enterWorkRows(db, header, voucher(i));
        unindexedMs << screenSave(db, header, voucher(i));
    }
    const Percentiles unindexed = percentiles(unindexedMs);
    out << QStringLiteral("  without the month's indexes: p50 %1 ms (10 saves)\n").arg(unindexed.p50, 0, 'f', 2);
    out.flush();
    db.close();
    return bare.p50 > 0 ? layer.p50 / bare.p50 : 0.0;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int saves = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;
    QTextStream out(stdout);

    const QString name = QStringLiteral("bench_journalsave_%1").arg(QCoreApplication::applicationPid());
    const double sqliteRatio = runEngine(QStringLiteral("SQLite"), {QStringLiteral("(local)"), name, QString(), QString()},
                                         lines, saves, out);
    out << QStringLiteral("SQLite save p50 against bare SQL: %1\n").arg(sqliteRatio, 0, 'f', 2);
    double ratio = sqliteRatio;
    const QString pgHost = qEnvironmentVariable("TARVIK_TEST_PGHOST");
    if (!pgHost.isEmpty()) {
        const ConnectionSettings pg{pgHost, name, qEnvironmentVariable("TARVIK_TEST_PGUSER", QStringLiteral("postgres")),
                                    qEnvironmentVariable("TARVIK_TEST_PGPASSWORD")};
        ratio = runEngine(QStringLiteral("PostgreSQL"), pg, lines, saves, out);
        out << QStringLiteral("PostgreSQL save p50 against bare SQL: %1\n").arg(ratio, 0, 'f', 2);
        try {
            Database admin;
            admin.open({pgHost, QStringLiteral("postgres"), pg.login, pg.password});
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
        } catch (const DbError &) {
        }
        ratio = std::max(ratio, sqliteRatio);
    }
    out << QStringLiteral("journal voucher save p50 against the bare engine: ratio %1\n").arg(ratio, 0, 'f', 2);
    return 0;
}
