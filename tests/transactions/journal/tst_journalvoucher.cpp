#include <QAbstractItemModelTester>
#include <QTest>

#include "core/voucherbalance.h"
#include "transactions/journal/journallinesmodel.h"
#include "transactions/journal/journalvoucher.h"

namespace {

MoneyAmount money(const char *text)
{
    return *MoneyAmount::parse(QLatin1String(text));
}

JournalLine line(const char *accno, const char *dc, const char *tramt, std::optional<qint64> notrx = std::nullopt)
{
    JournalLine l = JournalLine::inRupiah(QLatin1String(accno), QLatin1String(dc), money(tramt), QStringLiteral("KETERANGAN"));
    l.notrx = notrx;
    return l;
}

QStringList rowTexts(const JournalLinesModel &model, int row)
{
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c)
        texts << model.index(row, c).data().toString();
    return texts;
}

} // namespace

class TestJournalVoucher : public QObject
{
    Q_OBJECT
private slots:
    // The ledger amount of a typed amount: the amount itself at rate 1, the product rounded
    // half away from zero to cents at any other rate, nothing when it cannot be stored.
    void ledgerAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("ledger");
        QTest::newRow("rate 1") << "1234.56" << "1.00" << "1234.56";
        QTest::newRow("rate 2.5") << "1000.00" << "2.50" << "2500.00";
        QTest::newRow("rate 2.5, half a cent away from zero") << "0.05" << "2.50" << "0.13";
        QTest::newRow("rate 14,250.75") << "12.34" << "14250.75" << "175854.26";
        QTest::newRow("no rate known") << "500.00" << "0.00" << "0.00";
        QTest::newRow("the largest amount a ledger row holds") << "999999999999999.99" << "10.00" << "9999999999999999.90";
        QTest::newRow("too large for a ledger row") << "999999999999999.99" << "10.01" << "";
    }
    void ledgerAmount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, rate);
        QFETCH(QString, ledger);
        const std::optional<MoneyAmount> result =
            JournalVoucher::ledgerAmount(*MoneyAmount::parse(typed), *MoneyAmount::parse(rate));
        QCOMPARE(result ? result->toPlainString() : QString(), ledger);
    }

    // Debit for accounts below 4000 and from 6000 to below 7000, credit for the others,
    // compared as text character by character.
    void proposedDc_data()
    {
        QTest::addColumn<QString>("accno");
        QTest::addColumn<QString>("dc");
        const struct { const char *accno; const char *dc; } cases[] = {
            {"1101.0001.00", "D"}, {"2101.0001.00", "D"}, {"3999.9999.99", "D"}, {"4000", "C"},
            {"4000.0000.00", "C"}, {"5104.0001.00", "C"}, {"6000.0000.00", "D"}, {"6999.9999.99", "D"},
            {"7000.0000.00", "C"}, {"8101.0001.00", "C"}, {"9999.9999.99", "C"}, {"", "D"}, {"A100", "C"}};
        for (const auto &c : cases)
            QTest::newRow(c.accno[0] ? c.accno : "empty") << QString::fromLatin1(c.accno) << QString::fromLatin1(c.dc);
    }
    void proposedDc()
    {
        QFETCH(QString, accno);
        QFETCH(QString, dc);
        QCOMPARE(JournalVoucher::proposedDc(accno), dc);
    }

    // The voucher's imbalance: debits plus, credits minus, exact to the cent however many
    // odd cents it adds; the side compares as a code ("d" is a debit), and a side that is
    // neither counts on neither side.
    void imbalance()
    {
        QCOMPARE(voucherImbalance({}), MoneyAmount());
        QCOMPARE(voucherImbalance({{"D", money("0.10")}, {"D", money("0.20")}, {"C", money("0.30")}}), MoneyAmount());
        QCOMPARE(voucherImbalance({{"D", money("100")}, {"C", money("30.01")}}).toPlainString(), QStringLiteral("69.99"));
        QCOMPARE(voucherImbalance({{"C", money("5")}, {"d", money("5")}}).toPlainString(), QStringLiteral("0.00"));
        QCOMPARE(voucherImbalance({{"C", money("5")}, {"X", money("5")}}).toPlainString(), QStringLiteral("-5.00"));
        QList<SidedAmount> many;
        for (int i = 0; i < 100000; ++i)
            many.append({i % 2 ? QStringLiteral("C") : QStringLiteral("D"), MoneyAmount::fromCents(1000000 + 2 * i + 1)});
        QCOMPARE(voucherImbalance(many).cents(), qint64(-50000 * 2));
    }

    // The running total follows the lines through adding, editing (D to C, another amount)
    // and deleting.
    void totalFollowsTheLines()
    {
        JournalVoucher v;
        v.append(line("1101.0001.00", "D", "1000.00"));
        v.append(line("4101.0001.00", "C", "400.25"));
        QCOMPARE(v.total().toPlainString(), QStringLiteral("599.75"));
        v.replace(0, line("1101.0001.00", "C", "200.00"));
        QCOMPARE(v.total().toPlainString(), QStringLiteral("-600.25"));
        v.remove(1);
        QCOMPARE(v.total().toPlainString(), QStringLiteral("-200.00"));
        v.clear();
        QVERIFY(v.total().isZero());
    }

    // A line without a work row counts as number 0; numbers beyond 32 bits compare whole.
    void containsNotrx()
    {
        JournalVoucher v;
        v.append(line("1101.0001.00", "D", "1", qint64(5000000000)));
        v.append(line("1101.0001.00", "D", "1"));
        QVERIFY(v.containsNotrx(5000000000));
        QVERIFY(!v.containsNotrx(705032704)); // 5000000000 cut to 32 bits
        QVERIFY(v.containsNotrx(0));
    }

    // The grid always shows a row: an empty one without lines, the lines otherwise, with the
    // amounts and rate formatted and NO.TRX empty for a line from the ledger table.
    void modelRows()
    {
        JournalLinesModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.isEmptyRow(0));
        QCOMPARE(rowTexts(model, 0), QStringList(8, QString()));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("JUMLAH (Rp)"));
        QCOMPARE(model.headerData(7, Qt::Horizontal).toString(), QStringLiteral("NO.TRX"));

        JournalLine foreign = line("1201.0001.00", "D", "1234567.5", qint64(3000000000));
        foreign.trava = money("493827");
        foreign.rate = money("2.5");
        foreign.vaKode = QStringLiteral("U");
        QCOMPARE(model.append(foreign), 0);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(rowTexts(model, 0), QStringList({"1201.0001.00", "D", "KETERANGAN", "1,234,567.50", "493,827.00",
                                                  "2.50", "U", "3000000000"}));
        QCOMPARE(model.append(line("4101.0001.00", "C", "0.5")), 1);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(1, 7).data().toString(), QString());
        QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("0.50"));

        model.replace(1, line("4101.0001.00", "C", "7", qint64(0)));
        QCOMPARE(model.index(1, 7).data().toString(), QStringLiteral("0"));
        QCOMPARE(model.voucher().total().toPlainString(), QStringLiteral("1234560.50"));
        model.remove(0);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("4101.0001.00"));
        model.remove(0);
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.isEmptyRow(0));
        QVERIFY(model.voucher().total().isZero());
    }
};

QTEST_GUILESS_MAIN(TestJournalVoucher)
#include "tst_journalvoucher.moc"
