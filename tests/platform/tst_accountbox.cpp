#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/accountbox.h"
#include "support/scriptedseam.h"
#include "support/widgethelpers.h"

Q_DECLARE_METATYPE(AccountBox::Kind)
Q_DECLARE_METATYPE(PutIn)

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
    void putInAsTyped_data();
    void putInAsTyped();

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
    // Typed after the box took the focus by Tab; "<" Backspace, "^" Ctrl+V, "~" Paste from
    // the context menu, "@" a drop, "$" an input method's text, "%" the menu's Cut of the
    // first four characters.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("pasted");     // what "^", "~", "@" and "$" put in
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
        // Mended: what the menu, a drop or an input method put in went into the number
        // kept without the mask, unchecked ("1101ab0001").
        {"a paste from the menu replaces it, in the mask", ledger, "11010001", "~", "1102000300", "1102.0003.00", 0},
        {"a drop replaces it, in the mask", ledger, "1101.01.0001", "@", "1102.0003.00", "1102.0003.00", 0},
        {"an input method's character replaces it", cash, "11.01.0001", "$", "a", "a", 0},
        {"a pasted \".\" is refused as the key is", ledger, "1101.01.0001", "~", ".", "1101.01.0001", 1},
        {"a pasted blank and \"_\" are refused, the rest replaces it", ledger, "11010001", "^", " _1102", "1102", 1},
        {"a cut of a part from the menu empties it, in the mask", ledger, "1101.01.0001", "%", "", "", 0},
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
        } else if (key == u'%') {
            box->setSelection(0, 4);
            box->cut();
        } else if (key == u'~' || key == u'@' || key == u'$') {
            putInto(box, key == u'~' ? PutIn::MenuPaste : key == u'@' ? PutIn::Drop : PutIn::InputMethod, pasted);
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

void TestAccountBox::putInAsTyped_data()
{
    QTest::addColumn<AccountBox::Kind>("kind");
    QTest::addColumn<QString>("typed");      // before the text is put in
    QTest::addColumn<PutIn>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("beeps");
    const auto ledger = AccountBox::Kind::Ledger;
    const auto cash = AccountBox::Kind::CashBank;
    const struct { const char *what; AccountBox::Kind kind; const char *typed; PutIn how; const char *text, *value; int beeps; } cases[] = {
        {"a complete number", ledger, "", PutIn::CtrlV, "1101.0001.00", "1101.0001.00", 0},
        {"a number without its dots", ledger, "", PutIn::MenuPaste, "1101000100", "1101.0001.00", 0},
        {"the rest of a number after typed characters", ledger, "11", PutIn::CtrlV, "01.0001", "1101.0001.", 0},
        {"more than the box holds is cut at its end", cash, "", PutIn::CtrlV, "110100019", "1101.0001.", 0},
        {"a blank inside is refused", ledger, "", PutIn::CtrlV, "11 01", "1101", 1},
        {"a dot inside a group is refused", ledger, "", PutIn::MenuPaste, "11.01", "1101", 1},
        {"a \"_\" is refused", ledger, "", PutIn::InputMethod, "11_01", "1101", 1},
        {"groups parted by blanks", ledger, "", PutIn::CtrlV, "5101 0001 00", "5101.0001.00", 1},
        {"a dot inside a group and a blank, all of the rest", ledger, "", PutIn::MenuPaste, "51.01 0001.00", "5101.0001.00", 1},
        {"a drop past the typed part lands after it", ledger, "11", PutIn::Drop, "01", "1101", 0},
        {"a drop into the empty box lands at its start", cash, "", PutIn::Drop, "1101", "1101", 0},
    };
    for (const auto &c : cases)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(c.what), putInName(c.how))))
            << c.kind << QString::fromLatin1(c.typed) << c.how << QString::fromLatin1(c.text)
            << QString::fromLatin1(c.value) << c.beeps;
}

// A paste, a drop or an input method's text went into the mask unchecked: a blank, "_" or a
// "." inside a group stood in the number ("11.0.1 _x"), which no key could put there, and a
// drop past the typed part left a gap before it. What is put in is typed in as keys: left
// out where a key is refused, and what follows it still finds its place ("5101 0001 00").
void TestAccountBox::putInAsTyped()
{
    QFETCH(AccountBox::Kind, kind);
    QFETCH(QString, typed);
    QFETCH(PutIn, how);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(int, beeps);
    ScriptedSeam seam;
    AccountBox box(kind);
    QVERIFY(showActive(box));
    box.setFocus();
    QTest::keyClicks(&box, typed);
    putInto(&box, how, text);
    QCOMPARE(box.value(), value);
    QCOMPARE(seam.beeps, beeps);
}

QTEST_MAIN(TestAccountBox)
#include "tst_accountbox.moc"
