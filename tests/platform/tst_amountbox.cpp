#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/amountbox.h"
#include "platform/ui/fieldvalidation.h"
#include "support/scriptedseam.h"
#include "support/widgethelpers.h"

namespace {

const MoneyAmount kLimit = MoneyAmount::fromCents(90'000'000'000'000);
const QString kTooLarge =
    QStringLiteral("Nilai terlalu besar !\r\nNilai harus diantara : -900,000,000,000.00 s/d 900,000,000,000.00");

// An amount box between a button and a further field, as on the entry screens.
struct Screen
{
    QWidget window;
    AmountBox *box = new AmountBox(-kLimit, kLimit, &window);
    QLineEdit *next = new QLineEdit(&window);
    QPushButton *ok = new QPushButton(QStringLiteral("Ok"), &window);
    int pressed = 0;

    Screen()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(next), static_cast<QWidget *>(ok)})
            layout->addWidget(w);
        box->setMessageTitle(QStringLiteral("Kalmera"));
        box->setValue(MoneyAmount::fromCents(500000));
        QObject::connect(ok, &QPushButton::clicked, [this] { ++pressed; });
    }
};

} // namespace

class TestAmountBox : public QObject
{
    Q_OBJECT
private slots:
    // An amount over the box's limit came back as the previous amount with a beep and no
    // word, so a button after it went on with an amount the user never typed: the box put
    // its last amount back on leaving. Now it says the amount is too large and keeps the
    // typed text and the focus; a click on a button goes nowhere. A key the box cannot
    // take beeps; no amount at all still takes the last one back.
    void leaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<int>("beeps");
        QTest::newRow("within the limit") << "1234.56" << "1,234.56" << false << qint64(123456) << 0;
        QTest::newRow("grouped as typed") << "1,234,567.5" << "1,234,567.50" << false << qint64(123456750) << 0;
        QTest::newRow("the limit itself") << "900000000000" << "900,000,000,000.00" << false
                                          << qint64(90'000'000'000'000) << 0;
        QTest::newRow("a cent over the limit") << "900000000000.01" << "900000000000.01" << true << qint64(500000) << 0;
        QTest::newRow("far over the limit") << "123456789012345" << "123456789012345" << true << qint64(500000) << 0;
        QTest::newRow("under the negative limit") << "-1,000,000,000,000" << "-1,000,000,000,000" << true
                                                  << qint64(500000) << 0;
        QTest::newRow("more digits than any amount") << QString(40, QLatin1Char('9')) << QString(40, QLatin1Char('9'))
                                                     << true << qint64(500000) << 0;
        QTest::newRow("a third decimal") << "12.345" << "12.34" << false << qint64(1234) << 1;
        QTest::newRow("a second point") << "12.3.4" << "12.34" << false << qint64(1234) << 1;
        QTest::newRow("no amount") << "-" << "5,000.00" << false << qint64(500000) << 1;
        QTest::newRow("emptied") << "" << "" << false << qint64(0) << 0;
    }
    void leaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        QFETCH(qint64, cents);
        QFETCH(int, beeps);
        ScriptedSeam seam;
        Screen s;
        QVERIFY(showActive(s.window));
        s.box->setFocus();
        s.box->selectAll();
        QTest::keyClick(s.box, Qt::Key_Delete);
        QTest::keyClicks(s.box, typed);
        QTest::keyClick(s.box, Qt::Key_Tab);
        settle();
        QCOMPARE(s.box->text(), shown);
        QCOMPARE(s.box->value(), MoneyAmount::fromCents(cents));
        QCOMPARE(s.box->holdsRefusedAmount(), refused);
        QCOMPARE(seam.texts(), refused ? QStringList{kTooLarge} : QStringList());
        if (refused) {
            QCOMPARE(seam.messages.first().icon, ui::Icon::Exclamation);
            QCOMPARE(seam.messages.first().title, QStringLiteral("Kalmera"));
        }
        QCOMPARE(seam.beeps, beeps);
        QCOMPARE(QApplication::focusWidget(), refused ? static_cast<QWidget *>(s.box) : s.next);

        // A click on the button while the box holds a refused amount stays in the box.
        s.box->setFocus();
        QTest::mouseClick(s.ok, Qt::LeftButton);
        settle();
        QCOMPARE(s.pressed, refused ? 0 : 1);
        QCOMPARE(QApplication::focusWidget(), refused ? static_cast<QWidget *>(s.box) : s.ok);

        // Corrected, the amount goes through.
        if (refused) {
            s.box->selectAll();
            QTest::keyClicks(s.box, QStringLiteral("750"));
            QTest::mouseClick(s.ok, Qt::LeftButton);
            settle();
            QCOMPARE(s.pressed, 1);
            QCOMPARE(s.box->text(), QStringLiteral("750.00"));
            QCOMPARE(s.box->value(), MoneyAmount::fromCents(75000));
            QCOMPARE(seam.messages.size(), 2);
        }
    }
    // A click into a box that shows an amount put the cursor after its two decimals, where
    // no digit can go: "0.00" of an emptied opening balance took nothing typed, with only a
    // beep. A click into the box takes its whole amount, as the Tab key does, so typing
    // replaces it; a second click places the cursor for a change within the amount.
    void clickedInto_data()
    {
        QTest::addColumn<qint64>("shownCents");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero, typed over") << qint64(0) << 1 << "1000" << "1,000.00";
        QTest::newRow("an amount, typed over") << qint64(500000) << 1 << "75.5" << "75.50";
        QTest::newRow("a second click places the cursor") << qint64(500000) << 2 << "" << "5,000.00";
    }
    void clickedInto()
    {
        QFETCH(qint64, shownCents);
        QFETCH(int, clicks);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ScriptedSeam seam;
        Screen s;
        s.box->setValue(MoneyAmount::fromCents(shownCents));
        QVERIFY(showActive(s.window));
        s.next->setFocus();
        const QPoint end(s.box->width() - 4, s.box->height() / 2);
        for (int i = 0; i < clicks; ++i) {
            QTest::mouseClick(s.box, Qt::LeftButton, {}, end);
            settle();
        }
        QCOMPARE(QApplication::focusWidget(), s.box);
        QCOMPARE(s.box->hasSelectedText(), clicks == 1);
        QTest::keyClicks(s.box, typed);
        QTest::keyClick(s.box, Qt::Key_Tab);
        settle();
        QCOMPARE(s.box->text(), shown);
        QCOMPARE(seam.beeps, 0);
    }
    // An amount refused on leaving the box, then another window in front (the message box
    // itself, on a desktop that gives the focus back to no window when it closes): a click
    // on a button of the screen gave that button the focus without a word to the box, and
    // the button went on with the last amount while the box showed the refused one. The
    // box's refusal holds until the amount is put right, whichever way the screen's window
    // comes back; a discarding button still goes through.
    void refusalOutlastsAnotherWindow_data()
    {
        QTest::addColumn<bool>("windowComesBack");
        QTest::addColumn<bool>("discarding");
        QTest::newRow("window left inactive, writing button") << false << false;
        QTest::newRow("window active again, writing button") << true << false;
        QTest::newRow("window left inactive, discarding button") << false << true;
    }
    void refusalOutlastsAnotherWindow()
    {
        QFETCH(bool, windowComesBack);
        QFETCH(bool, discarding);
        ScriptedSeam seam;
        Screen s;
        if (discarding)
            FieldValidation::markDiscarding(s.ok);
        QVERIFY(showActive(s.window));
        s.box->setFocus();
        s.box->selectAll();
        QTest::keyClicks(s.box, QStringLiteral("123456789012345"));
        QTest::keyClick(s.box, Qt::Key_Tab);
        settle();
        QCOMPARE(seam.texts(), QStringList{kTooLarge});
        QCOMPARE(QApplication::focusWidget(), s.box);

        {
            QWidget other;
            QVERIFY(showActive(other));
        }
        settle();
        if (windowComesBack)
            QVERIFY(showActive(s.window));
        QTest::mouseClick(s.ok, Qt::LeftButton);
        settle();

        QCOMPARE(s.pressed, discarding ? 1 : 0);
        QCOMPARE(seam.texts().size(), discarding ? 1 : 2);
        if (!discarding) {
            QCOMPARE(s.window.focusWidget(), s.box);
            QVERIFY(s.box->holdsRefusedAmount());
            // Put right, the amount goes through with the next click.
            QVERIFY(showActive(s.window));
            s.box->setFocus();
            s.box->selectAll();
            QTest::keyClicks(s.box, QStringLiteral("750"));
            QTest::mouseClick(s.ok, Qt::LeftButton);
            settle();
            QCOMPARE(s.pressed, 1);
            QCOMPARE(s.box->value(), MoneyAmount::fromCents(75000));
            QCOMPARE(seam.texts().size(), 2);
        }
    }
};

QTEST_MAIN(TestAmountBox)
#include "tst_amountbox.moc"
