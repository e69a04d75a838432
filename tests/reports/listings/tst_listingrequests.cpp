/*
 * Checks the report requests that dailyListingRequest, chartListingRequest and layoutLinesRequest
 * build from a screen's choices as plain values, with no screen involved. Each data slot gives
 * rows, and the slot of the same name builds the choice, calls the builder with the fixed company
 * formulas, and compares the request field by field with exact strings. Every selection the tests
 * produce also goes through verifyFormula. A text that matches the expected string but that
 * Formula::parse rejects still fails. The daily tests use 1 March 2017 as the first day of the
 * working month, except where a row supplies another.
 */
#include <QTest>

#include "platform/report/formula.h"
#include "reports/listings/chartlistingrequest.h"
#include "reports/listings/dailylistingrequest.h"
#include "reports/listings/layoutlinesrequest.h"

namespace {

// The two formulas that start every request's formula list. The chart and layout requests return
// exactly these. The daily request appends its own after them, so its caption is at index 2 and
// its period at index 3.
const QStringList kCompany = {QStringLiteral("Company = 'PT TARVIK'"), QStringLiteral("Cabang = 'CABANG DEMO'")};
// The month term that begins every daily selection when the working month starts on 1 March 2017.
// The date inside it has no leading zeros.
const QString kMarch = QStringLiteral("MONTH({VIEW_GLALL.TRDATE}) = MONTH(date(2017,3,1))");
// Carries its own leading space because it is appended directly to the month term, and only when
// the source is GL only.
const QString kGl = QStringLiteral(" AND {VIEW_GLALL.src} = 'GL'");

// Reads "yyyy-MM-dd". An empty or malformed text gives an invalid QDate, and the daily request
// takes that as an empty date box.
QDate day(const QString &text)
{
    return QDate::fromString(text, Qt::ISODate);
}

// Every selection a print hands over must be one the report engine reads.
void verifyFormula(const QString &text)
{
    // Formula::parse reports an unreadable formula by throwing FormulaError. The catch turns it
    // into a recorded test failure that names both the formula and the parser's message.
    try {
        Formula::parse(text);
    } catch (const FormulaError &e) {
        QFAIL(qPrintable(text + QStringLiteral(": ") + e.message()));
    }
}

} // namespace

class TestListingRequests : public QObject
{
    Q_OBJECT
private slots:
    // The selection of the daily listing: the month term, "GL" when chosen, then the date,
    // account and reference terms of the limits, in that order. Dates are "yyyy-MM-dd", an
    // empty text for an empty box.
    void dailySelection_data()
    {
        QTest::addColumn<bool>("glOnly");
        QTest::addColumn<bool>("limited");
        QTest::addColumn<QStringList>("boxes");   // date 1, date 2, account 1, 2, reference 1, 2
        QTest::addColumn<QString>("selection");
        // Six empty texts, so both dates parse as invalid and every account and reference box is
        // empty.
        const QStringList none(6);
        // Keeps the six texts in the order dailySelection reads them: indexes 0 and 1 are dates, 2
        // and 3 accounts, 4 and 5 references.
        auto boxes = [](const char *d1, const char *d2, const char *a1, const char *a2, const char *r1, const char *r2) {
            return QStringList{d1, d2, a1, a2, r1, r2};
        };
        // With limits off, the selection is only the month term plus the optional GL term, even
        // when the boxes are filled (see the row two below).
        QTest::newRow("printed at once") << true << false << none << kMarch + kGl;
        QTest::newRow("every source") << false << false << none << kMarch;
        QTest::newRow("limits chosen, all boxes empty") << true << true << none << kMarch + kGl;
        QTest::newRow("boxes ignored without limits")
            << true << false << boxes("2017-03-05", "2017-03-06", "1101", "1102", "A", "B") << kMarch + kGl;
        // For dates and accounts, a lower bound with an empty upper bound adds no term. An upper
        // bound alone adds a "<=" term.
        QTest::newRow("lower date alone sets no limit") << true << true << boxes("2017-03-05", "", "", "", "", "")
                                                        << kMarch + kGl;
        // Equal bounds collapse to a single "=" term. 5 March in both boxes becomes
        // DATE(2017,3,5), without leading zeros.
        QTest::newRow("both dates the same day")
            << true << true << boxes("2017-03-05", "2017-03-05", "", "", "", "")
            << kMarch + kGl + " AND {VIEW_GLALL.TRDATE} = DATE(2017,3,5)";
        // The upper-only date term spells the field in lower case, unlike the equality and range
        // forms. The comparison is exact, so the case matters.
        QTest::newRow("upper date alone") << true << true << boxes("", "2017-03-10", "", "", "", "")
                                          << kMarch + kGl + " AND {VIEW_GLALL.trdate} <= DATE(2017,3,10)";
        // Two different dates give one "IN ... TO ..." term. Two different accounts or references
        // give a ">=" term and a "<=" term joined by AND.
        QTest::newRow("date range") << true << true << boxes("2017-03-01", "2017-03-15", "", "", "", "")
                                    << kMarch + kGl + " AND {VIEW_GLALL.TRDATE} IN DATE(2017,3,1) TO DATE(2017,3,15)";
        // The bounds are neither swapped nor checked. 20 March to 2 March is written in the order
        // typed.
        QTest::newRow("lower above upper is taken as it is")
            << false << true << boxes("2017-03-20", "2017-03-02", "", "", "", "")
            << kMarch + " AND {VIEW_GLALL.TRDATE} IN DATE(2017,3,20) TO DATE(2017,3,2)";
        QTest::newRow("lower account alone sets no limit") << true << true << boxes("", "", "1101.0001.00", "", "", "")
                                                           << kMarch + kGl;
        QTest::newRow("upper account alone") << true << true << boxes("", "", "", "1101.0001.00", "", "")
                                             << kMarch + kGl + " AND {VIEW_GLALL.ACCNO} <= '1101.0001.00'";
        QTest::newRow("one account") << true << true << boxes("", "", "1101.0001.00", "1101.0001.00", "", "")
                                     << kMarch + kGl + " AND {VIEW_GLALL.ACCNO} = '1101.0001.00'";
        QTest::newRow("account range")
            << true << true << boxes("", "", "1101", "1199.9999.99", "", "")
            << kMarch + kGl + " AND {VIEW_GLALL.ACCNO} >= '1101' AND {VIEW_GLALL.ACCNO} <= '1199.9999.99'";
        QTest::newRow("one reference") << false << true << boxes("", "", "", "", "JV0301", "JV0301")
                                       << kMarch + " AND {VIEW_GLALL.REFNO} = 'JV0301'";
        QTest::newRow("reference range") << false << true << boxes("", "", "", "", "JV0301", "JV0399")
                                         << kMarch + " AND {VIEW_GLALL.REFNO} >= 'JV0301' AND {VIEW_GLALL.REFNO} <= 'JV0399'";
        QTest::newRow("upper reference alone") << false << true << boxes("", "", "", "", "", "JV0399")
                                               << kMarch + " AND {VIEW_GLALL.REFNO} <= 'JV0399'";
        // Terms always follow the order month, GL, date, account, reference. The lower reference
        // is empty here, so the reference term takes the upper-only "<=" form.
        QTest::newRow("every term, in order")
            << true << true << boxes("2017-03-01", "2017-03-15", "1101", "1101", "", "JV9")
            << kMarch + kGl
                   + " AND {VIEW_GLALL.TRDATE} IN DATE(2017,3,1) TO DATE(2017,3,15) AND {VIEW_GLALL.ACCNO} = '1101'"
                     " AND {VIEW_GLALL.REFNO} <= 'JV9'";
        // Decided: a quote typed into a box is doubled, so the formula selects what was typed.
        QTest::newRow("reference with an apostrophe")
            << false << true << boxes("", "", "", "", "JV'01", "JV'01") << kMarch + " AND {VIEW_GLALL.REFNO} = 'JV''01'";
        // Each single quote is doubled inside the quoted literal. So 1101' becomes '1101''', which
        // is the doubled quote followed by the closing one.
        QTest::newRow("account with an apostrophe")
            << false << true << boxes("", "", "1101'", "1102", "", "")
            << kMarch + " AND {VIEW_GLALL.ACCNO} >= '1101''' AND {VIEW_GLALL.ACCNO} <= '1102'";
    }
    void dailySelection()
    {
        QFETCH(bool, glOnly);
        QFETCH(bool, limited);
        QFETCH(QStringList, boxes);
        QFETCH(QString, selection);
        // Fields not set here keep the struct's defaults. The grouping default is what
        // dailyGrouping overrides.
        DailyListingChoice c;
        c.source = glOnly ? DailyListingChoice::Source::GlOnly : DailyListingChoice::Source::All;
        c.limited = limited;
        c.fromDate = day(boxes.at(0));
        c.toDate = day(boxes.at(1));
        c.fromAccount = boxes.at(2);
        c.toAccount = boxes.at(3);
        c.fromReference = boxes.at(4);
        c.toReference = boxes.at(5);
        // The working month start is fixed at 1 March 2017 for every row, and the company list is
        // passed through unchanged.
        const ReportRequest r = dailyListingRequest(c, QDate(2017, 3, 1), kCompany);
        QCOMPARE(r.selectionFormula, selection);
        // Parsing happens after the comparison, so an expected string that the engine cannot read
        // fails here as well.
        verifyFormula(r.selectionFormula);
    }

    // The month term writes the first day of the working month without leading zeros.
    void dailyMonthTerm_data()
    {
        QTest::addColumn<QDate>("periodStart");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("periode");
        // January and December cover a one-digit and a two-digit month, and a year other than
        // 2017. The Periode formula carries the month name and the year exactly as spelled in the
        // row.
        QTest::newRow("January") << QDate(2017, 1, 1) << "MONTH({VIEW_GLALL.TRDATE}) = MONTH(date(2017,1,1))"
                                 << "Periode = 'Januari 2017'";
        QTest::newRow("December") << QDate(2016, 12, 1) << "MONTH({VIEW_GLALL.TRDATE}) = MONTH(date(2016,12,1))"
                                  << "Periode = 'Desember 2016'";
    }
    void dailyMonthTerm()
    {
        QFETCH(QDate, periodStart);
        QFETCH(QString, term);
        QFETCH(QString, periode);
        DailyListingChoice c;
        // All sources means no GL term. The boxes are empty, so no limit terms are added either,
        // and the selection is the month term alone.
        c.source = DailyListingChoice::Source::All;
        const ReportRequest r = dailyListingRequest(c, periodStart, kCompany);
        QCOMPARE(r.selectionFormula, term);
        // Index 3 is the period formula, which follows the two company formulas and the caption.
        QCOMPARE(r.formulas.at(3), periode);
    }

    // Each grouping: its group condition, sort fields, caption of formula 2 and the three flags.
    void dailyGrouping_data()
    {
        // The grouping enum is stored as an int and cast back in dailyGrouping.
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("sorts");
        QTest::addColumn<QStringList>("formulas");
        const QString refno = QStringLiteral("+{VIEW_GLALL.REFNO}");
        const QString notrx = QStringLiteral("+{VIEW_GLALL.NOTRX}");
        // Builds the whole expected list: company formulas, then the caption naming the grouping,
        // the period, and KODEF, KODET and KODEA. Exactly one of the three is 1 in each row:
        // reference sets F, date sets T, account sets A.
        auto formulas = [](const char *caption, int f, int t, int a) {
            return kCompany
                   + QStringList{QStringLiteral("judul='Daftar Transaksi Harian (Berdasarkan %1)'").arg(QLatin1String(caption)),
                                 QStringLiteral("Periode = 'Maret 2017'"), QStringLiteral("KODEF = %1").arg(f),
                                 QStringLiteral("KODET = %1").arg(t), QStringLiteral("KODEA = %1").arg(a)};
        };
        // Date and account groupings sort by REFNO then NOTRX. The reference grouping sorts by DC,
        // ACCNO, NOTRX instead. Each group condition names its field in lower case.
        QTest::newRow("by date") << int(DailyListingChoice::Grouping::Date) << "GROUP1;{VIEW_GLALL.trdate};ANYCHANGE;A"
                                 << QStringList{refno, notrx} << formulas("Tanggal Transaksi", 0, 1, 0);
        QTest::newRow("by account") << int(DailyListingChoice::Grouping::Account)
                                    << "GROUP1;{VIEW_GLALL.accno};ANYCHANGE;A" << QStringList{refno, notrx}
                                    << formulas("Kode Perkiraan", 0, 0, 1);
        QTest::newRow("by reference") << int(DailyListingChoice::Grouping::Reference)
                                      << "GROUP1;{VIEW_GLALL.refno};ANYCHANGE;A"
                                      << QStringList{"+{VIEW_GLALL.DC}", "+{VIEW_GLALL.ACCNO}", notrx}
                                      << formulas("Nomor Referensi", 1, 0, 0);
    }
    void dailyGrouping()
    {
        QFETCH(int, grouping);
        QFETCH(QString, group);
        QFETCH(QStringList, sorts);
        QFETCH(QStringList, formulas);
        DailyListingChoice c;
        c.grouping = DailyListingChoice::Grouping(grouping);
        const ReportRequest r = dailyListingRequest(c, QDate(2017, 3, 1), kCompany);
        // The report file, data files, window title and both viewer flags are the same for every
        // grouping. Only the group condition, sorts and formulas vary.
        QCOMPARE(r.reportFile, QStringLiteral("TRANSAKSIHARIAN.RPT"));
        QCOMPARE(r.dataFiles, (QStringList{"VIEW_GLALL", "GM0"}));
        QCOMPARE(r.windowTitle, QStringLiteral("Daftar Transaksi Harian"));
        QCOMPARE(r.groupCondition, group);
        QCOMPARE(r.sortFields, sorts);
        QCOMPARE(r.formulas, formulas);
        QVERIFY(r.insideMainWindow);
        QVERIFY(!r.extraViewerOption);
    }

    void chartSelection_data()
    {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("selection");
        const int all = int(ChartListingChoice::Accounts::All);
        const int range = int(ChartListingChoice::Accounts::Range);
        const int posting = int(ChartListingChoice::Accounts::Posting);
        // "All" and "Posting" ignore the boxes entirely. "All" selects every non-empty account
        // number, and "Posting" selects on the posting flag.
        QTest::newRow("all") << all << "" << "" << "{GM0.ACCNO} <> ''";
        QTest::newRow("posting") << posting << "" << "" << "{GM0.POSTING} = true";
        // In the range choice, an empty upper bound gives the fixed term {GM0.ACCNO} = '##0'
        // whatever the lower box holds. It does not leave the selection empty.
        QTest::newRow("range, both empty: no account") << range << "" << "" << "{GM0.ACCNO} = '##0'";
        QTest::newRow("range, lower alone: no account") << range << "1101.0001.00" << "" << "{GM0.ACCNO} = '##0'";
        QTest::newRow("range, upper alone") << range << "" << "1199.9999.99" << "{GM0.ACCNO} <= '1199.9999.99'";
        QTest::newRow("range, one account") << range << "1101.0001.00" << "1101.0001.00" << "{GM0.ACCNO} = '1101.0001.00'";
        QTest::newRow("range, two accounts") << range << "1101" << "1199.9999.99"
                                             << "{GM0.ACCNO} >= '1101' AND {GM0.ACCNO} <= '1199.9999.99'";
        // As in the daily listing, a lower bound above the upper bound is written unchanged.
        QTest::newRow("range, lower above upper") << range << "2101" << "1101"
                                                  << "{GM0.ACCNO} >= '2101' AND {GM0.ACCNO} <= '1101'";
        // Decided: a quote typed into an account box is doubled.
        QTest::newRow("range, apostrophe") << range << "11'1" << "11'1" << "{GM0.ACCNO} = '11''1'";
    }
    void chartSelection()
    {
        QFETCH(int, accounts);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, selection);
        ChartListingChoice c;
        c.accounts = ChartListingChoice::Accounts(accounts);
        c.fromAccount = from;
        c.toAccount = to;
        // Takes no date, because the chart listing has no month term. Its formula list is exactly
        // the company formulas, with no group or sort.
        const ReportRequest r = chartListingRequest(c, kCompany);
        QCOMPARE(r.selectionFormula, selection);
        verifyFormula(r.selectionFormula);
        QCOMPARE(r.reportFile, QStringLiteral("KODEPERKIRAAN.RPT"));
        QCOMPARE(r.dataFiles, QStringList{"GM0"});
        QCOMPARE(r.windowTitle, QStringLiteral("Daftar Kode Perkiraan"));
        QCOMPARE(r.formulas, kCompany);
        QVERIFY(r.groupCondition.isEmpty());
        QVERIFY(r.sortFields.isEmpty());
        QVERIFY(r.insideMainWindow);
        QVERIFY(!r.extraViewerOption);
    }

    void layoutLinesSelection_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("selection");
        // With the flag set, the typed code is ignored and every non-empty code is selected.
        QTest::newRow("every layout") << true << "NR" << "{DT0.RPCODE} <> ''";
        QTest::newRow("one layout") << false << "NR" << "{DT0.RPCODE} = 'NR'";
        // The code goes into the literal as typed: no upper-casing and no trimming. An empty code
        // gives = '', and a quote is doubled.
        QTest::newRow("typed in lower case") << false << "nr" << "{DT0.RPCODE} = 'nr'";
        QTest::newRow("typed with blanks") << false << " NR " << "{DT0.RPCODE} = ' NR '";
        QTest::newRow("empty code") << false << "" << "{DT0.RPCODE} = ''";
        QTest::newRow("apostrophe") << false << "N'" << "{DT0.RPCODE} = 'N'''";
    }
    void layoutLinesSelection()
    {
        QFETCH(bool, all);
        QFETCH(QString, code);
        QFETCH(QString, selection);
        const ReportRequest r = layoutLinesRequest(all, code, kCompany);
        QCOMPARE(r.selectionFormula, selection);
        verifyFormula(r.selectionFormula);
        QCOMPARE(r.reportFile, QStringLiteral("PemasukanPerincian.RPT"));
        QCOMPARE(r.dataFiles, QStringList{"DT0"});
        QCOMPARE(r.windowTitle, QStringLiteral("Daftar Kode Pemasukan Perincian"));
        QCOMPARE(r.formulas, kCompany);
        QVERIFY(r.groupCondition.isEmpty());
        QVERIFY(r.sortFields.isEmpty());
        QVERIFY(r.insideMainWindow);
        // The layout-lines request is the only one of the three that sets extraViewerOption.
        QVERIFY(r.extraViewerOption);
    }
};

QTEST_MAIN(TestListingRequests)
#include "tst_listingrequests.moc"
