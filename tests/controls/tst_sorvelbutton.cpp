/*
 * Checks SorvelButton's stored properties and behaviour, starting with the values a new button has
 * and the defaults that ReadProperties gives for an empty store. It also covers the names
 * WriteProperties saves under and the ones it leaves out, a full round trip, and how PictureSize
 * sets the picture's width and height. Change notification, the font object, mouse pointers, the
 * minimum size and the accessible name are tested as well. Stores are MapPropertyStore objects,
 * and values are compared through sameValue so that pixmaps and fonts compare by content. init
 * gives the shared container a fixed font before each test, and buttons made in it pick that font
 * up.
 */
#include <QAccessible>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "controls/buttontesting.h"
#include "controls/mappropertystore.h"
#include "controls/sorvelbutton.h"

using namespace buttontesting;

namespace {

// Values compare as the button sees them: pictures by their pixels, fonts by the six
// attributes the button copies.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Pixmaps compare by their images, since QPixmap has no equality operator; a side that is not
    // a pixmap is converted to one first.
    if (a.typeId() == QMetaType::QPixmap || b.typeId() == QMetaType::QPixmap)
        return a.value<QPixmap>().toImage() == b.value<QPixmap>().toImage();
    if (a.typeId() == QMetaType::QFont && b.typeId() == QMetaType::QFont) {
        const QFont x = a.value<QFont>(), y = b.value<QFont>();
        return x.family() == y.family() && x.pointSizeF() == y.pointSizeF() && x.bold() == y.bold()
               && x.italic() == y.italic() && x.underline() == y.underline() && x.strikeOut() == y.strikeOut();
    }
    return a == b;
}

// Text for failure messages: pixmaps by their size, fonts by their string form, anything else by
// its value and type name.
QString describe(const QVariant &v)
{
    if (v.typeId() == QMetaType::QPixmap)
        return QStringLiteral("pixmap %1x%2").arg(v.value<QPixmap>().width()).arg(v.value<QPixmap>().height());
    if (v.typeId() == QMetaType::QFont)
        return v.value<QFont>().toString();
    return v.toString() + QStringLiteral(" (") + QString::fromLatin1(v.typeName()) + QLatin1Char(')');
}

#define COMPARE_VALUES(actual, expected)                                                                     \
    QVERIFY2(sameValue(actual, expected),                                                                    \
             qPrintable(QStringLiteral("got %1, expected %2").arg(describe(actual), describe(expected))))

QFont containerFontForTests()
{
    // This font is set on m_container in init, so a new button's font and button font start as
    // this font, and the stored Font default equals it.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(13);
    return font;
}

// Every stored property: a value different from its default, spelled as a screen stores it.
MapPropertyStore nonDefaultStore()
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    // These keys are lower case while WriteProperties saves names such as "Enabled"; the store
    // finds a name in either case, as savingAtDefaultsLeavesValuesOut also shows.
    return MapPropertyStore{{"backcolor", quint32(0x00C0FFEE)},   {"showfocusrect", false},
                            {"showborderonfocus", false},          {"caption", "&Simpan"},
                            {"pictureposition", 3},                {"picture", disc(Qt::blue)},
                            {"picturewidth", 16},                  {"pictureheight", 16},
                            {"picturesize", 0},                    {"font", font},
                            {"picturehover", disc(Qt::red)},       {"mouseicon", disc(Qt::green)},
                            {"enabled", true},                     {"mousepointer", 99},
                            {"forecolor", quint32(0x000000FF)},    {"raised", true},
                            {"borderedged", true},                 {"url", "mailto:kantor@example.com"}};
}

} // namespace

class TestSorvelButton : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void newInstance();
    void loadsDefaults_data();
    void loadsDefaults();
    void savesUnderStoredName_data();
    void savesUnderStoredName();
    void savingAtDefaultsLeavesValuesOut();
    void roundTrip();
    void loadsPictureFromPath();
    void pictureSizeSetsWidthAndHeight_data();
    void pictureSizeSetsWidthAndHeight();
    void settingPictureWithOwnSize_data();
    void settingPictureWithOwnSize();
    void loadingOwnSizeKeepsStoredSize();
    void settersNotify_data();
    void settersNotify();
    void fontObject();
    void mousePointerShapes_data();
    void mousePointerShapes();
    void minimumSize();
    void readOutByItsCaption_data();
    void readOutByItsCaption();
    void pictureOnlyButtonKeepsItsName_data();
    void pictureOnlyButtonKeepsItsName();

private:
    // One container serves every test; buttons made on the stack in a test leave it when they go
    // out of scope.
    QWidget m_container;
};

void TestSorvelButton::init()
{
    // QTest calls init before each test function, so every button starts from this font.
    m_container.setFont(containerFontForTests());
}

void TestSorvelButton::newInstance()
{
    SorvelButton b(&m_container);
    QVERIFY(b.isEnabled());
    QVERIFY(b.showFocusRect());
    QVERIFY(b.showBorderOnFocus());
    QVERIFY(!b.raised());
    QVERIFY(!b.borderEdged());
    QCOMPARE(b.picturePosition(), 1);
    QCOMPARE(QSize(b.pictureWidth(), b.pictureHeight()), QSize(32, 32));
    QCOMPARE(b.pictureSize(), 1);
    QVERIFY(b.picture().isNull());
    QCOMPARE(b.font(), containerFontForTests());
    QCOMPARE(b.buttonFont().font(), containerFontForTests());
    QCOMPARE(b.backColor(), 0x8000000Fu);
    QCOMPARE(b.foreColor(), 0x80000012u);
    QCOMPARE(b.mousePointer(), 0);
}

void TestSorvelButton::loadsDefaults_data()
{
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("sample");

    const QPixmap none;
    QFont sampleFont(QStringLiteral("DejaVu Serif"));
    sampleFont.setPointSizeF(10);
    sampleFont.setItalic(true);
    QTest::newRow("BackColor") << "BackColor" << QVariant(0x8000000Fu) << QVariant(0x00FF8000u);
    QTest::newRow("ShowFocusRect") << "ShowFocusRect" << QVariant(true) << QVariant(false);
    QTest::newRow("ShowBorderOnFocus") << "ShowBorderOnFocus" << QVariant(true) << QVariant(false);
    // The default caption is the button's object name, which loadsDefaults sets to btnTEST.
    QTest::newRow("Caption") << "Caption" << QVariant("btnTEST") << QVariant("&Batal");
    QTest::newRow("PicturePosition") << "PicturePosition" << QVariant(1) << QVariant(2);
    QTest::newRow("Picture") << "Picture" << QVariant(none) << QVariant(disc(Qt::blue));
    QTest::newRow("PictureWidth") << "PictureWidth" << QVariant(32) << QVariant(16);
    QTest::newRow("PictureHeight") << "PictureHeight" << QVariant(32) << QVariant(16);
    QTest::newRow("PictureSize") << "PictureSize" << QVariant(1) << QVariant(3);
    QTest::newRow("Font") << "Font" << QVariant(containerFontForTests()) << QVariant(sampleFont);
    QTest::newRow("PictureHover") << "PictureHover" << QVariant(none) << QVariant(disc(Qt::red));
    QTest::newRow("MouseIcon") << "MouseIcon" << QVariant(none) << QVariant(disc(Qt::green));
    // Enabled reads as false when the store does not hold it.
    QTest::newRow("Enabled (absent: disabled)") << "Enabled" << QVariant(false) << QVariant(true);
    QTest::newRow("MousePointer") << "MousePointer" << QVariant(0) << QVariant(11);
    QTest::newRow("ForeColor") << "ForeColor" << QVariant(0x80000012u) << QVariant(0x000000FFu);
    QTest::newRow("Raised") << "Raised" << QVariant(false) << QVariant(true);
    QTest::newRow("BorderEdged") << "BorderEdged" << QVariant(false) << QVariant(true);
    QTest::newRow("URL") << "URL" << QVariant(QString()) << QVariant("http://example.com");
}

// The property of the same name as the stored one holds the default after loading a store
// that holds nothing.
void TestSorvelButton::loadsDefaults()
{
    QFETCH(QString, storedName);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, sample);
    SorvelButton b(&m_container);
    b.setObjectName(QStringLiteral("btnTEST"));
    // The sample is set first, so reading the empty store must put the default back rather than
    // merely leave an untouched value.
    b.setProperty(storedName.toLatin1(), sample);
    b.ReadProperties(MapPropertyStore());
    COMPARE_VALUES(b.property(storedName.toLatin1()), defaultValue);
}

void TestSorvelButton::savesUnderStoredName_data()
{
    // Reuses the same rows: every stored name, with a sample that differs from its default.
    loadsDefaults_data();
}

void TestSorvelButton::savesUnderStoredName()
{
    QFETCH(QString, storedName);
    QFETCH(QVariant, sample);
    SorvelButton b(&m_container);
    b.setObjectName(QStringLiteral("btnTEST"));
    // Reading the empty store first puts every property at its default, so only the sample differs
    // when saving.
    b.ReadProperties(MapPropertyStore());
    b.setProperty(storedName.toLatin1(), sample);
    MapPropertyStore store;
    b.WriteProperties(store);
    // On failure, lists the names that were saved.
    QVERIFY2(store.names().contains(storedName), qPrintable(store.names().join(u',')));
    COMPARE_VALUES(store.value(storedName), sample);
}

// A form file keeps only what differs from the defaults; "Enabled" has no default and is
// always kept.
void TestSorvelButton::savingAtDefaultsLeavesValuesOut()
{
    SorvelButton b(&m_container);
    b.setObjectName(QStringLiteral("btnTEST"));
    b.ReadProperties(MapPropertyStore());
    MapPropertyStore store;
    b.WriteProperties(store);
    // Only Enabled is saved, and with the value false, since the empty store left the button
    // disabled.
    QCOMPARE(store.names(), QStringList{QStringLiteral("Enabled")});
    QCOMPARE(store.value(QStringLiteral("enabled")), QVariant(false));
}

void TestSorvelButton::roundTrip()
{
    const MapPropertyStore original = nonDefaultStore();
    SorvelButton first(&m_container);
    first.ReadProperties(original);
    MapPropertyStore saved;
    first.WriteProperties(saved);
    // Every value of the non-default store is saved again, with none added or dropped. A second
    // button loaded from the saved store then writes the same names in the same order.
    QCOMPARE(saved.names().size(), original.names().size());
    for (const QString &name : original.names())
        COMPARE_VALUES(saved.value(name), original.value(name));

    SorvelButton second(&m_container);
    second.ReadProperties(saved);
    MapPropertyStore again;
    second.WriteProperties(again);
    QCOMPARE(again.names(), saved.names());
    for (const QString &name : saved.names())
        COMPARE_VALUES(again.value(name), saved.value(name));
}

void TestSorvelButton::loadsPictureFromPath()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("simpan.png"));
    QVERIFY(disc(Qt::blue).save(path));
    SorvelButton b(&m_container);
    // A string picture value is read as a file path, and the image is loaded from that file.
    b.ReadProperties(MapPropertyStore{{"picture", path}, {"enabled", true}});
    QCOMPARE(b.picture().toImage(), disc(Qt::blue).toImage());
}

void TestSorvelButton::pictureSizeSetsWidthAndHeight_data()
{
    QTest::addColumn<int>("pictureSize");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("expected");
    // Sizes 0 and 1 set fixed sizes. Size 2 takes the picture's own size, or 32 by 32 without a
    // picture. Size 3 keeps whatever width and height were set, here 50 by 40.
    QTest::newRow("0 small") << 0 << QSize(20, 10) << QSize(16, 16);
    QTest::newRow("1 large") << 1 << QSize(20, 10) << QSize(32, 32);
    QTest::newRow("2 own size") << 2 << QSize(20, 10) << QSize(20, 10);
    QTest::newRow("2 own size without a picture") << 2 << QSize() << QSize(32, 32);
    QTest::newRow("3 leaves width and height") << 3 << QSize(20, 10) << QSize(50, 40);
}

void TestSorvelButton::pictureSizeSetsWidthAndHeight()
{
    QFETCH(int, pictureSize);
    QFETCH(QSize, picture);
    QFETCH(QSize, expected);
    SorvelButton b(&m_container);
    if (picture.isValid())
        b.setPicture(solid(Qt::blue, picture));
    // Width and height are set to 50 by 40 after the picture and before the size kind, so each
    // kind's effect shows against them.
    b.setPictureWidth(50);
    b.setPictureHeight(40);
    b.setPictureSize(pictureSize);
    QCOMPARE(QSize(b.pictureWidth(), b.pictureHeight()), expected);
    MapPropertyStore store;
    b.WriteProperties(store);
    // readProperty falls back to 1 when the name is absent, so the large row passes even if the
    // store leaves the default out.
    QCOMPARE(store.readProperty(QStringLiteral("PictureSize"), 1).toInt(), pictureSize);
}

void TestSorvelButton::settingPictureWithOwnSize_data()
{
    QTest::addColumn<int>("pictureSize");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("expected");
    // Under own size, a new picture sets width and height to its own size, or to 32 by 32 when it
    // is null; under small and large they stay as they were.
    QTest::newRow("own size: the new picture's size") << 2 << QSize(24, 12) << QSize(24, 12);
    QTest::newRow("own size: no picture, 32 by 32") << 2 << QSize() << QSize(32, 32);
    QTest::newRow("small: unchanged") << 0 << QSize(24, 12) << QSize(16, 16);
    QTest::newRow("large: unchanged") << 1 << QSize(24, 12) << QSize(32, 32);
}

void TestSorvelButton::settingPictureWithOwnSize()
{
    QFETCH(int, pictureSize);
    QFETCH(QSize, picture);
    QFETCH(QSize, expected);
    SorvelButton b(&m_container);
    // A first 30 by 20 picture is replaced after the size kind is set, so the result comes from
    // the second picture.
    b.setPicture(solid(Qt::red, QSize(30, 20)));
    b.setPictureSize(pictureSize);
    b.setPicture(picture.isValid() ? solid(Qt::blue, picture) : QPixmap());
    QCOMPARE(QSize(b.pictureWidth(), b.pictureHeight()), expected);
}

// Loading does not recompute width and height from the stored size kind.
void TestSorvelButton::loadingOwnSizeKeepsStoredSize()
{
    SorvelButton b(&m_container);
    b.ReadProperties(MapPropertyStore{{"picture", solid(Qt::blue, QSize(20, 10))}, {"picturesize", 2},
                                      {"picturewidth", 65}, {"pictureheight", 28}, {"caption", "Proses"},
                                      {"enabled", true}});
    b.resize(200, 50);
    b.Refresh();
    // The drawn picture rectangle uses the stored 65 by 28, not the 20 by 10 that own size would
    // give from the picture.
    QCOMPARE(b.layoutRects().g_PictureRect.toQRect().size(), QSize(65, 28));
}

void TestSorvelButton::settersNotify_data()
{
    // Reuses the same rows again: each stored property's setter, given its sample.
    loadsDefaults_data();
}

void TestSorvelButton::settersNotify()
{
    QFETCH(QString, storedName);
    QFETCH(QVariant, sample);
    SorvelButton b(&m_container);
    b.ReadProperties(MapPropertyStore());
    // The size kind is own size while the spy listens.
    b.setPictureSize(SorvelButton::PictureOwnSize);
    QSignalSpy changed(&b, &SorvelButton::propertyChanged);
    b.setProperty(storedName.toLatin1(), sample);
    // Each setter emits propertyChanged exactly once, with the stored name as its first argument.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), storedName);
}

// The font object is the button's own: changes to it redraw the button, while a font given
// to the setter is copied and stays apart.
void TestSorvelButton::fontObject()
{
    SorvelButton b(&m_container);
    b.setCaption(QStringLiteral("Simpan"));
    b.resize(100, 32);
    QFont given(QStringLiteral("DejaVu Serif"));
    given.setPointSizeF(9);
    given.setUnderline(true);
    given.setStrikeOut(true);
    // The widget font takes its family, size, underline and strike-out from the font given here.
    b.setButtonFont(given);
    QCOMPARE(b.font().family(), given.family());
    QCOMPARE(b.font().pointSizeF(), 9.0);
    QVERIFY(b.font().underline() && b.font().strikeOut());

    const QImage before = b.grab().toImage();
    // Changing the font object in place, without a setter, changes both the widget font and the
    // drawn pixels.
    b.buttonFont().setBold(true);
    QVERIFY(b.font().bold());
    QVERIFY(b.grab().toImage() != before);
}

void TestSorvelButton::mousePointerShapes_data()
{
    QTest::addColumn<int>("pointer");
    QTest::addColumn<bool>("withIcon");
    QTest::addColumn<int>("shape"); // -1: the default pointer
    QTest::newRow("0 default") << 0 << false << -1;
    QTest::newRow("11 hourglass") << 11 << false << int(Qt::WaitCursor);
    QTest::newRow("3 I-beam") << 3 << false << int(Qt::IBeamCursor);
    // Pointer 99 uses the mouse icon as a bitmap cursor; without an icon, the button shows the
    // default pointer.
    QTest::newRow("99 with a picture") << 99 << true << int(Qt::BitmapCursor);
    QTest::newRow("99 without a picture") << 99 << false << -1;
}

void TestSorvelButton::mousePointerShapes()
{
    QFETCH(int, pointer);
    QFETCH(bool, withIcon);
    QFETCH(int, shape);
    SorvelButton b(&m_container);
    // The test starts from the hourglass, so rows that expect the default pointer show that the
    // cursor is unset again.
    b.setMousePointer(11);
    if (withIcon)
        b.setMouseIcon(disc(Qt::black));
    b.setMousePointer(pointer);
    // A cleared WA_SetCursor means the widget has no cursor of its own and shows its parent's.
    if (shape < 0)
        QVERIFY(!b.testAttribute(Qt::WA_SetCursor));
    else
        QCOMPARE(int(b.cursor().shape()), shape);
}

void TestSorvelButton::minimumSize()
{
    SorvelButton b(&m_container);
    b.resize(5, 30);
    // Each side is held at 10 pixels or more, while the other side keeps the size asked for.
    QCOMPARE(b.size(), QSize(10, 30));
    b.resize(40, 2);
    QCOMPARE(b.size(), QSize(40, 10));
}

void TestSorvelButton::readOutByItsCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fromStore");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain caption") << "Tambah" << false << "Tambah";
    QTest::newRow("access key left out") << "&Simpan" << false << "Simpan";
    // A doubled ampersand reads as one ampersand, while a single one marking the access key is
    // dropped, and so is a trailing one.
    QTest::newRow("doubled ampersand reads as one") << "Judul && Catatan" << false << "Judul & Catatan";
    QTest::newRow("trailing ampersand") << "Tutup&" << false << "Tutup";
    QTest::newRow("caption loaded from the store") << "&Hapus" << true << "Hapus";
}

// A screen reader named the program's buttons after the group box they stand in, or only
// "button": the caption was drawn but never given to the accessibility layer.
void TestSorvelButton::readOutByItsCaption()
{
    QFETCH(QString, caption);
    QFETCH(bool, fromStore);
    QFETCH(QString, name);
    QGroupBox group(QStringLiteral("Perkiraan"));
    // Owned by the group box, which deletes it when the test ends.
    auto *b = new SorvelButton(&group);
    if (fromStore)
        b->ReadProperties(MapPropertyStore{{"caption", caption}, {"enabled", true}});
    else
        b->setCaption(caption);
    group.show();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(b);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    // Every row also reads as a push button.
    QCOMPARE(face->role(), QAccessible::PushButton);
}

void TestSorvelButton::pictureOnlyButtonKeepsItsName_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("redrawn for its size") << "resize";
    QTest::newRow("another picture") << "picture";
    QTest::newRow("disabled") << "disable";
    QTest::newRow("raised") << "raise";
}

// A picture-only button (the voucher picker's OK) read as nothing: the screen named it, and
// the next redraw put the empty caption back as its name.
void TestSorvelButton::pictureOnlyButtonKeepsItsName()
{
    QFETCH(QString, change);
    QGroupBox group(QStringLiteral("Daftar Voucher"));
    auto *b = new SorvelButton(&group);
    b->setCaption(QString());
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    b->setPicture(picture);
    // With an empty caption, this name is the only one the button has, and it must outlast each
    // change made below.
    b->setAccessibleName(QStringLiteral("OK"));
    if (change == QLatin1String("resize"))
        b->resize(90, 40);
    else if (change == QLatin1String("picture"))
        b->setPicture(QPixmap());
    else if (change == QLatin1String("disable"))
        b->setEnabled(false);
    else
        b->setRaised(true);
    group.show();
    QCOMPARE(QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name), QStringLiteral("OK"));
    // A button the screen did not name reads its caption, also after the caption changes.
    auto *captioned = new SorvelButton(&group);
    captioned->setCaption(QStringLiteral("&Tambah"));
    captioned->setCaption(QStringLiteral("&Ubah"));
    QCOMPARE(QAccessible::queryAccessibleInterface(captioned)->text(QAccessible::Name), QStringLiteral("Ubah"));
}

QTEST_MAIN(TestSorvelButton)
#include "tst_sorvelbutton.moc"
