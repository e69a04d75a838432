// Prints the daily transaction listing of a month with 200,000 journal lines (grouped by
// date, with the debits and credits of each day) from an embedded database to PDF, through
// the program's own print, beside its floor: the bare query of the same rows in the same
// order plus the same cells written by a minimal PDF writer (libharu; see pdffloor.h).
// The floor leaves out the group header and footer lines with their running totals, the
// fitting of the columns to the widest value, the wrapping of long text and the page count
// in the page footer; without libharu it is the bare query alone. Peak memory (VmHWM) is
// that of the program's print alone.
//   bench_dailylisting [lines] [output.pdf]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <cstdio>

#include "benchdatabase.h"
#include "benchmemory.h"
#include "pdffloor.h"

#include "data/appstate.h"
#include "data/schema.h"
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

// "2017-03-05 00:00:00" (or a date-time) as dd/MM/yyyy, the shortest way.
QString shortDate(const QVariant &v)
{
    const QString t = v.typeId() == QMetaType::QString ? v.toString() : v.toDateTime().toString(Qt::ISODate);
    return t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.left(4);
}

// What the engine alone does for the same listing: the month's lines with their account
// names, in the listing's order, every value read, each line's cells written to the PDF.
qint64 floorListing(Database &db, const QString &output, int &pages)
{
    QElapsedTimer clock;
    clock.start();
    PdfFloor pdf(true, 10, 8, {{20, false}, {26, false}, {28, false}, {45, false}, {63, false}, {10, false}, {41, true}, {41, true}},
                 {"Tanggal", "No. Referensi", "No. Perkiraan", "Nama Perkiraan", "Keterangan", "Src", "Debet", "Kredit"},
                 {"PT Kalmera Vuradod", "Cabang Jakarta", "Daftar Transaksi Harian", "Periode"});
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT v.TRDATE, v.REFNO, v.ACCNO, g.\"DESC\", v.TRDESC, v.SRC, v.DC, v.TRAMT "
                          "FROM VIEW_GLALL v LEFT JOIN GM0 g ON g.ACCNO = v.ACCNO "
                          "WHERE CAST(strftime('%m', v.TRDATE) AS INTEGER) = 3 AND RTRIM(v.SRC) = 'GL' "
                          "ORDER BY v.TRDATE, v.REFNO, v.NOTRX"));
    qsizetype rows = 0;
    while (q.next()) {
        const QString amount = q.value(7).toString();
        const bool debit = q.value(6).toString() == QLatin1String("D");
        pdf.row({shortDate(q.value(0)), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                 q.value(4).toString(), q.value(5).toString(), debit ? amount : QString(), debit ? QString() : amount});
        ++rows;
    }
    if (rows == 0)
        std::fprintf(stderr, "no rows read\n");
    if (!pdf.save(output))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
    pages = pdf.pages();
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

    const ConnectionSettings where = benchdatabase::create(benchdatabase::embedded(QStringLiteral("tarvik_bench_dailylisting")));
    appState().connection = std::make_unique<Database>();
    appState().connection->open(where);
    fill(*appState().connection, lines);

    setReportProgramFolder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("..")));
    const QStringList company = {QStringLiteral("Company = 'PT Kalmera Vuradod'"), QStringLiteral("Cabang = 'Cabang Jakarta'")};
    const ReportRequest request = dailyListingRequest(DailyListingChoice(), QDate(2017, 3, 1), company);

    benchmemory::resetPeak();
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
    const double peak = benchmemory::peakMegabytes();
    int floorPages = 0;
    const QString floorOutput = QDir::temp().filePath(QStringLiteral("bench_dailylisting_floor.pdf"));
    // The floor runs after the program, so that what it leaves in the heap is not counted in
    // the program's peak.
    const qint64 bare = floorListing(*appState().connection, floorOutput, floorPages);
    std::printf("lines: %d, printed lines: %lld, pages: %d\n", lines, qlonglong(document.lineCount()),
                document.pageCount());
    std::printf("floor: bare query of the listing's rows%s: %lld ms (%d pages)\n",
                PdfFloor::available() ? " and their cells written by libharu" : " (no PDF writer built in)",
                static_cast<long long>(bare), floorPages);
    std::printf("read, select, sort, group, paginate and show the first page: %lld ms\n", static_cast<long long>(preview));
    std::printf("write the PDF (%lld bytes, %s): %lld ms\n", qlonglong(QFile(output).size()), qPrintable(output),
                static_cast<long long>(pdf));
    std::printf("daily listing to PDF: %lld ms, peak memory %.0f MB\n", static_cast<long long>(preview + pdf), peak);
    appState().connection.reset();
    QFile::remove(Database::embeddedPath(where.database));
    QFile::remove(floorOutput);
    std::printf("daily listing to PDF: ratio %.2f\n", bare > 0 ? double(preview + pdf) / double(bare) : 0.0);
    return 0;
}
