#include "controls/sorvelbutton.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QUrl>

#include "controls/buttonborder.h"
#include "controls/captiontext.h"
#include "controls/mousepointer.h"
#include "controls/propertystore.h"
#include "controls/systemcolor.h"
#include "core/texthelpers.h"

namespace {

constexpr int HoverInterval = 10; // ms
constexpr int SmallPicture = 16;
constexpr int LargePicture = 32;
constexpr int MinimumSide = 10;   // pixels

// A stored picture: a pixmap, an image, or the path of an image file or resource.
QPixmap pictureFrom(const QVariant &value)
{
    if (value.typeId() == QMetaType::QPixmap)
        return value.value<QPixmap>();
    if (value.typeId() == QMetaType::QImage)
        return QPixmap::fromImage(value.value<QImage>());
    const QString path = value.toString();
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

QVariant pictureValue(const QPixmap &picture)
{
    return picture.isNull() ? QVariant() : QVariant(picture);
}

// A stored font: a QFont, or its QFont::toString() text.
QFont fontFrom(const QVariant &value, const QFont &fallback)
{
    if (value.typeId() == QMetaType::QFont)
        return value.value<QFont>();
    QFont font = fallback;
    if (!value.toString().isEmpty())
        font.fromString(value.toString());
    return font;
}

// A picture's own size in pixels of the button's surface.
QSize naturalSize(const QPixmap &picture)
{
    return picture.deviceIndependentSize().toSize();
}

} // namespace

SorvelButton::SorvelButton(QWidget *parent)
    : QAbstractButton(parent), m_backColor(systemcolor::ButtonFace), m_foreColor(systemcolor::ButtonText),
      m_pictBackColor(systemcolor::ButtonFace)
{
    setMinimumSize(MinimumSide, MinimumSide);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    OverTimer.setInterval(HoverInterval);
    connect(&OverTimer, &QTimer::timeout, this, &SorvelButton::OverTimer_Timer);
    connect(&g_Font, &ButtonFont::FontChanged, this, &SorvelButton::g_Font_FontChanged);
    connect(this, &QAbstractButton::clicked, this, &SorvelButton::onClicked);
    InitProperties();
    m_resizedTo = size();
    m_layout.resize(size());
    Refresh();
}

void SorvelButton::InitProperties()
{
    const QWidget *container = parentWidget();
    m_pictBackColor = container ? systemcolor::fromColor(container->palette().color(container->backgroundRole()))
                                : systemcolor::ButtonFace;
    m_showBorderOnFocus = true;
    m_showFocusRect = true;
    setFont(containerFont());
    g_Font.reset(containerFont());
    m_caption = objectName();
    m_picturePosition = ButtonLayout::PictureLeft;
    m_pictureWidth = LargePicture;
    m_pictureHeight = LargePicture;
    m_pictureSize = PictureLarge;
    m_pictureHover = QPixmap();
    g_NormalPicture = QPixmap();
    m_raised = false;
    m_borderEdged = false;
    m_url.clear();
}

void SorvelButton::ReadProperties(const PropertyStore &store)
{
    using namespace systemcolor;
    const QFont ambientFont = containerFont();
    m_backColor = fromVariant(store.readProperty(QStringLiteral("BackColor"), ButtonFace));
    m_pictBackColor = m_backColor;
    m_showFocusRect = store.readProperty(QStringLiteral("ShowFocusRect"), true).toBool();
    m_showBorderOnFocus = store.readProperty(QStringLiteral("ShowBorderOnFocus"), true).toBool();
    m_caption = store.readProperty(QStringLiteral("Caption"), objectName()).toString();
    m_picturePosition = store.readProperty(QStringLiteral("PicturePosition"), ButtonLayout::PictureLeft).toInt();
    m_picture = pictureFrom(store.readProperty(QStringLiteral("Picture"), QVariant()));
    m_pictureWidth = store.readProperty(QStringLiteral("PictureWidth"), LargePicture).toInt();
    m_pictureHeight = store.readProperty(QStringLiteral("PictureHeight"), LargePicture).toInt();
    m_pictureSize = store.readProperty(QStringLiteral("PictureSize"), PictureLarge).toInt();
    setFont(fontFrom(store.readProperty(QStringLiteral("Font"), ambientFont), ambientFont));
    g_Font.reset(fontFrom(store.readProperty(QStringLiteral("Font"), ambientFont), ambientFont));
    m_pictureHover = pictureFrom(store.readProperty(QStringLiteral("PictureHover"), QVariant()));
    g_NormalPicture = pictureFrom(store.readProperty(QStringLiteral("Picture"), QVariant()));
    setMouseIcon(pictureFrom(store.readProperty(QStringLiteral("MouseIcon"), QVariant())));
    setEnabled(store.readProperty(QStringLiteral("Enabled"), QVariant()).toBool());
    m_mousePointer = store.readProperty(QStringLiteral("MousePointer"), 0).toInt();
    applyPointer();
    m_foreColor = fromVariant(store.readProperty(QStringLiteral("ForeColor"), ButtonText));
    m_raised = store.readProperty(QStringLiteral("Raised"), false).toBool();
    m_borderEdged = store.readProperty(QStringLiteral("BorderEdged"), false).toBool();
    m_url = store.readProperty(QStringLiteral("URL"), QString()).toString();
    Refresh();
}

void SorvelButton::WriteProperties(PropertyStore &store) const
{
    using namespace systemcolor;
    store.writeProperty(QStringLiteral("Caption"), m_caption, objectName());
    store.writeProperty(QStringLiteral("PicturePosition"), m_picturePosition, int(ButtonLayout::PictureLeft));
    store.writeProperty(QStringLiteral("Picture"), pictureValue(m_picture), QVariant());
    store.writeProperty(QStringLiteral("PictureWidth"), m_pictureWidth, LargePicture);
    store.writeProperty(QStringLiteral("PictureHeight"), m_pictureHeight, LargePicture);
    store.writeProperty(QStringLiteral("PictureSize"), m_pictureSize, int(PictureLarge));
    store.writeProperty(QStringLiteral("PictureHover"), pictureValue(m_pictureHover), QVariant());
    store.writeProperty(QStringLiteral("Enabled"), !testAttribute(Qt::WA_ForceDisabled), QVariant());
    store.writeProperty(QStringLiteral("Font"), font(), containerFont());
    store.writeProperty(QStringLiteral("MouseIcon"), pictureValue(m_mouseIcon), QVariant());
    store.writeProperty(QStringLiteral("MousePointer"), m_mousePointer, 0);
    store.writeProperty(QStringLiteral("ShowBorderOnFocus"), m_showBorderOnFocus, true);
    store.writeProperty(QStringLiteral("ShowFocusRect"), m_showFocusRect, true);
    store.writeProperty(QStringLiteral("Raised"), m_raised, false);
    store.writeProperty(QStringLiteral("BorderEdged"), m_borderEdged, false);
    store.writeProperty(QStringLiteral("URL"), m_url, QString());
    store.writeProperty(QStringLiteral("BackColor"), m_backColor, ButtonFace);
    store.writeProperty(QStringLiteral("ForeColor"), m_foreColor, ButtonText);
}

// Sets a stored property and tells the form under its stored name; then redraws, unless the
// new value is to show from the next redraw on.
template<typename T>
void SorvelButton::change(T &member, const T &value, const char *storedName, RedrawMode mode)
{
    member = value;
    notify(QString::fromLatin1(storedName));
    if (mode == Redraw)
        Refresh();
}

void SorvelButton::setCaption(const QString &New_Caption)
{
    change(m_caption, New_Caption, "Caption");
}

void SorvelButton::setPicturePosition(int New_PicturePosition)
{
    change(m_picturePosition, New_PicturePosition, "PicturePosition");
}

void SorvelButton::setPicture(const QPixmap &New_Picture)
{
    m_picture = New_Picture;
    g_NormalPicture = New_Picture;
    notify(QStringLiteral("Picture"));
    if (m_pictureSize == PictureOwnSize)
        sizePictureFor(PictureOwnSize);
    Refresh();
}

void SorvelButton::setPictureWidth(int New_PictureWidth)
{
    change(m_pictureWidth, New_PictureWidth, "PictureWidth");
}

void SorvelButton::setPictureHeight(int New_PictureHeight)
{
    change(m_pictureHeight, New_PictureHeight, "PictureHeight");
}

void SorvelButton::setPictureSize(int New_PictureSize)
{
    m_pictureSize = New_PictureSize;
    notify(QStringLiteral("PictureSize"));
    sizePictureFor(New_PictureSize);
    Refresh();
}

void SorvelButton::sizePictureFor(int pictureSize)
{
    QSize size;
    if (pictureSize == PictureSmall)
        size = QSize(SmallPicture, SmallPicture);
    else if (pictureSize == PictureLarge)
        size = QSize(LargePicture, LargePicture);
    else if (pictureSize == PictureOwnSize)
        size = m_picture.isNull() ? QSize(LargePicture, LargePicture) : naturalSize(m_picture);
    else
        return;
    m_pictureWidth = size.width();
    m_pictureHeight = size.height();
}

void SorvelButton::setPictureHover(const QPixmap &New_PictureHover)
{
    change(m_pictureHover, New_PictureHover, "PictureHover", NoRedraw);
}

void SorvelButton::setButtonFont(const QFont &New_Font)
{
    g_Font.assign(New_Font);
    notify(QStringLiteral("Font"));
}

void SorvelButton::g_Font_FontChanged(const QString &)
{
    setFont(g_Font.font());
    Refresh();
}

void SorvelButton::setMouseIcon(const QPixmap &New_MouseIcon)
{
    m_mouseIcon = New_MouseIcon;
    applyPointer();
    notify(QStringLiteral("MouseIcon"));
}

void SorvelButton::setMousePointer(int New_MousePointer)
{
    m_mousePointer = New_MousePointer;
    applyPointer();
    notify(QStringLiteral("MousePointer"));
}

void SorvelButton::applyPointer()
{
    if (const auto cursor = mousepointer::cursorFor(m_mousePointer, m_mouseIcon))
        setCursor(*cursor);
    else
        unsetCursor();
}

void SorvelButton::setShowBorderOnFocus(bool New_ShowBorderOnFocus)
{
    change(m_showBorderOnFocus, New_ShowBorderOnFocus, "ShowBorderOnFocus");
}

void SorvelButton::setShowFocusRect(bool New_ShowFocusRect)
{
    change(m_showFocusRect, New_ShowFocusRect, "ShowFocusRect");
}

void SorvelButton::setRaised(bool New_Raised)
{
    change(m_raised, New_Raised, "Raised", NoRedraw);
}

void SorvelButton::setBorderEdged(bool New_BorderEdged)
{
    change(m_borderEdged, New_BorderEdged, "BorderEdged");
}

void SorvelButton::setURL(const QString &New_URL)
{
    change(m_url, New_URL, "URL", NoRedraw);
}

// The picture surface keeps the background it got when the button was loaded.
void SorvelButton::setBackColor(quint32 New_BackColor)
{
    change(m_backColor, New_BackColor, "BackColor");
}

void SorvelButton::setForeColor(quint32 New_ForeColor)
{
    change(m_foreColor, New_ForeColor, "ForeColor");
}

void SorvelButton::setDefault(bool isDefault)
{
    m_isDefault = isDefault;
    Refresh();
}

QFont SorvelButton::containerFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

QColor SorvelButton::color(quint32 value) const
{
    return systemcolor::resolve(value, palette());
}

QSize SorvelButton::sizeHint() const
{
    const QSize caption = m_caption.isEmpty() ? QSize()
                                               : captiontext::measure(fontMetrics(), m_caption, QWIDGETSIZE_MAX / 2);
    QSize block = caption;
    if (!m_picture.isNull()) {
        const QSize picture(m_pictureWidth, m_pictureHeight);
        const int gap = m_caption.isEmpty() ? 0 : ButtonLayout::Gap;
        if (m_picturePosition == ButtonLayout::PictureAbove || m_picturePosition == ButtonLayout::PictureBelow)
            block = QSize(qMax(caption.width(), picture.width()), caption.height() + gap + picture.height());
        else
            block = QSize(caption.width() + gap + picture.width(), qMax(caption.height(), picture.height()));
    }
    // The inner area is 8 pixels narrower and lower than the button; a little air around it.
    return QSize(qMax(75, block.width() + 16), qMax(23, block.height() + 14));
}

void SorvelButton::nameByCaption()
{
    // A screen reader names the button by its caption, not by the group it stands in. A name
    // the screen gave it (a picture-only button has no caption to read) stays.
    const QString captionName = readOutCaption(m_caption);
    if (accessibleName() == m_nameFromCaption)
        setAccessibleName(captionName);
    m_nameFromCaption = captionName;
}

void SorvelButton::Refresh()
{
    nameByCaption();
    ButtonLayout::Input input;
    input.client = size();
    input.hasPicture = !m_picture.isNull();
    input.hasCaption = !m_caption.isEmpty();
    input.picture = QSize(m_pictureWidth, m_pictureHeight);
    input.picturePosition = m_picturePosition;
    const QFontMetrics metrics = fontMetrics();
    m_layout.calculate(input, [&](int wrapWidth) { return captiontext::measure(metrics, m_caption, wrapWidth); });

    const qreal ratio = devicePixelRatioF();
    QPixmap face(size() * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(color(m_backColor));
    QPainter painter(&face);
    painter.setFont(font());
    DrawPicture(painter);
    if (g_HasFocus && m_showFocusRect)
        DrawFocus(painter);
    DrawCaption(painter);
    DrawBorder(painter);
    painter.end();
    m_face = face;
    update();
}

void SorvelButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_face);
}

// The picture is composed at its own size over the picture background (greyed when the
// button is disabled), then stretched to PictureWidth x PictureHeight; pressed, it sits one
// pixel right and down.
void SorvelButton::DrawPicture(QPainter &painter)
{
    if (m_picture.isNull())
        return;
    const ButtonRect target = g_Pressed ? m_layout.g_PictureRect.translated(1, 1) : m_layout.g_PictureRect;
    QPixmap shown = m_picture;
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        shown = style()->generatedIconPixmap(QIcon::Disabled, m_picture, &option);
    }
    QPixmap surface(naturalSize(m_picture));
    surface.fill(color(m_pictBackColor));
    QPainter surfacePainter(&surface);
    surfacePainter.drawPixmap(0, 0, shown);
    surfacePainter.end();
    painter.drawPixmap(target.toQRect(), surface);
}

// A dotted rectangle just inside the focus rectangle's right and bottom edges.
void SorvelButton::DrawFocus(QPainter &painter)
{
    const ButtonRect &r = m_layout.g_FocusRect;
    QPen pen(color(m_foreColor), 0);
    pen.setDashPattern({1, 1});
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
    painter.restore();
}

// Enabled: in ForeColor. Disabled: engraved, 3D highlight one pixel right and down under
// button shadow.
void SorvelButton::DrawCaption(QPainter &painter)
{
    if (m_caption.isEmpty())
        return;
    const ButtonRect rect = g_Pressed ? m_layout.g_CaptionRect.translated(1, 1) : m_layout.g_CaptionRect;
    if (isEnabled()) {
        captiontext::draw(painter, rect.toQRect(), m_caption, color(m_foreColor));
        return;
    }
    const ButtonRect engraved{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom};
    captiontext::draw(painter, engraved.toQRect(), m_caption, color(systemcolor::Highlight3D));
    captiontext::draw(painter, rect.toQRect(), m_caption, color(systemcolor::ButtonShadow));
}

// Outline boxes cover both corner pixels: a box from (0, 0) to (W - 1, H - 1) runs along the
// client area's edge.
void SorvelButton::DrawBorder(QPainter &painter)
{
    buttonborder::State state;
    state.edged = m_borderEdged;
    state.raised = m_raised;
    state.showBorderOnFocus = m_showBorderOnFocus;
    state.isDefault = m_isDefault;
    state.pressed = g_Pressed;
    state.hover = g_Hover;
    state.hasFocus = g_HasFocus;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (const buttonborder::Stroke &stroke : buttonborder::strokes(size(), state)) {
        painter.setPen(QPen(color(stroke.color), 0));
        if (stroke.kind == buttonborder::Stroke::Box)
            painter.drawRect(QRectF(stroke.from, stroke.to));
        else
            painter.drawLine(stroke.from, stroke.to);
    }
    painter.restore();
}

// Qt also sends resize events without a change of size (a hidden button being grabbed);
// only a new size lays the button out again.
void SorvelButton::resizeEvent(QResizeEvent *)
{
    if (m_resizedTo == size())
        return;
    m_resizedTo = size();
    m_layout.resize(size());
    Refresh();
}

void SorvelButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        notify(QStringLiteral("Enabled"));
        Refresh();
        break;
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        Refresh();
        break;
    default:
        break;
    }
}

void SorvelButton::focusInEvent(QFocusEvent *)
{
    g_HasFocus = true;
    Refresh();
}

void SorvelButton::focusOutEvent(QFocusEvent *)
{
    g_HasFocus = false;
    g_Pressed = false;
    Refresh();
}

// Enter clicks as it goes down, Space too (drawn pressed until it comes up), but only when
// no key has gone down since the last key came up: a held key clicks once. Other keys go on
// to the form.
void SorvelButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool space = key == Qt::Key_Space;
    QPointer<SorvelButton> guard(this);
    if (!g_KeyLatch) {
        if (space) {
            g_Pressed = true;
            Refresh();
        }
        if (enter || space)
            click();
        if (!guard)
            return;
        g_KeyLatch = true;
    }
    event->setAccepted(enter || space);
    emit KeyDown(key, event->modifiers());
    if (guard && !event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
}

void SorvelButton::keyReleaseEvent(QKeyEvent *event)
{
    const int key = event->key();
    event->setAccepted(key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
    // A held key repeats its key-down alone; its key-up comes once, when it is let go.
    if (event->isAutoRepeat())
        return;
    if (key == Qt::Key_Space) {
        g_Pressed = false;
        Refresh();
    }
    g_KeyLatch = false;
    emit KeyUp(key, event->modifiers());
}

void SorvelButton::accessKeyPress(int keyAscii)
{
    if (isEnabled() && (keyAscii == 13 || keyAscii == 27))
        click();
}

// Every activation goes through QAbstractButton::click(), so Click and clicked come once
// each and a disabled button raises neither.
void SorvelButton::onClicked()
{
    QPointer<SorvelButton> guard(this);
    emit Click();
    if (guard)
        GoToURL();
}

bool SorvelButton::isInside(QPointF pos) const
{
    return pos.x() >= 0 && pos.x() < width() && pos.y() >= 0 && pos.y() < height();
}

void SorvelButton::press(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF pos)
{
    g_LastButton = button;
    g_LastShift = shift;
    g_LastPos = pos;
    if (button != Qt::RightButton) {
        g_Pressed = true;
        Refresh();
    }
    emit MouseDown(button, shift, pos.x(), pos.y());
}

void SorvelButton::mousePressEvent(QMouseEvent *event)
{
    press(event->button(), event->modifiers(), event->position());
}

// A double click presses again with the first press's button, shift state and position; the
// release that follows clicks as usual.
void SorvelButton::mouseDoubleClickEvent(QMouseEvent *)
{
    press(g_LastButton, g_LastShift, g_LastPos);
}

void SorvelButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    if (isInside(pos) && !g_Hover) {
        OverTimer.start();
        g_Hover = true;
        if (!m_pictureHover.isNull())
            m_picture = m_pictureHover;
        emit MouseIn(event->modifiers());
        Refresh();
    }
    emit MouseMove(event->buttons(), event->modifiers(), pos.x(), pos.y());
}

void SorvelButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    QPointer<SorvelButton> guard(this);
    g_Pressed = false;
    if (event->button() != Qt::RightButton) {
        Refresh();
        if (isInside(pos))
            click();
    }
    if (guard)
        emit MouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
}

// The pointer's leaving is found here, not by a leave notification. Pressed and away, the
// button is drawn unpressed but still counts as pressed. A disabled button is never the
// window under the pointer, so a button disabled by its own Click ends its hover at once.
void SorvelButton::OverTimer_Timer()
{
    if (isEnabled() && QApplication::widgetAt(QCursor::pos()) == this)
        return;
    OverTimer.stop();
    g_Hover = false;
    m_picture = g_NormalPicture;
    emit MouseOut(g_LastShift);
    Refresh();
    if (g_Pressed) {
        g_Pressed = false;
        Refresh();
        g_Pressed = true;
    }
}

void SorvelButton::GoToURL()
{
    if (m_url.startsWith(QLatin1String("mailto:"), Qt::CaseSensitive))
        ShellOpen(m_url);
    else if (!m_url.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(m_url));
}

// The desktop's mail program opens the address; whether it could is not looked at.
void SorvelButton::ShellOpen(const QString &target)
{
    QDesktopServices::openUrl(QUrl(target));
}
