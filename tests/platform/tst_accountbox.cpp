#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/accountbox.h"
#include "support/scriptedseam.h"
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
        // Mended: a stored number the mask changed came back changed, and a screen wrote it
        // back so ("1101.0001" was renamed "1101.0001.", "1101." became "1101").
        QTest::newRow("ledger: a cash/bank account without its last dot") << ledger << "1101.0001" << "1101.0001";
        QTest::newRow("ledger: a first group") << ledger << "1101." << "1101.";
        QTest::newRow("cash/bank: complete") << cash << "1101.0001." << "1101.0001.";
        QTest::newRow("cash/bank: without its last dot") << cash << "1101.0001" << "1101.0001";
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

    void storedNumberKept_data();
    void storedNumberKept();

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

void TestAccountBox::storedNumberKept_data()
{
    QTest::addColumn<AccountBox::Kind>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("keys");       // typed after the box took the focus by Tab; "<" Backspace, "^" Ctrl+V
    QTest::addColumn<QString>("pasted");     // on the clipboard for "^"
    QTest::addColumn<QString>("value");      // what the box gives after the keys
    QTest::addColumn<int>("beeps");
    const auto ledger = AccountBox::Kind::Ledger;
    const auto cash = AccountBox::Kind::CashBank;
    const struct { const char *what; AccountBox::Kind kind; const char *stored, *keys, *pasted, *value; int beeps; } cases[] = {
        {"groups of other lengths", ledger, "1101.01.0001", "", "", "1101.01.0001", 0},
        {"no dots", ledger, "11010001", "", "", "11010001", 0},
        {"other separators", ledger, "1101-0001-01", "", "", "1101-0001-01", 0},
        {"longer than the mask", ledger, "1101.0001.001", "", "", "1101.0001.001", 0},
        {"a cash/bank account with no dots", cash, "11010001", "", "", "11010001", 0},
        {"a cash/bank account with groups of other lengths", cash, "11.01.0001", "", "", "11.01.0001", 0},
        {"keys that move the cursor change nothing", ledger, "1101.01.0001", "[]", "", "1101.01.0001", 0},
        {"a blank, \"_\" and \".\" are refused", ledger, "1101.01.0001", " _.", "", "1101.01.0001", 3},
        {"typing replaces it, in the mask", ledger, "1101.01.0001", "1101000200", "", "1101.0002.00", 0},
        {"typing into a cash/bank account keeps its mask", cash, "11.01.0001", "110100029", "", "1101.0002.", 0},
        {"Backspace empties it", ledger, "1101-0001-01", "<", "", "", 0},
        {"a paste replaces it, in the mask", ledger, "11010001", "^", "1102000300", "1102.0003.00", 0},
    };
    for (const auto &c : cases)
        QTest::newRow(c.what) << c.kind << QString::fromLatin1(c.stored) << QString::fromLatin1(c.keys)
                              << QString::fromLatin1(c.pasted) << QString::fromLatin1(c.value) << c.beeps;
}

// The mask rewrote a stored number that does not fit it ("1101.01.0001" read back as
// "1101.01.0.00", "11010001" as "1101.0001."), and the cash/bank account screen wrote that
// back as the account's new number when any other field was saved. Such a number is shown
// whole and given back unchanged until the user edits it; what is typed keeps the mask.
void TestAccountBox::storedNumberKept()
{
    QFETCH(AccountBox::Kind, kind);
    QFETCH(QString, stored);
    QFETCH(QString, keys);
    QFETCH(QString, pasted);
    QFETCH(QString, value);
    QFETCH(int, beeps);
    ScriptedSeam seam;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *box = new AccountBox(kind, &window);
    layout->addWidget(before);
    layout->addWidget(box);
    QVERIFY(showActive(window));
    box->setValue(stored);
    QCOMPARE(box->displayText(), stored);
    QCOMPARE(box->value(), stored);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(box->hasFocus());
    for (const QChar key : keys) {
        if (key == u'<') {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (key == u'^') {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else if (key == u'[' || key == u']') {
            QTest::keyClick(box, key == u'[' ? Qt::Key_Home : Qt::Key_End);
        } else {
            QTest::keyClicks(box, QString(key));
        }
    }
    QCOMPARE(box->value(), value);
    QCOMPARE(seam.beeps, beeps);
    // Emptied by the program, the box takes a number in its mask again.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("11010001"));
    QCOMPARE(box->value(), QStringLiteral("1101.0001."));
}

QTEST_MAIN(TestAccountBox)
#include "tst_accountbox.moc"
