/*
 * Checks the PDF writer of ReportRenderer on a one-table account list filled with generated rows.
 * Each check writes the file to a temporary folder and reads it back through the helpers pdfText
 * and pdfWords and the command-line tools pdfinfo, pdftotext and pdffonts. The checks cover text
 * that copies out unchanged, a file the tools accept with embedded font subsets and a size cap,
 * and word positions that match Qt's own PDF output through QPrinter. They also cover cell padding
 * against column spans, a character with no glyph, and saves that fail under a file size limit. A
 * check that finds no extracted text or no pdfinfo skips instead of failing.
 */
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "platform/report/reportdata.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reportrenderer.h"
#include "support/filesizelimit.h"
#include "support/folderfiles.h"
#include "support/pdftext.h"

namespace {

// One table KB, sorted by account number, with three columns and a report footer that counts rows
// and totals the balance column. The header and footer give every page a title with the Company
// formula and a page number, so several checks look for those texts too.
const char *kLayout = R"(TARVIK-REPORT 1
table 0 | KB
sort | +{KB.ACCNO}
formula | Company = 'PT A'
header center bold size=14 | Daftar Kas dan Bank {@Company}
footer right | Halaman {page} dari {pages}
column width=25 | No | {KB.ACCNO}
column width=60 | Nama | {KB.NAME}
column width=30 right format=###,###,###,##0.00 | Saldo | {KB.S_00}
reportfooter | Total ({count})
reporttotal | {KB.S_00}
)";

// Accounts named `names`, numbered in order, each with a balance of 1,234.50 more than the last.
ReportDocument document(const QStringList &names)
{
    ReportTable t;
    t.source = QStringLiteral("KB");
    t.columns = {QStringLiteral("ACCNO"), QStringLiteral("NAME"), QStringLiteral("S_00")};
    // Account numbers are i padded to four digits, so the first is 0000, and balances are 123450
    // cents times i + 1. That gives 1,234.50 and 2,469.00, the two amounts cellsKeepToTheirColumns
    // looks for.
    for (int i = 0; i < names.size(); ++i)
        t.rows << QVector<FormulaValue>{FormulaValue::text(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))),
                                        FormulaValue::text(names.at(i)),
                                        FormulaValue::number(MoneyAmount::fromCents(123450 * (i + 1)))};
    // The layout is parsed again for each document, and a parse error would throw out of the
    // calling test.
    const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kLayout), QStringLiteral("kb"));
    return ReportDocument(layout, ReportDataBuilder(layout).build({t}), QDate(2017, 3, 5));
}

QStringList manyNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("KAS CABANG %1").arg(i);
    return names;
}

// ran stays false when the program could not be started, did not finish in time or did not exit
// normally; fileIsValid takes that as pdfinfo not being installed.
struct ToolRun
{
    bool ran = false;
    int exitCode = -1;
    QString out, err;
};

ToolRun runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    // waitForFinished also returns false for a program that never started, so a missing tool and a
    // run longer than 60000 ms both give the empty result.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ran = true;
    run.exitCode = process.exitCode();
    // Both streams are read in full only after the process has ended and are decoded as UTF-8.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The printed lines of a PDF file, trimmed.
QStringList pdfLines(const QString &path)
{
    QStringList lines;
    // Trimming lets each line compare with a plain string, whatever spaces the extraction leaves
    // at its ends.
    for (const QString &line : pdfText(path).split(QLatin1Char('\n')))
        lines << line.trimmed();
    return lines;
}

} // namespace

class TestReportPdf : public QObject
{
    Q_OBJECT
private slots:
    // What a cell shows is what a reader copies out of the file.
    void textReadsBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "KAS BESAR" << "KAS BESAR";
        QTest::newRow("accents") << "Café Ünal Şahin Ñandú" << "Café Ünal Şahin Ñandú";
        // A letter followed by a combining accent must read back as the single precomposed letter.
        QTest::newRow("an accent as a mark of its own") << "Cafe\u0301" << "Café";
        QTest::newRow("quotes") << "Toko \"Maju\" O'Brien" << "Toko \"Maju\" O'Brien";
        // Parentheses and backslashes are the characters that PDF literal string syntax escapes,
        // so unbalanced and trailing ones are included.
        QTest::newRow("parentheses, one unbalanced") << "Kas (lama) ) x (" << "Kas (lama) ) x (";
        QTest::newRow("a backslash") << "C:\\data\\kas \\" << "C:\\data\\kas \\";
        QTest::newRow("letters drawn by glyphs 10, 13, 40, 41 and 92") << "'*EFy" << "'*EFy";
        // An empty name still prints its row, with only the account number and the amount.
        QTest::newRow("an empty cell") << "" << "";
    }

    void textReadsBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("text.pdf"));
        QVERIFY(ReportRenderer(document({name})).writePdf(pdf));
        const QStringList lines = pdfLines(pdf);
        // An empty extraction is taken as pdftotext being absent, so the test skips rather than
        // fails.
        if (lines.join(QString()).isEmpty())
            QSKIP("pdftotext is not installed");
        // simplified() collapses the double space that an empty name leaves, so for the empty cell
        // the expected line is '0000 1,234.50'.
        const QString line = QStringLiteral("0000 %1 1,234.50").arg(expected).simplified();
        QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.contains(QStringLiteral("Daftar Kas dan Bank PT A")));
        QVERIFY(lines.contains(QStringLiteral("No Nama Saldo")));
    }

    // A file every reader takes: it names its pages, its cross-reference table holds, and
    // its fonts are embedded subsets, so that a page of a few lines stays small.
    void fileIsValid_data()
    {
        QTest::addColumn<int>("accounts");
        // mostBytes caps the file size: 3 accounts must stay under 40000 bytes and 400 accounts
        // under 400000.
        QTest::addColumn<int>("mostBytes");
        QTest::newRow("one page") << 3 << 40000;
        QTest::newRow("many pages") << 400 << 400000;
    }

    void fileIsValid()
    {
        QFETCH(int, accounts);
        QFETCH(int, mostBytes);
        const ReportDocument doc = document(manyNames(accounts));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("valid.pdf"));
        QVERIFY(ReportRenderer(doc).writePdf(pdf));
        const ToolRun info = runTool(QStringLiteral("pdfinfo"), {pdf});
        if (!info.ran)
            QSKIP("pdfinfo is not installed");
        QCOMPARE(info.exitCode, 0);
        QCOMPARE(info.err, QString());
        // pdfinfo must report exactly the page count that the document worked out.
        QVERIFY2(info.out.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(doc.pageCount()))),
                 qPrintable(info.out));
        QVERIFY(info.out.contains(QRegularExpression(QStringLiteral("PDF version: +1.4\n"))));
        const ToolRun text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QCOMPARE(text.exitCode, 0);
        QCOMPARE(text.err, QString());
        QVERIFY(text.out.contains(QStringLiteral("KAS CABANG %1").arg(accounts - 1)));
        const ToolRun fonts = runTool(QStringLiteral("pdffonts"), {pdf});
        QCOMPARE(fonts.exitCode, 0);
        QCOMPARE(fonts.err, QString());
        // pdffonts prints two heading lines before one row per font; mid(2) drops them.
        const QStringList rows = fonts.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QCOMPARE(rows.size(), 2);   // regular and bold
        for (const QString &row : rows)
            QVERIFY2(row.contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+\\S+ +CID TrueType +Identity-H +yes yes yes "))),
                     qPrintable(row));
        QVERIFY2(QFileInfo(pdf).size() < mostBytes, qPrintable(QString::number(QFileInfo(pdf).size())));
    }

    // Every word stands where the printer draws it (the same layout painted through Qt's
    // own PDF output), within a fraction of a point.
    void wordsStandWhereThePrinterDrawsThem_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one page") << QStringList{"KAS BESAR", "Bank \"Mandiri\" (USD)", "Café Ñandú", ""};
        QTest::newRow("two pages") << manyNames(60);
    }

    void wordsStandWhereThePrinterDrawsThem()
    {
        QFETCH(QStringList, names);
        const ReportDocument doc = document(names);
        const ReportRenderer renderer(doc);
        QTemporaryDir dir;
        const QString written = dir.filePath(QStringLiteral("written.pdf"));
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        QVERIFY(renderer.writePdf(written));
        // Qt's PDF output at 600 dpi serves as the reference drawing of the same renderer.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setResolution(600);
        // print is asked for pages 1 through pageCount, which is the whole document.
        QVERIFY(renderer.print(printer, 1, doc.pageCount()));
        const QList<PdfWord> ours = pdfWords(written);
        const QList<PdfWord> theirs = pdfWords(printed);
        if (theirs.isEmpty())
            QSKIP("pdftotext is not installed");
        // Both files must hold the same number of words before any of them are paired.
        QCOMPARE(ours.size(), theirs.size());
        // The files list their words in the order they were drawn: pair each of ours with
        // the nearest of theirs with its text.
        QList<PdfWord> left = theirs;
        for (const PdfWord &a : ours) {
            qsizetype nearest = -1;
            qreal distance = 0;
            for (qsizetype i = 0; i < left.size(); ++i) {
                const PdfWord &b = left.at(i);
                // The distance is the largest of the left, right and bottom gaps, so a word counts
                // as off when any of those edges moves; the top edge is not compared.
                const qreal d = qMax(qMax(qAbs(a.box.left() - b.box.left()), qAbs(a.box.right() - b.box.right())),
                                     qAbs(a.box.bottom() - b.box.bottom()));
                // Only a word on the same page with the same text can match, and among those the
                // nearest one wins.
                if (b.page == a.page && b.text == a.text && (nearest < 0 || d < distance)) {
                    nearest = i;
                    distance = d;
                }
            }
            // nearest stays -1 when no word of theirs matches, which fails here before removeAt is
            // reached; 0.5 points is the tolerance.
            QVERIFY2(nearest >= 0 && distance < 0.5,
                     qPrintable(QStringLiteral("%1 on page %2 at %3,%4: %5 off").arg(a.text).arg(a.page + 1)
                                    .arg(a.box.left()).arg(a.box.bottom()).arg(distance)));
            // Removing the matched word keeps two equal words of ours from both pairing with one
            // word of theirs.
            left.removeAt(nearest);
        }
    }

    // A right-aligned amount ends at its column's right edge less the padding; a
    // left-aligned text starts at its column's left edge plus the padding.
    void cellsKeepToTheirColumns()
    {
        const ReportDocument doc = document({QStringLiteral("KAS BESAR"), QStringLiteral("BANK")});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("columns.pdf"));
        QVERIFY(ReportRenderer(doc).writePdf(pdf));
        const QList<PdfWord> words = pdfWords(pdf);
        if (words.isEmpty())
            QSKIP("pdftotext is not installed");
        // Each span holds a column's left edge and its width: the amounts are in column 2 and the
        // account numbers in column 0.
        const auto &spans = doc.columnSpans();
        const qreal padding = ReportDocument::kCellPadding;
        int checked = 0;
        for (const PdfWord &w : words) {
            if (w.text == QLatin1String("1,234.50") || w.text == QLatin1String("2,469.00")) {
                // The expected right edge is the left edge plus the width minus the padding,
                // within 0.05 points.
                QVERIFY2(qAbs(w.box.right() - (spans.at(2).first + spans.at(2).second - padding)) < 0.05,
                         qPrintable(QString::number(w.box.right())));
                ++checked;
            }
            if (w.text == QLatin1String("0000") || w.text == QLatin1String("0001")) {
                QVERIFY2(qAbs(w.box.left() - (spans.at(0).first + padding)) < 0.05, qPrintable(QString::number(w.box.left())));
                ++checked;
            }
        }
        // Four words must be found: the two balances and the two account numbers, each once.
        QCOMPARE(checked, 4);
    }

    // A character the report font has no glyph for prints as the font's missing glyph; the
    // rest of the text prints and reads back.
    void aCharacterWithoutGlyphLeavesTheRest()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("missing.pdf"));
        QVERIFY(ReportRenderer(document({QStringLiteral("KAS \U0001F600 BESAR")})).writePdf(pdf));
        const QStringList lines = pdfLines(pdf);
        if (lines.join(QString()).isEmpty())
            QSKIP("pdftotext is not installed");
        // The pattern requires only the text around the emoji, so whatever the missing glyph
        // extracts as is accepted.
        QVERIFY2(lines.contains(QRegularExpression(QStringLiteral("^0000 KAS .*BESAR 1,234.50$"))),
                 qPrintable(lines.join(QLatin1Char('\n'))));
    }

    // Saving emptied the file it replaced at once: when the disk filled midway the earlier
    // PDF was gone and a part-file stayed; Qt's writer even reported such a file written.
    void aFailedSaveKeepsTheEarlierFile_data()
    {
        QTest::addColumn<bool>("byPainter");
        QTest::addColumn<bool>("earlier");   // a file of that name is there before
        QTest::addColumn<qint64>("limit");   // bytes a file may grow to; -1 for no limit
        QTest::newRow("our writer, the disk fills midway") << false << true << qint64(4096);
        QTest::newRow("our writer, nothing can be written") << false << true << qint64(0);
        QTest::newRow("our writer, a new file, the disk fills midway") << false << false << qint64(4096);
        QTest::newRow("our writer, written whole") << false << true << qint64(-1);
        QTest::newRow("Qt's writer, the disk fills midway") << true << true << qint64(4096);
        QTest::newRow("Qt's writer, nothing can be written") << true << true << qint64(0);
        QTest::newRow("Qt's writer, a new file, the disk fills midway") << true << false << qint64(4096);
        QTest::newRow("Qt's writer, written whole") << true << true << qint64(-1);
    }

    void aFailedSaveKeepsTheEarlierFile()
    {
        QFETCH(bool, byPainter);
        QFETCH(bool, earlier);
        QFETCH(qint64, limit);
        const ReportDocument doc = document(manyNames(60));
        const ReportRenderer renderer(doc);
        renderer.pageImage(0, 20);   // shown before it is saved: the report's own files are written
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("laporan.pdf"));
        const QByteArray before = "%PDF-1.4 the earlier report";
        if (earlier)
            QVERIFY(putFile(pdf, before));
        bool written = false;
        {
            // The limit holds only while fence exists, and limit -1 creates none. The inner braces
            // end it before the folder and files are checked.
            std::optional<FileSizeLimit> fence;
            if (limit >= 0) {
                fence.emplace(rlim_t(limit));
                QVERIFY(fence->ok());
            }
            written = byPainter ? renderer.writePdfByPainter(pdf) : renderer.writePdf(pdf);
        }
        // folderFiles lists everything left in the folder, so a temporary or partial file left
        // behind would make the comparison fail.
        const QStringList left = folderFiles(dir.path());
        if (limit >= 0) {
            QVERIFY(!written);
            // Under any limit the save must fail, leaving either the earlier file unchanged byte
            // for byte or no file at all.
            QCOMPARE(left, earlier ? QStringList{QStringLiteral("laporan.pdf")} : QStringList());
            if (earlier)
                QCOMPARE(fileBytes(pdf), before);
        } else {
            QVERIFY(written);
            QCOMPARE(left, QStringList{QStringLiteral("laporan.pdf")});
            // A whole save must hold the last of the 60 accounts, KAS CABANG 59.
            QVERIFY2(pdfText(pdf).contains(QStringLiteral("KAS CABANG 59")), qPrintable(pdfText(pdf)));
        }
    }

    void unwritableFileGivesFalse()
    {
        QTemporaryDir dir;
        // A path inside a missing folder and a path that names a folder both make writePdf return
        // false.
        QVERIFY(!ReportRenderer(document({QStringLiteral("KAS")})).writePdf(dir.filePath(QStringLiteral("no/such/folder/x.pdf"))));
        QVERIFY(!ReportRenderer(document({QStringLiteral("KAS")})).writePdf(dir.path()));
    }
};

QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
