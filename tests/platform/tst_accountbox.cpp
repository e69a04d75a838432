#include <QTest>

#include "platform/ui/accountbox.h"
#include "support/widgethelpers.h"

Q_DECLARE_METATYPE(AccountBox::Kind)

// The account box's value is what lookups and ranges rely on: empty when nothing is typed,
// the number with its dots when complete, a partly typed number up to its last typed
// character without prompt characters; the dot that closes a complete second group stays,
// since the chart holds the cash/bank accounts under such numbers ("1101.0001.").
class TestAccountBox : public QObject
{
    Q_OBJECT
private slots:
    void typing_data()
    {
        QTest::addColumn<AccountBox::Kind>("kind");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("value");
        const auto ledger = AccountBox::Kind::Ledger;
        const auto cash = AccountBox::Kind::CashBank;
        QTest::newRow("ledger: nothing typed") << ledger << "" << 0 << "";
        QTest::newRow("ledger: first group") << ledger << "1101" << 0 << "1101";
        QTest::newRow("ledger: into the second group") << ledger << "110100" << 0 << "1101.00";
        QTest::newRow("ledger: complete") << ledger << "1101000100" << 0 << "1101.0001.00";
        QTest::newRow("ledger: dots typed too") << ledger << "1101.0001.00" << 0 << "1101.0001.00";
        // Mended: the eight characters of a cash/bank account lost the dot that closes them,
        // so the chart's "1101.0001." was looked up as "1101.0001", which it does not hold.
        QTest::newRow("ledger: eight characters") << ledger << "11010001" << 0 << "1101.0001.";
        QTest::newRow("ledger: eight characters and the dot") << ledger << "1101.0001." << 0 << "1101.0001.";
        QTest::newRow("ledger: seven characters") << ledger << "1101000" << 0 << "1101.000";
        QTest::newRow("ledger: letters are characters") << ledger << "abcd1" << 0 << "abcd.1";
        QTest::newRow("ledger: too many characters") << ledger << "11010001009" << 0 << "1101.0001.00";
        QTest::newRow("ledger: complete, then one taken back") << ledger << "1101000100" << 1 << "1101.0001.0";
        QTest::newRow("ledger: complete, then two taken back") << ledger << "1101000100" << 2 << "1101.0001.";
        QTest::newRow("ledger: eight characters, then one taken back") << ledger << "11010001" << 1 << "1101.000";
        QTest::newRow("ledger: everything taken back") << ledger << "1101" << 4 << "";
        QTest::newRow("cash/bank: first group") << cash << "1101" << 0 << "1101";
        QTest::newRow("cash/bank: complete with its last dot") << cash << "11010001" << 0 << "1101.0001.";
        QTest::newRow("cash/bank: seven characters") << cash << "1101000" << 0 << "1101.000";
        QTest::newRow("cash/bank: too many characters") << cash << "110100019" << 0 << "1101.0001.";
        QTest::newRow("cash/bank: complete, then one taken back") << cash << "11010001" << 1 << "1101.000";
    }
    void typing()
    {
        QFETCH(AccountBox::Kind, kind);
        QFETCH(QString, keys);
        QFETCH(int, backspaces);
        QFETCH(QString, value);
        AccountBox box(kind);
        QVERIFY(showActive(box));
        box.setFocus();
        QTest::keyClicks(&box, keys);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.value(), value);
    }

    // A blank is not a character of an account number.
    void blankIsRefused()
    {
        AccountBox box;
        QVERIFY(showActive(box));
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("11 01"));
        QCOMPARE(box.value(), QStringLiteral("1101"));
    }

    void setValue_data()
    {
        QTest::addColumn<AccountBox::Kind>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("value");
        const auto ledger = AccountBox::Kind::Ledger;
        const auto cash = AccountBox::Kind::CashBank;
        QTest::newRow("ledger: complete") << ledger << "1101.0001.00" << "1101.0001.00";
        QTest::newRow("ledger: a part") << ledger << "1101" << "1101";
        QTest::newRow("ledger: a part into the second group") << ledger << "1101.00" << "1101.00";
        QTest::newRow("ledger: empty") << ledger << "" << "";
        QTest::newRow("ledger: a cash/bank account") << ledger << "1101.0001." << "1101.0001.";
        QTest::newRow("ledger: a cash/bank account without its last dot") << ledger << "1101.0001" << "1101.0001.";
        QTest::newRow("ledger: a first group") << ledger << "1101." << "1101";
        QTest::newRow("cash/bank: complete") << cash << "1101.0001." << "1101.0001.";
        QTest::newRow("cash/bank: without its last dot") << cash << "1101.0001" << "1101.0001.";
    }
    void setValue()
    {
        QFETCH(AccountBox::Kind, kind);
        QFETCH(QString, stored);
        QFETCH(QString, value);
        AccountBox box(kind);
        box.setValue(stored);
        QCOMPARE(box.value(), value);
        box.clear();
        QCOMPARE(box.value(), QString());
    }

    // A click past the typed part puts the cursor after it, so the next character continues
    // the number instead of leaving a gap.
    void clickPastTheTypedPart()
    {
        AccountBox box;
        QVERIFY(showActive(box));
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("11"));
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 4, box.height() / 2));
        QTest::keyClicks(&box, QStringLiteral("01"));
        QCOMPARE(box.value(), QStringLiteral("1101"));
    }
};

QTEST_MAIN(TestAccountBox)
#include "tst_accountbox.moc"
