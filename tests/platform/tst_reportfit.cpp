/*
 * Checks that a report document sizes its columns from the data it prints, so that only free text
 * is wrapped or cut. layout() builds a one-table, three-column page from width strings and
 * detailLines() turns rows into report data. Each test builds a ReportDocument from both and reads
 * back column spans, cell lines, indents, font size and line heights. columnsFitTheirValues is
 * table-driven: each row says, per column, whether the width was kept, grown or shrunk, whether
 * the font dropped below the layout's 8, and how many lines the description took.
 */
#include <QTest>

#include "platform/report/reportdocument.h"
#include "platform/report/reportfont.h"

// Amounts and codes were cut with "…" when wider than their column ("1,000,000,000,0…",
// "REF000000000…"): the document fits its columns to the data so that only free text is
// ever cut.
namespace {

// Points per millimetre: 72 points per inch over 25.4 mm per inch, about 2.835.
constexpr qreal kPointsPerMm = 72.0 / 25.4;
// Printable width in points: a 210 mm page less a 12 mm margin on each side, so 186 mm or about
// 527.2 points; it matches margin=12 in the layout text.
constexpr qreal kContent = (210 - 2 * 12) * kPointsPerMm;

// Three columns: a code, an amount and a description, each given as "width" or "width wrap".
ReportLayout layout(const QString &code, const QString &amount, const QString &description)
{
    // The three width texts fill %1 to %3 in order, so a trailing "wrap" travels into its column
    // line; margin 12 and font 8 are the baselines the test compares against.
    return ReportLayout::parse(QStringLiteral("TARVIK-REPORT 1\npage portrait margin=12 font=8\ntable 0 | T\n"
                                              "column width=%1 | Kode | {T.CODE}\n"
                                              "column width=%2 right format=###,###,###,##0.00 | Jumlah | {T.AMT}\n"
                                              "column width=%3 | Keterangan | {T.DESC}\n")
                                   .arg(code, amount, description),
                               QStringLiteral("FIT.RPT"));
}

ReportData detailLines(const QList<QStringList> &rows)
{
    ReportData data;
    for (const QStringList &cells : rows) {
        ReportLine line;
        line.cells = cells;
        data.lines << line;
    }
    return data;
}

// Joins times copies of word with single blanks, for example ("A", 3) gives "A A A"; zero times
// gives an empty text.
QString repeated(const QString &word, int times)
{
    QStringList words;
    for (int i = 0; i < times; ++i)
        words << word;
    return words.join(QLatin1Char(' '));
}

} // namespace

class TestReportFit : public QObject
{
    Q_OBJECT
private slots:
    void columnsFitTheirValues_data()
    {
        QTest::addColumn<QStringList>("widths");      // layout widths of code, amount, description
        QTest::addColumn<QStringList>("cells");       // one detail line
        QTest::addColumn<QString>("change");          // per column: '=' kept, '+' wider, '-' narrower
        QTest::addColumn<bool>("smallerFont");
        QTest::addColumn<int>("descriptionLines");
        const QString widest = QStringLiteral("9,999,999,999,999.99");
        const QString sentence = QStringLiteral("PELUNASAN PINJAMAN MODAL KERJA NASABAH CABANG SURABAYA BARAT");
        QTest::newRow("values that fit keep the layout's widths")
            << QStringList{"25", "40", "60"} << QStringList{"REF001", "1,000.00", "KAS"} << "===" << false << 1;
        QTest::newRow("an amount wider than its column takes the free width")
            << QStringList{"25", "20", "60"} << QStringList{"REF001", widest, "KAS"} << "=+=" << false << 1;
        // 25 + 20 + 141 mm is the whole 186 mm, so the wider code and amount can only take width
        // from the wrapping description, which then needs two lines.
        QTest::newRow("a full page takes the width from free text, which wraps")
            << QStringList{"25", "20", "141 wrap"} << QStringList{"REF000000000001", widest, sentence + " " + sentence}
            << "++-" << false << 2;
        // Again the full 186 mm, but the description does not wrap; the spare width around "KAS"
        // and around the short code both shrink so the amount can grow.
        QTest::newRow("without free text the spare width of other columns gives way")
            << QStringList{"25", "20", "141"} << QStringList{"A1", widest, "KAS"} << "-+-" << false << 1;
        // 62 × 3 = 186 mm; the runs of 40 and 60 W and the long amount cannot all fit even after
        // trading width, so the cell font goes below 8.
        QTest::newRow("whole values wider than the page print smaller")
            << QStringList{"62", "62", "62"} << QStringList{QString(40, QLatin1Char('W')), widest, QString(60, QLatin1Char('W'))}
            << "+-+" << true << 1;
        // 25 + 40 + 30 mm leaves free width, yet every column keeps its width: the thirty words
        // wrap inside the 30 mm description and are cut after three lines.
        QTest::newRow("free text past three lines is cut")
            << QStringList{"25", "40", "30 wrap"} << QStringList{"REF001", "1.00", repeated(QStringLiteral("PINJAMAN"), 30)}
            << "===" << false << 3;
    }
    void columnsFitTheirValues()
    {
        QFETCH(QStringList, widths);
        QFETCH(QStringList, cells);
        QFETCH(QString, change);
        QFETCH(bool, smallerFont);
        QFETCH(int, descriptionLines);
        const ReportDocument doc(layout(widths.at(0), widths.at(1), widths.at(2)), detailLines({cells}), QDate(2017, 3, 5));
        const auto &spans = doc.columnSpans();
        QCOMPARE(spans.size(), 3);
        // Each span is a (start, width) pair in points; the first starts at the left margin and
        // each later one where the previous ends.
        QCOMPARE(spans.first().first, 12 * kPointsPerMm);
        qreal total = 0;
        for (int c = 0; c < 3; ++c) {
            if (c > 0)
                QCOMPARE(spans.at(c).first, spans.at(c - 1).first + spans.at(c - 1).second);
            total += spans.at(c).second;
            // The layout width is the number before any " wrap", converted from millimetres.
            const qreal layoutWidth = widths.at(c).split(QLatin1Char(' ')).first().toDouble() * kPointsPerMm;
            const char expected = change.at(c).toLatin1();
            const char actual = qFuzzyCompare(spans.at(c).second, layoutWidth) ? '=' : spans.at(c).second > layoutWidth ? '+' : '-';
            QVERIFY2(actual == expected, qPrintable(QStringLiteral("column %1: %2").arg(c).arg(QChar::fromLatin1(actual))));
        }
        QVERIFY(total <= kContent + 0.01);
        QCOMPARE(doc.cellFontSize() < 8, smallerFont);

        // Every whole value fits its column with its padding; free text fits line by line.
        ReportTextMeasure measure;
        const qreal pad = ReportDocument::kCellPadding;
        for (int c = 0; c < 3; ++c) {
            const QStringList lines = doc.cellLines(0, c);
            // Code, amount and an unwrapped description must print whole on one line, and their
            // measured width plus padding on both sides must fit the span.
            if (c < 2 || !widths.at(2).contains(QLatin1String("wrap"))) {
                QCOMPARE(lines, QStringList{cells.at(c)});
                QVERIFY(measure.reservedWidth(cells.at(c), doc.cellFontSize(), false) + 2 * pad <= spans.at(c).second + 0.01);
                continue;
            }
            QCOMPARE(lines.size(), descriptionLines);
            for (const QString &line : lines)
                QVERIFY(measure.reservedWidth(line, doc.cellFontSize(), false) + 2 * pad <= spans.at(c).second + 0.01);
            const QString joined = lines.join(QLatin1Char(' '));
            // A trailing U+2026 marks cut text, and what precedes it must be a prefix of the cell.
            // Otherwise the lines joined with single blanks must give back the cell, so wrapping
            // drops nothing but the blanks it breaks at.
            if (joined.endsWith(QChar(0x2026)))
                QVERIFY(cells.at(c).startsWith(joined.chopped(1)));
            else
                QCOMPARE(joined, cells.at(c));
        }
        // Only the description may wrap here, so the line's height is the body line height times
        // its line count.
        QCOMPARE(doc.lineHeight(0), doc.bodyLineHeight() * doc.cellLines(0, 2).size());
    }

    // A deep statement line ran past its description column into the amounts: its text was
    // wrapped for the whole column although it starts one indent to the right, and measured
    // in the regular face although a subtotal prints bold.
    void indentedBoldTextWrapsInsideItsColumn()
    {
        const QString text = QStringLiteral("JUMLAH PENDAPATAN BUNGA DAN ADMINISTRASI");
        ReportData data = detailLines({{QStringLiteral("R1"), QStringLiteral("1.00"), text}});
        data.lines[0].bold = true;
        // Indents are given per column in millimetres: only the description is indented, by 12 mm,
        // which cellIndent reports in points.
        data.lines[0].indents = {0, 0, 12};
        const ReportDocument doc(layout(QStringLiteral("25"), QStringLiteral("43"), QStringLiteral("55 wrap")), data,
                                 QDate(2017, 3, 5));
        const qreal indent = doc.cellIndent(0, 2);
        QCOMPARE(indent, 12 * kPointsPerMm);
        QCOMPARE(doc.cellIndent(0, 1), 0.0);
        ReportTextMeasure measure;
        const QStringList lines = doc.cellLines(0, 2);
        QVERIFY(lines.size() > 1);
        // Each wrapped line is measured in the bold face and placed after the indent; the sum plus
        // both paddings must stay inside the column.
        for (const QString &line : lines)
            QVERIFY2(indent + measure.reservedWidth(line, doc.cellFontSize(), true) + 2 * ReportDocument::kCellPadding
                         <= doc.columnSpans().at(2).second + 0.01,
                     qPrintable(line));
        // Nothing was cut: the lines rejoin into the original text.
        QCOMPARE(lines.join(QLatin1Char(' ')), text);
    }
};

QTEST_MAIN(TestReportFit)
#include "tst_reportfit.moc"
