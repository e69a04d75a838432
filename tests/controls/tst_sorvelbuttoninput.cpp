/*
 * Drives a SorvelButton placed in a shown window with synthetic mouse, key, focus and hover input,
 * then checks the signals it emits, its pressed and hovering state and the picture it shows. init
 * rebuilds the button before every test from a property store with a blue picture and a red hover
 * picture, so button state from one test does not carry into the next. For the whole run, desktop
 * URL handlers for mailto, http and https are routed to a UrlCatcher, so a click that opens an
 * address is recorded instead of launching anything. Hover ending is tested by parking the real
 * cursor and calling OverTimer_Timer directly rather than waiting for the timer.
 */
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "controls/buttontesting.h"
#include "controls/mappropertystore.h"
#include "controls/sorvelbutton.h"

using namespace buttontesting;

namespace {

using Action = void (*)(SorvelButton &);
// Both points are in button coordinates for the 100 by 32 button that init creates. Inside, at x
// 50, is mid-button. Outside, at x 130, is 30 pixels past the right edge. Both are halfway down,
// at y 16.
const QPointF Inside(50, 16);
const QPointF Outside(130, 16);

// A key held down repeats as X11 delivers it: each repeat a key-up and a key-down, both
// marked as auto-repeated.
void holdKey(SorvelButton &b, int k, int repeats)
{
    // With repeats 0 this is one plain press and release. With 5 it sends 12 events: the plain
    // press, 5 auto-repeated release/press pairs, then the plain release.
    key(b, QEvent::KeyPress, k);
    for (int i = 0; i < repeats; ++i) {
        key(b, QEvent::KeyRelease, k, true);
        key(b, QEvent::KeyPress, k, true);
    }
    key(b, QEvent::KeyRelease, k);
}

} // namespace

// Registers the function-pointer type so addColumn and QFETCH can carry an Action through data
// rows.
Q_DECLARE_METATYPE(Action)

// Receives the addresses the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Each address passed to a registered handler is appended in order, and init clears the list
    // before each test.
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestSorvelButtonInput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void clickOncePerActivation_data();
    void clickOncePerActivation();
    void enterWaitsForAKeyToComeUp();
    void spaceStaysPressedUntilItComesUp();
    void keyEventsFollowOwnHandling();
    void rightButtonNeitherPressesNorClicks();
    void doubleClickClicksTwice();
    void hoverEntersAndLeaves();
    void hoverOverDisabledButtonEnds_data();
    void hoverOverDisabledButtonEnds();
    void leavingWhilePressed_data();
    void leavingWhilePressed();
    void focusLossClearsPressed();
    void opensUrlAfterClick_data();
    void opensUrlAfterClick();

private:
    // Valid only after init has run for the current test.
    SorvelButton &button() { return *m_button; }

    QWidget m_window;
    SorvelButton *m_button = nullptr;
    // Lives as long as the test object, so the handlers registered in initTestCase keep a live
    // receiver until cleanupTestCase removes them.
    UrlCatcher m_urls;
};

void TestSorvelButtonInput::initTestCase()
{
    m_window.resize(200, 80);
    m_window.show();
    // The window must be exposed before any test delivers input through its platform window, as
    // doubleClickClicksTwice does.
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    // For these schemes, QDesktopServices::openUrl calls the slot named open with the URL, so
    // every opened address lands in m_urls.
    for (const char *scheme : {"mailto", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_urls, "open");
}

void TestSorvelButtonInput::cleanupTestCase()
{
    // Removes the handlers so the receiver is not left registered once the run ends.
    for (const char *scheme : {"mailto", "http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestSorvelButtonInput::init()
{
    // Deleting the previous button also drops its connections. Several tests connect lambdas that
    // capture their locals by reference, so those connections must not outlive the test.
    delete m_button;
    m_button = new SorvelButton(&m_window);
    // The picture is fixed at 16 by 16. The hover picture differs only in colour, so hover checks
    // can tell which picture is shown.
    m_button->ReadProperties(MapPropertyStore{{"caption", "&Simpan"}, {"picture", disc(Qt::blue)},
                                              {"picturehover", disc(Qt::red)}, {"picturesize", 0},
                                              {"picturewidth", 16}, {"pictureheight", 16}, {"enabled", true}});
    // The button covers window x 20 to 119 and y 20 to 51. Inside therefore maps to window point
    // (70, 36), the point doubleClickClicksTwice clicks.
    m_button->setGeometry(20, 20, 100, 32);
    m_button->show();
    m_urls.opened.clear();
    // Parks the real cursor at window point (180, 70), outside the button, so a hover tick at the
    // start of a test finds no pointer over it.
    QCursor::setPos(m_window.mapToGlobal(QPoint(180, 70)));
}

void TestSorvelButtonInput::clickOncePerActivation_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("clicks");

    // Each action is listed once with the clicks it should give while enabled. The loop below adds
    // a disabled twin of every row that expects 0 clicks.
    const QList<QPair<const char *, QPair<Action, int>>> actions = {
        {"left click", {[](SorvelButton &b) { press(b, Inside); release(b, Inside); }, 1}},
        {"middle click", {[](SorvelButton &b) { press(b, Inside, Qt::MiddleButton); release(b, Inside, Qt::MiddleButton); }, 1}},
        {"right click", {[](SorvelButton &b) { press(b, Inside, Qt::RightButton); release(b, Inside, Qt::RightButton); }, 0}},
        {"released outside", {[](SorvelButton &b) { press(b, Inside); release(b, Outside); }, 0}},
        {"released left of it", {[](SorvelButton &b) { press(b, Inside); release(b, QPointF(-1, 16)); }, 0}},
        {"Enter", {[](SorvelButton &b) { holdKey(b, Qt::Key_Return, 0); }, 1}},
        {"keypad Enter", {[](SorvelButton &b) { holdKey(b, Qt::Key_Enter, 0); }, 1}},
        {"Enter held, repeating", {[](SorvelButton &b) { holdKey(b, Qt::Key_Return, 5); }, 1}},
        {"Space", {[](SorvelButton &b) { holdKey(b, Qt::Key_Space, 0); }, 1}},
        {"Space held, repeating", {[](SorvelButton &b) { holdKey(b, Qt::Key_Space, 5); }, 1}},
        {"Enter twice", {[](SorvelButton &b) { holdKey(b, Qt::Key_Return, 0); holdKey(b, Qt::Key_Return, 0); }, 2}},
        {"letter key", {[](SorvelButton &b) { holdKey(b, Qt::Key_S, 0); }, 0}},
        {"access key Enter", {[](SorvelButton &b) { b.accessKeyPress(13); }, 1}},
        {"access key Esc", {[](SorvelButton &b) { b.accessKeyPress(27); }, 1}},
        {"access key S", {[](SorvelButton &b) { b.accessKeyPress('S'); }, 0}},
    };
    for (const auto &a : actions) {
        QTest::addRow("%s", a.first) << true << a.second.first << a.second.second;
        QTest::addRow("%s, disabled", a.first) << false << a.second.first << 0;
    }
}

// Click, and QAbstractButton's clicked with it, come exactly once per activation.
void TestSorvelButtonInput::clickOncePerActivation()
{
    QFETCH(bool, enabled);
    QFETCH(Action, action);
    QFETCH(int, clicks);
    button().setEnabled(enabled);
    // Click and clicked are separate signals, and each must fire the expected number of times.
    QSignalSpy click(&button(), &SorvelButton::Click);
    QSignalSpy clicked(&button(), &QAbstractButton::clicked);
    action(button());
    QCOMPARE(click.count(), clicks);
    QCOMPARE(clicked.count(), clicks);
    // Every action, including key repeats and releases outside the button, must leave the button
    // unpressed.
    QVERIFY(!button().isPressed());
}

// While another key is held down Enter does not click; once some key has come up, the next
// repeat of Enter does.
void TestSorvelButtonInput::enterWaitsForAKeyToComeUp()
{
    QSignalSpy click(&button(), &SorvelButton::Click);
    // Shift stays held, so the Enter press that follows must not click.
    key(button(), QEvent::KeyPress, Qt::Key_Shift);
    key(button(), QEvent::KeyPress, Qt::Key_Return);
    QCOMPARE(click.count(), 0);
    key(button(), QEvent::KeyRelease, Qt::Key_Shift);
    // Once Shift has come up, an auto-repeated Enter is enough to click; a fresh, non-repeated
    // press is not needed.
    key(button(), QEvent::KeyPress, Qt::Key_Return, true);
    QCOMPARE(click.count(), 1);
}

void TestSorvelButtonInput::spaceStaysPressedUntilItComesUp()
{
    QSignalSpy click(&button(), &SorvelButton::Click);
    // Space clicks on its first press, and the button stays pressed until the non-repeated release
    // of Space.
    key(button(), QEvent::KeyPress, Qt::Key_Space);
    QCOMPARE(click.count(), 1);
    QVERIFY(button().isPressed());
    // X11-style repeat pairs, marked as auto-repeated, must neither clear the pressed state nor
    // click again.
    key(button(), QEvent::KeyPress, Qt::Key_Space, true);
    key(button(), QEvent::KeyRelease, Qt::Key_Space, true);
    QVERIFY(button().isPressed());
    key(button(), QEvent::KeyRelease, Qt::Key_Space);
    QVERIFY(!button().isPressed());
    QCOMPARE(click.count(), 1);
}

// KeyDown comes after Click; KeyPress for character keys; KeyUp once per key let go.
void TestSorvelButtonInput::keyEventsFollowOwnHandling()
{
    QStringList order;
    connect(&button(), &SorvelButton::Click, this, [&] { order << "Click"; });
    connect(&button(), &SorvelButton::KeyDown, this, [&](int k) { order << QStringLiteral("KeyDown %1").arg(k); });
    connect(&button(), &SorvelButton::KeyPress, this, [&](int c) { order << QStringLiteral("KeyPress %1").arg(c); });
    connect(&button(), &SorvelButton::KeyUp, this, [&](int k) { order << QStringLiteral("KeyUp %1").arg(k); });
    // One repeat of Enter gives two KeyDown/KeyPress pairs but only one Click and one KeyUp,
    // because the auto-repeated release is not reported.
    holdKey(button(), Qt::Key_Return, 1);
    holdKey(button(), Qt::Key_Shift, 0);
    const QString enter = QString::number(Qt::Key_Return), shift = QString::number(Qt::Key_Shift);
    // KeyPress carries the character 13 for Return. Shift has no character, so no KeyPress appears
    // for it.
    QCOMPARE(order, (QStringList{"Click", "KeyDown " + enter, "KeyPress 13", "KeyDown " + enter, "KeyPress 13",
                                 "KeyUp " + enter, "KeyDown " + shift, "KeyUp " + shift}));
}

void TestSorvelButtonInput::rightButtonNeitherPressesNorClicks()
{
    QSignalSpy down(&button(), &SorvelButton::MouseDown);
    QSignalSpy up(&button(), &SorvelButton::MouseUp);
    // The right button still emits MouseDown and MouseUp but never enters the pressed state.
    press(button(), Inside, Qt::RightButton);
    QVERIFY(!button().isPressed());
    QCOMPARE(down.count(), 1);
    release(button(), Inside, Qt::RightButton);
    QCOMPARE(up.count(), 1);
}

// Through the window, as the platform delivers it: press, release, double click, release.
void TestSorvelButtonInput::doubleClickClicksTwice()
{
    QSignalSpy click(&button(), &SorvelButton::Click);
    QSignalSpy down(&button(), &SorvelButton::MouseDown);
    // Window point (70, 36) is Inside offset by the button's (20, 20) position. The double-click
    // event must count as a second press, giving two MouseDown signals and two Click signals.
    QTest::mouseDClick(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 36));
    QCOMPARE(click.count(), 2);
    QCOMPARE(down.count(), 2);
}

void TestSorvelButtonInput::hoverEntersAndLeaves()
{
    // Captured before hovering, to confirm later that the blue picture comes back.
    const QPixmap normal = button().picture();
    QSignalSpy in(&button(), &SorvelButton::MouseIn);
    QSignalSpy out(&button(), &SorvelButton::MouseOut);
    moveTo(button(), Inside);
    // A second move within the button must not emit MouseIn again.
    moveTo(button(), Inside + QPointF(5, 0));
    QVERIFY(button().isHovering());
    QVERIFY(button().isOverTimerActive());
    QCOMPARE(in.count(), 1);
    QCOMPARE(button().picture().toImage(), disc(Qt::red).toImage());

    // The tick judges hover by the real cursor position, so the cursor is placed over the button
    // before the slot is called directly.
    QCursor::setPos(button().mapToGlobal(Inside.toPoint()));
    button().OverTimer_Timer();
    QVERIFY(button().isHovering());
    QCOMPARE(out.count(), 0);

    // With the cursor parked outside, one tick must end hover, stop the timer, emit MouseOut once
    // and restore the normal picture.
    QCursor::setPos(m_window.mapToGlobal(QPoint(180, 70)));
    button().OverTimer_Timer();
    QVERIFY(!button().isHovering());
    QVERIFY(!button().isOverTimerActive());
    QCOMPARE(out.count(), 1);
    QCOMPARE(button().picture().toImage(), normal.toImage());
}

void TestSorvelButtonInput::hoverOverDisabledButtonEnds_data()
{
    QTest::addColumn<bool>("disableOnClick");
    QTest::addColumn<bool>("hovering");
    QTest::newRow("still enabled: hover stays") << false << true;
    QTest::newRow("disabled by its Click: hover ends") << true << false;
}

// A disabled button is never the window under the pointer: a button that its own Click
// disables loses its hover frame and hover picture at the next tick, with the pointer still
// over it.
void TestSorvelButtonInput::hoverOverDisabledButtonEnds()
{
    QFETCH(bool, disableOnClick);
    QFETCH(bool, hovering);
    if (disableOnClick)
        connect(&button(), &SorvelButton::Click, &button(), [this] { button().setEnabled(false); });
    QSignalSpy out(&button(), &SorvelButton::MouseOut);
    moveTo(button(), Inside);
    press(button(), Inside);
    release(button(), Inside);
    // The cursor stays over the button, so only the disabled state decides what the tick does.
    QCursor::setPos(button().mapToGlobal(Inside.toPoint()));
    button().OverTimer_Timer();
    QCOMPARE(button().isHovering(), hovering);
    QCOMPARE(button().isOverTimerActive(), hovering);
    QCOMPARE(out.count(), hovering ? 0 : 1);
    QCOMPARE(button().picture().toImage(), disc(hovering ? Qt::red : Qt::blue).toImage());
}

void TestSorvelButtonInput::leavingWhilePressed_data()
{
    QTest::addColumn<bool>("comeBack");
    QTest::addColumn<int>("clicks");
    QTest::newRow("released outside: no Click") << false << 0;
    QTest::newRow("back inside, released: Click") << true << 1;
}

// Pressed and away, the button looks unpressed but still counts as pressed; MouseOut carries
// the shift state of the press.
void TestSorvelButtonInput::leavingWhilePressed()
{
    QFETCH(bool, comeBack);
    QFETCH(int, clicks);
    // Taken before any hover or press, to compare with the look while the button is pressed but
    // the pointer is away.
    const QImage unpressed = button().grab().toImage();
    QSignalSpy click(&button(), &SorvelButton::Click);
    QSignalSpy in(&button(), &SorvelButton::MouseIn);
    QSignalSpy out(&button(), &SorvelButton::MouseOut);
    moveTo(button(), Inside);
    press(button(), Inside, Qt::LeftButton, Qt::ShiftModifier);
    const QImage pressed = button().grab().toImage();

    // Drags out with the left button still held.
    moveTo(button(), Outside, Qt::LeftButton);
    // The tick with the cursor parked outside ends hover. The checks below expect exactly one
    // MouseOut by this point.
    QCursor::setPos(m_window.mapToGlobal(QPoint(180, 70)));
    button().OverTimer_Timer();
    QVERIFY(button().isPressed());
    QCOMPARE(button().grab().toImage(), unpressed);
    QCOMPARE(out.count(), 1);
    // MouseOut's first argument must hold the Shift modifier that came with the press.
    QCOMPARE(out.at(0).at(0).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));

    if (comeBack) {
        moveTo(button(), Inside, Qt::LeftButton);
        // Two MouseIn signals are expected: one from the first move inside and one from coming
        // back.
        QCOMPARE(in.count(), 2);
        QCOMPARE(button().grab().toImage(), pressed);
        release(button(), Inside);
    } else {
        release(button(), Outside);
    }
    QCOMPARE(click.count(), clicks);
    QVERIFY(!button().isPressed());
}

void TestSorvelButtonInput::focusLossClearsPressed()
{
    // A Space press puts the button in the pressed state; focus-out alone, with no key release,
    // must clear it.
    focus(button(), true);
    key(button(), QEvent::KeyPress, Qt::Key_Space);
    QVERIFY(button().isPressed());
    focus(button(), false);
    QVERIFY(!button().isPressed());
}

void TestSorvelButtonInput::opensUrlAfterClick_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    QTest::newRow("no address") << QString() << QString();
    QTest::newRow("mail address") << "mailto:kantor@example.com" << "mailto:kantor@example.com";
    QTest::newRow("mail address in capitals") << "MAILTO:kantor@example.com" << "mailto:kantor@example.com";
    QTest::newRow("web address") << "https://example.com/laporan" << "https://example.com/laporan";
    // A scheme-less address is expected to open with http added. The capitalised mailto row above
    // expects its scheme lower-cased.
    QTest::newRow("web address without scheme") << "www.example.com" << "http://www.example.com";
}

void TestSorvelButtonInput::opensUrlAfterClick()
{
    QFETCH(QString, url);
    QFETCH(QString, opened);
    button().setURL(url);
    // A value of -1 means Click never fired. A value of 0 means no address had been opened yet
    // when Click ran, so opening comes after Click.
    int openedAtClick = -1;
    connect(&button(), &SorvelButton::Click, this, [&] { openedAtClick = int(m_urls.opened.size()); });
    press(button(), Inside);
    release(button(), Inside);
    QCOMPARE(openedAtClick, 0);
    QCOMPARE(m_urls.opened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(m_urls.opened.first(), QUrl(opened));
}

// Creates the application the widgets need and runs each private slot as a test, with init before
// each one.
QTEST_MAIN(TestSorvelButtonInput)
#include "tst_sorvelbuttoninput.moc"
