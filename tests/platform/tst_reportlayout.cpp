/*
 * Checks the report layout reader in four ways. Each shipped layout under the source tree's
 * ReportGL folder loads with its first table, its number of group levels and the formulas Company
 * and Cabang at positions 0 and 1. A missing file throws ReportError 20504. Each malformed text in
 * a table of cases throws 20505, with a description that names the file and holds the expected
 * phrase. The page, header, footer and column options of a small layout arrive in the loaded
 * layout's fields. Each row of a _data function runs the matching slot once, and QFETCH reads that
 * row's columns by name.
 */
#include <QTest>

#include "platform/report/reportdocument.h"
#include "platform/report/reporterror.h"
#include "platform/report/reportlayout.h"
#include "support/sourcetree.h"

namespace {

const QString kMinimal = QStringLiteral("TARVIK-REPORT 1\ntable 0 | T\ncolumn | A | {T.X}\n");

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT
private slots:
    // Each row names a layout file relative to ReportGL, the name of its table 0 and how many
    // group levels it declares. A path such as KB/TBL_JENISKB.RPT reaches a subfolder, and two
    // files can share a table, as both balance sheets do.
    void shippedLayouts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("groups");
        QTest::newRow("titles") << "PemasukanJudul_Catatan.RPT" << "TL0" << 0;
        QTest::newRow("error list") << "ERRORTRANSAKSI.RPT" << "ERROR" << 1;
        QTest::newRow("cash/bank types") << "KB/TBL_JENISKB.RPT" << "JENISKB" << 0;
        QTest::newRow("cash/bank accounts") << "KB/TBL_MASTERACC.RPT" << "KB" << 1;
        QTest::newRow("transaction types") << "KB/TBL_JENISTRANSAKSI.RPT" << "JENISTR" << 0;
        QTest::newRow("balance sheet") << "NERACA.RPT" << "TEMP_NERACA" << 0;
        QTest::newRow("balance sheet, summary") << "NERACARINGKAS.RPT" << "TEMP_NERACA" << 0;
        QTest::newRow("profit and loss") << "RUGILABA.RPT" << "TEMP_RUGILABA" << 0;
        QTest::newRow("profit and loss, summary") << "RUGILABARINGKAS.RPT" << "TEMP_RUGILABA" << 0;
        QTest::newRow("trial balance") << "NERACASALDO.RPT" << "tmpNRSALDO" << 0;
        QTest::newRow("monthly ledger") << "BUKUBESARBLN.RPT" << "tmpBUKUBESAR_BLN" << 1;
        QTest::newRow("yearly ledger") << "BUKUBESARTHN.RPT" << "tmpBUKUBESAR_THN" << 1;
        QTest::newRow("daily transactions") << "TRANSAKSIHARIAN.RPT" << "VIEW_GLALL" << 1;
        QTest::newRow("chart of accounts") << "KODEPERKIRAAN.RPT" << "GM0" << 0;
        QTest::newRow("layout lines") << "PemasukanPerincian.RPT" << "DT0" << 1;
    }
    void shippedLayouts()
    {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(int, groups);
        // load gets the full path to open and the bare file name as the name its parse errors
        // quote; the missing-file case shows that an open failure quotes the full path instead.
        const ReportLayout layout = ReportLayout::load(sourceTree() + QStringLiteral("/ReportGL/") + file, file);
        QCOMPARE(layout.tables.first().name, table);
        QCOMPARE(layout.groups.size(), groups);
        // formulaIndex gives a formula's position in declaration order, so every shipped layout
        // must declare Company first and Cabang second.
        QCOMPARE(layout.formulaIndex(QStringLiteral("Company")), 0);
        QCOMPARE(layout.formulaIndex(QStringLiteral("Cabang")), 1);
    }

    // QFAIL is reached only if load returns normally; the catch checks both the error number and
    // the exact text, including the full path.
    void missingFile()
    {
        try {
            ReportLayout::load(QStringLiteral("/nonexistent/ReportGL/NERACA.RPT"), QStringLiteral("NERACA.RPT"));
            QFAIL("loaded");
        } catch (const ReportError &e) {
            QCOMPARE(e.number(), 20504);
            QCOMPARE(e.description(), QStringLiteral("Unable to open the report file /nonexistent/ReportGL/NERACA.RPT."));
        }
    }

    void malformedLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString m = kMinimal;
        QTest::newRow("empty file") << "" << "the file is empty";
        QTest::newRow("not a layout") << "hello\n" << "line 1: not a report layout";
        // The phrase has no line number here, so the check passes whether or not the message
        // carries one for these bytes.
        QTest::newRow("binary layout of another program") << QStringLiteral("\u00D0\u00CF\u0011\u00E0") << "not a report layout";
        QTest::newRow("unknown keyword") << m + "colum | a | {T.X}" << "line 4: unknown keyword 'colum'";
        QTest::newRow("tables out of order") << "TARVIK-REPORT 1\ntable 1 | T" << "line 2: tables are numbered";
        // A table after table 0 needs a link part besides its number and name, so this line fails
        // on its count of '|' separated parts.
        QTest::newRow("further table without link") << m + "table 1 | U" << "line 4: 'table' needs 2 part(s)";
        QTest::newRow("link without equals") << m + "table 1 | U | {T.X}" << "linked as";
        QTest::newRow("no table") << "TARVIK-REPORT 1\ncolumn | A | {T.X}" << "declares no table";
        QTest::newRow("no column") << "TARVIK-REPORT 1\ntable 0 | T" << "declares no column";
        // With no page line the default page applies, and two columns 100 wide besides column A do
        // not fit across it.
        QTest::newRow("columns wider than the page") << m + "column width=100 | B | {T.Y}\ncolumn width=100 | C | {T.Z}"
                                                     << "wider than the page";
        QTest::newRow("column without value") << m + "column | B" << "needs 2 part(s)";
        // A number pattern with three decimal places is refused; two pass, as the ###,##0.00
        // column of optionsAndTexts shows, and a pattern that is neither kind is refused as
        // unknown.
        QTest::newRow("three decimals") << m + "column format=0.000 | B | {T.Y}" << "at most two decimals";
        QTest::newRow("unknown format") << m + "column format=abc | B | {T.Y}" << "format is not known";
        // Group levels must be declared in order, and a groupheader needs group 1 to be declared
        // first.
        QTest::newRow("group 2 before group 1") << m + "group | GROUP2;{T.X};ANYCHANGE;A" << "declared GROUP1";
        QTest::newRow("group header without group") << m + "groupheader | x" << "group 1 is not declared";
        QTest::newRow("selection with open string") << m + "selection | {T.X} = 'a" << "closing quote";
        QTest::newRow("formula without value") << m + "formula | Company" << "Name = value";
        // Formula names clash without regard to case, so A and a count as the same name.
        QTest::newRow("formula twice") << m + "formula | A = 1\nformula | a = 2" << "declared twice";
        QTest::newRow("undeclared formula") << m + "header | {@Nope}" << "undeclared formula {@Nope}";
        // Placeholders are limited by the section they stand in: a table field cannot go in the
        // page header, {page} not in a column, and {count} not in a group header.
        QTest::newRow("field in the page header") << m + "header | {T.X}" << "not allowed there";
        QTest::newRow("page number in a column") << m + "column | B | {page}" << "not allowed there";
        QTest::newRow("count in a group header") << m + "group | GROUP1;{T.X};ANYCHANGE;A\ngroupheader | {count}"
                                                 << "not allowed there";
        // A report total must name exactly one field, or one declared formula, that is shown in a
        // column of its own with a number format. Each of the following rows breaks one of these
        // conditions.
        QTest::newRow("total not a column") << m + "reporttotal | {T.Y}" << "not a column of its own";
        QTest::newRow("total of a dated column") << "TARVIK-REPORT 1\ntable 0 | T\ncolumn format=dd/MM/yyyy | A | {T.X}\n"
                                                    "reporttotal | {T.X}" << "no number format";
        QTest::newRow("total of a text") << m + "reporttotal | Jumlah" << "or a formula such as {@Name} is required";
        QTest::newRow("total of two fields") << m + "reporttotal | {T.X}{T.Y}" << "is required";
        QTest::newRow("total of an undeclared formula") << m + "column | B | {@Debet}\nreporttotal | {@Debet}"
                                                        << "undeclared formula {@Debet}";
        QTest::newRow("total of a formula without its column") << m + "formula | Debet = {T.Y} + 1\nreporttotal | {@Debet}"
                                                               << "{@Debet} is not a column of its own";
        QTest::newRow("unknown table") << m + "column | B | {U.X}" << "unknown table U";
        QTest::newRow("font too large") << m + "page font=100" << "font must be";
        QTest::newRow("unclosed option quote") << m + "column format=\"dd/MM | B | {T.Y}" << "quote is not closed";
        QTest::newRow("unclosed placeholder") << m + "reportfooter | {count" << "} is missing";
        QTest::newRow("unknown placeholder") << m + "reportfooter | {total}" << "{total} is not known";
        // Only the line-number prefix is checked for these broken expressions, so the parser's own
        // wording of the expression error stays open.
        QTest::newRow("bold rows with a broken formula") << m + "boldrows | {T.X} = " << "line 4:";
        QTest::newRow("ruled rows without a formula") << m + "ruledrows" << "needs 1 part(s)";
        QTest::newRow("opening rows with a broken formula") << m + "openingrows | {T.X} = " << "line 4:";
        // indent= must name a field in braces, and step= has an upper bound that 99 exceeds.
        QTest::newRow("indent that is not a field") << m + "column indent=LEVEL | B | {T.Y}" << "a field such as";
        QTest::newRow("indent step too large") << m + "column indent={T.L} step=99 | B | {T.Y}" << "step must be";
    }
    // Every malformed text must throw ReportError 20505 with a description that begins with the
    // name passed to parse and contains the row's phrase. QVERIFY2 prints the whole description
    // when either check fails.
    void malformedLayout()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            ReportLayout::parse(text, QStringLiteral("TEST.RPT"));
            QFAIL("the layout was accepted");
        } catch (const ReportError &e) {
            QCOMPARE(e.number(), 20505);
            QVERIFY2(e.description().startsWith(QLatin1String("Invalid report file TEST.RPT, ")), qPrintable(e.description()));
            QVERIFY2(e.description().contains(message), qPrintable(e.description()));
        }
    }

    // A '#' comment line and a blank line may come before the TARVIK-REPORT header line.
    void optionsAndTexts()
    {
        const ReportLayout layout = ReportLayout::parse(
            QStringLiteral("# comment\n\nTARVIK-REPORT 1\npage landscape margin=10 font=9\ntable 0 | T\n"
                           "formula | Company = ''\n"
                           "header center bold size=14 | {@Company} - Halaman {page} dari {pages}\n"
                           "footer | Dicetak {printdate}\nfooter right sameline | Halaman {page}\n"
                           "column width=30 right format=\"###,##0.00\" | Jumlah | {T.X}\n"
                           "column width=60 wrap | Keterangan | {T.Y}\n"),
            QStringLiteral("T.RPT"));
        QCOMPARE(layout.orientation, QPageLayout::Landscape);
        QCOMPARE(layout.margin, 10.0);
        QCOMPARE(layout.fontSize, 9.0);
        QCOMPARE(layout.pageHeader.size(), 1);
        QCOMPARE(layout.pageHeader.first().align, Qt::AlignHCenter);
        QVERIFY(layout.pageHeader.first().bold);
        QCOMPARE(layout.pageHeader.first().size, 14.0);
        // Five parts: {@Company}, the literal ' - Halaman ', {page}, ' dari ' and {pages}, so
        // literal text and placeholders each become separate parts.
        QCOMPARE(layout.pageHeader.first().text.parts().size(), 5);
        QCOMPARE(layout.columns.first().align, Qt::AlignRight);
        QCOMPARE(layout.columns.first().format.pattern(), QStringLiteral("###,##0.00"));
        // Field lookup ignores case: lower-case t and x find column 0, which was declared as
        // {T.X}.
        QCOMPARE(layout.columnOf(FieldName{QStringLiteral("t"), QStringLiteral("x")}), 0);
        QVERIFY(!layout.pageFooter.at(0).sameLine);
        QVERIFY(layout.pageFooter.at(1).sameLine);
        // The footer marked sameline joins the one before it, so two footer entries make a single
        // printed text line.
        QCOMPARE(ReportDocument::textLines(layout.pageFooter).size(), 1);
        QVERIFY(!layout.columns.at(0).wrap);
        QVERIFY(layout.columns.at(1).wrap);
    }
};

QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
