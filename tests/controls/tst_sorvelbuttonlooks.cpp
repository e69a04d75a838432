/*
 * Renders SorvelButtons to images with grab and compares pixels to check how each look, border
 * style and property change shows. Every button is declared from the same kind of property store
 * the screens use, optionally overridden by name/value pairs. bringTo then drives it into a look,
 * and face captures it as RGB32. Each button is built fresh as a child of one container that is
 * never shown. Several tests read the layout rectangles the button computed, to find where its
 * picture and caption were painted.
 */
#include <QTest>

#include "controls/buttontesting.h"
#include "controls/mappropertystore.h"
#include "controls/sorvelbutton.h"
#include "controls/systemcolor.h"

using namespace buttontesting;

namespace {

// Each value names a state that bringTo puts the button in. Normal leaves the button as declared.
enum class Look { Normal, Hover, Pressed, Focused, Disabled, Default };
using Action = void (*)(SorvelButton &);

// A button as the screens store theirs: small picture left of the caption, enabled.
void declare(SorvelButton &b, const QVariantList &extra = {})
{
    MapPropertyStore store{{"caption", "&Simpan"}, {"picture", disc(QColor(40, 120, 200))},
                           {"picturewidth", 16},   {"pictureheight", 16},
                           {"picturesize", 0},     {"enabled", true}};
    // extra is read as alternating names and values. The i + 1 bound skips a trailing name that
    // has no value; for example, with size 3 only the first pair is set.
    for (int i = 0; i + 1 < extra.size(); i += 2)
        store.setValue(extra.at(i).toString(), extra.at(i + 1));
    b.ReadProperties(store);
    // A fixed 100 by 32 size lets images from separate buttons be compared pixel for pixel.
    b.resize(100, 32);
}

void bringTo(SorvelButton &b, Look look)
{
    // For the 100 by 32 button, the centre is (50, 16).
    const QPointF centre(b.width() / 2.0, b.height() / 2.0);
    switch (look) {
    case Look::Normal: break;
    case Look::Hover: moveTo(b, centre); break;
    case Look::Pressed: moveTo(b, centre); press(b, centre); break;
    case Look::Focused: focus(b, true); break;
    case Look::Disabled: b.setEnabled(false); break;
    case Look::Default: b.setDefault(true); break;
    }
}

QImage face(SorvelButton &b)
{
    // RGB32 gives every capture the same opaque format, so image equality and pixelColor checks
    // compare colours alone.
    return b.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage lookOf(QWidget &container, const QVariantList &props, Look look)
{
    // A stack button, destroyed on return, so each look comes from a fresh button with no leftover
    // hover, press or focus.
    SorvelButton b(&container);
    declare(b, props);
    bringTo(b, look);
    return face(b);
}

} // namespace

Q_DECLARE_METATYPE(Action)

class TestSorvelButtonLooks : public QObject
{
    Q_OBJECT
private slots:
    void looksDiffer_data();
    void looksDiffer();
    void focusRectCanBeHidden();
    void raisedShowsAtNextRedraw();
    void redrawsOnlyWhereDue_data();
    void redrawsOnlyWhereDue();
    void pressedShiftsPictureAndCaption();
    void disabledGreysPictureAndEngravesCaption();
    void pictureSurfaceKeepsLoadedBackColor();
    void pictureStretchedToItsSize();

private:
    // Parent of every button. It is never shown; its children are painted only through grab.
    QWidget m_container;
};

void TestSorvelButtonLooks::looksDiffer_data()
{
    QTest::addColumn<QVariantList>("props");
    QTest::addColumn<int>("look");
    // Each look of each border style against the style's normal look. A raised button
    // shows the hover border already; the edged style ignores Default.
    QTest::addColumn<bool>("differs");
    // Four styles. The last one also changes picture placement and caption, so the looks are
    // checked under a different layout too.
    for (const auto &style : {QPair<const char *, QVariantList>{"flat", {}},
                              {"raised", QVariantList{"raised", true}},
                              {"edged", QVariantList{"borderedged", true}},
                              {"edged, picture above",
                               QVariantList{"borderedged", true, "picturePosition", 0, "caption", "Cetak &Laporan"}}}) {
        // contains matches the property name inside the alternating list; for example, {"raised",
        // true} contains "raised".
        const bool raised = style.second.contains(QStringLiteral("raised"));
        const bool edged = style.second.contains(QStringLiteral("borderedged"));
        QTest::addRow("%s hover", style.first) << style.second << int(Look::Hover) << !raised;
        QTest::addRow("%s pressed", style.first) << style.second << int(Look::Pressed) << true;
        QTest::addRow("%s focused", style.first) << style.second << int(Look::Focused) << true;
        QTest::addRow("%s disabled", style.first) << style.second << int(Look::Disabled) << true;
        QTest::addRow("%s default", style.first) << style.second << int(Look::Default) << !edged;
    }
}

void TestSorvelButtonLooks::looksDiffer()
{
    QFETCH(QVariantList, props);
    QFETCH(int, look);
    // Each look is drawn on its own fresh button and compared with a normal button declared from
    // the same props.
    const QImage normal = lookOf(m_container, props, Look::Normal);
    const QImage other = lookOf(m_container, props, Look(look));
    QFETCH(bool, differs);
    // The size is checked first, so any difference found below is a pixel difference.
    QCOMPARE(other.size(), normal.size());
    QCOMPARE(other != normal, differs);
}

void TestSorvelButtonLooks::focusRectCanBeHidden()
{
    // With showfocusrect false, focus must change nothing. With default props it must change the
    // look, which shows that this property is what hides the rectangle.
    const QVariantList noRect{"showfocusrect", false};
    QCOMPARE(lookOf(m_container, noRect, Look::Focused), lookOf(m_container, noRect, Look::Normal));
    QVERIFY(lookOf(m_container, {}, Look::Focused) != lookOf(m_container, {}, Look::Normal));
}

void TestSorvelButtonLooks::raisedShowsAtNextRedraw()
{
    SorvelButton b(&m_container);
    declare(b);
    const QImage flat = face(b);
    // Setting Raised alone must leave the face as it was. Only Refresh brings out the raised
    // border.
    b.setRaised(true);
    QCOMPARE(face(b), flat);
    b.Refresh();
    QVERIFY(face(b) != flat);
}

void TestSorvelButtonLooks::redrawsOnlyWhereDue_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("redraws");

    // Values that leave the look as it is, so only a redraw can show the pending Raised.
    QTest::newRow("URL") << Action([](SorvelButton &b) { b.setURL(QStringLiteral("http://example.com")); }) << false;
    QTest::newRow("PictureHover") << Action([](SorvelButton &b) { b.setPictureHover(disc(Qt::red)); }) << false;
    QTest::newRow("MousePointer") << Action([](SorvelButton &b) { b.setMousePointer(11); }) << false;
    QTest::newRow("MouseIcon") << Action([](SorvelButton &b) { b.setMouseIcon(disc(Qt::green)); }) << false;
    // The right button never presses the button, so this action must not redraw it.
    QTest::newRow("right click") << Action([](SorvelButton &b) {
        press(b, QPointF(50, 16), Qt::RightButton);
        release(b, QPointF(50, 16), Qt::RightButton);
    }) << false;
    // Setters handed their current value still count as causing a redraw.
    QTest::newRow("Caption") << Action([](SorvelButton &b) { b.setCaption(b.caption()); }) << true;
    QTest::newRow("PicturePosition") << Action([](SorvelButton &b) { b.setPicturePosition(1); }) << true;
    QTest::newRow("Picture") << Action([](SorvelButton &b) { b.setPicture(b.picture()); }) << true;
    QTest::newRow("PictureWidth") << Action([](SorvelButton &b) { b.setPictureWidth(16); }) << true;
    QTest::newRow("PictureHeight") << Action([](SorvelButton &b) { b.setPictureHeight(16); }) << true;
    QTest::newRow("PictureSize") << Action([](SorvelButton &b) { b.setPictureSize(0); }) << true;
    QTest::newRow("ShowBorderOnFocus") << Action([](SorvelButton &b) { b.setShowBorderOnFocus(true); }) << true;
    QTest::newRow("ShowFocusRect") << Action([](SorvelButton &b) { b.setShowFocusRect(true); }) << true;
    QTest::newRow("BorderEdged") << Action([](SorvelButton &b) { b.setBorderEdged(false); }) << true;
    QTest::newRow("ForeColor") << Action([](SorvelButton &b) { b.setForeColor(b.foreColor()); }) << true;
    QTest::newRow("BackColor") << Action([](SorvelButton &b) { b.setBackColor(b.backColor()); }) << true;
    QTest::newRow("Font") << Action([](SorvelButton &b) { b.setButtonFont(b.font()); }) << true;
    // Changing the returned font object directly is also expected to redraw.
    QTest::newRow("font object") << Action([](SorvelButton &b) { b.buttonFont().setBold(false); }) << true;
    // A left click goes through the pressed state and back, which redraws the button.
    QTest::newRow("left click") << Action([](SorvelButton &b) {
        press(b, QPointF(50, 16));
        release(b, QPointF(50, 16));
    }) << true;
}

// Raised set without a redraw shows only once something redraws the button.
void TestSorvelButtonLooks::redrawsOnlyWhereDue()
{
    QFETCH(Action, action);
    QFETCH(bool, redraws);
    SorvelButton b(&m_container);
    declare(b);
    const QImage flat = face(b);
    b.setRaised(true);
    // The face must differ from flat only when the action caused a redraw that picked up the
    // pending Raised.
    action(b);
    QCOMPARE(face(b) != flat, redraws);
}

void TestSorvelButtonLooks::pressedShiftsPictureAndCaption()
{
    SorvelButton b(&m_container);
    declare(b);
    const QImage normal = face(b);
    press(b, QPointF(50, 16));
    const QImage pressed = face(b);
    const QRect picture = b.layoutRects().g_PictureRect.toQRect();
    const QRect caption = b.layoutRects().g_CaptionRect.toQRect();
    // Pressed pixels at each rectangle moved one right and one down must equal the normal pixels
    // at that rectangle, so both picture and caption shift by (1, 1).
    QCOMPARE(pressed.copy(picture.translated(1, 1)), normal.copy(picture));
    QCOMPARE(pressed.copy(caption.translated(1, 1)), normal.copy(caption));
}

void TestSorvelButtonLooks::disabledGreysPictureAndEngravesCaption()
{
    SorvelButton b(&m_container);
    declare(b);
    const QPoint discCentre = b.layoutRects().g_PictureRect.toQRect().center();
    // Samples the disc centre before disabling, to compare with the same point afterwards.
    const QColor enabledDisc = face(b).pixelColor(discCentre);
    b.setEnabled(false);
    const QImage disabled = face(b);
    const QColor greyDisc = disabled.pixelColor(discCentre);
    QVERIFY(greyDisc != enabledDisc);
    // The disc starts as (40, 120, 200), where red and blue differ by 160. A gap under 30 means
    // the colour has been greyed out.
    QVERIFY(qAbs(greyDisc.red() - greyDisc.blue()) < 30);

    // The caption: white one pixel right and down, button shadow on top, nothing darker
    // (the enabled caption is black).
    const QRect caption = b.layoutRects().g_CaptionRect.toQRect().adjusted(0, 0, 1, 1);
    const QColor highlight = systemcolor::resolve(systemcolor::Highlight3D, b.palette());
    const int shadowGrey = qGray(systemcolor::resolve(systemcolor::ButtonShadow, b.palette()).rgb());
    bool sawHighlight = false;
    int darkest = 255;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x) {
            sawHighlight |= disabled.pixelColor(x, y) == highlight;
            darkest = qMin(darkest, qGray(disabled.pixel(x, y)));
        }
    QVERIFY(sawHighlight);
    // The darkest pixel must sit within -2 to +40 of the shadow grey, so no black enabled-style
    // text remains. On failure, the message prints the value found.
    QVERIFY2(darkest >= shadowGrey - 2 && darkest <= shadowGrey + 40, qPrintable(QString::number(darkest)));
}

void TestSorvelButtonLooks::pictureSurfaceKeepsLoadedBackColor()
{
    SorvelButton b(&m_container);
    // The backcolor loaded through the store and the one set afterwards differ, so the pixels show
    // which one each area uses.
    declare(b, {"backcolor", quint32(0x000000FF)});
    b.setBackColor(0x00FF0000);
    const QImage image = face(b);
    const QRect picture = b.layoutRects().g_PictureRect.toQRect();
    // The picture's transparent corner and the face two pixels to its left are expected to show
    // different colours. So setBackColor changes the face but not the surface behind the picture.
    QCOMPARE(image.pixelColor(picture.topLeft()), QColor(Qt::red));   // transparent corner of the disc
    QCOMPARE(image.pixelColor(picture.left() - 2, picture.top()), QColor(Qt::blue));
}

void TestSorvelButtonLooks::pictureStretchedToItsSize()
{
    SorvelButton b(&m_container);
    // A 40 by 10 source with width 20 and height 8 must be drawn scaled to exactly 20 by 8, not
    // cropped or kept at its own size.
    declare(b, {"picture", solid(Qt::green, QSize(40, 10)), "picturewidth", 20, "pictureheight", 8});
    const QImage image = face(b);
    const QRect picture = b.layoutRects().g_PictureRect.toQRect();
    QCOMPARE(picture.size(), QSize(20, 8));
    QCOMPARE(image.copy(picture), solid(Qt::green, QSize(20, 8)).toImage().convertToFormat(QImage::Format_RGB32));
    // The column just right of the rectangle must not be green, so nothing spills past the
    // stretched size.
    QVERIFY(image.pixelColor(picture.right() + 1, picture.center().y()) != QColor(Qt::green));
}

// Creates the application the widgets need and runs each private slot as a test.
QTEST_MAIN(TestSorvelButtonLooks)
#include "tst_sorvelbuttonlooks.moc"
