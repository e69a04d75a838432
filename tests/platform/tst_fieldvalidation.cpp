#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "controls/sorvelbutton.h"
#include "platform/ui/fieldvalidation.h"
#include "support/widgethelpers.h"

namespace {

// A window with a validated field, a second field and a button.
struct Screen
{
    QDialog window;
    QLineEdit *field = new QLineEdit(&window);
    QLineEdit *other = new QLineEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("OK"), &window);
    bool accept = true;
    int checks = 0;

    Screen()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addWidget(button);
        FieldValidation::attach(field, [this] {
            ++checks;
            return accept;
        });
    }
};

} // namespace

class TestFieldValidation : public QObject
{
    Q_OBJECT
private slots:
    void leavingRunsTheCheck_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accept");
        for (const char *how : {"tab", "backtab", "click on field", "click on button", "setFocus"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, accepted").arg(QLatin1String(how)))) << QString::fromLatin1(how) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, refused").arg(QLatin1String(how)))) << QString::fromLatin1(how) << false;
        }
    }
    void leavingRunsTheCheck()
    {
        QFETCH(QString, how);
        QFETCH(bool, accept);
        Screen s;
        s.accept = accept;
        QVERIFY(showActive(s.window));
        s.field->setFocus();
        QVERIFY(s.field->hasFocus());
        QSignalSpy clicked(s.button, &QPushButton::clicked);
        QWidget *target = s.other;
        if (how == QLatin1String("tab")) {
            QTest::keyClick(s.field, Qt::Key_Tab);
        } else if (how == QLatin1String("backtab")) {
            QTest::keyClick(s.field, Qt::Key_Backtab, Qt::ShiftModifier);
            target = s.button;
        } else if (how == QLatin1String("click on field")) {
            QTest::mouseClick(s.other, Qt::LeftButton);
        } else if (how == QLatin1String("click on button")) {
            QTest::mouseClick(s.button, Qt::LeftButton);
            target = s.button;
        } else {
            s.other->setFocus();
        }
        settle();
        QCOMPARE(s.checks, 1);
        QCOMPARE(s.field->hasFocus(), !accept);
        QCOMPARE(target->hasFocus(), accept);
        if (how == QLatin1String("click on button"))
            QCOMPARE(clicked.count(), accept ? 1 : 0);
    }

    // A click on Close, Cancel or a clear-the-screen button was held back like any other
    // while an amount was refused, so a wrong amount kept the user on the screen. A click on
    // a control marked as discarding runs no check that skips on a discard, and goes
    // through; reaching it with the keyboard still runs the check, and so does a click for
    // the checks that do not skip.
    void discardingClickRunsNoCheck_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("skips");
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("clicks");
        QTest::newRow("click") << "click" << true << 0 << 1;
        QTest::newRow("backtab") << "backtab" << true << 1 << 0;
        QTest::newRow("click, a check that does not skip") << "click" << false << 1 << 0;
    }
    void discardingClickRunsNoCheck()
    {
        QFETCH(QString, how);
        QFETCH(bool, skips);
        QFETCH(int, checks);
        QFETCH(int, clicks);
        QDialog window;
        auto *layout = new QVBoxLayout(&window);
        QLineEdit *field = new QLineEdit(&window);
        QPushButton *button = new QPushButton(QStringLiteral("Cancel"), &window);
        layout->addWidget(field);
        layout->addWidget(new QLineEdit(&window));
        layout->addWidget(button);
        int ran = 0;
        FieldValidation::attach(field, [&ran] {
            ++ran;
            return false;
        }, skips ? FieldValidation::OnDiscard::Skip : FieldValidation::OnDiscard::Check);
        FieldValidation::markDiscarding(button);
        QVERIFY(showActive(window));
        field->setFocus();
        QSignalSpy clicked(button, &QPushButton::clicked);
        if (how == QLatin1String("click"))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
        settle();
        QCOMPARE(ran, checks);
        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(button->hasFocus(), checks == 0);
        QCOMPARE(field->hasFocus(), checks == 1);
    }

    // Closing the window or leaving a field that the check does not guard runs no check.
    void closingOrOtherFieldsRunNoCheck()
    {
        Screen s;
        QVERIFY(showActive(s.window));
        s.other->setFocus();
        s.accept = false;
        s.checks = 0;
        QTest::keyClick(s.other, Qt::Key_Tab);
        QVERIFY(s.button->hasFocus());
        s.field->setFocus();
        s.window.reject();
        settle();
        QCOMPARE(s.checks, 0);
    }

    // A refused click still pressed the program's own button, which acts on the release:
    // only the press was held back. Press and release are held back, also when the
    // release comes after the screen has gone on; the next click is the user's again.
    void refusedClickOnOwnButton_data()
    {
        QTest::addColumn<bool>("releaseLater");
        QTest::newRow("one delivery") << false;
        QTest::newRow("release after the screen went on") << true;
    }
    void refusedClickOnOwnButton()
    {
        QFETCH(bool, releaseLater);
        Screen s;
        auto *own = new SorvelButton(&s.window);
        own->setCaption(QStringLiteral("Tambah"));
        s.window.layout()->addWidget(own);
        s.accept = false;
        QVERIFY(showActive(s.window));
        s.field->setFocus();
        QSignalSpy clicked(own, &SorvelButton::Click);
        if (releaseLater) {
            QTest::mousePress(own, Qt::LeftButton);
            settle();
            QTest::mouseRelease(own, Qt::LeftButton);
        } else {
            QTest::mouseClick(own, Qt::LeftButton);
        }
        settle();
        QCOMPARE(clicked.count(), 0);
        QVERIFY(s.field->hasFocus());
        s.accept = true;
        QTest::mouseClick(own, Qt::LeftButton);
        settle();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(s.checks, 2);
    }

    // A refused click leaves the button usable for the next click once the field is right.
    void nextClickAfterRefusalWorks()
    {
        Screen s;
        s.accept = false;
        QVERIFY(showActive(s.window));
        s.field->setFocus();
        QSignalSpy clicked(s.button, &QPushButton::clicked);
        QTest::mouseClick(s.button, Qt::LeftButton);
        settle();
        QCOMPARE(clicked.count(), 0);
        s.accept = true;
        QTest::mouseClick(s.button, Qt::LeftButton);
        settle();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(s.checks, 2);
    }

    // Fault: a refused field whose next control is validated too made that control check
    // itself when the focus came back through it, and an empty box opened its lookup.
    void refusalDoesNotCheckTheNextValidatedField()
    {
        Screen s;
        int otherChecks = 0;
        FieldValidation::attach(s.other, [&otherChecks] {
            ++otherChecks;
            return true;
        });
        s.accept = false;
        QVERIFY(showActive(s.window));
        s.field->setFocus();
        QTest::keyClick(s.field, Qt::Key_Tab);
        settle();
        QCOMPARE(s.checks, 1);
        QCOMPARE(otherChecks, 0);
        QVERIFY(s.field->hasFocus());
        s.accept = true;
        QTest::keyClick(s.field, Qt::Key_Tab);
        QTest::keyClick(s.other, Qt::Key_Tab);
        settle();
        QCOMPARE(otherChecks, 1);
    }

    // A check that threw left the flag of a check at work set, and from then on no field's
    // check of the program ran: every value was let through.
    void throwingCheckLeavesTheNextOneRunning()
    {
        Screen s;
        bool armed = false;
        QObject *validation = FieldValidation::attach(s.other, [&armed]() -> bool {
            if (armed)
                throw std::runtime_error("the check failed");
            return true;
        });
        QVERIFY(showActive(s.window));
        s.other->setFocus();
        s.field->setFocus();
        settle();
        QVERIFY(s.field->hasFocus());
        // The focus has left the other field for the validated one: the other field hears of
        // it here, straight from its filter, so that the throw unwinds through the check's
        // own frames only (Qt's event delivery is no place for an exception).
        armed = true;
        QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
        bool thrown = false;
        try {
            validation->eventFilter(s.other, &left);
        } catch (const std::runtime_error &) {
            thrown = true;
        }
        QVERIFY(thrown);
        armed = false;
        s.accept = false;
        s.checks = 0;
        QTest::keyClick(s.field, Qt::Key_Tab);
        settle();
        QCOMPARE(s.checks, 1);
        QVERIFY(s.field->hasFocus());
    }
};

QTEST_MAIN(TestFieldValidation)
#include "tst_fieldvalidation.moc"
