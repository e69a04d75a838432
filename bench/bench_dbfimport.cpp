// bench_dbfimport: imports a generated legacy month file GT03.DBF into [03GT0] on the
// embedded engine, once through the program's import step (read, convert, bulk insert, one
// transaction) and once through SQLite's own bulk path: the same rows, already decoded in
// memory, by one prepared insert through the C API in one transaction. Both go into the same
// table of the same file, indexed on its reference and account.
// With TARVIK_TEST_PGHOST set (host:port, TARVIK_TEST_PGUSER), the import also runs on
// PostgreSQL and its time is printed beside COPY of the same rows (psql's \copy).
// Usage: bench_dbfimport [records]   (default 1,000,000)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <random>
#include <sqlite3.h>

#include "app/data/databasesetup.h"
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
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    QElapsedTimer clock;
    clock.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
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

qint64 importThroughProgram(Database &db, const QString &folder)
{
    QElapsedTimer clock;
    clock.start();
    try {
        DbfImport(db, folder).runStep(monthStep());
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
    DatabaseSetupOptions options;
    options.connection = connection;
    options.fiscalYear = 2017;
    options.overwrite = true;
    DatabaseSetup(options).run();
    Database db;
    db.open(connection);
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS bench_refno ON [03GT0] (REFNO)"));
    db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS bench_accno ON [03GT0] (ACCNO)"));
    return connection;
}

// Writes the rows as CSV for COPY.
void writeCsv(const QString &path, const std::vector<Row> &rows)
{
    QFile csv(path);
    if (!csv.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the CSV file");
    for (const Row &r : rows) {
        QByteArray line;
        for (int f = 0; f < 15; ++f) {
            const QByteArray v = f == 9 ? QByteArray::number(r.seqno) : r.values[f];
            line += '"' + QByteArray(v).replace('"', "\"\"") + "\",";
        }
        line += "\"\"\n";
        csv.write(line);
    }
}

void comparePostgres(QTextStream &out, const QString &folder, const std::vector<Row> &rows, const QString &dir)
{
    ConnectionSettings pg;
    pg.server = qEnvironmentVariable("TARVIK_TEST_PGHOST");
    pg.login = qEnvironmentVariable("TARVIK_TEST_PGUSER", QStringLiteral("postgres"));
    pg.password = qEnvironmentVariable("TARVIK_TEST_PGPASSWORD");
    pg.database = QStringLiteral("bench_dbfimport");
    setUp(pg);
    Database db;
    db.open(pg);
    const qint64 importMs = importThroughProgram(db, folder);
    emptyTable(db);
    db.execute(QStringLiteral("VACUUM \"03gt0\""));
    const QString csv = dir + QStringLiteral("/rows.csv");
    writeCsv(csv, rows);
    const QString host = pg.server.section(QLatin1Char(':'), 0, 0);
    const QString port = pg.server.section(QLatin1Char(':'), 1, 1);
    QProcess psql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), pg.password);
    psql.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-h"), host, QStringLiteral("-p"), port.isEmpty() ? QStringLiteral("5432") : port,
                QStringLiteral("-U"), pg.login, QStringLiteral("-d"), pg.database, QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-c"),
                QStringLiteral("\\copy \"03gt0\" (refno,trdate,accno,va_kode,rate,dc,tramt,trava,trdesc,seqno,src,"
                               "jeniskb,jenistr,tk,\"update\",userid) from '%1' with (format csv)").arg(csv)});
    psql.waitForFinished(-1);
    const qint64 copyMs = clock.elapsed();
    if (psql.exitCode() != 0)
        out << "COPY failed: " << psql.readAllStandardError() << "\n";
    out << QStringLiteral("PostgreSQL %1: import %2 ms, COPY of the same rows %3 ms (import/COPY %4)\n")
               .arg(pg.server).arg(importMs).arg(copyMs)
               .arg(copyMs > 0 ? double(importMs) / double(copyMs) : 0.0, 0, 'f', 2);
    db.close();
    Database admin;
    pg.database = QStringLiteral("postgres");
    admin.open(pg);
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS bench_dbfimport WITH (FORCE)"));
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    QTextStream out(stdout);

    const QString folder = home.path() + QStringLiteral("/books");
    writeMonthFile(folder, records);
    const std::vector<Row> rows = decodedRows(folder + QStringLiteral("/GL/GT03.DBF"));

    const ConnectionSettings embedded = setUp({QStringLiteral("(local)"), QStringLiteral("BENCH_DBF"), {}, {}});
    qint64 importMs = 0, bulkMs = 0;
    {
        Database db;
        db.open(embedded);
        importMs = importThroughProgram(db, folder);
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt() != records)
            qFatal("the import did not write every record");
        emptyTable(db);
    }
    bulkMs = sqliteBulkInsert(Database::embeddedPath(QStringLiteral("BENCH_DBF")), rows);

    out << "Records: " << records << " of GL/GT03.DBF into [03GT0] (indexed on REFNO and ACCNO), "
        << QFile(folder + QStringLiteral("/GL/GT03.DBF")).size() / (1024 * 1024) << " MB\n";
    out << QStringLiteral("SQLite: import %1 ms, C API prepared insert in one transaction %2 ms\n")
               .arg(importMs).arg(bulkMs);
    if (!qEnvironmentVariableIsEmpty("TARVIK_TEST_PGHOST"))
        comparePostgres(out, folder, rows, home.path());
    out << QStringLiteral("dbf import: ratio %1\n").arg(bulkMs > 0 ? double(importMs) / double(bulkMs) : 0.0, 0, 'f', 2);
    return 0;
}
