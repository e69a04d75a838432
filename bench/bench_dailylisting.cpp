// Prints the daily transaction listing of a month with 200,000 journal lines (grouped by
// date, with the debits and credits of each day) from an embedded database to PDF, through
// the program's own print; prints the time of each stage beside the bare engine reading
// the same rows in the same order.
//   bench_dailylisting [lines] [output.pdf]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <cstdio>

#include "app/data/appstate.h"
#include "app/data/databasesetup.h"
#include "app/data/schema.h"
#include "app/shell/reportprinting.h"
#include "platform/report/reportcontrol.h"
#include "platform/report/reportrenderer.h"
#include "reports/listings/dailylistingrequest.h"

namespace {

constexpr int kAccounts = 400;

QString accountNumber(int i)
{
    return QStringLiteral("%1.%2.00").arg(1101 + i / 100).arg(i % 100, 4, 10, QLatin1Char('0'));
}

// The chart, then `lines` journal lines of March 2017 in balanced pairs, one voucher per
// pair, spread over the month's days, with odd cents.
void fill(Database &db, int lines)
{
    TransactionGuard guard(db);
    PreparedStatement account = db.prepareInsertRow(QStringLiteral("GM0"));
    for (int i = 0; i < kAccounts; ++i) {
        QVariantList v{accountNumber(i), QStringLiteral("PERKIRAAN NOMOR %1").arg(i), 2, QStringLiteral("1"), 1};
        for (int m = 0; m < 13; ++m)
            v << MoneyAmount().toVariant();
        account.run(v);
    }
    PreparedStatement line = db.prepareInsertRow(schema::ledgerTableName(3));
    for (int i = 0; i < lines; ++i) {
        const int voucher = i / 2;
        const QDate day(2017, 3, 1 + voucher % 31);
        const QString amount = MoneyAmount::fromCents(qint64(voucher) * 7919 % 100000000 + 1).toPlainString();
        line.run({QStringLiteral("JV%1").arg(voucher, 6, 10, QLatin1Char('0')), day,
                  accountNumber((voucher * 7 + i % 2) % kAccounts), QStringLiteral("1"), 1,
                  i % 2 == 0 ? QStringLiteral("D") : QStringLiteral("C"), amount, amount,
                  QStringLiteral("TRANSAKSI HARIAN NOMOR %1").arg(voucher), i % 2, QStringLiteral("GL "), QString(),
                  QString(), QString(), day, QStringLiteral("ADMIN")});
    }
    guard.commit();
}

// What the engine alone does for the same listing: the month's lines with their account
// names, in the listing's order, every value read.
qint64 bareQuery(Database &db)
{
    QElapsedTimer clock;
    clock.start();
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT v.TRDATE, v.REFNO, v.ACCNO, g.\"DESC\", v.TRDESC, v.SRC, v.DC, v.TRAMT "
                          "FROM VIEW_GLALL v LEFT JOIN GM0 g ON g.ACCNO = v.ACCNO "
                          "WHERE CAST(strftime('%m', v.TRDATE) AS INTEGER) = 3 AND RTRIM(v.SRC) = 'GL' "
                          "ORDER BY v.TRDATE, v.REFNO, v.NOTRX"));
    qsizetype characters = 0;
    while (q.next())
        for (int c = 0; c < 8; ++c)
            characters += q.value(c).toString().size();
    if (characters == 0)
        std::fprintf(stderr, "no rows read\n");
    return clock.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const QString output = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                    : QDir::temp().filePath(QStringLiteral("bench_dailylisting.pdf"));

    DatabaseSetupOptions options;
    options.connection.server = QStringLiteral("(local)");
    options.connection.database = QStringLiteral("tarvik_bench_dailylisting");
    options.fiscalYear = 2017;
    options.overwrite = true;
    DatabaseSetup(options).run();
    appState().connection = std::make_unique<Database>();
    appState().connection->open(options.connection);
    fill(*appState().connection, lines);

    setReportProgramFolder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("..")));
    const qint64 bare = bareQuery(*appState().connection);
    const QStringList company = {QStringLiteral("Company = 'PT Kalmera Vuradod'"), QStringLiteral("Cabang = 'Cabang Jakarta'")};
    const ReportRequest request = dailyListingRequest(DailyListingChoice(), QDate(2017, 3, 1), company);

    QElapsedTimer clock;
    clock.start();
    try {
        showReport(request);
    } catch (const ReportError &e) {
        std::fprintf(stderr, "%d - %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    const qint64 preview = clock.restart();
    const ReportDocument &document = reportControl().lastPreview()->document();
    if (!ReportRenderer(document).writePdf(output)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    const qint64 pdf = clock.elapsed();
    std::printf("lines: %d, printed lines: %lld, pages: %d\n", lines, qlonglong(document.data().lines.size()),
                document.pageCount());
    std::printf("bare query of the listing's rows: %lld ms\n", static_cast<long long>(bare));
    std::printf("read, select, sort, group, paginate and show the first page: %lld ms\n", static_cast<long long>(preview));
    std::printf("write the PDF (%lld bytes, %s): %lld ms\n", qlonglong(QFile(output).size()), qPrintable(output),
                static_cast<long long>(pdf));
    std::printf("daily listing to PDF: %lld ms\n", static_cast<long long>(preview + pdf));
    appState().connection.reset();
    QFile::remove(Database::embeddedPath(options.connection.database));
    std::printf("daily listing to PDF: ratio %.2f\n", bare > 0 ? double(preview + pdf) / double(bare) : 0.0);
    return 0;
}
