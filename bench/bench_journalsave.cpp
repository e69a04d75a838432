// bench_journalsave: saves a 20-line journal voucher over and over into a month table that
// already holds a million lines, through the journal voucher's save as the screen calls it
// (the voucher as the screen read it, the lines' work rows) and, in turn with it, through the
// floor on the same database. Prints p50 and p99 per save, on the embedded engine and, when
// TARVIK_TEST_PGHOST names a server, on PostgreSQL. Both run on the program's connection, so
// both commit as it does: on the disk before the save returns.
//
// The floor: the write turn (the embedded engine's BEGIN IMMEDIATE; on PostgreSQL BEGIN and
// one pg_try_advisory_xact_lock, which no design with several writers can leave out), one
// read of the reference's rows (compared with the voucher read before, and their sources),
// the lines' work rows deleted in one statement (all of them there) and the reference's in
// another, the reference's rows deleted, the lines inserted, the commit; every statement
// prepared once. It leaves out: the year check (the program reads X_TAHUN), the second read of
// the reference (the program reads the voucher and its sources apart), each statement
// prepared per save, the program's value conversions. For comparison it runs once more
// without the turn.
//
// Usage: bench_journalsave [lines] [saves]   (default 1,000,000 and 1,000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "benchdatabase.h"
#include "benchmemory.h"

#include "data/schema.h"
#include "transactions/journal/journalledgertable.h"
#include "transactions/journal/journalrows.h"

namespace {

const QString table = QStringLiteral("[05GT0]");
constexpr int voucherLines = 20;
constexpr int references = 50;
// Any key: the floor never runs beside another writer, it only pays for taking a free turn.
constexpr qint64 floorTurnKey = 0x42656e6368;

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

// The work rows a voucher has before it is saved (not timed): the rows the screen writes as
// each line is entered, here in one transaction with the insert prepared once, so that
// setting up a save neither waits for the disk once per line nor asks the catalogue for the
// table's columns. The lines come back with their rows' numbers, as the screen holds them.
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

// The screen's save, given the voucher as the screen read it: the one this saver stored
// under the reference last (none the first time).
class ScreenSave
{
public:
    explicit ScreenSave(Database &db) : m_db(db) {}

    double save(const JournalHeader &header, const QList<JournalLine> &lines)
    {
        const JournalLedgerTable::Voucher asRead = m_stored.value(header.reference);
        QElapsedTimer clock;
        clock.start();
        if (JournalLedgerTable(m_db, table).save(header, lines, asRead) != JournalLedgerTable::SaveResult::Saved)
            qFatal("the program refused to save %s", qPrintable(header.reference));
        const double ms = clock.nsecsElapsed() / 1e6;
        JournalLedgerTable::Voucher stored{header.date, lines};
        for (JournalLine &l : stored.lines)
            l.notrx.reset();
        m_stored.insert(header.reference, stored);
        return ms;
    }

private:
    Database &m_db;
    QHash<QString, JournalLedgerTable::Voucher> m_stored;
};

// The floor: the same result by the shortest path, statements prepared once on the driver.
class FloorSave
{
public:
    FloorSave(Database &db, bool takesTurn)
        : m_handle(db.handle()), m_sqlite(db.dialect().isSqlite()), m_takesTurn(takesTurn), m_begin(m_handle),
          m_turn(m_handle), m_read(m_handle), m_takeWork(m_handle), m_removeWork(m_handle), m_remove(m_handle),
          m_insert(m_handle), m_commit(m_handle),
          m_day(m_sqlite ? QStringLiteral("2017-05-20 00:00:00") : QStringLiteral("2017-05-20"))
    {
        const QString t = db.dialect().quoteName(table);
        const QString work = db.dialect().quoteName(QStringLiteral("HISGT0"));
        const QString ref = QStringLiteral("UPPER(RTRIM(REFNO)) = UPPER(RTRIM(?))");
        m_beginSql = m_sqlite && takesTurn ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
        m_turn.prepare(QStringLiteral("SELECT pg_try_advisory_xact_lock(%1)").arg(floorTurnKey));
        m_read.setForwardOnly(true);
        m_read.prepare(QStringLiteral("SELECT accno, dc, trdesc, tramt, trava, rate, va_kode, trdate, src FROM %1 "
                                      "WHERE %2 ORDER BY notrx").arg(t, ref));
        m_takeWork.prepare(QStringLiteral("DELETE FROM %1 WHERE notrx IN (%2)")
                               .arg(work, QStringList(voucherLines, QStringLiteral("?")).join(QLatin1Char(','))));
        m_removeWork.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(work, ref));
        m_remove.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t, ref));
        m_insert.prepare(QStringLiteral("INSERT INTO %1 (REFNO, TRDATE, ACCNO, VA_KODE, RATE, DC, TRAMT, TRAVA, TRDESC, "
                                        "SEQNO, SRC, JENISKB, JENISTR, TK, \"%2\", USERID) "
                                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                             .arg(t, db.dialect().catalogName(QStringLiteral("UPDATE"))));
    }

    double save(const JournalHeader &header, const QList<JournalLine> &lines)
    {
        QElapsedTimer clock;
        clock.start();
        m_begin.exec(m_beginSql);
        if (m_takesTurn && !m_sqlite && (!m_turn.exec() || !m_turn.next() || !m_turn.value(0).toBool()))
            qFatal("the floor did not get the write turn");
        m_read.addBindValue(header.reference);
        m_read.exec();
        if (!asRead(m_stored.value(header.reference)))
            qFatal("the floor found %s changed", qPrintable(header.reference));
        for (const JournalLine &l : lines)
            m_takeWork.addBindValue(l.notrx.value_or(0));
        m_takeWork.exec();
        if (m_takeWork.numRowsAffected() != voucherLines)
            qFatal("the floor found a work row gone");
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
        m_removeWork.addBindValue(header.reference);
        m_removeWork.exec();
        m_commit.exec(QStringLiteral("COMMIT"));
        const double ms = clock.nsecsElapsed() / 1e6;
        m_stored.insert(header.reference, lines);
        return ms;
    }

private:
    // The rows read are the lines stored last under the reference, all of the voucher's source.
    bool asRead(const QList<JournalLine> &expected)
    {
        int row = 0;
        for (; m_read.next(); ++row) {
            if (row >= expected.size())
                return false;
            const JournalLine &l = expected.at(row);
            const auto text = [this](int column) { return m_read.value(column).toString().trimmed(); };
            const auto amount = [this](int column) { return MoneyAmount::fromVariant(m_read.value(column)); };
            if (text(0) != l.accno || text(1) != l.dc || text(2) != l.trdesc || amount(3) != l.tramt
                || amount(4) != l.trava || amount(5) != l.rate || text(6) != l.vaKode
                || m_read.value(7).toString().left(10) != m_day.left(10) || text(8).toUpper() != QLatin1String("GL"))
                return false;
        }
        m_read.finish();
        return row == expected.size();
    }

    QSqlDatabase m_handle;
    bool m_sqlite;
    bool m_takesTurn;
    QString m_beginSql;
    QSqlQuery m_begin, m_turn, m_read, m_takeWork, m_removeWork, m_remove, m_insert, m_commit;
    QString m_day;
    QHash<QString, QList<JournalLine>> m_stored;
};

struct Timings
{
    QList<double> screen, floor, floorWithoutTurn;
};

// Saves in turn through the screen's save and the floor's, each on references of its own,
// so neither has the warmer cache.
void timeSaves(Database &db, int saves, ScreenSave &screenSave, Timings &ms)
{
    FloorSave floor(db, true);
    FloorSave floorWithoutTurn(db, false);
    for (int i = 0; i < saves; ++i) {
        const QList<JournalLine> lines = voucher(i);
        const JournalHeader ours = headerOf(QStringLiteral("BENCH"), i);
        const JournalHeader theirs = headerOf(QStringLiteral("BARE"), i);
        const JournalHeader unturned = headerOf(QStringLiteral("LOOSE"), i);
        const QList<JournalLine> ourLines = enterWorkRows(db, ours, lines);
        const QList<JournalLine> theirLines = enterWorkRows(db, theirs, lines);
        const QList<JournalLine> unturnedLines = enterWorkRows(db, unturned, lines);
        ms.screen << screenSave.save(ours, ourLines);
        ms.floor << floor.save(theirs, theirLines);
        ms.floorWithoutTurn << floorWithoutTurn.save(unturned, unturnedLines);
    }
}

QString line(const QString &what, const Percentiles &p)
{
    return QStringLiteral("  %1 p50 %2 ms  p99 %3 ms\n").arg(what).arg(p.p50, 0, 'f', 2).arg(p.p99, 0, 'f', 2);
}

double runEngine(const QString &engine, const ConnectionSettings &settings, int lines, int saves, QTextStream &out)
{
    benchdatabase::create(settings);
    Database db;
    db.open(settings);
    benchdatabase::choosePeriod(db);
    QElapsedTimer fill;
    fill.start();
    fillMonth(db, lines);
    out << engine << ": " << lines << " lines in " << table << " (filled in " << fill.elapsed() << " ms), "
        << saves << " saves of " << voucherLines << " lines each\n";
    out.flush();
    ScreenSave screenSave(db);
    Timings ms;
    const double residentBefore = benchmemory::statusMegabytes("VmRSS:");
    benchmemory::resetPeak();
    timeSaves(db, saves, screenSave, ms);
    const double peak = benchmemory::peakMegabytes();
    const Percentiles layer = percentiles(ms.screen);
    const Percentiles floor = percentiles(ms.floor);
    out << line(QStringLiteral("journal voucher save:     "), layer);
    out << line(QStringLiteral("floor (with the turn):    "), floor);
    out << line(QStringLiteral("floor without the turn:   "), percentiles(ms.floorWithoutTurn));
    out << QStringLiteral("  peak memory of the saves: %1 MB (%2 MB resident before them)\n")
               .arg(peak, 0, 'f', 1).arg(residentBefore, 0, 'f', 1);
    // For comparison: the same save with the month's indexes dropped, a few times.
    for (const schema::Index &index : schema::indexesOf(table))
        db.execute(QStringLiteral("DROP INDEX ") + index.name);
    QList<double> unindexedMs;
    for (int i = 0; i < 10; ++i) {
        const JournalHeader header = headerOf(QStringLiteral("BENCH"), i);
        unindexedMs << screenSave.save(header, enterWorkRows(db, header, voucher(i)));
    }
    const Percentiles unindexed = percentiles(unindexedMs);
    out << QStringLiteral("  without the month's indexes: p50 %1 ms (10 saves)\n").arg(unindexed.p50, 0, 'f', 2);
    out.flush();
    db.close();
    return floor.p50 > 0 ? layer.p50 / floor.p50 : 0.0;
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
    out << "Floor: the write turn, one read of the reference's rows, the work rows and the reference's rows deleted, "
           "the lines inserted, the commit.\nIt leaves out: the year check, a second read of the reference, "
           "preparing each statement per save, the program's value conversions.\n";

    const QString name = QStringLiteral("bench_journalsave_%1").arg(QCoreApplication::applicationPid());
    const double sqliteRatio = runEngine(QStringLiteral("SQLite"), {QStringLiteral("(local)"), name, QString(), QString()},
                                         lines, saves, out);
    out << QStringLiteral("SQLite save p50 against the floor: %1\n").arg(sqliteRatio, 0, 'f', 2);
    double ratio = sqliteRatio;
    const QString pgHost = qEnvironmentVariable("TARVIK_TEST_PGHOST");
    if (!pgHost.isEmpty()) {
        const ConnectionSettings pg{pgHost, name, qEnvironmentVariable("TARVIK_TEST_PGUSER", QStringLiteral("postgres")),
                                    qEnvironmentVariable("TARVIK_TEST_PGPASSWORD")};
        ratio = runEngine(QStringLiteral("PostgreSQL"), pg, lines, saves, out);
        out << QStringLiteral("PostgreSQL save p50 against the floor: %1\n").arg(ratio, 0, 'f', 2);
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
