// Amounts beyond about 7 x 10^13 changed their cents on the embedded engine, which stored
// NUMERIC amounts as binary floats: read back, summed, posted, rolled over and imported they
// must be exact to the cent over the whole range of their columns, on both engines.
#include <QTemporaryDir>
#include <QTest>

#include "core/amountoverflow.h"
#include "data/schema.h"
#include "core/exactdecimal.h"
#include "core/moneyamount.h"
#include "platform/db/amountrange.h"
#include "platform/db/bulkinsert.h"
#include "platform/db/dbvalue.h"
#include "posting/dbfimport/dbfimport.h"
#include "posting/gl/glposting.h"
#include "posting/checks/unbalancelist.h"
#include "posting/checks/unbalanceprocedure.h"
#include "posting/yearend/yearendclosing.h"
#include "support/foreignamounts.h"
#include "support/legacybooks.h"
#include "support/testdatabase.h"
#include "tables/monthtables.h"
#include "transactions/journal/journalledgertable.h"
#include "transactions/journal/journalworktable.h"
#include "postingfixture.h"

using namespace postingfixture;

namespace {

// Amounts of two decimals, up to the limits of NUMERIC(18,2).
const QStringList amounts = {
    QStringLiteral("0.01"),
    QStringLiteral("-0.01"),
    QStringLiteral("70368744177664.01"),
    QStringLiteral("90071992547409.93"),
    QStringLiteral("99999999999999.99"),
    QStringLiteral("999999999999999.99"),
    QStringLiteral("9999999999999999.99"),
    QStringLiteral("-9999999999999999.99"),
};

void addAmountRows()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("amount");
    for (const QString &a : amounts)
        newBackendRows(a, [&](QTestData &row) { row << a; });
}

MoneyAmount money(const QString &text)
{
    return *MoneyAmount::parse(text);
}

// A decimal value as its shortest plain text: "12.50" and 12.5 both read "12.5".
QString decimal(const QVariant &value)
{
    QString text = dbvalue::toText(value);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// One cent nearer to zero.
MoneyAmount centNearerZero(MoneyAmount a)
{
    return a - MoneyAmount::fromCents(a.cents() > 0 ? 1 : -1);
}

QString accountAmount(const Database &db, const QString &table, const QString &column)
{
    return MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table))).toPlainString();
}

const QString sixQuadrillion = QStringLiteral("6000000000000000.00");

// "REFNO DEBET KREDIT" of the vouchers CEK UNBALANCE lists for March.
QStringList unbalancedVouchers(Database &db)
{
    QStringList listed;
    unbalancelist::redefineView(db, 3);
    for (const UnbalancedVoucher &v : unbalancelist::unbalanced(db))
        listed << QStringLiteral("%1 %2 %3").arg(v.refno.toString(), v.debet.toPlainString(), v.kredit.toPlainString());
    return listed;
}

// "ACCNO DC LINES AMOUNT" of the GL account check's totals of March's journal vouchers.
QStringList accountTotals(Database &db)
{
    QStringList totals;
    for (const AccountSideTotal &a : accountSideTotals(db, gt))
        totals << QStringLiteral("%1 %2 %3 %4").arg(a.accno, a.dc).arg(a.lines).arg(a.amount.toPlainString());
    totals.sort();
    return totals;
}

// The description of the DbError a call throws, or the message of a sum beyond the range of
// an amount; "no error" when it throws neither.
template <typename Fn>
QString errorOf(Fn call)
{
    try {
        call();
    } catch (const DbError &e) {
        return e.description();
    } catch (const AmountOverflow &e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

} // namespace

class TestExactAmounts : public QObject
{
    Q_OBJECT
private slots:
    // Written by each way the program writes rows, read back to the cent, and found by an
    // equal bound value.
    void storedAndReadBack_data() { addAmountRows(); }
    void storedAndReadBack()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, amount);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const MoneyAmount a = money(amount);
        TARVIK_NO_DBERROR({
            TransactionGuard guard(db);
            addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), a.toPlainString());
            PreparedStatement insert = db.prepareInsertRow(gt);
            insert.run(sample::ledgerLine(QStringLiteral("JV2"), QStringLiteral("D"), a.toPlainString()));
            BulkInsert bulk(db, gt);
            bulk.add(sample::ledgerLine(QStringLiteral("JV3"), QStringLiteral("D"), a.toPlainString()));
            bulk.finish();
            addAccount(db, kas, QStringLiteral("KAS"), 1, a.toVariant());
            guard.commit();
        });
        QueryRows q = db.exec(QStringLiteral("SELECT TRAMT, TRAVA FROM [03GT0] ORDER BY NOTRX"));
        int rows = 0;
        while (q.next()) {
            QCOMPARE(MoneyAmount::fromVariant(q.value(0)).toPlainString(), a.toPlainString());
            QCOMPARE(decimal(q.value(0)), decimal(amount));
            ++rows;
        }
        QCOMPARE(rows, 3);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0] WHERE TRAMT = ?"), {a.toVariant()}).toInt(), 3);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0] WHERE TRAMT <> ?"),
                           {centNearerZero(a).toVariant()}).toInt(), 3);
        for (const QString &column : {QStringLiteral("PY12"), QStringLiteral("CY12")})
            QCOMPARE(amountOf(db, kas, column), a.toPlainString());
    }

    // A journal voucher's lines go to the work table, come back, are saved to the month's
    // table and reopened unchanged, over the range the journal's amount box takes (its
    // screen's test shows the box refusing the larger amounts of the column).
    void journalVoucherSavedAndReopened_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("amount");
        for (const char *a : {"0.01", "-0.01", "70368744177664.01", "90071992547409.93", "99999999999999.99",
                              "999999999999999.99", "-999999999999999.99"})
            newBackendRows(QLatin1String(a), [&a](QTestData &row) { row << QString::fromLatin1(a); });
    }
    void journalVoucherSavedAndReopened()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, amount);
        const MoneyAmount a = money(amount);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const JournalHeader header{QStringLiteral("JV-01"), QDate(2017, 3, 15), QDate(2017, 3, 16), QStringLiteral("BUDI")};
        const JournalLine line = JournalLine::inRupiah(kas, QStringLiteral("D"), a, QStringLiteral("SETOR"));
        JournalWorkTable work(db);
        QList<JournalLine> lines;
        TARVIK_NO_DBERROR({
            work.insert(header, line);
            lines = work.lines(header.reference);
        });
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().tramt.toPlainString(), a.toPlainString());
        QCOMPARE(lines.first().trava.toPlainString(), a.toPlainString());
        JournalLedgerTable ledger(db, gt);
        JournalLedgerTable::Voucher reopened;
        TARVIK_NO_DBERROR({
            ledger.save(header, lines);
            reopened = ledger.voucher(header.reference);
        });
        QCOMPARE(reopened.lines.size(), 1);
        QCOMPARE(reopened.lines.first().tramt.toPlainString(), a.toPlainString());
        QCOMPARE(reopened.lines.first().trava.toPlainString(), a.toPlainString());
    }

    // Each amount column takes its own smallest value exactly, rates with four decimals.
    void columnMinimum_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("minimum");
        const auto add = [](const char *name, const char *table, const char *column, const char *minimum) {
            newBackendRows(QLatin1String(name), [&](QTestData &row) {
                row << QString::fromLatin1(table) << QString::fromLatin1(column) << QString::fromLatin1(minimum);
            });
        };
        add("NUMERIC(18,2)", "[03GT0]", "TRAMT", "-9999999999999999.99");
        add("MONEY", "JOURNAL03", "RATE", "-999999999999999.9999");
        add("MONEY of VA0", "VA0", "va01", "-999999999999999.9999");
        add("SMALLMONEY", "[03GT0]", "RATE", "-999999.9999");
    }
    void columnMinimum()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, minimum);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        db.execute(QStringLiteral("DELETE FROM ") + table);
        const QVariant bound = ExactDecimal::fromText(minimum)->toVariant();
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), {bound}));
        QCOMPARE(decimal(db.scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table))), minimum);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {bound}).toInt(), 1);
    }

    // A value beyond the widest amount column is refused, never rounded or wrapped.
    void beyondRangeRefused_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("amount");
        for (const char *a : {"10000000000000000.00", "-10000000000000000.00", "92233720368547758.07"})
            newBackendRows(QLatin1String(a), [&](QTestData &row) { row << QString::fromLatin1(a); });
    }
    void beyondRangeRefused()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, amount);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        QVERIFY_THROWS_EXCEPTION(DbError, addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), amount));
        QCOMPARE(rowCount(db, gt), 0);
    }

    // The sums of the postings and of the balance check add exactly.
    void summedExactly_data() { addAmountRows(); }
    void summedExactly()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, amount);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const MoneyAmount a = money(amount);
        const MoneyAmount c = centNearerZero(a);
        TARVIK_NO_DBERROR({
            for (const QString &line : {a.toPlainString(), QStringLiteral("0.01"), QStringLiteral("-0.01")})
                addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), line);
            addLine(db, gt, QStringLiteral("JV1"), modal, QStringLiteral("C"), a.toPlainString());
            addLine(db, journal, QStringLiteral("CR1"), kas, QStringLiteral("D"), a.toPlainString());
            addLine(db, journal, QStringLiteral("CR1"), modal, QStringLiteral("C"), c.toPlainString());
        });
        QCOMPARE(MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE DC = 'D'")
                                                        .arg(Dialect::exactSum(QStringLiteral("TRAMT")), gt)))
                     .toPlainString(),
                 a.toPlainString());
        QList<AccountSideTotal> totals;
        TARVIK_NO_DBERROR(totals = accountSideTotals(db, gt, QStringLiteral("DC = 'D'")));
        QCOMPARE(totals.size(), 1);
        QCOMPARE(totals.first().amount.toPlainString(), a.toPlainString());
        QCOMPARE(totals.first().lines, qint64(3));

        // JV1 balances; CR1 is out by one cent, however large its amounts.
        QList<UnbalancedVoucher> vouchers;
        TARVIK_NO_DBERROR({
            unbalancelist::redefineView(db, 3);
            QCOMPARE(unbalancelist::countUnbalanced(db), 1);
            vouchers = unbalancelist::unbalanced(db);
        });
        QCOMPARE(vouchers.size(), 1);
        QCOMPARE(vouchers.first().refno.toString(), QStringLiteral("CR1"));
        QCOMPARE(vouchers.first().debet.toPlainString(), a.toPlainString());
        QCOMPARE(vouchers.first().kredit.toPlainString(), c.toPlainString());
    }

    // CEK UNBALANCE on the embedded engine refused the whole list ("Arithmetic overflow ...")
    // once one voucher's side passed the largest amount, where the server lists the vouchers:
    // sums that are only read are as wide as the server's, and compare to the cent.
    void readSumsAsWideAsTheServers_data() { addBackendRows(QStringLiteral("sides of twelve quadrillion")); }
    void readSumsAsWideAsTheServers()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const QString six = sixQuadrillion;
        const QString sixAndACent = QStringLiteral("6000000000000000.01");
        TARVIK_NO_DBERROR({
            TransactionGuard guard(db);
            // Out by half its debits.
            for (const QString &debit : {six, six})
                addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), debit);
            addLine(db, gt, QStringLiteral("JV1"), modal, QStringLiteral("C"), six);
            // Balanced: 6 and 6 against 7 and 5.
            for (const QString &debit : {six, six})
                addLine(db, gt, QStringLiteral("JV2"), kas, QStringLiteral("D"), debit);
            for (const char *credit : {"7000000000000000.00", "5000000000000000.00"})
                addLine(db, gt, QStringLiteral("JV2"), modal, QStringLiteral("C"), QLatin1String(credit));
            // Out by one cent.
            for (const QString &debit : {sixAndACent, six})
                addLine(db, gt, QStringLiteral("JV3"), kas, QStringLiteral("D"), debit);
            for (const QString &credit : {six, six})
                addLine(db, gt, QStringLiteral("JV3"), modal, QStringLiteral("C"), credit);
            // Balanced, the cent on both sides.
            for (const QString &debit : {sixAndACent, six})
                addLine(db, gt, QStringLiteral("JV4"), kas, QStringLiteral("D"), debit);
            for (const QString &credit : {six, sixAndACent})
                addLine(db, gt, QStringLiteral("JV4"), modal, QStringLiteral("C"), credit);
            // An ordinary cash/bank voucher out by a cent.
            addLine(db, journal, QStringLiteral("CR1"), kas, QStringLiteral("D"), QStringLiteral("10.00"));
            addLine(db, journal, QStringLiteral("CR1"), modal, QStringLiteral("C"), QStringLiteral("9.99"));
            guard.commit();
        });
        QStringList listed, totals;
        int count = -1;
        TARVIK_NO_DBERROR({
            listed = unbalancedVouchers(db);
            count = unbalancelist::countUnbalanced(db);
            totals = accountTotals(db);
        });
        QCOMPARE(listed, QStringList({"CR1 10.00 9.99", "JV1 12000000000000000.00 6000000000000000.00",
                                      "JV3 12000000000000000.01 12000000000000000.00"}));
        QCOMPARE(count, 3);
        // Eight debits of six quadrillion and two cents; seven credits of 42 quadrillion and a cent.
        QCOMPARE(totals, QStringList({"1101.0001.00 D 8 48000000000000000.02", "3101.0001.00 C 7 42000000000000000.01"}));
    }

    // A sum beyond what the program's amount holds (92,233,720,368,547,758.07) was read as
    // 0.00 from the server: it stops the read with the overflow message on both engines.
    void sumBeyondTheProgramsAmountStops_data() { addBackendRows(QStringLiteral("ten of the largest amount")); }
    void sumBeyondTheProgramsAmountStops()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        TARVIK_NO_DBERROR({
            TransactionGuard guard(db);
            for (int i = 0; i < 10; ++i)
                addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), QStringLiteral("9999999999999999.99"));
            guard.commit();
        });
        const QString overflow = QString::fromLatin1(amountrange::overflowText);
        QCOMPARE(errorOf([&db] { unbalancedVouchers(db); }), overflow);
        QCOMPARE(errorOf([&db] { accountTotals(db); }), overflow);
    }

    // Lines no amount holds (a damaged file's, a foreign database's wider column, a NUMERIC's
    // NaN) were read as 0.00 by the month's checks and its posting, and the embedded engine's sum of two hundred
    // huge ones wrapped round in 128 bits: CEK UNBALANCE, the GL account check and the posting
    // stop with the overflow message on both engines, and GM0 keeps its amounts.
    void linesNoAmountHoldsStop_data()
    {
        addBackendColumn();
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("lines");
        const auto row = [](const char *name, const QVariant &stored, int lines) {
            newBackendRows(QLatin1String(name), [&](QTestData &r) { r << stored << lines; });
        };
        row("a line of 37 digits", QStringLiteral("10000000000000000000000000000000000.00"), 1);
        row("a line of a float of 10^38", 1e38, 1);
        row("two lines of the widest text a sum holds", QStringLiteral("9999999999999999999999999999999999.99"), 2);
        row("two hundred lines of floats of 9 x 10^33", 9e33, 200);
        row("a line that is no number (NaN)", QStringLiteral("NaN"), 1);
    }
    void linesNoAmountHoldsStop()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, stored);
        QFETCH(int, lines);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        TARVIK_NO_DBERROR({
            addAccount(db, kas, QStringLiteral("KAS"), 1, QStringLiteral("1.23"));
            foreignamounts::widenColumn(db, gt, QStringLiteral("TRAMT"));
            TransactionGuard guard(db);
            for (int i = 0; i < lines; ++i)
                addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), QStringLiteral("0.00"));
            db.execute(QStringLiteral("UPDATE %1 SET TRAMT = ?").arg(gt), {foreignamounts::asStored(db, stored)});
            guard.commit();
        });
        const QString overflow = QString::fromLatin1(amountrange::overflowText);
        QCOMPARE(errorOf([&db] { unbalancedVouchers(db); }), overflow);
        QCOMPARE(errorOf([&db] { accountTotals(db); }), overflow);
        QCOMPARE(errorOf([&db] {
                     GlPosting(db, 3).run();
                 }),
                 overflow + QStringLiteral("\r\nTidak ada yang diposting ....!"));
        QCOMPARE(amountOf(db, kas, QStringLiteral("CY03")), QStringLiteral("1.23"));
    }

    // A sum written into a column is held to the column's range: the cash/bank unbalance
    // table and the year-end balance refuse one beyond it, and nothing is written.
    void writtenSumsKeepTheColumnsRange_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("writer");
        for (const char *writer : {"cash/bank unbalance table", "year-end balance"})
            newBackendRows(QLatin1String(writer), [&](QTestData &row) { row << QString::fromLatin1(writer); });
    }
    void writtenSumsKeepTheColumnsRange()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, writer);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema, QStringLiteral("tarvik_test_writtensums"), 2017);
        Database &db = t.db();
        const auto state = [&db] {
            QStringList rows;
            for (const char *sql : {"SELECT REFNO, DEBET, KREDIT FROM tmpUNBALANCE", "SELECT ACCNO, PY12, CY01 FROM GM0",
                                    "SELECT REFNO, TRAMT, TRAVA FROM JOURNAL03"}) {
                auto q = db.exec(QLatin1String(sql));
                while (q.next())
                    rows << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), dbvalue::toAmount(q.value(1)).toPlainString(),
                                                          dbvalue::toAmount(q.value(2)).toPlainString());
            }
            rows.sort();
            return rows;
        };
        QStringList before;
        TARVIK_NO_DBERROR({
            TransactionGuard guard(db);
            addAccount(db, kas, QStringLiteral("KAS"), 1, QStringLiteral("0.00"));
            db.execute(QStringLiteral("UPDATE GM0 SET PY12 = ?, CY01 = ?"), {money(sixQuadrillion).toVariant(),
                                                                           money(sixQuadrillion).toVariant()});
            addLine(db, journal, QStringLiteral("CR1"), kas, QStringLiteral("D"), QStringLiteral("1.00"));
            UnbalanceProcedure::fill(db, journal);
            addLine(db, journal, QStringLiteral("CR2"), kas, QStringLiteral("D"), sixQuadrillion);
            addLine(db, journal, QStringLiteral("CR2"), kas, QStringLiteral("D"), sixQuadrillion);
            guard.commit();
            before = state();
        });
        QCOMPARE(before.size(), 5);
        const QString error = errorOf([&] {
            TransactionGuard guard(db);
            if (writer == QLatin1String("year-end balance"))
                YearEndClosing(db).close(QDate(2017, 1, 1));
            else
                UnbalanceProcedure::fill(db, journal);
            guard.commit();
        });
        // PostgreSQL's own words ("numeric field overflow") stood where the embedded engine gave
        // the program's: both give the program's.
        QCOMPARE(error, QString::fromLatin1(amountrange::overflowText));
        QCOMPARE(state(), before);
    }

    // The month's posting moves the exact movement into GM0.
    void posted_data() { addAmountRows(); }
    void posted()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, amount);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const MoneyAmount a = money(amount);
        addAccount(db, kas, QStringLiteral("KAS"), 1);
        addAccount(db, modal, QStringLiteral("MODAL"), 1);
        addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), a.toPlainString());
        addLine(db, gt, QStringLiteral("JV1"), modal, QStringLiteral("C"), a.toPlainString());
        GlPosting posting(db, 3);
        TARVIK_NO_DBERROR(posting.run());
        QCOMPARE(amountOf(db, kas, QStringLiteral("CY03")), a.toPlainString());
        QCOMPARE(amountOf(db, modal, QStringLiteral("CY03")), (-a).toPlainString());
    }

    // A posting whose sum does not fit the column stops, and GM0 keeps its amounts.
    void postingBeyondRangeStops_data() { addBackendRows(QStringLiteral("twice the largest amount")); }
    void postingBeyondRangeStops()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        addAccount(db, kas, QStringLiteral("KAS"), 1, QStringLiteral("1.23"));
        for (int i = 0; i < 2; ++i)
            addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), QStringLiteral("9999999999999999.99"));
        GlPosting posting(db, 3);
        QVERIFY_THROWS_EXCEPTION(DbError, posting.run());
        QCOMPARE(amountOf(db, kas, QStringLiteral("CY03")), QStringLiteral("1.23"));
    }

    // The posting's overflow message named no account and did not say that nothing was posted
    // (the bare words of the column check). It names the account whose movement passes the
    // columns' limit, on either side and from either table of the month, and says that
    // nothing was posted; GM0 keeps its amounts.
    void postingOverflowNamesTheAccount_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("dc");
        newBackendRows(QStringLiteral("journal vouchers, debits"), [](QTestData &r) { r << gt << "D"; });
        newBackendRows(QStringLiteral("journal vouchers, credits"), [](QTestData &r) { r << gt << "C"; });
        newBackendRows(QStringLiteral("cash/bank legs, debits"), [](QTestData &r) { r << journal << "D"; });
    }
    void postingOverflowNamesTheAccount()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QString, dc);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        TARVIK_NO_DBERROR({
            addAccount(db, kas, QStringLiteral("KAS"), 1, QStringLiteral("1.23"));
            addAccount(db, modal, QStringLiteral("MODAL"), 1, QStringLiteral("4.56"));
            TransactionGuard guard(db);
            // Six and six quadrillion on the account, each line in range; the other account's
            // movement fits.
            addLine(db, table, QStringLiteral("V1"), modal, dc == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"),
                    sixQuadrillion);
            for (int i = 0; i < 2; ++i)
                addLine(db, table, QStringLiteral("V1"), kas, dc, sixQuadrillion);
            guard.commit();
        });
        QCOMPARE(errorOf([&db] { GlPosting(db, 3).run(); }),
                 QStringLiteral("Arithmetic overflow error converting expression to data type numeric.\r\n"
                                "Mutasi perkiraan %1 melebihi batas jumlah 9,999,999,999,999,999.99.\r\n"
                                "Tidak ada yang diposting ....!")
                     .arg(kas));
        QCOMPARE(amountOf(db, kas, QStringLiteral("CY03")), QStringLiteral("1.23"));
        QCOMPARE(amountOf(db, modal, QStringLiteral("CY03")), QStringLiteral("4.56"));
    }

    // The year-end closing adds the twelve movements to the balance exactly.
    void rolledOverAtYearEnd_data() { addAmountRows(); }
    void rolledOverAtYearEnd()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, amount);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema, QStringLiteral("tarvik_test_exactclose"), 2017);
        Database &db = t.db();
        const MoneyAmount a = money(amount);
        addAccount(db, kas, QStringLiteral("KAS"), 1, QStringLiteral("0.00"));
        db.execute(QStringLiteral("UPDATE GM0 SET PY12 = ?, CY01 = ?, CY02 = ?"),
                   {centNearerZero(a).toVariant(), MoneyAmount::fromCents(a.cents() > 0 ? 2 : -2).toVariant(),
                    MoneyAmount::fromCents(a.cents() > 0 ? -1 : 1).toVariant()});
        db.execute(QStringLiteral("INSERT INTO KB (ACCNO, S_00, S_05) VALUES (?, ?, ?)"),
                   {QStringLiteral("1101.0001."), a.toVariant(), QStringLiteral("0.00")});
        TARVIK_NO_DBERROR(YearEndClosing(db).close(QDate(2017, 1, 1)));
        QCOMPARE(amountOf(db, kas, QStringLiteral("PY12")), a.toPlainString());
        QCOMPARE(accountAmount(db, QStringLiteral("KB"), QStringLiteral("S_00")), a.toPlainString());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GM0 WHERE PY12 = ?"), {a.toVariant()}).toInt(), 1);
    }

    // A legacy ledger file's amounts arrive to the cent; one beyond the column stops the step.
    void imported_data()
    {
        addAmountRows();
        for (const char *a : {"10000000000000000.00", "-10000000000000000.0"})
            newBackendRows(QStringLiteral("beyond: ") + QLatin1String(a),
                           [&](QTestData &row) { row << QString::fromLatin1(a); });
    }
    void imported()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, amount);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        QTemporaryDir folder;
        QList<DbfWriter::Field> fields = legacybooks::fields(QStringLiteral("GT03.DBF"));
        DbfWriter probe(fields);
        fields[probe.fieldIndexOf(QStringLiteral("TRAMT"))].length = 20;
        DbfWriter writer(fields);
        QVariantList record = legacybooks::record(QStringLiteral("GT03.DBF"), 0);
        record[writer.fieldIndexOf(QStringLiteral("TRAMT"))] = amount;
        writer.addRecord(record);
        legacybooks::write(folder.path(), QStringLiteral("GL/GT03.DBF"), writer);
        DbfImportStep step;
        for (const DbfImportStep &s : legacyImportSteps(LegacyGroup::GL))
            if (s.table == gt)
                step = s;
        DbfImport import(db, folder.path());
        const std::optional<MoneyAmount> a = MoneyAmount::parse(amount);
        if (a && a->cents() <= 999'999'999'999'999'999LL && a->cents() >= -999'999'999'999'999'999LL) {
            try {
                import.runStep(step);
            } catch (const DbfImportError &e) {
                QFAIL(qPrintable(e.description));
            }
            QCOMPARE(accountAmount(db, gt, QStringLiteral("TRAMT")), a->toPlainString());
            QCOMPARE(decimal(db.scalar(QStringLiteral("SELECT TRAMT FROM [03GT0]"))), decimal(amount));
            return;
        }
        addLine(db, gt, QStringLiteral("KEPT"), kas, QStringLiteral("D"), QStringLiteral("1.00"));
        QVERIFY_THROWS_EXCEPTION(DbfImportError, import.runStep(step));
        QCOMPARE(db.scalar(QStringLiteral("SELECT REFNO FROM [03GT0]")).toString(), QStringLiteral("KEPT"));
    }

    // A database written before amounts were exact (the embedded engine then held floats)
    // reads the same after the program opens it, amount for amount, run-time tables too;
    // afterwards its amounts compare equal to the same amounts bound anew.
    void earlierDatabaseKeepsAmounts_data() { addAmountRows(); }
    void earlierDatabaseKeepsAmounts()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, amount);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // The old way: the text of an amount became the nearest float on the embedded engine.
        const QVariant old = backend == Backend::Sqlite ? QVariant(amount.toDouble()) : QVariant(amount);
        db.execute(QStringLiteral("CREATE TABLE tmpUNBALANCE (REFNO VARCHAR(15), DEBET NUMERIC(18,2), KREDIT NUMERIC(18,2))"));
        db.execute(QStringLiteral("INSERT INTO tmpUNBALANCE (REFNO, DEBET, KREDIT) VALUES ('JV1', ?, ?)"), {old, old});
        db.execute(QStringLiteral("INSERT INTO [03GT0] (REFNO, TRAMT, RATE) VALUES ('JV1', ?, 1)"), {old});
        const QString rate = QStringLiteral("123456789012.3456");
        db.execute(QStringLiteral("INSERT INTO JOURNAL03 (REFNO, TRAMT, RATE) VALUES ('CR1', ?, ?)"),
                   {old, backend == Backend::Sqlite ? QVariant(rate.toDouble()) : QVariant(rate)});
        if (backend == Backend::Sqlite)
            db.executeNative(QStringLiteral("PRAGMA user_version = 0"));
        const auto read = [](const Database &d) {
            QStringList values;
            for (const char *sql : {"SELECT DEBET, KREDIT FROM tmpUNBALANCE", "SELECT TRAMT, RATE FROM [03GT0]",
                                    "SELECT TRAMT, RATE FROM JOURNAL03"}) {
                QueryRows q = d.exec(QLatin1String(sql));
                while (q.next())
                    values << MoneyAmount::fromVariant(q.value(0)).toPlainString() << MoneyAmount::fromVariant(q.value(1)).toPlainString();
            }
            return values;
        };
        const QStringList before = read(db);
        QCOMPARE(before.size(), 6);
        const MoneyAmount asRead = money(before.first());

        std::unique_ptr<Database> reopened;
        TARVIK_NO_DBERROR(reopened = t.openAnother());
        QCOMPARE(read(*reopened), before);
        // The float nearest the largest amount is beyond the column: it stays as it reads.
        if (asRead.cents() > 999'999'999'999'999'999LL || asRead.cents() < -999'999'999'999'999'999LL)
            return;
        QCOMPARE(reopened->scalar(QStringLiteral("SELECT COUNT(*) FROM tmpUNBALANCE WHERE DEBET = ?"), {asRead.toVariant()}).toInt(), 1);
        QCOMPARE(reopened->scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0] WHERE TRAMT = ?"), {asRead.toVariant()}).toInt(), 1);
        QCOMPARE(MoneyAmount::fromVariant(reopened->scalar(QStringLiteral("SELECT %1 FROM JOURNAL03")
                                                               .arg(Dialect::exactSum(QStringLiteral("TRAMT")))))
                     .toPlainString(),
                 asRead.toPlainString());
    }
};

QTEST_GUILESS_MAIN(TestExactAmounts)
#include "tst_exactamounts.moc"
