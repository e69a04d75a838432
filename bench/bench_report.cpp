// Renders a 10,000-row listing (the cash/bank accounts layout, grouped by type with
// totals) from an embedded database to PDF, and prints how long each stage took, beside
// its floor: the bare query of the same rows in the same order plus the same cells written
// by a minimal PDF writer (libharu; see pdffloor.h). The floor leaves out the group lines
// with their totals, the fitting of the columns, the wrapping of long names and the page
// count; without libharu it is the bare query alone.
//   bench_report [rows] [output.pdf]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <cstdio>

#include "benchdatabase.h"

#include "pdffloor.h"

#include "data/appstate.h"
#include "app/shell/reportprinting.h"
#include "platform/report/reportcontrol.h"
#include "platform/report/reportrenderer.h"

namespace {

void fill(Database &db, int rows)
{
    TransactionGuard guard(db);
    db.insertRow(QStringLiteral("JENISKB"), {"01", "KAS", "T", "T", "T"});
    db.insertRow(QStringLiteral("JENISKB"), {"02", "BANK", "Y", "Y", "T"});
    db.insertRow(QStringLiteral("JENISKB"), {"03", "DEPOSITO", "T", "Y", "Y"});
    PreparedStatement insert = db.prepareInsertRow(QStringLiteral("KB"));
    for (int i = 0; i < rows; ++i) {
        QVariantList v{QStringLiteral("%1.%2.").arg(1001 + i / 10000).arg(i % 10000, 4, 10, QLatin1Char('0')),
                       QStringLiteral("REKENING KAS/BANK NOMOR %1").arg(i), QStringLiteral("1"),
                       MoneyAmount::fromCents(qint64(i) * 100037 + 1).toVariant()};
        for (int m = 1; m <= 12; ++m)
            v << MoneyAmount().toVariant();
        v << QString() << double(i % 7) * 1000000.0 << QDate(2016, 1 + i % 12, 1 + i % 28) << QVariant()
          << QStringLiteral("0%1").arg(1 + i % 3) << QString();
        insert.run(v);
    }
    guard.commit();
}

QString shortDate(const QVariant &v)
{
    if (v.isNull())
        return QString();
    const QString t = v.typeId() == QMetaType::QString ? v.toString() : v.toDateTime().toString(Qt::ISODate);
    return t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.left(4);
}

// The bare query of the listing's rows with their type's name, in its order, and the cells
// written by the minimal PDF writer.
qint64 floorListing(Database &db, const QString &output)
{
    QElapsedTimer clock;
    clock.start();
    PdfFloor pdf(true, 12, 8, {{30, false}, {80, false}, {43, true}, {43, true}, {22, false}, {22, false}},
                 {"No. Account", "Nama", "Saldo Awal", "Fasilitas", "Tgl Buka", "Tgl Tutup"},
                 {"PT Kalmera Vuradod", "Cabang Jakarta", "TABEL MASTER ACCOUNT KAS/BANK"});
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT k.ACCNO, k.NAME, k.S_00, k.FASILITAS, k.OPEN, k.CLOSE, j.KETERANGAN "
                          "FROM KB k LEFT JOIN JENISKB j ON j.JENISKB = k.JENISKB ORDER BY k.JENISKB, k.ACCNO"));
    while (q.next())
        pdf.row({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                 shortDate(q.value(4)), shortDate(q.value(5))});
    pdf.save(output);
    return clock.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const QString output = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::temp().filePath(QStringLiteral("bench_report.pdf"));

    const ConnectionSettings where = benchdatabase::create(benchdatabase::embedded(QStringLiteral("tarvik_bench_report")));
    appState().connection = std::make_unique<Database>();
    appState().connection->open(where);
    fill(*appState().connection, rows);

    setReportProgramFolder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("..")));
    appState().companyName = QStringLiteral("PT Kalmera Vuradod");
    appState().branchTitle = QStringLiteral("Cabang Jakarta");
    ReportRequest request;
    request.reportFile = QStringLiteral("KB/TBL_MASTERACC.RPT");
    request.dataFiles = {QStringLiteral("kb")};
    request.windowTitle = QStringLiteral("Tabel Master Account Kas/Bank");
    request.formulas = reportCompanyFormulas();

    const QString floorOutput = QDir::temp().filePath(QStringLiteral("bench_report_floor.pdf"));
    const qint64 floor = floorListing(*appState().connection, floorOutput);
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
    std::printf("rows: %d, lines: %lld, pages: %d\n", rows, qlonglong(document.lineCount()), document.pageCount());
    std::printf("read, select, sort, group, paginate and show the first page: %lld ms\n", preview);
    std::printf("write the PDF (%lld bytes, %s): %lld ms\n", qlonglong(QFile(output).size()), qPrintable(output), pdf);
    std::printf("floor: bare query and its cells%s: %lld ms\n",
                PdfFloor::available() ? " written by libharu" : " (no PDF writer built in)", floor);
    appState().connection.reset();
    QFile::remove(Database::embeddedPath(where.database));
    QFile::remove(floorOutput);
    std::printf("cash/bank accounts listing to PDF: ratio %.2f\n", floor > 0 ? double(preview + pdf) / double(floor) : 0.0);
    return 0;
}
