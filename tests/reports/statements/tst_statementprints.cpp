/*
 * Checks the printed statements of the demo chart. Posted books are seeded, then the statement
 * builder and the report procedures fill the work tables. Their subtotal rows are read back, and
 * their layouts are rendered to PDF and searched as text. Every slot keeps the same order: seed
 * the books, build or run the procedures, then read or print. The layouts only read what the work
 * tables already hold.
 */
#include <QTemporaryDir>
#include <QTest>

#include "core/moneyamount.h"
#include "platform/db/procedurecommand.h"
#include "platform/report/reportcontrol.h"
#include "platform/report/reportrenderer.h"
#include "reports/procedures/reportprocedures.h"
#include "reports/reporttesting.h"
#include "reports/statements/statementbuilder.h"
#include "support/pdftext.h"
#include "support/sampledata.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"

namespace {

// JUMLAH1 of the subtotal ("P") rows of a statement, by description.
QMap<QString, QString> subtotals(Database &db, const QString &table)
{
    // Keyed by TDESC, so of two subtotal rows with the same description only the last one read is
    // kept. Amounts come back grouped, e.g. 1567548765.94 as "1,567,548,765.94".
    QMap<QString, QString> out;
    QueryRows q = db.exec(QStringLiteral("SELECT TDESC, JUMLAH1 FROM %1 WHERE JUDUL = 'P'").arg(table));
    while (q.next())
        out.insert(q.value(0).toString(), MoneyAmount::fromVariant(q.value(1)).toGroupedString());
    return out;
}

// The command and state are local to each call, so each build starts with new ones. The argument 3
// is the same one every report procedure in this file is run with.
void build(Database &db, StatementBuilder::Kind kind)
{
    ProcedureCommand command(&db);
    StatementState state;
    StatementBuilder(kind, db, command, state).build(3);
}

// The text of a layout printed to PDF from one table, with the three formulas of the
// statement and ledger screens.
QString printedText(Database &db, const QString &layout, const QString &table, const QString &pdf)
{
    // The control gets a callback that returns the given database. Data file 0 is the work table,
    // and the layout is taken from ReportGL under the source tree.
    ReportControl control([&db] { return &db; });
    control.setDataFile(0, table);
    control.setReportFileName(sourceTree() + QStringLiteral("/ReportGL/") + layout);
    // The three formulas fill the heading lines (company, branch, period) that the expected text
    // lists start with.
    control.setFormula(0, QStringLiteral("Company = 'PT TARVIK MULTI FINANCE'"));
    control.setFormula(1, QStringLiteral("Cabang = 'CABANG DEMO'"));
    control.setFormula(2, QStringLiteral("Periode = 'Maret 2017'"));
    // A render failure gives an empty string, so the caller decides whether empty text fails the
    // test.
    if (!ReportRenderer(*control.buildDocument()).writePdf(pdf))
        return QString();
    return pdfText(pdf);
}

} // namespace

// The demo layouts over posted balances of the demo chart: the balance sheet balances, the
// profit and loss gives the year's earnings, the trial balance's debits equal its credits;
// the seven layouts print what the procedures and the computation leave.
class TestStatementPrints : public QObject
{
    Q_OBJECT
private slots:
    // The procedures are registered once for the whole class, before any slot runs them.
    void initTestCase() { registerReportProcedures(); }

    void balanceSheetBalances_data() { addBackendRows(QStringLiteral("demo layouts, March")); }
    void balanceSheetBalances()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = t.db();
        // The expected totals below all come from these posted books on top of the demo content.
        TARVIK_NO_DBERROR(reporttesting::seedPostedBooks(db));
        // Both statements are built before any subtotal is read, so each work table holds this
        // run's figures.
        TARVIK_NO_DBERROR(build(db, StatementBuilder::Kind::Neraca));
        TARVIK_NO_DBERROR(build(db, StatementBuilder::Kind::RugiLaba));
        const QMap<QString, QString> neraca = subtotals(db, QStringLiteral("TEMP_NERACA"));
        // Both sides agree: AKTIVA LANCAR 1,482,548,765.94 plus AKTIVA TETAP 85,000,000.00 is
        // 1,567,548,765.94. So is KEWAJIBAN 300,000,000.00 plus MODAL 1,267,548,765.94.
        QCOMPARE(neraca.value(QStringLiteral("AKTIVA")), QStringLiteral("1,567,548,765.94"));
        QCOMPARE(neraca.value(QStringLiteral("KEWAJIBAN DAN MODAL")), QStringLiteral("1,567,548,765.94"));
        QCOMPARE(neraca.value(QStringLiteral("AKTIVA LANCAR")), QStringLiteral("1,482,548,765.94"));
        QCOMPARE(neraca.value(QStringLiteral("MODAL")), QStringLiteral("1,267,548,765.94"));
        // This description must not appear as a P row of the balance sheet at all.
        QVERIFY(!neraca.contains(QStringLiteral("REKENING ANTAR KANTOR")));
        const QMap<QString, QString> rugiLaba = subtotals(db, QStringLiteral("TEMP_RUGILABA"));
        QCOMPARE(rugiLaba.value(QStringLiteral("PENDAPATAN")), QStringLiteral("38,783,333.83"));
        QCOMPARE(rugiLaba.value(QStringLiteral("BIAYA")), QStringLiteral("21,234,567.89"));
        // Net profit is income less costs: 38,783,333.83 minus 21,234,567.89 is 17,548,765.94.
        QCOMPARE(rugiLaba.value(QStringLiteral("LABA (RUGI) BERSIH")), QStringLiteral("17,548,765.94"));
    }

    void trialBalanceDebitsEqualCredits_data() { addBackendRows(QStringLiteral("March")); }
    void trialBalanceDebitsEqualCredits()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = t.db();
        TARVIK_NO_DBERROR(reporttesting::seedPostedBooks(db));
        TARVIK_NO_DBERROR(reporttesting::runReportProcedure(db, QStringLiteral("prDAFTAR_NRSALDO"), 3));
        // Running sums of the four money columns, in SELECT order: opening, debit, credit,
        // closing.
        MoneyAmount sums[4];
        QueryRows q = db.exec(QStringLiteral("SELECT SALDOAWAL, DEBET, KREDIT, SALDOAKHIR FROM tmpNRSALDO"));
        int rows = 0;
        while (q.next()) {
            ++rows;
            for (int i = 0; i < 4; ++i)
                sums[i] += MoneyAmount::fromVariant(q.value(i));
        }
        // The trial balance has twelve accounts. Debits and credits each total 11,267,901.22, and
        // the opening and closing columns each sum to zero.
        QCOMPARE(rows, 12);
        QCOMPARE(sums[1].toPlainString(), QStringLiteral("11267901.22"));
        QCOMPARE(sums[2].toPlainString(), QStringLiteral("11267901.22"));
        QCOMPARE(sums[0].toPlainString(), QStringLiteral("0.00"));
        QCOMPARE(sums[3].toPlainString(), QStringLiteral("0.00"));
    }

    void layoutsPrint_data();
    void layoutsPrint();

    // Amounts of up to 16 whole digits changed their cents on the embedded engine (stored as
    // floats): the trial balance carries and prints them to the cent.
    void trialBalanceExactAmounts_data();
    void trialBalanceExactAmounts();
};

void TestStatementPrints::trialBalanceExactAmounts_data()
{
    // One data row per amount and backend. Amounts range from one cent to sixteen whole digits
    // with cents, with both signs.
    addBackendColumn();
    QTest::addColumn<QString>("amount");
    for (const char *a : {"0.01", "-0.01", "70368744177664.01", "90071992547409.93", "99999999999999.99",
                          "999999999999999.99", "9999999999999999.99", "-9999999999999999.99"})
        newBackendRows(QString::fromLatin1(a), [&](QTestData &r) { r << QString::fromLatin1(a); });
}

void TestStatementPrints::trialBalanceExactAmounts()
{
    QFETCH(Backend, backend);
    QFETCH(QString, amount);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    Database &db = t.db();
    const MoneyAmount closing = *MoneyAmount::parse(amount);
    // The opening balance is one cent nearer zero than the closing one. Closing 0.01 and closing
    // -0.01 both give opening 0.00, and 99999999999999.99 gives 99999999999999.98.
    const MoneyAmount opening = closing - MoneyAmount::fromCents(closing.cents() > 0 ? 1 : -1);
    // PY12 gets the opening amount on a debit account and its negation on a credit account, so the
    // two opening balances cancel.
    const QString set = QStringLiteral("UPDATE GM0 SET PY12 = ? WHERE ACCNO = ?");
    const QString debit = QStringLiteral("1111.0101."), credit = QStringLiteral("3101.0001.00");
    // A one-cent debit line and a one-cent credit line are posted. For a positive amount the debit
    // lands on 1111.0101. (opening plus 0.01 is closing). For a negative one the credit does (0.00
    // becomes -0.01).
    TARVIK_NO_DBERROR({
        db.execute(set, {opening.toVariant(), debit});
        db.execute(set, {(-opening).toVariant(), credit});
        QVariantList line = sample::ledgerLine(QStringLiteral("JV1"), "D", QStringLiteral("0.01"));
        line[2] = closing.cents() > 0 ? debit : credit;
        db.insertRow(QStringLiteral("[03GT0]"), line);
        line = sample::ledgerLine(QStringLiteral("JV1"), "C", QStringLiteral("0.01"));
        line[2] = closing.cents() > 0 ? credit : debit;
        db.insertRow(QStringLiteral("[03GT0]"), line);
        reporttesting::runReportProcedure(db, QStringLiteral("prDAFTAR_NRSALDO"), 3);
    });
    // Only the debit account is checked. It carries the amount under test both before and after
    // the cent.
    QueryRows q = db.exec(QStringLiteral("SELECT SALDOAWAL, SALDOAKHIR FROM tmpNRSALDO WHERE ACCNO = '1111.0101.'"));
    QVERIFY(q.next());
    QCOMPARE(MoneyAmount::fromVariant(q.value(0)).toPlainString(), opening.toPlainString());
    QCOMPARE(MoneyAmount::fromVariant(q.value(1)).toPlainString(), closing.toPlainString());
    // The query on tmpNRSALDO is finished before the same table is read again for printing.
    q.finish();
    QTemporaryDir dir;
    const QString text = printedText(db, QStringLiteral("NERACASALDO.RPT"), QStringLiteral("tmpNRSALDO"),
                                     dir.filePath(QStringLiteral("print.pdf")));
    // The opening amount must appear on the account's own line, after its number and name. The
    // closing amount need only appear somewhere in the text.
    const QString line = QStringLiteral("1111.0101. KAS BESAR 01 %1").arg(opening.toGroupedString());
    QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n--- in ---\n") + text));
    QVERIFY2(text.contains(closing.toGroupedString()), qPrintable(closing.toGroupedString()));
}

void TestStatementPrints::layoutsPrint_data()
{
    // Each row names a layout, the work table it reads, text that must be in the PDF and text that
    // must not be.
    addBackendColumn();
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("absent");
    // Wraps newBackendRows so each named row is added with the same four values for every backend.
    const auto row = [](const char *name, const char *layout, const char *table, const QStringList &lines,
                        const QStringList &absent) {
        newBackendRows(QString::fromLatin1(name), [&](QTestData &r) {
            r << QString::fromLatin1(layout) << QString::fromLatin1(table) << lines << absent;
        });
    };
    // The text produced by the three formulas set in printedText.
    const QStringList heading = {"PT TARVIK MULTI FINANCE", "CABANG DEMO", "Periode Maret 2017"};
    // Movement is this month less last month: 347,548,765.94 minus 338,750,000.50 is 8,798,765.44.
    // The two account lines listed last must not be printed.
    row("balance sheet", "NERACA.RPT", "TEMP_NERACA",
        heading + QStringList{"NERACA", "Keterangan Bulan Ini Bulan Lalu Mutasi",
                              "KAS DAN BANK 347,548,765.94 338,750,000.50 8,798,765.44",
                              "AKTIVA 1,567,548,765.94 1,568,750,000.50 -1,201,234.56",
                              "LABA TAHUN BERJALAN 17,548,765.94 18,750,000.50 -1,201,234.56",
                              "KEWAJIBAN DAN MODAL 1,567,548,765.94 1,568,750,000.50 -1,201,234.56",
                              "Halaman 1 dari 1"},
        {"R/K KANTOR PUSAT", "HUTANG PAJAK"});
    // The summary keeps the subtotals and leaves out detail lines such as KAS DAN BANK.
    row("balance sheet, summary", "NERACARINGKAS.RPT", "TEMP_NERACA",
        heading + QStringList{"NERACA RINGKASAN", "AKTIVA LANCAR 1,482,548,765.94",
                              "KEWAJIBAN DAN MODAL 1,567,548,765.94"},
        {"KAS DAN BANK", "MODAL DISETOR"});
    // "LABA (RUGI) BERSIH" printed its stored MUTASI 0 as 0.00, read as no profit this
    // month: the grand total's movement cell is left empty in print.
    row("profit and loss", "RUGILABA.RPT", "TEMP_RUGILABA",
        heading + QStringList{"RUGI LABA", "PENDAPATAN BUNGA 36,283,333.83 36,250,000.50 33,333.33",
                              "BIAYA ALAT TULIS KANTOR 0.00 0.00 0.00",
                              "BIAYA 21,234,567.89 20,000,000.00 1,234,567.89",
                              "LABA (RUGI) BERSIH 17,548,765.94 18,750,000.50"},
        {"18,750,000.50 0.00"});
    row("profit and loss, summary", "RUGILABARINGKAS.RPT", "TEMP_RUGILABA",
        heading + QStringList{"RUGI LABA RINGKASAN", "PENDAPATAN 38,783,333.83", "LABA (RUGI) BERSIH 17,548,765.94"},
        {"BIAYA GAJI", "18,750,000.50 0.00"});
    // Closing is opening plus debit less credit: 108,750,000.50 plus 10,033,333.33 is
    // 118,783,333.83. 1102.0002. must not be printed here, although the yearly ledger prints it.
    row("trial balance", "NERACASALDO.RPT", "tmpNRSALDO",
        heading + QStringList{"NERACA SALDO", "No. Perkiraan Keterangan Saldo Awal Debet Kredit Saldo Akhir",
                              "1111.0101. KAS BESAR 01 108,750,000.50 10,033,333.33 0.00 118,783,333.83",
                              "Jumlah (12 perkiraan) 11,267,901.22 11,267,901.22"},
        {"1102.0002."});
    // Running balance of KAS BESAR 01: 108,750,000.50, plus 33,333.33 is 108,783,333.83, plus
    // 10,000,000.00 is 118,783,333.83.
    row("monthly ledger", "BUKUBESARBLN.RPT", "tmpBUKUBESAR_BLN",
        heading + QStringList{"BUKU BESAR BULANAN", "1111.0101. KAS BESAR 01", "SALDO AWAL 108,750,000.50",
                              "02/03/2017 JV0301 JV0301 D GL 33,333.33 0.00 108,783,333.83",
                              "20/03/2017 CR0301 CR0301 D REC 10,000,000.00 0.00 118,783,333.83",
                              "Jumlah 1111.0101. 10,033,333.33 0.00",
                              "Jumlah seluruhnya 11,267,901.22 11,267,901.22"},
        {});
    // This layout takes only the first two heading lines and prints its period as "s/d Periode
    // Maret 2017".
    row("yearly ledger", "BUKUBESARTHN.RPT", "tmpBUKUBESAR_THN",
        heading.mid(0, 2) + QStringList{"BUKU BESAR TAHUNAN", "s/d Periode Maret 2017", "1102.0002. BANK MANDIRI GIRO",
                                        "3 108,750,000.50 10,033,333.33 0.00 118,783,333.83"},
        {});
}

void TestStatementPrints::layoutsPrint()
{
    QFETCH(Backend, backend);
    QFETCH(QString, layout);
    QFETCH(QString, table);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, absent);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    Database &db = t.db();
    // Every row runs the same full setup, both builds and all three procedures, so whichever table
    // the row's layout reads is filled.
    TARVIK_NO_DBERROR(reporttesting::seedPostedBooks(db));
    TARVIK_NO_DBERROR(build(db, StatementBuilder::Kind::Neraca));
    TARVIK_NO_DBERROR(build(db, StatementBuilder::Kind::RugiLaba));
    for (const char *procedure : {"prDAFTAR_NRSALDO", "prDAFTAR_BUKUBESAR_BLN", "prDAFTAR_BUKUBESAR_THN"})
        TARVIK_NO_DBERROR(reporttesting::runReportProcedure(db, QString::fromLatin1(procedure), 3));
    QTemporaryDir dir;
    const QString text = printedText(db, layout, table, dir.filePath(QStringLiteral("print.pdf")));
    // Empty text means rendering or extraction failed, and every line check below would then fail
    // without a clear cause.
    QVERIFY2(!text.isEmpty(), "no PDF text (is pdftotext installed?)");
    for (const QString &line : lines)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n--- in ---\n") + text));
    for (const QString &line : absent)
        QVERIFY2(!text.contains(line), qPrintable(line));
}

QTEST_MAIN(TestStatementPrints)
#include "tst_statementprints.moc"
