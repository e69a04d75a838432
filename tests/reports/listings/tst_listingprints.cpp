/*
 * Prints the daily transaction listing, the chart-of-accounts listing and the layout-lines listing
 * through showReport into a PDF and checks the text read back from it. Each test opens a fresh
 * database for its backend, fills it with fillBooks or fillLayoutLines, builds a request and calls
 * printed, which gives the application its own connection to that database, shows the request,
 * reads the last preview's PDF and closes the previews. Expected lines are searched in order, each
 * search starting at the end of the previous match, so a line printed out of order fails.
 * initTestCase isolates the home folder and points the report program folder at the source tree,
 * and cleanup resets the app state between tests.
 */
#include <QTemporaryDir>
#include <QTest>

#include "core/moneyamount.h"
#include "data/appstate.h"
#include "app/shell/reportprinting.h"
#include "reports/listings/chartlistingrequest.h"
#include "reports/listings/dailylistingrequest.h"
#include "reports/listings/layoutlinesrequest.h"
#include "reports/reporttesting.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/previewtext.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"

namespace {

// The company and branch values passed with every request; each listing's text is checked for the
// company name.
const QStringList kCompany = {QStringLiteral("Company = 'PT TARVIK MULTI FINANCE'"),
                              QStringLiteral("Cabang = 'CABANG DEMO'")};

// The value after the "1" is 1 for a posting account and 0 otherwise, and the chart listing prints
// it as Ya or Tidak; thirteen zero amounts fill the remaining columns.
void insertAccount(Database &db, const char *accno, const char *desc, int level, bool posting)
{
    QVariantList values{QString::fromLatin1(accno), QString::fromLatin1(desc), level, QStringLiteral("1"), posting ? 1 : 0};
    for (int i = 0; i < 13; ++i)
        values << MoneyAmount().toVariant();
    db.insertRow(QStringLiteral("GM0"), values);
}

// A small chart and the lines of March 2017 (two journal vouchers, one with a reference
// holding an apostrophe, and a cash/bank receipt), one line of February, and one March
// line on an account the chart lacks.
void fillBooks(Database &db)
{
    // All inserts go in one transaction that commit ends.
    TransactionGuard guard(db);
    insertAccount(db, "1101.0000.00", "KAS DAN BANK", 1, false);
    insertAccount(db, "1101.0001.00", "KAS BESAR", 2, true);
    insertAccount(db, "1201.0001.00", "PIUTANG NASABAH", 2, true);
    insertAccount(db, "4101.0001.00", "PENDAPATAN BUNGA", 2, true);
    insertAccount(db, "5101.0001.00", "BIAYA GAJI", 2, true);
    using reporttesting::insertMonthLine;
    // Arguments are month, a cash/bank flag, reference, day, account, D or C, amount and
    // description; the flagged CR0301 lines print with source REC and the rest as GL.
    insertMonthLine(db, 3, false, "JV0301", 2, "1101.0001.00", "D", "1000.00", "bunga");
    insertMonthLine(db, 3, false, "JV0301", 2, "4101.0001.00", "C", "1000.00", "bunga");
    insertMonthLine(db, 3, false, "JV'302", 15, "5101.0001.00", "D", "250.50", "gaji");
    insertMonthLine(db, 3, false, "JV'302", 15, "1101.0001.00", "C", "250.50", "gaji");
    insertMonthLine(db, 3, true, "CR0301", 20, "1101.0001.00", "D", "5000.00", "angsuran");
    insertMonthLine(db, 3, true, "CR0301", 20, "1201.0001.00", "C", "5000.00", "angsuran");
    // 9999.0001.00 is not in the chart, so its lines print with no account description.
    insertMonthLine(db, 3, false, "JV0303", 20, "9999.0001.00", "D", "0.01", "salah akun");
    insertMonthLine(db, 3, false, "JV0303", 20, "1101.0001.00", "C", "0.01", "salah akun");
    // The February voucher must never appear in a March listing, whatever the grouping or limits.
    insertMonthLine(db, 2, false, "JV0201", 10, "1101.0001.00", "D", "77.77", "februari");
    insertMonthLine(db, 2, false, "JV0201", 10, "4101.0001.00", "C", "77.77", "februari");
    guard.commit();
}

// Sixty more journal vouchers of two lines on 2 March: more than a page.
void fillBusyDay(Database &db)
{
    TransactionGuard guard(db);
    for (int i = 0; i < 60; ++i) {
        // References JV400 to JV459; with JV0301's two lines the day gets 60 × 2 + 2 = 122 lines,
        // the count dailyListingDayOverPages expects in the day total.
        const QByteArray ref = QStringLiteral("JV%1").arg(400 + i).toLatin1();
        reporttesting::insertMonthLine(db, 3, false, ref.constData(), 2, "1101.0001.00", "D", "10.00", "banyak");
        reporttesting::insertMonthLine(db, 3, false, ref.constData(), 2, "4101.0001.00", "C", "10.00", "banyak");
    }
    guard.commit();
}

void fillLayoutLines(Database &db)
{
    TransactionGuard guard(db);
    db.insertRow(QStringLiteral("TL0"), {"NR", "NERACA", "", "", "", "N"});
    db.insertRow(QStringLiteral("TL0"), {"RL", "RUGI LABA", "", "", "", "L"});
    const QVariant zero = MoneyAmount().toVariant();
    // The RL lines are inserted with 00020 before 00010, so the listing's number order, not
    // insertion order, puts 00010 first.
    const struct { const char *code, *no, *desc; int level; const char *judul, *from, *to, *sign; } lines[] = {
        {"RL", "00020", "PENDAPATAN BUNGA", 2, "B", "4101.0000.00", "4101.9999.99", "-"},
        {"RL", "00010", "PENDAPATAN", 1, "Y", "", "", "-"},
        {"NR", "00010", "AKTIVA", 1, "Y", "", "", "+"},
        {"NR", "00020", "KAS DAN BANK", 2, "B", "1100.0000.00", "1199.9999.99", "+"},
    };
    for (const auto &l : lines)
        db.insertRow(QStringLiteral("DT0"), {l.code, l.no, l.desc, l.level, l.judul, l.from, l.to, l.sign, zero, zero, zero});
    guard.commit();
}

DailyListingChoice daily(DailyListingChoice::Grouping grouping, DailyListingChoice::Source source)
{
    DailyListingChoice c;
    c.grouping = grouping;
    c.source = source;
    return c;
}

} // namespace

// The three listings printed to PDF from a small fixture through the program's own print,
// read back by their text.
class TestListingPrints : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;
    QTemporaryDir m_dir;

    // Prints the request on the database and gives the text of its PDF.
    QString printed(const TestDatabase &t, const ReportRequest &request)
    {
        // showReport works on the application's connection, so a second connection to the test
        // database is put there for each print.
        appState().connection = t.openAnother();
        try {
            showReport(request);
        } catch (const ReportError &e) {
            // A ReportError becomes a test failure carrying its number and description, and the
            // caller gets empty text.
            QTest::qFail(qPrintable(QStringLiteral("%1 - %2").arg(e.number()).arg(e.description())), __FILE__, __LINE__);
            return QString();
        }
        // Every print writes to the same file in m_dir, overwriting the previous one.
        const QString text = lastPreviewPdfText(m_dir.filePath(QStringLiteral("listing.pdf")));
        // Closing here makes the next print's preview the last one again.
        closeReportPreviews();
        return text;
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<IsolatedHome>();
        setReportProgramFolder(sourceTree());
    }
    void cleanup()
    {
        closeReportPreviews();
        resetAppState();
    }

    // Each grouping prints its group headings and the debits and credits of every group and
    // of the whole listing; "GL Saja" leaves out the cash/bank receipt, and no grouping
    // shows February.
    void dailyListingGroups_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("grouping");
        QTest::addColumn<bool>("glOnly");
        QTest::addColumn<QStringList>("lines");   // in the order printed
        QTest::addColumn<QStringList>("absent");
        // The February voucher's reference, description and amount.
        const QStringList absent{"JV0201", "februari", "77.77"};
        newBackendRows("by date, GL only", [&](QTestData &row) {
            // GL only leaves the three journal vouchers: 6 lines, debits 1,000.00 + 250.50 + 0.01
            // = 1,250.51, equal to the credits.
            row << int(DailyListingChoice::Grouping::Date) << true
                << QStringList{"Daftar Transaksi Harian (Berdasarkan Tanggal Transaksi)",
                               "Periode Maret 2017",
                               "Tanggal : 02/03/2017",
                               "02/03/2017 JV0301 1101.0001.00 KAS BESAR JV0301 bunga GL 1,000.00 0.00",
                               "02/03/2017 JV0301 4101.0001.00 PENDAPATAN BUNGA JV0301 bunga GL 0.00 1,000.00",
                               "Jumlah Tanggal 02/03/2017 (2 baris) 1,000.00 1,000.00",
                               "Tanggal : 15/03/2017",
                               "Jumlah Tanggal 15/03/2017 (2 baris) 250.50 250.50",
                               "Tanggal : 20/03/2017",
                               "20/03/2017 JV0303 9999.0001.00 JV0303 salah akun GL 0.01 0.00",
                               "Jumlah Tanggal 20/03/2017 (2 baris) 0.01 0.01",
                               "Jumlah seluruhnya (6 baris) 1,250.51 1,250.51"}
                << absent + QStringList{"CR0301"};
        });
        newBackendRows("by account, every source", [&](QTestData &row) {
            // KAS BESAR has four March lines: debits 1,000.00 + 5,000.00 = 6,000.00, credits
            // 250.50 + 0.01 = 250.51.
            row << int(DailyListingChoice::Grouping::Account) << false
                << QStringList{"Daftar Transaksi Harian (Berdasarkan Kode Perkiraan)",
                               "Kode Perkiraan : 1101.0001.00 KAS BESAR",
                               "Jumlah Kode Perkiraan 1101.0001.00 (4 baris) 6,000.00 250.51",
                               "Kode Perkiraan : 1201.0001.00 PIUTANG NASABAH",
                               "20/03/2017 CR0301 1201.0001.00 PIUTANG NASABAH CR0301 angsuran REC 0.00 5,000.00",
                               "Jumlah Kode Perkiraan 1201.0001.00 (1 baris) 0.00 5,000.00",
                               "Kode Perkiraan : 4101.0001.00 PENDAPATAN BUNGA",
                               "Kode Perkiraan : 5101.0001.00 BIAYA GAJI",
                               "Kode Perkiraan : 9999.0001.00",
                               "Jumlah seluruhnya (8 baris) 6,250.51 6,250.51"}
                << absent;
        });
        newBackendRows("by reference, GL only", [&](QTestData &row) {
            // JV'302 comes before JV0301 because the apostrophe sorts before the digit 0.
            row << int(DailyListingChoice::Grouping::Reference) << true
                << QStringList{"Daftar Transaksi Harian (Berdasarkan Nomor Referensi)",
                               "Nomor Referensi : JV'302",
                               "15/03/2017 JV'302 1101.0001.00 KAS BESAR JV'302 gaji GL 0.00 250.50",
                               "15/03/2017 JV'302 5101.0001.00 BIAYA GAJI JV'302 gaji GL 250.50 0.00",
                               "Jumlah Nomor Referensi JV'302 (2 baris) 250.50 250.50",
                               "Nomor Referensi : JV0301",
                               "Jumlah Nomor Referensi JV0301 (2 baris) 1,000.00 1,000.00",
                               "Nomor Referensi : JV0303",
                               "Jumlah seluruhnya (6 baris) 1,250.51 1,250.51"}
                << absent + QStringList{"CR0301"};
        });
    }
    void dailyListingGroups()
    {
        QFETCH(Backend, backend);
        QFETCH(int, grouping);
        QFETCH(bool, glOnly);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, absent);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(fillBooks(t.db()));
        const auto source = glOnly ? DailyListingChoice::Source::GlOnly : DailyListingChoice::Source::All;
        const QString text = printed(t, dailyListingRequest(daily(DailyListingChoice::Grouping(grouping), source),
                                                            QDate(2017, 3, 1), kCompany));
        QVERIFY(text.contains(QStringLiteral("PT TARVIK MULTI FINANCE")));
        // Each search starts past the previous match, so order is checked as well as presence.
        qsizetype at = 0;
        for (const QString &line : lines) {
            const qsizetype found = text.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: %1\n%2").arg(line, text)));
            at = found + line.size();
        }
        for (const QString &word : absent)
            QVERIFY2(!text.contains(word), qPrintable(word));
    }

    // A day whose lines ran onto the next page printed them there under no "Tanggal :"
    // heading: each page the day goes on to repeats it, marked as continued.
    void dailyListingDayOverPages_data() { addBackendRows(QStringLiteral("sixty vouchers on 02/03/2017")); }
    void dailyListingDayOverPages()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(fillBooks(t.db()));
        TARVIK_NO_DBERROR(fillBusyDay(t.db()));
        const QString text = printed(t, dailyListingRequest(daily(DailyListingChoice::Grouping::Date,
                                                                  DailyListingChoice::Source::GlOnly),
                                                            QDate(2017, 3, 1), kCompany));
        const QString heading = QStringLiteral("Tanggal : 02/03/2017");
        const QString continued = heading + QStringLiteral(" (lanjutan)");
        // The first heading of the day must come before its continued copy.
        const qsizetype first = text.indexOf(heading);
        const qsizetype again = text.indexOf(continued);
        QVERIFY2(first >= 0 && again > first, qPrintable(text));
        // The continued heading must come after the first page's "Halaman 1 dari" mark, and before
        // the day's total of 122 lines.
        QVERIFY(text.indexOf(QStringLiteral("Halaman 1 dari")) < again);
        QVERIFY(again < text.indexOf(QStringLiteral("Jumlah Tanggal 02/03/2017 (122 baris)")));
        // 15 March has only two lines and fits on one page, so it must get no continued heading.
        QVERIFY2(!text.contains(QStringLiteral("Tanggal : 15/03/2017 (lanjutan)")), qPrintable(text));
    }

    // Limits select on the data as typed: a reference with an apostrophe, a date range and an
    // account; the February line never comes in.
    void dailyListingLimits_data()
    {
        addBackendColumn();
        QTest::addColumn<QStringList>("boxes");   // date 1, date 2, account 1, 2, reference 1, 2
        QTest::addColumn<QString>("total");
        newBackendRows("reference with an apostrophe", [](QTestData &row) {
            // The apostrophe is matched as typed: both bounds JV'302 give its 2 lines, 250.50 each
            // side.
            row << QStringList{"", "", "", "", "JV'302", "JV'302"} << "Jumlah seluruhnya (2 baris) 250.50 250.50";
        });
        newBackendRows("dates", [](QTestData &row) {
            // 10 to 20 March keeps JV'302, CR0301 and JV0303: 6 lines, debits 250.50 + 5,000.00 +
            // 0.01 = 5,250.51.
            row << QStringList{"2017-03-10", "2017-03-20", "", "", "", ""} << "Jumlah seluruhnya (6 baris) 5,250.51 5,250.51";
        });
        newBackendRows("one account, lower-case reference range", [](QTestData &row) {
            // Lower-case bounds still take upper-case references: from "cr" to "jv0301" on KAS
            // BESAR keeps CR0301 (D 5,000.00), JV'302 (C 250.50) and JV0301 (D 1,000.00) but not
            // JV0303.
            row << QStringList{"", "", "1101.0001.00", "1101.0001.00", "cr", "jv0301"}
                << "Jumlah seluruhnya (3 baris) 6,000.00 250.50";
        });
    }
    void dailyListingLimits()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, boxes);
        QFETCH(QString, total);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(fillBooks(t.db()));
        DailyListingChoice c = daily(DailyListingChoice::Grouping::Date, DailyListingChoice::Source::All);
        c.limited = true;
        // An empty box parses to a null QDate, leaving that end of the date range unset.
        c.fromDate = QDate::fromString(boxes.at(0), Qt::ISODate);
        c.toDate = QDate::fromString(boxes.at(1), Qt::ISODate);
        c.fromAccount = boxes.at(2);
        c.toAccount = boxes.at(3);
        c.fromReference = boxes.at(4);
        c.toReference = boxes.at(5);
        const QString text = printed(t, dailyListingRequest(c, QDate(2017, 3, 1), kCompany));
        QVERIFY2(text.contains(total), qPrintable(text));
    }

    // The chart: every account, the posting accounts, or a range; a range without its upper
    // bound lists nothing.
    void chartListing_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("accounts");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("footer");
        const QStringList all{"1101.0000.00 KAS DAN BANK 1 1 Tidak", "1101.0001.00 KAS BESAR 2 1 Ya",
                              "1201.0001.00 PIUTANG NASABAH 2 1 Ya", "4101.0001.00 PENDAPATAN BUNGA 2 1 Ya",
                              "5101.0001.00 BIAYA GAJI 2 1 Ya"};
        newBackendRows("all", [&](QTestData &row) {
            // All five accounts, the non-posting 1101.0000.00 first, printed as level, "1" and Ya
            // or Tidak.
            row << int(ChartListingChoice::Accounts::All) << "" << "" << all << "Jumlah: 5 perkiraan";
        });
        newBackendRows("posting", [&](QTestData &row) {
            // Posting drops only 1101.0000.00, the one account inserted with posting off.
            row << int(ChartListingChoice::Accounts::Posting) << "" << "" << all.mid(1) << "Jumlah: 4 perkiraan";
        });
        newBackendRows("range", [&](QTestData &row) {
            // The range includes both bounds: 1101.0001.00, 1201.0001.00 and 4101.0001.00.
            row << int(ChartListingChoice::Accounts::Range) << "1101.0001.00" << "4101.0001.00" << all.mid(1, 3)
                << "Jumlah: 3 perkiraan";
        });
        newBackendRows("range without an upper bound", [&](QTestData &row) {
            // An empty upper bound gives no accounts and a footer of 0.
            row << int(ChartListingChoice::Accounts::Range) << "1101.0001.00" << "" << QStringList() << "Jumlah: 0 perkiraan";
        });
    }
    void chartListing()
    {
        QFETCH(Backend, backend);
        QFETCH(int, accounts);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, shown);
        QFETCH(QString, footer);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(fillBooks(t.db()));
        ChartListingChoice c;
        c.accounts = ChartListingChoice::Accounts(accounts);
        c.fromAccount = from;
        c.toAccount = to;
        const QString text = printed(t, chartListingRequest(c, kCompany));
        QVERIFY(text.contains(QStringLiteral("DAFTAR KODE PERKIRAAN")));
        QVERIFY2(text.contains(footer), qPrintable(text));
        qsizetype at = 0;
        for (const QString &line : shown) {
            const qsizetype found = text.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: %1\n%2").arg(line, text)));
            at = found + line.size();
        }
    }

    // The layout lines: every layout, each under its code in the order of its numbers, or
    // the lines of one code typed in lower case.
    void layoutLinesListing_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("absent");
        // AKTIVA's line ends in a newline, so the match shows no account range is printed after
        // its sign.
        const QStringList nr{"Kode Laporan NR", "00010 AKTIVA 1 Y +\n", "00020 KAS DAN BANK 2 B 1100.0000.00 1199.9999.99 +",
                             "Kode Laporan NR: 2 baris"};
        const QStringList rl{"Kode Laporan RL", "00010 PENDAPATAN 1 Y -",
                             "00020 PENDAPATAN BUNGA 2 B 4101.0000.00 4101.9999.99 -", "Kode Laporan RL: 2 baris"};
        newBackendRows("every layout", [&](QTestData &row) {
            // NR is listed before RL, and the grand total counts both codes' lines.
            row << true << "" << nr + rl + QStringList{"Jumlah: 4 baris"} << "";
        });
        newBackendRows("one layout typed in lower case", [&](QTestData &row) {
            // The code typed as "rl" must still pick RL, and NR's AKTIVA must not print.
            row << false << "rl" << rl + QStringList{"Jumlah: 2 baris"} << "AKTIVA";
        });
    }
    void layoutLinesListing()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, all);
        QFETCH(QString, code);
        QFETCH(QStringList, shown);
        QFETCH(QString, absent);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(fillLayoutLines(t.db()));
        const QString text = printed(t, layoutLinesRequest(all, code, kCompany));
        QVERIFY(text.contains(QStringLiteral("DAFTAR PEMASUKAN PERINCIAN")));
        qsizetype at = 0;
        for (const QString &line : shown) {
            const qsizetype found = text.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: %1\n%2").arg(line, text)));
            at = found + line.size();
        }
        // An empty absent string is skipped, because every text contains the empty string.
        if (!absent.isEmpty())
            QVERIFY(!text.contains(absent));
    }
};

QTEST_MAIN(TestListingPrints)
#include "tst_listingprints.moc"
