#include <QTest>

#include "core/ledgerside.h"
#include "core/voucherbalance.h"

// An imported line with DC "d" was a debit to the posting but a credit to the voucher total,
// which compared DC exactly: one rule for the side of a line, DC compared as a code. A line
// whose DC is neither counted as a credit in the voucher total while the month's checks
// counted it on neither side: the voucher total counts it nowhere too.
class TestLedgerSide : public QObject
{
    Q_OBJECT
private slots:
    void sideOfALine_data()
    {
        QTest::addColumn<QString>("dc");
        QTest::addColumn<bool>("debit");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<QString>("total");     // 10.00 on the line, as the voucher total counts it
        QTest::newRow("D") << "D" << true << false << "10.00";
        QTest::newRow("d") << "d" << true << false << "10.00";
        QTest::newRow("D and a blank") << "D " << true << false << "10.00";
        QTest::newRow("C") << "C" << false << true << "-10.00";
        QTest::newRow("c and a blank") << "c " << false << true << "-10.00";
        QTest::newRow("X counts on neither side") << "X" << false << false << "0.00";
        QTest::newRow("blank before D is another code") << " D" << false << false << "0.00";
        QTest::newRow("blank counts on neither side") << " " << false << false << "0.00";
        QTest::newRow("NULL counts on neither side") << QString() << false << false << "0.00";
    }
    void sideOfALine()
    {
        QFETCH(QString, dc);
        QFETCH(bool, debit);
        QFETCH(bool, credit);
        QFETCH(QString, total);
        QCOMPARE(isDebit(dc), debit);
        QCOMPARE(isCredit(dc), credit);
        const MoneyAmount ten = *MoneyAmount::parse(QStringLiteral("10.00"));
        QCOMPARE(signedAmount(dc, ten).toPlainString(), total);
        QCOMPARE(voucherImbalance({{dc, ten}, {QStringLiteral("C"), ten}}).isZero(), debit);
    }
};

QTEST_MAIN(TestLedgerSide)
#include "tst_ledgerside.moc"
