/*
 * Exercises the report pipeline from layout text and in-memory tables to lines, pages and a
 * printed PDF. ReportLayout::parse reads the line-based layout, and ReportDataBuilder::build
 * joins, selects, sorts, groups and totals the ReportTable records into ReportData lines.
 * describe() flattens those lines to strings so a whole report compares in one QCOMPARE.
 * ReportDocument::paginate is tested directly on lists of heights, keep flags and group levels,
 * and also through documents built from data. Parse calls sit outside every try block, so unknown
 * fields and formula loops must pass parse and be refused as a ReportError by build.
 */
#include <QTemporaryDir>
#include <QTest>

#include "platform/report/reportdata.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reporterror.h"
#include "platform/report/reportrenderer.h"
#include "support/pdftext.h"

// Needed so QFETCH can carry QList<ReportPage> columns in the pagination tests.
Q_DECLARE_METATYPE(ReportPage)

namespace {

FormulaValue text(const char *t)
{
    // Wraps a UTF-8 literal as a text value, the way the rows of a table hold their fields.
    return FormulaValue::text(QString::fromUtf8(t));
}

FormulaValue amount(qint64 cents)
{
    // Amounts are given in cents: amount(150025) prints as 1,500.25 under the layouts' formats.
    return FormulaValue::number(MoneyAmount::fromCents(cents));
}

// Cash/bank accounts as PostgreSQL hands them out: column names in lower case.
ReportTable accounts()
{
    ReportTable t;
    // The source and columns are lower case while the layouts write KB and ACCNO, so table and
    // field lookups must ignore case.
    t.source = QStringLiteral("kb");
    t.columns = {QStringLiteral("accno"), QStringLiteral("name"), QStringLiteral("s_00"), QStringLiteral("jeniskb")};
    // Rows are out of account order, "01 " carries a trailing blank that the tests expect to match
    // "01", and BANK X has a null amount and a type that types() does not list.
    t.rows = {{text("1002.0001."), text("BANK BCA"), amount(150025), text("02")},
              {text("1001.0002."), text("KAS KECIL"), amount(25010), text("01")},
              {text("1001.0001."), text("KAS BESAR"), amount(100000), text("01 ")},
              {text("1003.0001."), text("BANK X"), FormulaValue(), text("03")}};
    return t;
}

ReportTable types()
{
    ReportTable t;
    // Only types 01 and 02 exist, so a record of type 03 finds no linked row and its KETERANGAN
    // prints empty.
    t.source = QStringLiteral("JENISKB");
    t.columns = {QStringLiteral("JENISKB"), QStringLiteral("KETERANGAN")};
    t.rows = {{text("01"), text("Kas")}, {text("02"), text("Bank")}};
    return t;
}

// Groups on JENISKB ascending, links table 1 by that field, sorts on ACCNO inside the groups, and
// adds S_00 up in each group footer and in the report footer; {count} and the constant formula
// Company appear in the footer texts.
const char *kGroupedLayout = R"(TARVIK-REPORT 1
table 0 | KB
table 1 | JENISKB | {KB.JENISKB} = {JENISKB.JENISKB}
group | GROUP1;{KB.JENISKB};ANYCHANGE;A
sort | +{KB.ACCNO}
formula | Company = 'PT A'
column width=25 | No | {KB.ACCNO}
column width=40 | Nama | {KB.NAME}
column width=30 right format=###,###,###,##0.00 | Saldo | {KB.S_00}
groupheader | Jenis {KB.JENISKB} {JENISKB.KETERANGAN}
groupfooter | Jumlah {KB.JENISKB} ({count})
grouptotal | {KB.S_00}
reportfooter | Total ({count}) {@Company}
reporttotal | {KB.S_00}
)";

// Two columns, no groups and no totals: tests append extra layout lines to it, which works because
// the literal ends with a newline.
const char *kPlainLayout = R"(TARVIK-REPORT 1
table 0 | KB
column width=25 | No | {KB.ACCNO}
column width=30 right format=###,##0.00 | Saldo | {KB.S_00}
)";

// A line as "D 1001.0001.|KAS BESAR|1,000.00", "H1 text", "F1 label|cells", "R label|cells".
QStringList describe(const ReportData &data)
{
    QStringList out;
    for (const ReportLine &l : data.lines) {
        switch (l.kind) {
        case ReportLine::Kind::Detail:
            out << QStringLiteral("D ") + l.cells.join(QLatin1Char('|'));
            break;
        case ReportLine::Kind::GroupHeader:
            out << QStringLiteral("H%1 %2").arg(l.level).arg(l.text);
            break;
        case ReportLine::Kind::GroupFooter:
            // After the text come one cell per column, so "Jumlah 01 (2)|||1,250.10" means the
            // total sits under the third column (Saldo) and the other two cells are empty.
            out << QStringLiteral("F%1 %2|%3").arg(l.level).arg(l.text, l.cells.join(QLatin1Char('|')));
            break;
        case ReportLine::Kind::ReportFooter:
            out << QStringLiteral("R %1|%2").arg(l.text, l.cells.join(QLatin1Char('|')));
            break;
        }
    }
    return out;
}

QStringList firstCells(const ReportData &data)
{
    // In the plain layout the first cell is the account number; headers and footers are skipped.
    QStringList out;
    for (const ReportLine &l : data.lines)
        if (l.kind == ReportLine::Kind::Detail)
            out << l.cells.first();
    return out;
}

} // namespace

class TestReportData : public QObject
{
    Q_OBJECT
private slots:
    void groupsWithTotals()
    {
        const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kGroupedLayout), QStringLiteral("grouped"));
        const ReportData data = ReportDataBuilder(layout).build({accounts(), types()});
        // Trace: "01 " joins the 01 group, and the records within a group follow ACCNO. BANK X
        // prints an empty amount but its group total is 0.00. The report total is 1,000.00 +
        // 250.10 + 1,500.25 = 2,750.35, and its count of 4 includes BANK X.
        const QStringList expected = {
            "H1 Jenis 01 Kas",
            "D 1001.0001.|KAS BESAR|1,000.00",
            "D 1001.0002.|KAS KECIL|250.10",
            "F1 Jumlah 01 (2)|||1,250.10",
            "H1 Jenis 02 Bank",
            "D 1002.0001.|BANK BCA|1,500.25",
            "F1 Jumlah 02 (1)|||1,500.25",
            "H1 Jenis 03 ",
            "D 1003.0001.|BANK X|",
            "F1 Jumlah 03 (1)|||0.00",
            "R Total (4) PT A|||2,750.35",
        };
        QCOMPARE(describe(data), expected);
        // recordCount counts records, not the eleven printed lines.
        QCOMPARE(data.recordCount, 4);
    }

    // Formulas that read fields are worked out for each record: in columns (in the column's
    // format), in group footers and in the selection.
    void formulasReadTheRecord()
    {
        const char *layoutText = R"(TARVIK-REPORT 1
table 0 | KB
sort | +{KB.ACCNO}
selection | IsNull({KB.S_00}) OR {@Lebih} <> 0
formula | Lebih = {KB.S_00} - 1000
formula | Saldo = IF IsNull({KB.S_00}) THEN 0 ELSE {KB.S_00}
formula | Teks = ToText({@Saldo})
column width=25 | No | {KB.ACCNO}
column width=30 right format=###,###,###,##0.00 | Lebih | {@Lebih}
reportfooter | Terakhir {@Teks}
)";
        const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(layoutText), QStringLiteral("formulas"));
        const ReportData data = ReportDataBuilder(layout).build({accounts()});
        // Trace: KAS BESAR has Lebih 1000 − 1000 = 0 and is dropped. KAS KECIL gives 250.10 − 1000
        // = −749.90, and BANK X passes on IsNull but prints an empty Lebih. The footer reads Teks
        // from the last record, BANK X, whose Saldo falls back to 0, giving "0.00".
        const QStringList expected = {"D 1001.0002.|-749.90", "D 1002.0001.|500.25", "D 1003.0001.|",
                                      "R Terakhir 0.00||"};
        QCOMPARE(describe(data), expected);
    }

    // A record with several rows of a linked table prints once per row, each with that row's
    // fields (the last one reuses the record itself, so the copies before it must stay
    // apart); a record without one prints once, the linked fields empty.
    void linkedTableWithSeveralRows()
    {
        const char *layoutText = R"(TARVIK-REPORT 1
table 0 | KB
table 1 | JENISKB | {KB.JENISKB} = {JENISKB.JENISKB}
sort | +{KB.ACCNO}
sort | +{JENISKB.KETERANGAN}
column width=25 | No | {KB.ACCNO}
column width=30 | Jenis | {JENISKB.KETERANGAN}
column width=30 right format=###,###,###,##0.00 | Saldo | {KB.S_00}
reportfooter | Total ({count})
reporttotal | {KB.S_00}
)";
        ReportTable kinds = types();
        // Two more 02 rows make BANK BCA match three linked rows, which the second sort key orders
        // as Bank, Bank Devisa, Bank Umum.
        kinds.rows << QVector<FormulaValue>{text("02"), text("Bank Devisa")} << QVector<FormulaValue>{text("02"), text("Bank Umum")};
        const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(layoutText), QStringLiteral("linked"));
        const ReportData data = ReportDataBuilder(layout).build({accounts(), kinds});
        // {count} counts the six printed lines, and the total adds BANK BCA three times: 1,000.00
        // + 250.10 + 3 × 1,500.25 = 5,750.85.
        const QStringList expected = {
            "D 1001.0001.|Kas|1,000.00",  "D 1001.0002.|Kas|250.10",       "D 1002.0001.|Bank|1,500.25",
            "D 1002.0001.|Bank Devisa|1,500.25", "D 1002.0001.|Bank Umum|1,500.25", "D 1003.0001.||",
            "R Total (6)|||5,750.85",
        };
        QCOMPARE(describe(data), expected);
    }

    // A total may add up a formula worked out for each record: the debits and credits of
    // amounts that carry their side in another field.
    void totalsOfFormulas()
    {
        const char *layoutText = R"(TARVIK-REPORT 1
table 0 | KB
group | GROUP1;{KB.JENISKB};ANYCHANGE;A
sort | +{KB.ACCNO}
formula | Debet = IF {KB.JENISKB} = '01' THEN {KB.S_00} ELSE 0
formula | Kredit = IF {KB.JENISKB} = '01' THEN 0 ELSE {KB.S_00}
column width=25 | No | {KB.ACCNO}
column width=30 right format=###,###,###,##0.00 | Debet | {@debet}
column width=30 right format=###,###,###,##0.00 | Kredit | {@Kredit}
groupfooter | Jumlah {KB.JENISKB}
grouptotal | {@Debet}
grouptotal | {@Kredit}
reportfooter | Total
reporttotal | {@Kredit}
reporttotal | {@DEBET}
)";
        const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(layoutText), QStringLiteral("sides"));
        const ReportData data = ReportDataBuilder(layout).build({accounts()});
        // Report totals land in their own column's cell, not in the order the reporttotal lines
        // are written. BANK X's Kredit is its null amount, so it prints empty, while its group
        // totals show 0.00.
        const QStringList expected = {
            "D 1001.0001.|1,000.00|0.00", "D 1001.0002.|250.10|0.00", "F1 Jumlah 01||1,250.10|0.00",
            "D 1002.0001.|0.00|1,500.25", "F1 Jumlah 02||0.00|1,500.25",
            "D 1003.0001.|0.00|",         "F1 Jumlah 03||0.00|0.00",
            "R Total||1,250.10|1,500.25",
        };
        QCOMPARE(describe(data), expected);
    }

    void formulaThatReadsItselfIsRefused()
    {
        const char *layoutText = R"(TARVIK-REPORT 1
table 0 | KB
formula | A = {@B} + 1
formula | B = {@A} + {KB.S_00}
column width=25 | A | {@A}
)";
        // Parse accepts the two formulas that read each other; only build detects the loop.
        const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(layoutText), QStringLiteral("loop"));
        try {
            ReportDataBuilder(layout).build({accounts()});
            QFAIL("built");
        } catch (const ReportError &e) {
            QVERIFY2(e.description().contains(QStringLiteral("refers to itself")), qPrintable(e.description()));
        }
    }

    void selectionAndSorting_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("sortFields");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no selection, table order") << QString() << QStringList()
                                                   << QStringList{"1002.0001.", "1001.0002.", "1001.0001.", "1003.0001."};
        QTest::newRow("ascending") << QString() << QStringList{"+{KB.ACCNO}"}
                                   << QStringList{"1001.0001.", "1001.0002.", "1002.0001.", "1003.0001."};
        QTest::newRow("descending, names in another case") << QString() << QStringList{"-{kb.Accno}"}
                                                           << QStringList{"1003.0001.", "1002.0001.", "1001.0002.", "1001.0001."};
        // The null amount sorts before every number, and ACCNO breaks no tie here because all
        // amounts differ.
        QTest::newRow("two keys, nulls first") << QString() << QStringList{"+{KB.S_00}", "+{KB.ACCNO}"}
                                               << QStringList{"1003.0001.", "1001.0002.", "1001.0001.", "1002.0001."};
        QTest::newRow("selection by type, blanks ignored") << "{KB.JENISKB} = '01'" << QStringList{"+{KB.ACCNO}"}
                                                           << QStringList{"1001.0001.", "1001.0002."};
        // A null amount fails the comparison, so it is left out; without a sort the records keep
        // table order.
        QTest::newRow("amount selection leaves the empty amount out") << "{KB.S_00} >= 1000" << QStringList()
                                                                      << QStringList{"1002.0001.", "1001.0001."};
        // Account numbers compare as text, so '1001.0002.' through '1002.9999.' keeps two of the
        // four accounts.
        QTest::newRow("account range") << "{KB.ACCNO} >= '1001.0002.' AND {KB.ACCNO} <= '1002.9999.'"
                                       << QStringList() << QStringList{"1002.0001.", "1001.0002."};
        QTest::newRow("nothing selected") << "{KB.ACCNO} = '##0'" << QStringList() << QStringList();
    }
    void selectionAndSorting()
    {
        QFETCH(QString, selection);
        QFETCH(QStringList, sortFields);
        QFETCH(QStringList, expected);
        ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kPlainLayout), QStringLiteral("plain"));
        // Selection and sort fields are set on the parsed layout directly, replacing whatever the
        // layout text gave.
        layout.selection = selection;
        for (const QString &s : sortFields)
            layout.sortFields << SortField::parse(s);
        QCOMPARE(firstCells(ReportDataBuilder(layout).build({accounts()})), expected);
    }

    void groupDescending()
    {
        ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kGroupedLayout), QStringLiteral("grouped"));
        // D reverses the group order, so group 03 opens the report. The last line is the report
        // footer, so group 01's footer is second to last.
        layout.groups[0].condition = GroupCondition::parse(QStringLiteral("GROUP1;{KB.JENISKB};ANYCHANGE;D"));
        const QStringList lines = describe(ReportDataBuilder(layout).build({accounts(), types()}));
        QCOMPARE(lines.first(), QStringLiteral("H1 Jenis 03 "));
        QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("F1 Jumlah 01 (2)|||1,250.10"));
    }

    // Statement lines: headings and subtotals set apart in bold, subtotals with a rule above
    // their amounts, descriptions indented by their level.
    void rowsSetApartAndIndented()
    {
        ReportTable lines;
        lines.source = QStringLiteral("temp_neraca");
        lines.columns = {QStringLiteral("tdesc"), QStringLiteral("level"), QStringLiteral("judul"), QStringLiteral("jumlah1")};
        // Level is given as an amount: amount(100) is 1.00 and amount(300) is 3.00.
        lines.rows = {{text("AKTIVA"), amount(100), text("Y"), FormulaValue()},
                      {text("Kas"), amount(300), text("B"), amount(1050)},
                      {text("AKTIVA"), amount(100), text("P"), amount(1050)},
                      {text("no level"), FormulaValue(), text("P"), amount(0)}};
        const ReportLayout layout = ReportLayout::parse(QStringLiteral(
            "TARVIK-REPORT 1\ntable 0 | TEMP_NERACA\n"
            "boldrows | {TEMP_NERACA.JUDUL} = 'Y' OR {TEMP_NERACA.JUDUL} = 'P'\n"
            "ruledrows | {TEMP_NERACA.JUDUL} = 'P'\n"
            "column width=60 indent={TEMP_NERACA.LEVEL} step=4 | Keterangan | {TEMP_NERACA.TDESC}\n"
            "column width=30 right format=###,##0.00 | Jumlah | {TEMP_NERACA.JUMLAH1}\n"), QStringLiteral("statement"));
        const ReportData data = ReportDataBuilder(layout).build({lines});
        QStringList seen;
        for (const ReportLine &l : data.lines)
            if (l.kind == ReportLine::Kind::Detail)
                seen << QStringLiteral("%1 bold=%2 ruled=%3 indents=%4,%5")
                            .arg(l.cells.first()).arg(l.bold).arg(l.ruled).arg(l.indents.at(0)).arg(l.indents.at(1));
        // With step=4 the expected indents fit (level − 1) × step: level 3.00 gives 8, level 1.00
        // gives 0, and a null level also gives 0. Only the first column has an indent, so the
        // second is 0. Bold covers JUDUL Y and P, while only P is ruled.
        QCOMPARE(seen, (QStringList{"AKTIVA bold=1 ruled=0 indents=0,0", "Kas bold=0 ruled=0 indents=8,0",
                                    "AKTIVA bold=1 ruled=1 indents=0,0", "no level bold=1 ruled=1 indents=0,0"}));
        // A layout without any indent= leaves each line's indents list empty rather than filled
        // with zeros.
        QVERIFY(ReportDataBuilder(ReportLayout::parse(QString::fromUtf8(kPlainLayout), QStringLiteral("plain")))
                    .build({accounts()}).lines.first().indents.isEmpty());
    }

    void emptyReport()
    {
        ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kGroupedLayout), QStringLiteral("grouped"));
        layout.selection = QStringLiteral("{KB.ACCNO} = 'none'");
        const ReportData data = ReportDataBuilder(layout).build({accounts(), types()});
        // With nothing selected, the report footer still prints with a count of 0 and a total of
        // 0.00.
        QCOMPARE(describe(data), QStringList{"R Total (0) PT A|||0.00"});
        const ReportDocument document(layout, data, QDate(2017, 3, 5));
        // An empty report still makes one page, as paginate does for no lines at all.
        QCOMPARE(document.pageCount(), 1);
    }

    void refusedData_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("extraLine");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        // Each case fails at build time with number 20515, and the description names the offending
        // field, table or rule.
        QTest::newRow("unknown field in the selection") << "{KB.NOPE} = 'x'" << QString() << 20515 << "{KB.NOPE}";
        QTest::newRow("unknown table in the selection") << "{GM0.ACCNO} = 'x'" << QString() << 20515 << "{GM0.ACCNO}";
        QTest::newRow("text against number") << "{KB.NAME} = 1" << QString() << 20515 << "cannot be compared";
        QTest::newRow("selection is not a condition") << "{KB.ACCNO}" << QString() << 20515 << "boolean";
        QTest::newRow("unknown sort field") << QString() << "sort | +{KB.NOPE}" << 20515 << "{KB.NOPE}";
        QTest::newRow("total of a text") << QString() << "reporttotal | {KB.ACCNO}" << 20515 << "number is required";
        QTest::newRow("unknown column field") << QString() << "column | X | {KB.NOPE}" << 20515 << "{KB.NOPE}";
        QTest::newRow("unknown field in the bold rows") << QString() << "boldrows | {KB.NOPE} = 'x'" << 20515 << "{KB.NOPE}";
        QTest::newRow("ruled rows not a condition") << QString() << "ruledrows | {KB.ACCNO}" << 20515 << "boolean";
        QTest::newRow("unknown field in the opening rows") << QString() << "openingrows | {KB.NOPE} = 0" << 20515
                                                           << "{KB.NOPE}";
        QTest::newRow("unknown indent field") << QString() << "column indent={KB.NOPE} | X | {KB.NAME}" << 20515
                                              << "{KB.NOPE}";
    }
    void refusedData()
    {
        QFETCH(QString, selection);
        QFETCH(QString, extraLine);
        QFETCH(int, number);
        QFETCH(QString, message);
        // extraLine adds one layout line after kPlainLayout, whose text ends in a newline.
        ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kPlainLayout) + extraLine, QStringLiteral("plain"));
        layout.selection = selection;
        try {
            ReportDataBuilder(layout).build({accounts()});
            QFAIL("the report was built");
        } catch (const ReportError &e) {
            QCOMPARE(e.number(), number);
            QVERIFY2(e.description().contains(message), qPrintable(e.description()));
        }
    }

    // A footer adding ten lines of 9,999,999,999,999,999.99 printed
    // -84,467,440,737,095,516.26: the running sum wrapped round.
    void totalBeyondTheRangeStops_data()
    {
        QTest::addColumn<QString>("extraLines");
        QTest::addColumn<qint64>("cents");   // every line's amount
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("footers");   // as printed; empty when the report stops
        const QString reportTotal = QStringLiteral("reportfooter | Total\nreporttotal | {KB.S_00}\n");
        const QString groupTotal = QStringLiteral("group | GROUP1;{KB.JENISKB};ANYCHANGE;A\n"
                                                  "groupfooter | Jumlah\ngrouptotal | {KB.S_00}\n");
        // Ten of these come to 9,999,999,999,999,999,990 cents, beyond the qint64 maximum of
        // 9,223,372,036,854,775,807. Nine come to 8,999,999,999,999,999,991 and still fit.
        const qint64 largest = 999'999'999'999'999'999LL;   // NUMERIC(18,2)
        QTest::newRow("report total of ten of the largest amount")
            << reportTotal << largest << 10 << QStringList();
        QTest::newRow("report total of ten of the smallest amount")
            << reportTotal << -largest << 10 << QStringList();
        QTest::newRow("group total of ten of the largest amount")
            << groupTotal << largest << 10 << QStringList();
        // Here 5,000,000,000,000,000,000 cents added to itself gives 10^19, beyond qint64, within
        // a single record.
        QTest::newRow("a formula's sum beyond the range")
            << QStringLiteral("formula | Twice = {KB.S_00} + {KB.S_00}\ncolumn | Dua | {@Twice}\n")
            << 5'000'000'000'000'000'000LL << 1 << QStringList();
        QTest::newRow("nine of the largest: beyond the column, shown as it is")
            << reportTotal << largest << 9 << QStringList{"R Total||89,999,999,999,999,999.91"};
        // The group variant has no reportfooter line, yet an empty report footer line with two
        // empty cells is still expected.
        QTest::newRow("nine of the largest in a group")
            << groupTotal << largest << 9 << QStringList{"F1 Jumlah||89,999,999,999,999,999.91", "R ||"};
    }
    void totalBeyondTheRangeStops()
    {
        QFETCH(QString, extraLines);
        QFETCH(qint64, cents);
        QFETCH(int, count);
        QFETCH(QStringList, footers);
        const ReportLayout layout =
            ReportLayout::parse(QString::fromUtf8(kPlainLayout) + extraLines, QStringLiteral("plain"));
        ReportTable t = accounts();
        // Rows are cleared, then count copies of one record are added, each carrying the amount
        // under test.
        t.rows.clear();
        for (int i = 0; i < count; ++i)
            t.rows << QVector<FormulaValue>{text("1001.0001."), text("KAS"), amount(cents), text("01")};
        try {
            const ReportData data = ReportDataBuilder(layout).build({t});
            // A successful build is only acceptable when footers are expected; an empty list means
            // the build must throw.
            QVERIFY2(!footers.isEmpty(), qPrintable(describe(data).join(QLatin1Char('\n'))));
            QStringList printed;
            for (const QString &line : describe(data))
                if (!line.startsWith(QLatin1String("D ")))
                    printed << line;
            QCOMPARE(printed, footers);
        } catch (const ReportError &e) {
            QVERIFY2(footers.isEmpty(), qPrintable(e.description()));
            QCOMPARE(e.number(), int(ReportError::DatabaseError));
            QCOMPARE(e.description(), QStringLiteral("Arithmetic overflow error converting expression to data type numeric."));
        }
    }

    void tablesMustMatchTheLayout()
    {
        const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kGroupedLayout), QStringLiteral("grouped"));
        try {
            // The grouped layout declares two tables but receives only one, which build refuses
            // with number 20520.
            ReportDataBuilder(layout).build({accounts()});
            QFAIL("built with a table missing");
        } catch (const ReportError &e) {
            QCOMPARE(e.number(), 20520);
        }
    }

    void paginate_data()
    {
        QTest::addColumn<QList<qreal>>("heights");
        QTest::addColumn<QList<bool>>("keep");
        QTest::addColumn<qreal>("available");
        QTest::addColumn<QList<ReportPage>>("expected");
        // Each ReportPage is {first line, line count}. With no lines there is still one empty
        // page.
        QTest::newRow("nothing") << QList<qreal>{} << QList<bool>{} << qreal(30) << QList<ReportPage>{{0, 0}};
        QTest::newRow("fits") << QList<qreal>{10, 10, 10} << QList<bool>{false, false, false} << qreal(30)
                              << QList<ReportPage>{{0, 3}};
        QTest::newRow("breaks") << QList<qreal>{10, 10, 10, 10} << QList<bool>{false, false, false, false}
                                << qreal(30) << QList<ReportPage>{{0, 3}, {3, 1}};
        QTest::newRow("header moves with its line") << QList<qreal>{10, 10, 10, 10}
                                                    << QList<bool>{false, false, true, false} << qreal(30)
                                                    << QList<ReportPage>{{0, 2}, {2, 2}};
        QTest::newRow("two headers move together") << QList<qreal>{10, 10, 10, 10}
                                                   << QList<bool>{false, true, true, false} << qreal(30)
                                                   << QList<ReportPage>{{0, 1}, {1, 3}};
        // A kept line already at the top of a page is not moved, since moving it would leave that
        // page empty.
        QTest::newRow("header at the top stays") << QList<qreal>{10, 10, 10}
                                                 << QList<bool>{true, false, false} << qreal(20)
                                                 << QList<ReportPage>{{0, 2}, {2, 1}};
        // A 50-high line on a 30-high page still gets a page of its own rather than none.
        QTest::newRow("line taller than the page") << QList<qreal>{50, 10} << QList<bool>{false, false} << qreal(30)
                                                   << QList<ReportPage>{{0, 1}, {1, 1}};
    }
    void paginate()
    {
        QFETCH(QList<qreal>, heights);
        QFETCH(QList<bool>, keep);
        QFETCH(qreal, available);
        QFETCH(QList<ReportPage>, expected);
        QCOMPARE(ReportDocument::paginate(heights, keep, available), expected);
    }

    void paginateRepeatsOpenGroups_data()
    {
        QTest::addColumn<QList<qreal>>("heights");
        QTest::addColumn<QList<int>>("groupLevels");
        QTest::addColumn<qreal>("available");
        QTest::addColumn<QList<ReportPage>>("expected");
        // H1 D D D D F1 R: a group of four lines.
        const QList<int> oneGroup{1, 0, 0, 0, 0, -1, -1};
        QTest::newRow("group goes on: its header first, room made for it")
            << QList<qreal>{10, 10, 10, 10, 10, 10, 10} << oneGroup << qreal(30)
            << QList<ReportPage>{{0, 3}, {3, 1, {0}}, {4, 2, {0}}, {6, 1}};
        QTest::newRow("the group's footer takes its last line to the next page")
            << QList<qreal>{10, 10, 10, 10, 10, 10, 10} << oneGroup << qreal(50)
            << QList<ReportPage>{{0, 4}, {4, 3, {0}}};
        QTest::newRow("whole group on one page: nothing repeated")
            << QList<qreal>{10, 10, 10, 10, 10, 10, 10} << oneGroup << qreal(70) << QList<ReportPage>{{0, 7}};
        // H1 H2 D D H2 D F2 F1 R
        const QList<int> nested{1, 2, 0, 0, 2, 0, -2, -1, -1};
        // Trace at 30: page two repeats both open headers, 0 and 1. Page three starts with the new
        // inner header 4, so only 0 is repeated. Page four repeats 0 and 4 above footer 6.
        QTest::newRow("nested groups: both headers, outermost first")
            << QList<qreal>{10, 10, 10, 10, 10, 10, 10, 10, 10} << nested << qreal(30)
            << QList<ReportPage>{{0, 3}, {3, 1, {0, 1}}, {4, 2, {0}}, {6, 1, {0, 4}}, {7, 2, {0}}};
        // At 40, the page that starts with inner header 4 repeats only the outer header 0.
        QTest::newRow("new inner group at the top: only the outer header")
            << QList<qreal>{10, 10, 10, 10, 10, 10, 10, 10, 10} << nested << qreal(40)
            << QList<ReportPage>{{0, 4}, {4, 3, {0}}, {7, 2, {0}}};
    }
    // A group that went on to the next page did not repeat its header there: its lines
    // stood under no account or date.
    void paginateRepeatsOpenGroups()
    {
        QFETCH(QList<qreal>, heights);
        QFETCH(QList<int>, groupLevels);
        QFETCH(qreal, available);
        QFETCH(QList<ReportPage>, expected);
        QList<bool> keep;
        for (int level : groupLevels)
            keep << (level > 0);
        QCOMPARE(ReportDocument::paginate(heights, keep, available, groupLevels), expected);
    }

    // Every page of a long grouped listing that a group goes on to starts with that group's
    // header, marked as continued, in the printed PDF.
    void printedPagesRepeatTheGroupHeader()
    {
        ReportTable many = accounts();
        many.rows.clear();
        // 150 zero-padded accounts: the first 100 are type 01 and the rest type 02, enough for the
        // 01 group to run over several pages.
        for (int i = 0; i < 150; ++i)
            many.rows << QVector<FormulaValue>{FormulaValue::text(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))),
                                               text("X"), amount(i), FormulaValue::text(i < 100 ? "01" : "02")};
        const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kGroupedLayout), QStringLiteral("grouped"));
        const ReportDocument document(layout, ReportDataBuilder(layout).build({many, types()}), QDate(2017, 3, 5));
        QVERIFY(document.pageCount() >= 3);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("grouped.pdf"));
        QVERIFY(ReportRenderer(document).writePdf(pdf));
        const QList<PdfWord> words = pdfWords(pdf);
        // pdfWords returns nothing when the external pdftotext tool is missing, so the check is
        // skipped rather than failed.
        if (words.isEmpty())
            QSKIP("pdftotext is not installed");
        // The first words under the column headings of each page.
        for (int page = 0; page < document.pageCount(); ++page) {
            QStringList texts;
            for (const PdfWord &w : words)
                if (w.page == page)
                    texts << w.text;
            // Takes the four words after the Saldo column heading, which are the first words of
            // the page body.
            const QString body = texts.mid(texts.indexOf(QStringLiteral("Saldo")) + 1, 4).join(QLatin1Char(' '));
            const ReportPage &p = document.pages().at(page);
            const ReportLine first = document.line(p.first);
            // Page one and pages that open on a real group header show that header plainly; any
            // other page must start with a repeated "Jenis 0…" header ending in "(lanjutan)".
            if (page == 0 || first.kind == ReportLine::Kind::GroupHeader)
                QVERIFY2(body.startsWith(QStringLiteral("Jenis")) && !body.contains(QStringLiteral("(lanjutan)")),
                         qPrintable(body));
            else
                QVERIFY2(body.startsWith(QStringLiteral("Jenis 0")) && body.endsWith(QStringLiteral("(lanjutan)")),
                         qPrintable(QStringLiteral("page %1: %2").arg(page + 1).arg(body)));
        }
    }

    // Records beyond what is sorted in memory are sorted in runs on disk and merged: the
    // lines are those of one sort in memory, equal keys in the order they were read.
    void sortsInRunsAsInMemory_data()
    {
        QTest::addColumn<int>("run");
        QTest::newRow("one record a run") << 1;
        QTest::newRow("three records a run") << 3;
        QTest::newRow("runs of uneven size") << 7;
        QTest::newRow("all in one run") << 1000;
    }

    void sortsInRunsAsInMemory()
    {
        QFETCH(int, run);
        ReportTable many = accounts();
        many.rows.clear();
        for (int i = 0; i < 60; ++i)
            many.rows << QVector<FormulaValue>{FormulaValue::text(QStringLiteral("%1").arg(i * 37 % 11, 4, 10, QLatin1Char('0'))),
                                               FormulaValue::text(QStringLiteral("N%1").arg(i)),
                                               i % 9 == 0 ? FormulaValue() : amount(i * 101),
                                               FormulaValue::text(i % 3 == 0 ? "02" : "01 ")};
        const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kGroupedLayout), QStringLiteral("grouped"));
        // A run size of 1000000 sorts all 60 records in memory and serves as the reference the
        // run-sorted build must match.
        const ReportData whole = ReportDataBuilder(layout, 1000000).build({many, types()});
        const ReportData runs = ReportDataBuilder(layout, run).build({many, types()});
        QCOMPARE(describe(runs), describe(whole));
        QCOMPARE(runs.recordCount, 60);
        // Equal account numbers keep the order they were read in.
        QStringList names;
        for (const ReportLine &l : runs.lines)
            if (l.kind == ReportLine::Kind::Detail && l.cells.first() == QStringLiteral("0000"))
                names << l.cells.at(1);
        // Account 0000 comes from i = 0, 11, 22, 33, 44, 55. Group 01 comes first, holding 11, 22,
        // 44 and 55, followed by group 02 with 0 and 33, each in read order.
        QCOMPARE(names, QStringList({QStringLiteral("N11"), QStringLiteral("N22"), QStringLiteral("N44"),
                                     QStringLiteral("N55"), QStringLiteral("N0"), QStringLiteral("N33")}));
    }

    // Only the fields the layout names are read from each table.
    void readsOnlyTheNamedFields()
    {
        const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kGroupedLayout), QStringLiteral("grouped"));
        // The names come back in upper case. Sorting removes any dependence on the order
        // fieldsRead returns them in.
        QStringList first = ReportDataBuilder(layout).fieldsRead(0);
        first.sort();
        // JENISKB is read from table 0 for the link and the group even though no column shows it.
        QCOMPARE(first, QStringList({QStringLiteral("ACCNO"), QStringLiteral("JENISKB"), QStringLiteral("NAME"), QStringLiteral("S_00")}));
        QStringList second = ReportDataBuilder(layout).fieldsRead(1);
        second.sort();
        QCOMPARE(second, QStringList({QStringLiteral("JENISKB"), QStringLiteral("KETERANGAN")}));
    }

    // A document keeps its lines in its spool and gives them back as they were made.
    void documentGivesBackItsLines()
    {
        const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kGroupedLayout), QStringLiteral("grouped"));
        const ReportData data = ReportDataBuilder(layout).build({accounts(), types()});
        const ReportDocument document(layout, data, QDate(2017, 3, 5));
        QCOMPARE(document.lines(), data.lines);
        QCOMPARE(document.lineCount(), data.lines.size());
        QCOMPARE(document.line(2), data.lines.at(2));
        // The small grouped report fits on page 0, so that page holds every line.
        QCOMPARE(document.pageLines(0), data.lines);
    }

    // Every line is on exactly one page, no page overflows and none ends on a group header.
    void longReportPages()
    {
        ReportTable many = accounts();
        many.rows.clear();
        for (int i = 0; i < 500; ++i)
            many.rows << QVector<FormulaValue>{FormulaValue::text(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))),
                                               text("X"), amount(i), FormulaValue::text(QString::number(i / 7))};
        const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kGroupedLayout), QStringLiteral("grouped"));
        const ReportDocument document(layout, ReportDataBuilder(layout).build({many, types()}), QDate(2017, 3, 5));
        // The height a page body has is the page height less both margins, the page header and the
        // page footer.
        const qreal available = document.pageSize().height() - 2 * document.margin() - document.headerHeight()
                                - document.footerHeight();
        QVERIFY(document.pageCount() > 5);
        int next = 0;
        for (const ReportPage &page : document.pages()) {
            QCOMPARE(page.first, next);
            qreal used = 0;
            // Repeated headers printed at the top of a page take room too, so their heights count
            // against the page.
            for (int header : page.continued)
                used += document.lineHeight(header);
            for (int i = page.first; i < page.first + page.count; ++i)
                used += document.lineHeight(i);
            QVERIFY(used <= available);
            // A page must not end on a group header, since paginate moves a header down with the
            // line that follows it.
            QVERIFY(document.line(page.first + page.count - 1).kind != ReportLine::Kind::GroupHeader);
            next += page.count;
        }
        // Pages are contiguous and together cover every line exactly once.
        QCOMPARE(next, document.lineCount());
    }
};


QTEST_MAIN(TestReportData)
#include "tst_reportdata.moc"
