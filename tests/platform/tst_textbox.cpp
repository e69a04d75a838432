#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/moneyamount.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/screenparts.h"
#include "support/scriptedseam.h"
#include "support/widgethelpers.h"

// A text box shows a value the program puts in whole and gives it back unchanged; what the
// user types or pastes stays within the box's limit and holds no control character.
namespace {

enum class BoxKind { Text, Account, Amount, Date };

std::unique_ptr<QLineEdit> makeBox(BoxKind kind, int limit)
{
    switch (kind) {
    case BoxKind::Account:
        return std::make_unique<AccountBox>(AccountBox::Kind::Ledger);
    case BoxKind::Amount:
        return std::make_unique<AmountBox>(MoneyAmount::fromCents(-100'000'000), MoneyAmount::fromCents(100'000'000));
    case BoxKind::Date:
        return std::make_unique<DateBox>();
    case BoxKind::Text:
        break;
    }
    return std::unique_ptr<QLineEdit>(screenparts::textBox(QStringLiteral("box"), limit, nullptr));
}

void paste(QLineEdit &box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

bool holdsControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

QString withNul(const char *before, const char *after)
{
    return QLatin1String(before) + QChar(0) + QLatin1String(after);
}

} // namespace

Q_DECLARE_METATYPE(BoxKind)

class TestTextBox : public QObject
{
    Q_OBJECT
private slots:
    void storedValueShownWhole_data();
    void storedValueShownWhole();
    void typingKeepsTheLimit_data();
    void typingKeepsTheLimit();
    void pasteTakesNoControlCharacter_data();
    void pasteTakesNoControlCharacter();
};

void TestTextBox::storedValueShownWhole_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("stored");
    QTest::newRow("a description longer than its box") << 25 << "PIUTANG PEMBIAYAAN KONSUMEN";
    QTest::newRow("two digits in a box of one") << 1 << "12";
    QTest::newRow("a box without a limit") << 0 << QString(300, QLatin1Char('W'));
    QTest::newRow("a stored tab and line break") << 10 << "A\tB\nC";
}

// A line edit cut a value it was given to its typing limit, so a longer stored value was
// saved back cut without a word; a validator that refused it would also keep Enter from
// being taken.
void TestTextBox::storedValueShownWhole()
{
    QFETCH(int, limit);
    QFETCH(QString, stored);
    std::unique_ptr<QLineEdit> box = makeBox(BoxKind::Text, limit);
    QVERIFY(showActive(*box));
    box->setText(stored);
    QCOMPARE(box->text(), stored);
    QVERIFY(box->hasAcceptableInput());
    QSignalSpy entered(box.get(), &QLineEdit::returnPressed);
    QTest::keyClick(box.get(), Qt::Key_Return);
    QCOMPARE(entered.size(), 1);
    QCOMPARE(box->text(), stored);
}

void TestTextBox::typingKeepsTheLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("clearedFirst");   // the program empties the box before the typing
    QTest::addColumn<int>("selectFrom");      // -1: the cursor at the end
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("keys");        // typed; "<" is Backspace, "^" undo (Ctrl+Z)
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");           // one for each key refused and each paste cut
    QTest::newRow("typing into an empty box stops at the limit")
        << 5 << "" << false << -1 << 0 << "ABCDEFG" << "" << "ABCDE" << 2;
    QTest::newRow("a stored value longer than the limit takes nothing more")
        << 5 << "ABCDEFG" << false << -1 << 0 << "XY" << "" << "ABCDEFG" << 2;
    QTest::newRow("a character typed over a selected one")
        << 5 << "ABCDEFG" << false << 3 << 1 << "X" << "" << "ABCXEFG" << 0;
    QTest::newRow("a shortened stored value takes typing up to the limit")
        << 5 << "ABCDEFG" << false << -1 << 0 << "<<<XYZ" << "" << "ABCDX" << 2;
    QTest::newRow("typing over the whole stored value stops at the limit")
        << 5 << "ABCDEFG" << false << 0 << 7 << "1234567" << "" << "12345" << 2;
    QTest::newRow("emptied by the program: the limit again")
        << 5 << "ABCDEFG" << true << -1 << 0 << "1234567" << "" << "12345" << 2;
    QTest::newRow("undo brings back a changed stored value, which takes nothing more")
        << 5 << "ABCDEFG" << false << 6 << 1 << "X<<^Y" << "" << "ABCDEFX" << 1;
    QTest::newRow("a paste that fits") << 5 << "AB" << false << -1 << 0 << "" << "CDE" << "ABCDE" << 0;
    // Mended: a paste longer than the room left was refused whole without a word, so a long
    // description pasted into an empty box left it empty.
    QTest::newRow("a paste that does not fit is cut to the limit")
        << 5 << "AB" << false << -1 << 0 << "" << "CDEF" << "ABCDE" << 1;
    QTest::newRow("a paste of 300 characters into an empty box of 50")
        << 50 << "" << false << -1 << 0 << "" << QString(300, u'K') << QString(50, u'K') << 1;
    QTest::newRow("a paste between stored characters is cut where the room ends")
        << 5 << "AE" << false << 1 << 0 << "" << "BCDXYZ" << "ABCDE" << 1;
    QTest::newRow("a paste into a stored value longer than the limit is refused")
        << 5 << "ABCDEFG" << false << -1 << 0 << "" << "X" << "ABCDEFG" << 1;
}

// The typing limit holds for what the user types or pastes: a longer stored value can be
// shortened or changed in place, never made longer; what finds no room is heard.
void TestTextBox::typingKeepsTheLimit()
{
    QFETCH(int, limit);
    QFETCH(QString, stored);
    QFETCH(bool, clearedFirst);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, keys);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    ScriptedSeam seam;
    std::unique_ptr<QLineEdit> box = makeBox(BoxKind::Text, limit);
    QVERIFY(showActive(*box));
    box->setText(stored);
    if (clearedFirst)
        box->clear();
    box->setFocus();
    if (selectFrom >= 0)
        box->setSelection(selectFrom, selectLength);
    else
        box->end(false);
    for (const QChar key : keys) {
        if (key == u'<')
            QTest::keyClick(box.get(), Qt::Key_Backspace);
        else if (key == u'^')
            QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
        else
            QTest::keyClicks(box.get(), QString(key));
    }
    if (!pasted.isEmpty())
        paste(*box, pasted);
    QCOMPARE(box->text(), expected);
    QVERIFY(box->hasAcceptableInput());
    QCOMPARE(seam.beeps, beeps);
}

void TestTextBox::pasteTakesNoControlCharacter_data()
{
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");   // what the box holds; empty where only control characters are checked
    const QString mixed = withNul("A\tB\nC", "D");
    QTest::newRow("text box: tab, line break and NUL") << BoxKind::Text << 0 << "" << 0 << mixed << "A B CD";
    QTest::newRow("limited text box: tab, line break and NUL") << BoxKind::Text << 25 << "" << 0 << mixed << "A B CD";
    QTest::newRow("text box: a Windows line break is one blank") << BoxKind::Text << 0 << "" << 0 << "A\r\nB" << "A B";
    QTest::newRow("text box: pasted between stored characters")
        << BoxKind::Text << 10 << "XY" << 1 << withNul("\t", "1\x1b") << "X 1Y";
    QTest::newRow("text box: only control characters") << BoxKind::Text << 10 << "XY" << 2 << withNul("\x07", "") << "XY";
    QTest::newRow("account box") << BoxKind::Account << 0 << "" << 0 << withNul("1101\t00", "01\n00") << "";
    QTest::newRow("amount box") << BoxKind::Amount << 0 << "" << 0 << withNul("12\t3", "4") << "";
    QTest::newRow("date box") << BoxKind::Date << 0 << "" << 0 << withNul("01\t02", "2017\n") << "";
}

// On PostgreSQL a pasted NUL ended in the driver's raw error; on SQLite it was stored whole
// and shown cut: a one-line box takes no control character from a paste.
void TestTextBox::pasteTakesNoControlCharacter()
{
    QFETCH(BoxKind, kind);
    QFETCH(int, limit);
    QFETCH(QString, stored);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    std::unique_ptr<QLineEdit> box = makeBox(kind, limit);
    QVERIFY(showActive(*box));
    box->setText(stored);
    box->setFocus();
    box->setCursorPosition(cursor);
    paste(*box, pasted);
    QVERIFY2(!holdsControlCharacter(box->text()), qPrintable(box->text().toUtf8().toHex(' ')));
    if (!expected.isEmpty())
        QCOMPARE(box->text(), expected);
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
