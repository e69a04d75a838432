// bench_dbfimport: imports a generated legacy month file GT03.DBF into [03GT0], once through
// the program's import (every record read and converted first, as before the question, then
// the step: read, convert, bulk insert, one transaction) and once through
// the engine's own bulk path with the same rows, already decoded in memory, in one
// transaction: on the embedded engine one prepared insert through SQLite's C API; on
// PostgreSQL (with TARVIK_TEST_PGHOST set, host:port, and TARVIK_TEST_PGUSER) COPY FROM STDIN
// through libpq on a connection of its own. Both go into the same table of the same
// database, indexed on its reference and account, and commit as durably as the program does
// (the embedded log synced at the commit, the server's commit waited for). Like the import's
// step, each floor takes the book's write turn (BEGIN IMMEDIATE; the server's advisory lock)
// and empties the table first. The floors leave out reading the file and converting its
// values (twice in the import: every record is read before the question, then written), and
// the import's look-ups of the table's columns; the COPY floor writes the decoded text as
// it is, since these rows hold no character COPY would escape.
// Peak memory is the process's peak after the imports, before the floors' rows are decoded.
// The last line is PostgreSQL's ratio when it runs, else the embedded engine's.
// Usage: bench_dbfimport [records]   (default 1,000,000)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <libpq-fe.h>
#include <random>
#include <sqlite3.h>
#include <sys/resource.h>

#include "benchdatabase.h"

#include "core/moneyamount.h"
#include "platform/dbf/dbftable.h"
#include "posting/dbfimport/dbfimport.h"
#include "support/legacybooks.h"

namespace {

const QString table = QStringLiteral("[03GT0]");

// Writes GL/GT03.DBF with vouchers of four lines: two accounts of a chart of 300, odd-cent
// amounts, one date per voucher.
void writeMonthFile(const QString &folder, int records)
{
    DbfWriter w = legacybooks::writerFor(QStringLiteral("GT03.DBF"));
    QDir().mkpath(folder + QStringLiteral("/GL"));
    QFile file(folder + QStringLiteral("/GL/GT03.DBF"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the DBF file");
    file.write(w.header(quint32(records)));
    std::mt19937_64 random(42);
    QVariantList line = legacybooks::record(QStringLiteral("GT03.DBF"), 1);
    QByteArray chunk;
    for (int i = 0; i < records; ++i) {
        const QDate day(2017, 3, 1 + (i / 4) % 31);
        const QString amount = MoneyAmount::fromCents(qint64(random() % 500000000) * 2 + 1).toPlainString();
        line[0] = QStringLiteral("JV%1").arg(i / 4, 7, 10, QLatin1Char('0'));
        line[1] = day;
        line[2] = QStringLiteral("%1.%2.00").arg(1100 + int(random() % 30)).arg(1000 + int(random() % 10));
        line[4] = QStringLiteral("1.0000");
        line[5] = i % 2 ? QStringLiteral("C") : QStringLiteral("D");
        line[6] = line[7] = amount;
        line[8] = QStringLiteral("Pembayaran angsuran nasabah %1").arg(i);
        line[9] = QString::number(i % 4 + 1);
        line[10] = QStringLiteral("GL ");
        line[14] = day;
        chunk += w.record(line);
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk + QByteArray("\x1A"));
}

// The rows the import writes, as text the C API binds (dates as the program stores them).
struct Row
{
    QByteArray values[15];
    int seqno = 0;
};

std::vector<Row> decodedRows(const QString &path)
{
    std::vector<Row> rows;
    DbfTable file(path);
    rows.reserve(file.recordCount());
    const int text[] = {0, 2, 3, 5, 8, 10, 11, 12, 13};
    while (file.next()) {
        Row r;
        for (int f : text)
            r.values[f] = file.value(f).toString().toUtf8();
        for (int f : {4, 6, 7})
            r.values[f] = file.value(f).toString().toUtf8();
        for (int f : {1, 14})
            r.values[f] = file.value(f).toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        r.seqno = file.value(9).toInt();
        rows.push_back(std::move(r));
    }
    return rows;
}

qint64 sqliteBulkInsert(const QString &dbPath, const std::vector<Row> &rows)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(dbPath.toUtf8().constData(), &db) != SQLITE_OK)
        qFatal("cannot open %s", sqlite3_errmsg(db));
    sqlite3_busy_timeout(db, 30000);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    QElapsedTimer clock;
    clock.start();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "DELETE FROM \"03GT0\"", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO \"03GT0\" (REFNO,TRDATE,ACCNO,VA_KODE,RATE,DC,TRAMT,TRAVA,TRDESC,SEQNO,SRC,"
                       "JENISKB,JENISTR,TK,\"UPDATE\",USERID) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    for (const Row &r : rows) {
        for (int f = 0; f < 15; ++f) {
            if (f == 9)
                sqlite3_bind_int(insert, 10, r.seqno);
            else
                sqlite3_bind_text(insert, f + 1, r.values[f].constData(), int(r.values[f].size()), SQLITE_STATIC);
        }
        sqlite3_bind_text(insert, 16, "", 0, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE)
            qFatal("insert failed: %s", sqlite3_errmsg(db));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const qint64 ms = clock.elapsed();
    sqlite3_close(db);
    return ms;
}

DbfImportStep monthStep()
{
    for (const DbfImportStep &step : legacyImportSteps(LegacyGroup::GL))
        if (step.table == table)
            return step;
    return {};
}

// The time of the whole import; readFirstMs: the part of it that reads every record first.
qint64 importThroughProgram(Database &db, const QString &folder, qint64 &readFirstMs)
{
    QElapsedTimer clock;
    clock.start();
    try {
        DbfImport import(db, folder);
        import.checkStep(monthStep());
        readFirstMs = clock.elapsed();
        import.runStep(monthStep());
    } catch (const DbfImportError &e) {
        qFatal("import failed: %s", qPrintable(e.description));
    }
    return clock.elapsed();
}

void emptyTable(Database &db)
{
    db.execute(QStringLiteral("DELETE FROM ") + table);
    if (db.dialect().isSqlite())
        db.executeNative(QStringLiteral("VACUUM"));
}

ConnectionSettings setUp(const ConnectionSettings &connection)
{
    benchdatabase::create(connection);
    Database db;
    db.open(connection);
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS bench_refno ON [03GT0] (REFNO)"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS bench_accno ON [03GT0] (ACCNO)"));
    return connection;
}

ConnectionSettings postgresConnection()
{
    ConnectionSettings pg;
    pg.server = qEnvironmentVariable("TARVIK_TEST_PGHOST");
    pg.login = qEnvironmentVariable("TARVIK_TEST_PGUSER", QStringLiteral("postgres"));
    pg.password = qEnvironmentVariable("TARVIK_TEST_PGPASSWORD");
    pg.database = QStringLiteral("bench_dbfimport");
    return pg;
}

void execOrDie(PGconn *pg, const char *sql, ExecStatusType expected)
{
    PGresult *result = PQexec(pg, sql);
    if (PQresultStatus(result) != expected)
        qFatal("%s failed: %s", sql, PQerrorMessage(pg));
    PQclear(result);
}

// The same rows by COPY FROM STDIN in one transaction, on a libpq connection of its own.
qint64 postgresCopy(const ConnectionSettings &settings, const std::vector<Row> &rows)
{
    const auto [host, port] = Database::serverHostPort(settings.server);
    const QByteArray conninfo = QStringLiteral("host='%1' port=%2 user='%3' password='%4' dbname='%5'")
                                    .arg(host).arg(port).arg(settings.login, settings.password, settings.database)
                                    .toUtf8();
    PGconn *pg = PQconnectdb(conninfo.constData());
    if (PQstatus(pg) != CONNECTION_OK)
        qFatal("cannot connect: %s", PQerrorMessage(pg));
    execOrDie(pg, "SET synchronous_commit = on", PGRES_COMMAND_OK);
    QElapsedTimer clock;
    clock.start();
    execOrDie(pg, "BEGIN", PGRES_COMMAND_OK);
    execOrDie(pg, "SELECT pg_try_advisory_xact_lock(1)", PGRES_TUPLES_OK);
    execOrDie(pg, "DELETE FROM \"03gt0\"", PGRES_COMMAND_OK);
    execOrDie(pg,
              "COPY \"03gt0\" (refno,trdate,accno,va_kode,rate,dc,tramt,trava,trdesc,seqno,src,jeniskb,jenistr,tk,"
              "\"update\",userid) FROM STDIN",
              PGRES_COPY_IN);
    QByteArray chunk;
    chunk.reserve((1 << 20) + 4096);
    for (const Row &r : rows) {
        for (int f = 0; f < 15; ++f) {
            if (f == 9)
                chunk += QByteArray::number(r.seqno);
            else
                chunk += r.values[f];
            chunk += '\t';
        }
        chunk += '\n';
        if (chunk.size() >= (1 << 20)) {
            if (PQputCopyData(pg, chunk.constData(), int(chunk.size())) != 1)
                qFatal("COPY failed: %s", PQerrorMessage(pg));
            chunk.clear();
        }
    }
    if (PQputCopyData(pg, chunk.constData(), int(chunk.size())) != 1 || PQputCopyEnd(pg, nullptr) != 1)
        qFatal("COPY failed: %s", PQerrorMessage(pg));
    PGresult *result = PQgetResult(pg);
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
        qFatal("COPY failed: %s", PQerrorMessage(pg));
    PQclear(result);
    execOrDie(pg, "COMMIT", PGRES_COMMAND_OK);
    const qint64 ms = clock.elapsed();
    PQfinish(pg);
    return ms;
}

void dropPostgres(ConnectionSettings pg)
{
    Database admin;
    pg.database = QStringLiteral("postgres");
    admin.open(pg);
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS bench_dbfimport WITH (FORCE)"));
}

qint64 peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

QString ratio(qint64 ms, qint64 floorMs)
{
    return QString::number(floorMs > 0 ? double(ms) / double(floorMs) : 0.0, 'f', 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const bool withPostgres = !qEnvironmentVariableIsEmpty("TARVIK_TEST_PGHOST");
    QTextStream out(stdout);

    const QString folder = home.path() + QStringLiteral("/books");
    writeMonthFile(folder, records);

    // The program's import on each engine.
    const ConnectionSettings embedded = setUp({QStringLiteral("(local)"), QStringLiteral("BENCH_DBF"), {}, {}});
    Database sqlite;
    sqlite.open(embedded);
    qint64 readFirstMs = 0;
    const qint64 importMs = importThroughProgram(sqlite, folder, readFirstMs);
    if (sqlite.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt() != records)
        qFatal("the import did not write every record");
    emptyTable(sqlite);
    sqlite.close();
    const ConnectionSettings pg = postgresConnection();
    qint64 pgImportMs = 0;
    qint64 pgReadFirstMs = 0;
    if (withPostgres) {
        setUp(pg);
        Database db;
        db.open(pg);
        pgImportMs = importThroughProgram(db, folder, pgReadFirstMs);
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt() != records)
            qFatal("the import did not write every record");
        emptyTable(db);
        db.execute(QStringLiteral("VACUUM \"03gt0\""));
    }
    const qint64 importPeak = peakMegabytes();

    // The floors, with the rows decoded in memory.
    const std::vector<Row> rows = decodedRows(folder + QStringLiteral("/GL/GT03.DBF"));
    const qint64 bulkMs = sqliteBulkInsert(Database::embeddedPath(QStringLiteral("BENCH_DBF")), rows);
    const qint64 copyMs = withPostgres ? postgresCopy(pg, rows) : 0;
    if (withPostgres)
        dropPostgres(pg);

    out << "Records: " << records << " of GL/GT03.DBF into [03GT0] (indexed on REFNO and ACCNO), "
        << QFile(folder + QStringLiteral("/GL/GT03.DBF")).size() / (1024 * 1024) << " MB\n";
    out << QStringLiteral("SQLite: import %1 ms (reading every record first %2 ms), C API prepared insert in one "
                          "transaction %3 ms\n")
               .arg(importMs).arg(readFirstMs).arg(bulkMs);
    if (withPostgres)
        out << QStringLiteral("PostgreSQL %1: import %2 ms (reading every record first %3 ms), COPY FROM STDIN of the "
                              "same rows %4 ms\n")
                   .arg(pg.server).arg(pgImportMs).arg(pgReadFirstMs).arg(copyMs);
    out << QStringLiteral("Peak memory of the imports: %1 MB\n").arg(importPeak);
    out << QStringLiteral("dbf import, SQLite: ratio %1\n").arg(ratio(importMs, bulkMs));
    if (withPostgres)
        out << QStringLiteral("dbf import, PostgreSQL: ratio %1\n").arg(ratio(pgImportMs, copyMs));
    return 0;
}
