/*
 * Tests the five report procedures that fill the trial balance, monthly ledger, yearly ledger,
 * balance sheet and profit-and-loss result tables, each run on every backend. Each test builds a
 * fresh schema database, seeds a small book (GM0 balances plus month line tables) and, for the
 * statements, layouts in TL0 and DT0. It then calls a procedure through runReportProcedure and
 * reads the result table back with rows(), which turns each row into one comparable string. The
 * overflow tests share checkRunStops: one good run, a planted out-of-range amount, then a second
 * run that must fail with the overflow message and leave the earlier rows in place.
 */
#include <QSqlRecord>
#include <QTest>

#include "data/schema.h"
#include "core/moneyamount.h"
#include "platform/db/dbvalue.h"
#include "platform/db/procedurecommand.h"
#include "reports/procedures/reportprocedures.h"
#include "reports/reporttesting.h"
#include "support/foreignamounts.h"
#include "support/testdatabase.h"

namespace {

// A small hand-made book for May (month 5). Balances brought forward (PY12, CY01 ..):
//   1101.0001.    KAS BESAR   1000.00, 100.50, -50.25, 0, NULL, 270.10   opening May 1050.25
//   1101.0001.01  KAS KECIL    200.00, CY05 -75.00                        opening May  200.00
//   1100.0000.00  non-posting  999.00, CY05 5.00                          never counted
//   1201.0001.00  PIUTANG        0.00, 300.00, CY05 -20.00                opening May  300.00
//   2101.0001.00  HUTANG     -1550.25, -400.50, 50.25, CY05 -250.10       opening May -1900.50
//   4101.0001.00  O'BRIEN      all zero, no lines
//   5101.0001.00  BIAYA        PY12 NULL, CY05 75.00                      opening May    0.00
// Lines of May: JV1 (3 May) 1101.0001. D 250.10, 2101.0001.00 C 250.00 and C 0.10;
// JV2 (2 May) 5101.0001.00 D 75.00, 1101.0001.01 C 75.00; cash/bank voucher CR1 (2 May)
// 1101.0001. D 20.00, 1201.0001.00 C 20.00; a line on the non-posting account and one on
// an account GM0 lacks. April: JV0 (10 April) 1101.0001. D 10.00, 2101.0001.00 C 10.00.
void seedBook(Database &db)
{
    // One GM0 row to seed: cy holds the month columns from CY01 on, a null pointer stands for a
    // NULL amount, and posting 0 marks the account that no report counts.
    struct Account { const char *accno, *desc; int posting; const char *py12; QList<const char *> cy; };
    const Account accounts[] = {
        {"1101.0001.", "KAS BESAR", 1, "1000.00", {"100.50", "-50.25", "0", nullptr, "270.10"}},
        {"1101.0001.01", "KAS KECIL", 1, "200.00", {"0", "0", "0", "0", "-75.00"}},
        {"1100.0000.00", "KAS DAN BANK", 0, "999.00", {"0", "0", "0", "0", "5.00"}},
        {"1201.0001.00", "PIUTANG", 1, "0", {"300.00", "0", "0", "0", "-20.00"}},
        {"2101.0001.00", "HUTANG", 1, "-1550.25", {"-400.50", "50.25", "0", "0", "-250.10"}},
        {"4101.0001.00", "O'BRIEN", 1, "0", {"0", "0", "0", "0", "0"}},
        {"5101.0001.00", "BIAYA", 1, nullptr, {"0", "0", "0", "0", "75.00"}},
    };
    // Amounts go in as text so the database parses the exact decimals; a null pointer gives a null
    // QVariant, which is stored as NULL.
    const auto amount = [](const char *text) { return text ? QVariant(QString::fromLatin1(text)) : QVariant(); };
    for (const Account &a : accounts) {
        // The values follow GM0's column order: account, description, two fixed values, posting
        // flag, PY12, then twelve month columns.
        QVariantList row = {QString::fromLatin1(a.accno), QString::fromLatin1(a.desc), 3, QStringLiteral("1"),
                            a.posting, amount(a.py12)};
        // Months past the listed ones are filled with "0". KAS BESAR lists five months, so CY06 to
        // CY12 get "0".
        for (int m = 0; m < 12; ++m)
            row << (m < a.cy.size() ? amount(a.cy.at(m)) : QVariant(QStringLiteral("0")));
        db.insertRow(QStringLiteral("GM0"), row);
    }
    // The account number is passed again as insertMonthLine's last argument.
    const auto line = [&db](int month, bool journal, const char *ref, int day, const char *accno, const char *dc,
                            const char *amount) {
        reporttesting::insertMonthLine(db, month, journal, ref, day, accno, dc, amount, accno);
    };
    line(5, false, "JV1", 3, "1101.0001.", "D", "250.10");
    line(5, false, "JV1", 3, "2101.0001.00", "C", "250.00");
    line(5, false, "JV1", 3, "2101.0001.00", "C", "0.10");
    line(5, false, "JV2", 2, "5101.0001.00", "D", "75.00");
    line(5, false, "JV2", 2, "1101.0001.01", "C", "75.00");
    // Lines with journal set come out of the monthly ledger with source REC. The others come out
    // as GL.
    line(5, true, "CR1", 2, "1101.0001.", "D", "20.00");
    line(5, true, "CR1", 2, "1201.0001.00", "C", "20.00");
    // JV3 touches only the non-posting account and an account GM0 lacks. Neither appears in any
    // expected result.
    line(5, false, "JV3", 4, "1100.0000.00", "D", "5.00");
    line(5, false, "JV3", 4, "9999.9999.99", "C", "5.00");
    // April's JV0 shows only in the yearly ledger's month 4. May's opening balances come from
    // GM0's month columns, not from line tables.
    line(4, false, "JV0", 10, "1101.0001.", "D", "10.00");
    line(4, false, "JV0", 10, "2101.0001.00", "C", "10.00");
}

// NULL prints as "-" and dates as day/month, so results do not depend on the engine's date type.
QString cell(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("-");
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM"));
    return v.toString();
}

// The rows of a result table as "value|value|...", amounts with two decimals, NULL as "-".
QStringList rows(Database &db, const QString &sql, const QList<int> &amountColumns, int dateColumn = -1)
{
    // Amount columns go through MoneyAmount so both engines print two decimals: a value read as
    // 1320.35 prints "1320.35", and 0 prints "0.00". The date column goes through
    // dbvalue::toDateTime before cell() formats it. A NULL in either kind of column falls through
    // to cell() and prints "-".
    QStringList out;
    QueryRows q = db.exec(sql);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            if (amountColumns.contains(i) && !v.isNull())
                cells << MoneyAmount::fromVariant(v).toPlainString();
            else if (i == dateColumn && !v.isNull())
                cells << cell(dbvalue::toDateTime(v));
            else
                cells << cell(v);
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

using reporttesting::runReportProcedure;

// Columns 2 to 5 are amounts.
const QString trialBalanceSql = QStringLiteral(
    "SELECT ACCNO, [DESC], SALDOAWAL, DEBET, KREDIT, SALDOAKHIR FROM tmpNRSALDO ORDER BY ACCNO");

} // namespace

// The five report procedures over a small hand-made month, on both engines.
class TestReportProcedures : public QObject
{
    Q_OBJECT
private slots:
    // The procedures are registered once, before any test function creates its databases.
    void initTestCase() { registerReportProcedures(); }

    void trialBalance_data();
    void trialBalance();
    void monthLedger_data();
    void monthLedger();
    // These data functions add one row per backend under the given label and no other columns.
    void yearLedger_data() { addBackendRows(QStringLiteral("HUTANG, months 1 to 5")); }
    void yearLedger();
    void balanceSheetLines_data() { addBackendRows(QStringLiteral("first N layout")); }
    void balanceSheetLines();
    void profitAndLossLines_data() { addBackendRows(QStringLiteral("first L layout")); }
    void profitAndLossLines();
    void noLayoutGivesNoLines_data() { addBackendRows(QStringLiteral("TL0 empty")); }
    void noLayoutGivesNoLines();
    void monthOutOfRangeIsRefused_data() { addBackendRows(QStringLiteral("@BLN 13")); }
    void monthOutOfRangeIsRefused();
    void balanceBeyondTheColumnStops_data();
    void balanceBeyondTheColumnStops();
    void amountNoColumnHoldsStops_data();
    void amountNoColumnHoldsStops();
};

// Opening is PY12 plus CY01 to CY04. For KAS BESAR that is 1000.00 + 100.50 - 50.25 + 0 + NULL =
// 1050.25. May's debits are 250.10 + 20.00 = 270.10, giving a closing of 1320.35.
void TestReportProcedures::trialBalance_data()
{
    addBackendColumn();
    QTest::addColumn<int>("kode");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("expected");
    const QString kasBesar = QStringLiteral("1101.0001.|KAS BESAR|1050.25|270.10|0.00|1320.35");
    const QString kasKecil = QStringLiteral("1101.0001.01|KAS KECIL|200.00|0.00|75.00|125.00");
    const QString piutang = QStringLiteral("1201.0001.00|PIUTANG|300.00|0.00|20.00|280.00");
    // HUTANG's credit adds JV1's two lines, 250.00 + 0.10 = 250.10, so the closing is -1900.50 -
    // 250.10 = -2150.60.
    const QString hutang = QStringLiteral("2101.0001.00|HUTANG|-1900.50|0.00|250.10|-2150.60");
    const QString biaya = QStringLiteral("5101.0001.00|BIAYA|0.00|75.00|0.00|75.00");
    const auto row = [](const char *name, int kode, const char *first, const char *last, const QStringList &expected) {
        newBackendRows(QString::fromLatin1(name), [&](QTestData &r) {
            r << kode << QString::fromLatin1(first) << QString::fromLatin1(last) << expected;
        });
    };
    // O'BRIEN, all zero, is absent, as is the non-posting 1100.0000.00 despite its 999.00.
    row("every account (@KODE 0), all-zero accounts left out", 0, "", "",
        {kasBesar, kasKecil, piutang, hutang, biaya});
    row("@KODE 0 ignores the bounds", 0, "2101.0001.00", "2101.0001.00", {kasBesar, kasKecil, piutang, hutang, biaya});
    // A bound covers accounts that begin with it, so "1101.0001." also takes in 1101.0001.01.
    row("empty last bound: the accounts that begin with the first", 1, "1101.0001.", "", {kasBesar, kasKecil});
    row("a last bound covers the accounts that begin with it", 1, "1101.0001.", "1201.0001.",
        {kasBesar, kasKecil, piutang});
    // "2" to "5" reaches 5101.0001.00. 4101.0001.00 lies between but is left out as all zero.
    row("short bounds", 1, "2", "5", {hutang, biaya});
    row("a last bound below the first: no rows", 1, "1201", "1101", {});
}

void TestReportProcedures::trialBalance()
{
    QFETCH(Backend, backend);
    QFETCH(int, kode);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, expected);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    Database &db = t.db();
    TARVIK_NO_DBERROR(seedBook(db));
    // A full run comes first, so the bounded run must replace the table's rows rather than add to
    // them.
    TARVIK_NO_DBERROR(runReportProcedure(db, QStringLiteral("prDAFTAR_NRSALDO"), 5, 0));
    TARVIK_NO_DBERROR(runReportProcedure(db, QStringLiteral("prDAFTAR_NRSALDO"), 5, kode, first, last));
    QCOMPARE(rows(db, trialBalanceSql, {2, 3, 4, 5}), expected);
}

void TestReportProcedures::monthLedger_data()
{
    addBackendColumn();
    QTest::addColumn<int>("kode");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("expected");
    const QStringList kas = {
        "1101.0001.|KAS BESAR|0|-|-|SALDO AWAL|-|-|-|1050.25",
        "1101.0001.|KAS BESAR|1|02/05|CR1|CR1 1101.0001.|REC|20.00|0.00|1070.25",
        "1101.0001.|KAS BESAR|2|03/05|JV1|JV1 1101.0001.|GL|250.10|0.00|1320.35",
        "1101.0001.01|KAS KECIL|0|-|-|SALDO AWAL|-|-|-|200.00",
        "1101.0001.01|KAS KECIL|1|02/05|JV2|JV2 1101.0001.01|GL|0.00|75.00|125.00",
    };
    newBackendRows(QStringLiteral("accounts that begin with 1101.0001."), [&](QTestData &r) {
        r << 1 << QStringLiteral("1101.0001.") << kas;
    });
    QStringList all = kas;
    all << "1201.0001.00|PIUTANG|0|-|-|SALDO AWAL|-|-|-|300.00"
        << "1201.0001.00|PIUTANG|1|02/05|CR1|CR1 1201.0001.00|REC|0.00|20.00|280.00"
        << "2101.0001.00|HUTANG|0|-|-|SALDO AWAL|-|-|-|-1900.50"
        << "2101.0001.00|HUTANG|1|03/05|JV1|JV1 2101.0001.00|GL|0.00|250.00|-2150.50"
        << "2101.0001.00|HUTANG|2|03/05|JV1|JV1 2101.0001.00|GL|0.00|0.10|-2150.60"
        << "5101.0001.00|BIAYA|0|-|-|SALDO AWAL|-|-|-|0.00"
        << "5101.0001.00|BIAYA|1|02/05|JV2|JV2 5101.0001.00|GL|75.00|0.00|75.00";
    // BIAYA, whose opening is 0.00, still gets its SALDO AWAL row. O'BRIEN and the two accounts of
    // JV3 get no rows at all.
    newBackendRows(QStringLiteral("every account"), [&](QTestData &r) { r << 0 << QString() << all; });
}

void TestReportProcedures::monthLedger()
{
    QFETCH(Backend, backend);
    QFETCH(int, kode);
    QFETCH(QString, first);
    QFETCH(QStringList, expected);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    Database &db = t.db();
    TARVIK_NO_DBERROR(seedBook(db));
    TARVIK_NO_DBERROR(runReportProcedure(db, QStringLiteral("prDAFTAR_BUKUBESAR_BLN"), 5, kode, first, QString()));
    // RTRIM keeps any padding of SRC out of the comparison. Columns 7 to 9 are amounts and column
    // 3 is the date.
    QStringList actual = rows(db, QStringLiteral("SELECT ACCNO, [DESC], URUT, TRDATE, REFNO, TRDESC, RTRIM(SRC), DEBET, "
                                                 "KREDIT, SALDO FROM tmpBUKUBESAR_BLN ORDER BY ACCNO, URUT"),
                              {7, 8, 9}, 3);
    QCOMPARE(actual, expected);
}

// Month 1 opens at PY12. Each later month opens at PY12 plus the earlier CY columns: -1550.25 -
// 400.50 = -1950.75 for month 2, and + 50.25 = -1900.50 for month 3. Debits and credits come from
// that month's line table, so month 4 closes at -1910.50 after April's 10.00. Month 5 still opens
// at -1900.50 from GM0.
void TestReportProcedures::yearLedger()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    Database &db = t.db();
    TARVIK_NO_DBERROR(seedBook(db));
    TARVIK_NO_DBERROR(runReportProcedure(db, QStringLiteral("prDAFTAR_BUKUBESAR_THN"), 5, 1, QStringLiteral("2101.0001.00")));
    QCOMPARE(rows(db, QStringLiteral("SELECT ACCNO, BULAN, SALDOAWAL, DEBET, KREDIT, SALDOAKHIR FROM tmpBUKUBESAR_THN "
                                     "ORDER BY ACCNO, BULAN"), {2, 3, 4, 5}),
             (QStringList{"2101.0001.00|1|-1550.25|0.00|0.00|-1550.25", "2101.0001.00|2|-1950.75|0.00|0.00|-1950.75",
                          "2101.0001.00|3|-1900.50|0.00|0.00|-1900.50", "2101.0001.00|4|-1900.50|0.00|10.00|-1910.50",
                          "2101.0001.00|5|-1900.50|0.00|250.10|-2150.60"}));
    // Two months times six accounts. The count also shows that this run replaced the five rows of
    // the run before.
    TARVIK_NO_DBERROR(runReportProcedure(db, QStringLiteral("prDAFTAR_BUKUBESAR_THN"), 2, 0));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tmpBUKUBESAR_THN")).toInt(), 2 * 6);
}

namespace {

// Layouts: "NB" and "NA" balance sheets (the first, NA, is used), "RL" profit and loss
// (its kind written in lower case). Lines go in out of RPNO order.
void seedLayouts(Database &db)
{
    // The kinds are 'N' twice and a lower-case 'l', so the profit-and-loss procedure has to accept
    // the kind in either case.
    db.execute(QStringLiteral("INSERT INTO TL0 (rpcode, title, tnote1, tnote2, tnote3, dkode) VALUES "
                              "('NB', 'OTHER', '', '', '', 'N'), ('RL', 'RUGI LABA', '', '', '', 'l'), "
                              "('NA', 'NERACA', '', '', '', 'N')"));
    // Each line holds the layout, RPNO, text, level, kind (Y and T lines carry no range), first
    // bound, last bound and sign.
    const QList<QStringList> lines = {
        {"NA", "00060", "HUTANG", "2", "B", "2000", "2999.9999.99", "-"},
        {"NA", "00010", "AKTIVA", "1", "Y", "", "", "+"},
        {"NA", "00020", "KAS", "2", "B", "1101.0001.", "", "+"},
        {"NA", "00030", "PIUTANG", "2", "B", "1201.0001.00", "1299", "+"},
        {"NA", "00040", "KOSONG", "2", "B", "", "1999", "+"},
        {"NA", "00050", "TIDAK ADA", "2", "B", "1500", "1599", "+"},
        {"NA", "00070", "JUMLAH", "1", "T", "", "", "+"},
        {"NB", "00010", "OTHER", "1", "B", "0", "9", "+"},
        {"RL", "00020", "PENDAPATAN", "1", "B", "4101.0001.00", "4101.0001.00", "-"},
        {"RL", "00010", "BIAYA", "1", "B", "5", "", "+"},
        {"RL", "00030", "SEMUA", "1", "B", "0", "9", "+"},
        {"RL", "00040", "LABA", "1", "T", "", "", "+"},
    };
    // The level goes in as an integer. The last three values fill the line's three amount columns
    // with "0".
    for (const QStringList &l : lines)
        db.insertRow(QStringLiteral("DT0"), {l.at(0), l.at(1), l.at(2), l.at(3).toInt(), l.at(4), l.at(5), l.at(6),
                                             l.at(7), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
}

// Amount columns 6 to 8 are JUMLAH1 to JUMLAH3. ORDER BY rpno undoes the out-of-order inserts.
const QString statementSql = QStringLiteral(
    "SELECT rpno, urut, levels, tDesc, judul, signs, jumlah1, jumlah2, jumlah3 FROM %1 ORDER BY rpno");

// Runs the procedure over the book and its layouts, has `plant` change the book, and checks
// that the next run stops with the overflow message and its result table keeps the rows of
// the run before.
template <typename Plant>
void checkRunStops(Database &db, const QString &procedure, const QString &table, Plant plant)
{
    // The first run must succeed and leave rows, or the final comparison would prove nothing.
    TARVIK_NO_DBERROR(seedBook(db); seedLayouts(db));
    TARVIK_NO_DBERROR(runReportProcedure(db, procedure, 5));
    // Ordering by position works for any result table without naming its columns.
    const QString all = QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(table);
    // No amount formatting here, so values compare as the engine returns them.
    const QStringList before = rows(db, all, {});
    QVERIFY(!before.isEmpty());
    TARVIK_NO_DBERROR(plant());
    try {
        runReportProcedure(db, procedure, 5);
        QFAIL("the procedure went on past an amount beyond its range");
    } catch (const DbError &e) {
        QCOMPARE(e.description(), QStringLiteral("Arithmetic overflow error converting expression to data type numeric."));
    }
    // The failed run must leave the table exactly as the good run wrote it.
    QCOMPARE(rows(db, all, {}), before);
}

} // namespace

// JUMLAH1 is May's closing, JUMLAH2 the balance through April and JUMLAH3 PY12. KAS sums both cash
// accounts: 1320.35 + 125.00 = 1445.35, 1050.25 + 200.00 = 1250.25, and 1000.00 + 200.00 =
// 1200.00. KOSONG, with an empty first bound, gives 0.00 even though 1999 lies above the cash
// accounts. The '-' sign leaves HUTANG's amounts as stored, and NB's line never shows.
void TestReportProcedures::balanceSheetLines()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    Database &db = t.db();
    TARVIK_NO_DBERROR(seedBook(db); seedLayouts(db));
    TARVIK_NO_DBERROR(runReportProcedure(db, QStringLiteral("prDAFTAR_NERACA"), 5));
    QCOMPARE(rows(db, statementSql.arg(QStringLiteral("tmpNERACA")), {6, 7, 8}),
             (QStringList{"00010|0|1|AKTIVA|Y|+|-|-|-", "00020|0|2|KAS|B|+|1445.35|1250.25|1200.00",
                          "00030|0|2|PIUTANG|B|+|280.00|300.00|0.00", "00040|0|2|KOSONG|B|+|0.00|0.00|0.00",
                          "00050|0|2|TIDAK ADA|B|+|0.00|0.00|0.00", "00060|0|2|HUTANG|B|-|-2150.60|-1900.50|-1550.25",
                          "00070|0|1|JUMLAH|T|+|-|-|-"}));
}

// Here the amounts are the year's movements without PY12. BIAYA's NULL PY12 plus its 75.00 of May
// gives 75.00, and O'BRIEN's all-zero line is still listed.
void TestReportProcedures::profitAndLossLines()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    Database &db = t.db();
    TARVIK_NO_DBERROR(seedBook(db); seedLayouts(db));
    TARVIK_NO_DBERROR(runReportProcedure(db, QStringLiteral("prDAFTAR_RUGILABA"), 5));
    // SEMUA covers every posting account, whose movements add up to 0.00 up to April and up
    // to May; the non-posting account's 5.00 of May does not count.
    QCOMPARE(rows(db, statementSql.arg(QStringLiteral("tmpRUGILABA")), {6, 7, 8}),
             (QStringList{"00010|0|1|BIAYA|B|+|75.00|0.00|0.00", "00020|0|1|PENDAPATAN|B|-|0.00|0.00|0.00",
                          "00030|0|1|SEMUA|B|+|0.00|0.00|0.00", "00040|0|1|LABA|T|+|-|-|-"}));
}

// The result table is dropped first, so the procedure must create it even when TL0 holds no
// layout.
void TestReportProcedures::noLayoutGivesNoLines()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    Database &db = t.db();
    db.dropTableIfExists(QStringLiteral("tmpNERACA"));
    TARVIK_NO_DBERROR(runReportProcedure(db, QStringLiteral("prDAFTAR_NERACA"), 1));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tmpNERACA")).toInt(), 0);
}

// The check fires before any table is read, so an empty schema is enough.
void TestReportProcedures::monthOutOfRangeIsRefused()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    try {
        runReportProcedure(t.db(), QStringLiteral("prDAFTAR_NRSALDO"), 13);
        QFAIL("no error");
    } catch (const DbError &e) {
        QCOMPARE(e.description(), QStringLiteral("The month @BLN must be 1 to 12, not '13'."));
    }
}

void TestReportProcedures::balanceBeyondTheColumnStops_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("table");
    const auto row = [](const char *name, const char *procedure, const char *table) {
        newBackendRows(QString::fromLatin1(name), [&](QTestData &r) {
            r << QString::fromLatin1(procedure) << QString::fromLatin1(table);
        });
    };
    // Each procedure here adds the planted amounts into one balance larger than its amount column
    // holds.
    row("trial balance", "prDAFTAR_NRSALDO", "tmpNRSALDO");
    row("monthly ledger", "prDAFTAR_BUKUBESAR_BLN", "tmpBUKUBESAR_BLN");
    row("yearly ledger", "prDAFTAR_BUKUBESAR_THN", "tmpBUKUBESAR_THN");
    row("balance sheet lines", "prDAFTAR_NERACA", "tmpNERACA");
}

// A balance the procedure works out beyond what its amount column holds (each stored
// amount fits: 9,000,000,000,000,000.00 brought forward and 1,000,000,000,000,000.00 in
// April) stopped with each engine's own words ("numeric field overflow" on PostgreSQL). It
// stops before it is written, with the words of the engine's exact sum, on both engines,
// and the result table keeps the rows of the run before.
void TestReportProcedures::balanceBeyondTheColumnStops()
{
    // Planting 9,000,000,000,000,000.00 and 1,000,000,000,000,000.00 on KAS BESAR gives sums of
    // 10,000,000,000,000,000.00, one digit past the integer part the result column keeps.
    QFETCH(Backend, backend);
    QFETCH(QString, procedure);
    QFETCH(QString, table);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    Database &db = t.db();
    checkRunStops(db, procedure, table, [&db] {
        db.execute(QStringLiteral("UPDATE GM0 SET PY12 = ?, CY04 = ? WHERE ACCNO = '1101.0001.'"),
                   {MoneyAmount::fromCents(900'000'000'000'000'000LL).toVariant(),
                    MoneyAmount::fromCents(100'000'000'000'000'000LL).toVariant()});
    });
}

void TestReportProcedures::amountNoColumnHoldsStops_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");   // where the value is: "TRAMT" of May's line JV1 of KAS BESAR, else GM0's
    QTest::addColumn<QVariant>("stored");
    // One followed by 34 zeros and two decimals: 37 digits in all, held as text so it reaches the
    // widened column unrounded.
    const QVariant wide = QStringLiteral("-10000000000000000000000000000000000.00");
    const auto row = [](const char *name, const char *procedure, const char *table, const char *column,
                        const QVariant &stored) {
        newBackendRows(QString::fromLatin1(name), [&](QTestData &r) {
            r << QString::fromLatin1(procedure) << QString::fromLatin1(table) << QString::fromLatin1(column) << stored;
        });
    };
    row("trial balance, a line of 37 digits", "prDAFTAR_NRSALDO", "tmpNRSALDO", "TRAMT", wide);
    // A double 1e38, for a column widened to a floating type.
    row("trial balance, a balance brought forward of a float of 10^38", "prDAFTAR_NRSALDO", "tmpNRSALDO", "PY12", 1e38);
    row("monthly ledger, a line of 37 digits", "prDAFTAR_BUKUBESAR_BLN", "tmpBUKUBESAR_BLN", "TRAMT", wide);
    row("monthly ledger, a balance brought forward of 37 digits", "prDAFTAR_BUKUBESAR_BLN", "tmpBUKUBESAR_BLN", "PY12", wide);
    row("yearly ledger, a line of a float of 10^38", "prDAFTAR_BUKUBESAR_THN", "tmpBUKUBESAR_THN", "TRAMT", 1e38);
    row("balance sheet lines, a movement of 37 digits", "prDAFTAR_NERACA", "tmpNERACA", "CY05", wide);
}

// An amount no column of the books holds (a damaged file's, a foreign database's wider
// column) was read as 0.00 and the report went on without it. The procedure stops with the
// overflow message on both engines, and the result table keeps the rows of the run before.
void TestReportProcedures::amountNoColumnHoldsStops()
{
    QFETCH(Backend, backend);
    QFETCH(QString, procedure);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    Database &db = t.db();
    // TRAMT lives in May's line table, named through the schema. Any other column is a GM0
    // balance.
    checkRunStops(db, procedure, table, [&] {
        const bool line = column == QLatin1String("TRAMT");
        const QString holder = line ? schema::ledgerTableName(5) : QStringLiteral("GM0");
        // The column is widened first so the database accepts a value no column of the books
        // holds.
        foreignamounts::widenColumn(db, holder, column);
        // For a line, REFNO 'JV1' narrows the update to KAS BESAR's single JV1 line, its debit of
        // 250.10.
        db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ACCNO = '1101.0001.'%3")
                       .arg(holder, column, line ? QStringLiteral(" AND REFNO = 'JV1'") : QString()),
                   {foreignamounts::asStored(db, stored)});
    });
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestReportProcedures)
#include "tst_reportprocedures.moc"
