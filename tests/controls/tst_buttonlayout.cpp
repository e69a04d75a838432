/*
 * Checks the button's geometry and colour helpers. ButtonLayout is tested for its outer, inner,
 * focus, picture and caption rectangles in the four picture positions, and captiontext for word
 * wrapping. The border strokes that buttonborder returns are checked for each state, along with
 * how systemcolor maps numbers to palette slots and stored values to colours. The layout cases
 * feed calculate a fixed caption size through its measuring callback, so their expected rectangles
 * do not depend on the font; only the wrapping cases measure real text in the application font.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include "controls/buttonborder.h"
#include "controls/buttonlayout.h"
#include "controls/captiontext.h"
#include "controls/systemcolor.h"

namespace QTest {
// Lets QCOMPARE print rectangles when a comparison fails; QTest frees the returned string with
// delete[], so it is copied with qstrdup.
template<>
char *toString(const ButtonRect &r)
{
    return qstrdup(QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom).toUtf8());
}
// Prints a stroke as its kind, its two corners and its colour as eight hex digits.
template<>
char *toString(const buttonborder::Stroke &s)
{
    return qstrdup(QStringLiteral("%1 (%2, %3)-(%4, %5) %6")
                       .arg(s.kind == buttonborder::Stroke::Box ? "box" : "line")
                       .arg(s.from.x()).arg(s.from.y()).arg(s.to.x()).arg(s.to.y())
                       .arg(s.color, 8, 16, QChar('0'))
                       .toUtf8());
}
} // namespace QTest

namespace {

using Strokes = QList<buttonborder::Stroke>;

// Short builders for expected strokes, so the data rows read as plain coordinate lists.
buttonborder::Stroke box(double x1, double y1, double x2, double y2, quint32 color)
{
    return {buttonborder::Stroke::Box, QPointF(x1, y1), QPointF(x2, y2), color};
}

buttonborder::Stroke line(double x1, double y1, double x2, double y2, quint32 color)
{
    return {buttonborder::Stroke::Line, QPointF(x1, y1), QPointF(x2, y2), color};
}

// Short names for the system colours that the expected strokes use.
constexpr quint32 Shadow = systemcolor::ButtonShadow;
constexpr quint32 Hi = systemcolor::Highlight3D;
constexpr quint32 Dark = systemcolor::DarkShadow3D;
constexpr quint32 Light = systemcolor::Light3D;

} // namespace

class TestButtonLayout : public QObject
{
    Q_OBJECT
private slots:
    void pictureAndCaption_data();
    void pictureAndCaption();
    void captionAlone();
    void pictureAlone();
    void unknownPositionKeepsPicture();
    void measuresAtInnerWidth();
    void captionWrapsAtWords_data();
    void captionWrapsAtWords();
    void focusRect();
    void borderStrokes_data();
    void borderStrokes();
    void systemColourRoles_data();
    void systemColourRoles();
    void resolvesColours_data();
    void resolvesColours();
};

void TestButtonLayout::pictureAndCaption_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("position");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("caption");
    QTest::addColumn<ButtonRect>("pictureRect");
    QTest::addColumn<ButtonRect>("captionRect");

    // 100 x 40: inner (4, 4, 96, 36), 92 x 32. A block 1 pixel higher than the area starts
    // at its top (-1 / 2 is 0).
    const QSize c1(100, 40), p1(16, 16), t1(30, 13);
    // Above: the picture is centred across, and (92 - 16) / 2 = 38 gives left 42. The caption
    // starts 4 pixels below the picture at 24 and is centred at 4 + (92 - 30) / 2 = 35. Its
    // bottom, 37, lies one pixel past the inner bottom.
    QTest::newRow("100x40 above") << c1 << 0 << p1 << t1 << ButtonRect{42, 4, 58, 20} << ButtonRect{35, 24, 65, 37};
    // Left: picture, a 4-pixel gap and caption make 16 + 4 + 30 = 50 across, so the block starts
    // at 4 + (92 - 50) / 2 = 25. Each part is centred on its own height, the caption at 4 + 19 / 2
    // = 13.
    QTest::newRow("100x40 left") << c1 << 1 << p1 << t1 << ButtonRect{25, 12, 41, 28} << ButtonRect{45, 13, 75, 26};
    // Right mirrors left: the caption comes first from 25, and the picture follows 4 pixels after
    // the caption's right edge, at 59.
    QTest::newRow("100x40 right") << c1 << 2 << p1 << t1 << ButtonRect{59, 12, 75, 28} << ButtonRect{25, 13, 55, 26};
    QTest::newRow("100x40 below") << c1 << 3 << p1 << t1 << ButtonRect{42, 21, 58, 37} << ButtonRect{35, 4, 65, 17};

    // 150 x 60: inner (4, 4, 146, 56), 142 x 52; a 32-pixel picture over a two-line caption
    // is 10 pixels higher than the area and starts 5 above it.
    const QSize c2(150, 60), p2(32, 32), t2(40, 26);
    // 32 + 4 + 26 = 62 down against 52 gives -10 / 2 = -5, so the picture's top is 4 - 5 = -1 and
    // the caption runs from 35 to 61.
    QTest::newRow("150x60 above") << c2 << 0 << p2 << t2 << ButtonRect{59, -1, 91, 31} << ButtonRect{55, 35, 95, 61};
    // 32 + 4 + 40 = 76 across, starting at 4 + (142 - 76) / 2 = 37; the picture's top is 4 + (52 -
    // 32) / 2 = 14 and the caption's is 4 + (52 - 26) / 2 = 17.
    QTest::newRow("150x60 left") << c2 << 1 << p2 << t2 << ButtonRect{37, 14, 69, 46} << ButtonRect{73, 17, 113, 43};
    QTest::newRow("150x60 right") << c2 << 2 << p2 << t2 << ButtonRect{81, 14, 113, 46} << ButtonRect{37, 17, 77, 43};
    QTest::newRow("150x60 below") << c2 << 3 << p2 << t2 << ButtonRect{59, 29, 91, 61} << ButtonRect{55, -1, 95, 25};

    // 40 x 20: inner 32 x 12. The block is 45 pixels too wide: -45 / 2 is -22, not -23.
    const QSize c3(40, 20), p3(32, 32), t3(41, 13);
    // 32 + 4 + 41 = 77 across against 32 gives a start of 4 - 22 = -18. The picture's top is 4 +
    // (12 - 32) / 2 = -6. The caption, one pixel higher than the area, starts at the top, 4.
    QTest::newRow("40x20 left, too small") << c3 << 1 << p3 << t3 << ButtonRect{-18, -6, 14, 26} << ButtonRect{18, 4, 59, 17};
    QTest::newRow("40x20 right, too small") << c3 << 2 << p3 << t3 << ButtonRect{27, -6, 59, 26} << ButtonRect{-18, 4, 23, 17};
}

void TestButtonLayout::pictureAndCaption()
{
    QFETCH(QSize, client);
    QFETCH(int, position);
    QFETCH(QSize, picture);
    QFETCH(QSize, caption);
    QFETCH(ButtonRect, pictureRect);
    QFETCH(ButtonRect, captionRect);

    ButtonLayout layout;
    layout.calculate({client, true, true, picture, position}, [&](int) { return caption; });
    // The outer rectangle's right and bottom are its last pixel. The inner rectangle is inset 4
    // from the top left but reaches width - 4 and height - 4 at the other edges.
    QCOMPARE(layout.g_OuterRect, (ButtonRect{0, 0, client.width() - 1, client.height() - 1}));
    QCOMPARE(layout.g_InnerRect, (ButtonRect{4, 4, client.width() - 4, client.height() - 4}));
    QCOMPARE(layout.g_PictureRect, pictureRect);
    QCOMPARE(layout.g_CaptionRect, captionRect);
}

void TestButtonLayout::captionAlone()
{
    ButtonLayout layout;
    layout.g_PictureRect = {1, 2, 3, 4};
    // With the second field off, the picture is left out: the rectangle set before calculate is
    // kept. The caption is centred alone, at 4 + (92 - 30) / 2 = 35 and 4 + (32 - 13) / 2 = 13.
    layout.calculate({QSize(100, 40), false, true, QSize(16, 16), 1}, [](int) { return QSize(30, 13); });
    QCOMPARE(layout.g_CaptionRect, (ButtonRect{35, 13, 65, 26}));
    QCOMPARE(layout.g_PictureRect, (ButtonRect{1, 2, 3, 4}));
}

void TestButtonLayout::pictureAlone()
{
    ButtonLayout layout;
    // With the caption off, the picture alone is centred, at 4 + (92 - 16) / 2 = 42 and 4 + (32 -
    // 16) / 2 = 12.
    layout.calculate({QSize(100, 40), true, false, QSize(16, 16), 0}, [](int) { return QSize(0, 0); });
    QCOMPARE(layout.g_PictureRect, (ButtonRect{42, 12, 58, 28}));
}

void TestButtonLayout::unknownPositionKeepsPicture()
{
    ButtonLayout layout;
    layout.calculate({QSize(100, 40), true, true, QSize(16, 16), 1}, [](int) { return QSize(30, 13); });
    const ButtonRect before = layout.g_PictureRect;
    // Position 7 is none of 0 to 3, so the picture rectangle stays as the first call left it, even
    // though the size changed. The caption is centred in the new 112 by 42 inner area, at 4 + 82 /
    // 2 = 45 and 4 + 29 / 2 = 18.
    layout.calculate({QSize(120, 50), true, true, QSize(16, 16), 7}, [](int) { return QSize(30, 13); });
    QCOMPARE(layout.g_PictureRect, before);
    QCOMPARE(layout.g_CaptionRect, (ButtonRect{45, 18, 75, 31}));
}

void TestButtonLayout::measuresAtInnerWidth()
{
    ButtonLayout layout;
    int wrapWidth = -1;
    layout.calculate({QSize(100, 40), true, true, QSize(16, 16), 1}, [&](int w) {
        wrapWidth = w;
        return QSize(30, 13);
    });
    // The callback is asked for the inner width, 100 - 8 = 92, not the client width.
    QCOMPARE(wrapWidth, 92);
}

void TestButtonLayout::captionWrapsAtWords_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("wrapWidth");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("width"); // expected text width without the margins; -1: not checked

    const QFontMetrics fm(QApplication::font());
    // measure keeps one average character free on either side. Each wrap width below therefore
    // adds this margin, and 2 more pixels, to the width of the text that is meant to fit.
    const int margins = 2 * fm.averageCharWidth();
    const auto advance = [&fm](const char *text) { return fm.horizontalAdvance(QString::fromLatin1(text)); };
    QTest::newRow("fits on one line") << "Simpan" << 200 << 1 << advance("Simpan");
    QTest::newRow("ampersand underlines, takes no room") << "&Simpan" << 200 << 1 << advance("Simpan");
    // Only the line count is checked here: the width is just enough for "Cetak Laporan", so
    // "Harian" goes to a second line.
    QTest::newRow("wraps after the last word that fits")
        << "Cetak Laporan Harian" << advance("Cetak Laporan") + margins + 2 << 2 << -1;
    QTest::newRow("one word a line") << "Cetak Laporan Harian" << advance("Laporan") + margins + 2 << 3
                                     << advance("Laporan");
    // Half the word's width still gives a single line as wide as the whole word.
    QTest::newRow("a word is never broken")
        << "Pertanggungjawaban" << advance("Pertanggungjawaban") / 2 << 1 << advance("Pertanggungjawaban");
}

// Wrapped at word boundaries at the given width less one average character on either side;
// a word wider than that sticks out.
void TestButtonLayout::captionWrapsAtWords()
{
    QFETCH(QString, caption);
    QFETCH(int, wrapWidth);
    QFETCH(int, lines);
    QFETCH(int, width);
    const QFontMetrics fm(QApplication::font());
    const QSize measured = captiontext::measure(fm, caption, wrapWidth);
    // The line count is the measured height divided by the line spacing, rounded.
    QCOMPARE(qRound(double(measured.height()) / fm.lineSpacing()), lines);
    // A line centred on a half pixel rounds outward by up to a pixel on either side.
    if (width >= 0)
        QVERIFY2(qAbs(measured.width() - 2 * fm.averageCharWidth() - width) <= 2, qPrintable(QString::number(measured.width())));
    // Only wrapped captions must stay within the wrap width; a single unbreakable word may exceed
    // it.
    if (lines > 1)
        QVERIFY(measured.width() <= wrapWidth);
}

void TestButtonLayout::focusRect()
{
    ButtonLayout layout;
    layout.resize(QSize(100, 40));
    // resize alone sets the focus rectangle, inset 3 on each side, one pixel outside the inner
    // rectangle.
    QCOMPARE(layout.g_FocusRect, (ButtonRect{3, 3, 97, 37}));
}

void TestButtonLayout::borderStrokes_data()
{
    QTest::addColumn<buttonborder::State>("state");
    QTest::addColumn<Strokes>("expected");

    const int w = 80, h = 24;
    // Expected strokes for an 80 by 24 button; QList comparison is ordered, so each list also
    // fixes the order in which strokes returns them.
    const Strokes raisedBoxes = {box(0, 0, w - 1, h - 1, Shadow), box(0, 0, w, h, Hi)};
    const Strokes defaultBoxes = {box(0, 0, w - 2, h - 2, Shadow), box(0, 0, w, h, Hi), box(-1, -1, w - 1, h - 1, Dark)};
    const Strokes sunken = {box(1, 1, w - 1, h - 1, Shadow), box(0, 0, w - 2, h - 2, Light),
                            box(0, 0, w, h, Dark), box(-1, -1, w - 1, h - 1, Hi)};
    const Strokes edged = {box(0, 0, w - 1, h - 1, Shadow), box(1, 1, w - 2, h - 2, Hi), box(0, 0, w, h, Dark),
                           box(0, 0, w - 1, h - 1, Hi), box(0, 0, w - 2, h - 2, Shadow)};
    const Strokes edgedPressed = {box(1, 1, w - 1, h - 1, Shadow), box(0, 0, w, h, Dark),
                                  box(-1, -1, w - 1, h - 1, Hi), box(1.5, 1.5, w - 2, h - 2, Dark)};
    const Strokes edgedLit = {line(2, 2, w - 4, 2, Hi), line(2, 2, 2, h - 3, Hi), box(0, 0, w - 3, h - 3, Dark)};

    // Builds a default State and lets the given setter switch flags on.
    auto state = [](auto set) {
        buttonborder::State s;
        set(s);
        return s;
    };
    // A flat button draws no border while idle or merely focused. Hover or raised gives the two
    // raised boxes, and pressing replaces them with the four sunken ones.
    QTest::newRow("flat idle: no border") << state([](auto &) {}) << Strokes{};
    QTest::newRow("flat focused: no border") << state([](auto &s) { s.hasFocus = s.showBorderOnFocus = true; }) << Strokes{};
    QTest::newRow("flat hover: raised") << state([](auto &s) { s.hover = true; }) << raisedBoxes;
    QTest::newRow("flat Raised") << state([](auto &s) { s.raised = true; }) << raisedBoxes;
    QTest::newRow("flat pressed: sunken") << state([](auto &s) { s.pressed = s.hover = s.raised = true; }) << sunken;
    QTest::newRow("flat default") << state([](auto &s) { s.isDefault = true; }) << defaultBoxes;
    // A pressed default button keeps its default boxes after the sunken ones, while a pressed,
    // focused button with border on focus gets only the sunken boxes.
    QTest::newRow("flat default pressed") << state([](auto &s) { s.isDefault = s.pressed = true; }) << sunken + defaultBoxes;
    QTest::newRow("Raised, border on focus, focused")
        << state([](auto &s) { s.raised = s.showBorderOnFocus = s.hasFocus = true; }) << raisedBoxes + defaultBoxes;
    QTest::newRow("Raised, focused, no border on focus")
        << state([](auto &s) { s.raised = s.hasFocus = true; }) << raisedBoxes;
    QTest::newRow("Raised, border on focus, focused, pressed")
        << state([](auto &s) { s.raised = s.showBorderOnFocus = s.hasFocus = s.pressed = true; }) << sunken;
    // An edged button draws the five edged boxes whatever its default and border-on-focus flags.
    // Hover or focus adds the lit lines and box; pressing adds the pressed strokes.
    QTest::newRow("edged idle") << state([](auto &s) { s.edged = true; }) << edged;
    QTest::newRow("edged ignores default and border on focus")
        << state([](auto &s) { s.edged = s.isDefault = s.raised = s.showBorderOnFocus = true; }) << edged;
    QTest::newRow("edged hover") << state([](auto &s) { s.edged = s.hover = true; }) << edged + edgedLit;
    QTest::newRow("edged focused") << state([](auto &s) { s.edged = s.hasFocus = true; }) << edged + edgedLit;
    QTest::newRow("edged pressed") << state([](auto &s) { s.edged = s.pressed = s.hover = true; }) << edged + edgedPressed;
}

void TestButtonLayout::borderStrokes()
{
    QFETCH(buttonborder::State, state);
    QFETCH(Strokes, expected);
    QCOMPARE(buttonborder::strokes(QSize(80, 24), state), expected);
}

void TestButtonLayout::systemColourRoles_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    // Grey text is the only row taken from the Disabled group; every other number reads the Active
    // group.
    QTest::newRow("15 button face") << 15 << int(QPalette::Active) << int(QPalette::Button);
    QTest::newRow("16 button shadow") << 16 << int(QPalette::Active) << int(QPalette::Dark);
    QTest::newRow("17 grey text") << 17 << int(QPalette::Disabled) << int(QPalette::Text);
    QTest::newRow("18 button text") << 18 << int(QPalette::Active) << int(QPalette::ButtonText);
    QTest::newRow("20 3D highlight") << 20 << int(QPalette::Active) << int(QPalette::Light);
    QTest::newRow("21 3D dark shadow") << 21 << int(QPalette::Active) << int(QPalette::Shadow);
    QTest::newRow("22 3D light") << 22 << int(QPalette::Active) << int(QPalette::Midlight);
    QTest::newRow("5 window") << 5 << int(QPalette::Active) << int(QPalette::Base);
    QTest::newRow("8 window text") << 8 << int(QPalette::Active) << int(QPalette::Text);
    QTest::newRow("13 highlight") << 13 << int(QPalette::Active) << int(QPalette::Highlight);
}

void TestButtonLayout::systemColourRoles()
{
    QFETCH(int, number);
    QFETCH(int, group);
    QFETCH(int, role);
    const systemcolor::PaletteSlot slot = systemcolor::paletteSlot(number);
    QCOMPARE(int(slot.group), group);
    QCOMPARE(int(slot.role), role);
}

void TestButtonLayout::resolvesColours_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("expected");
    // Plain values keep red in the lowest byte and blue in the third, so 0x00336699 is red 0x99,
    // green 0x66 and blue 0x33.
    QTest::newRow("plain red is the low byte") << quint32(0x000000FF) << QColor(255, 0, 0);
    QTest::newRow("plain blue is the third byte") << quint32(0x00FF0000) << QColor(0, 0, 255);
    QTest::newRow("mixed") << quint32(0x00336699) << QColor(0x99, 0x66, 0x33);
    // System values are read from the palette given to resolve, here the two colours set in
    // resolvesColours; a system value that resolve does not map comes out black.
    QTest::newRow("button face from the palette") << systemcolor::ButtonFace << QColor(0x12, 0x34, 0x56);
    QTest::newRow("button text from the palette") << systemcolor::ButtonText << QColor(0xAB, 0xCD, 0xEF);
    QTest::newRow("unknown system colour") << quint32(0x800000FF) << QColor(Qt::black);
}

void TestButtonLayout::resolvesColours()
{
    QFETCH(quint32, value);
    QFETCH(QColor, expected);
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::ButtonText, QColor(0xAB, 0xCD, 0xEF));
    QCOMPARE(systemcolor::resolve(value, palette), expected);
    // Only plain values are checked to convert from the resolved colour back to the same number.
    if (!systemcolor::isSystem(value))
        QCOMPARE(systemcolor::fromColor(expected), value);
}

QTEST_MAIN(TestButtonLayout)
#include "tst_buttonlayout.moc"
