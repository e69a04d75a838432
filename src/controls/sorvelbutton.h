#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QTimer>

#include "controls/buttonfont.h"
#include "controls/buttonlayout.h"

class PropertyStore;
class QPainter;

// The program's own push button. It draws its picture, caption and border itself into a
// retained face (normal, hover, pressed, focused, default and disabled looks) and raises
// Click when a mouse button other than the right one is released over it, when Enter or
// Space goes down, and when the form hands it Enter or Esc as its access key. A screen
// declares an instance by its stored properties (ReadProperties); property changes tell the
// form through propertyChanged under their stored names.
//
// Colours are stored colour values (see systemcolor.h); pictures are pixmaps, a null pixmap
// meaning no picture. Coordinates are pixels of the client area.
class SorvelButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int PicturePosition READ picturePosition WRITE setPicturePosition)
    Q_PROPERTY(QPixmap Picture READ picture WRITE setPicture)
    Q_PROPERTY(int PictureWidth READ pictureWidth WRITE setPictureWidth)
    Q_PROPERTY(int PictureHeight READ pictureHeight WRITE setPictureHeight)
    Q_PROPERTY(int PictureSize READ pictureSize WRITE setPictureSize)
    Q_PROPERTY(QPixmap PictureHover READ pictureHover WRITE setPictureHover)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ buttonFontValue WRITE setButtonFont)
    Q_PROPERTY(QPixmap MouseIcon READ mouseIcon WRITE setMouseIcon)
    Q_PROPERTY(int MousePointer READ mousePointer WRITE setMousePointer)
    Q_PROPERTY(bool ShowBorderOnFocus READ showBorderOnFocus WRITE setShowBorderOnFocus)
    Q_PROPERTY(bool ShowFocusRect READ showFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(bool Raised READ raised WRITE setRaised)
    Q_PROPERTY(bool BorderEdged READ borderEdged WRITE setBorderEdged)
    Q_PROPERTY(QString URL READ url WRITE setURL)
    Q_PROPERTY(quint32 BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ foreColor WRITE setForeColor)

public:
    // PictureSize values.
    enum { PictureSmall = 0, PictureLarge = 1, PictureOwnSize = 2 };

    // A new instance: flat, picture left of the caption, focus rectangle shown, the
    // container's font and background, the caption the instance's object name.
    explicit SorvelButton(QWidget *parent = nullptr);

    // Loads every stored property from the store (absent names take their defaults; a store
    // without "Enabled" loads the button disabled), then redraws.
    void ReadProperties(const PropertyStore &store);
    // Saves every stored property with its default beside it.
    void WriteProperties(PropertyStore &store) const;

    // Lays the button out again and redraws its whole face.
    void Refresh();
    // Opens URL: a "mailto:" address, or any other address; nothing when URL is empty.
    void GoToURL();
    // A key the form hands to the button as its access key: Enter (13, the form's default
    // button) or Esc (27, its cancel button) click an enabled button; others do nothing.
    void accessKeyPress(int keyAscii);

    QString caption() const { return m_caption; }
    void setCaption(const QString &New_Caption);
    int picturePosition() const { return m_picturePosition; }
    void setPicturePosition(int New_PicturePosition);
    // The picture drawn now: the normal picture, or the hover picture while hovering.
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &New_Picture);
    int pictureWidth() const { return m_pictureWidth; }
    void setPictureWidth(int New_PictureWidth);
    int pictureHeight() const { return m_pictureHeight; }
    void setPictureHeight(int New_PictureHeight);
    int pictureSize() const { return m_pictureSize; }
    void setPictureSize(int New_PictureSize);
    QPixmap pictureHover() const { return m_pictureHover; }
    void setPictureHover(const QPixmap &New_PictureHover);
    // The button's font object: changing one of its attributes redraws the button.
    ButtonFont &buttonFont() { return g_Font; }
    // Copies the six attributes of New_Font into the button's font object.
    void setButtonFont(const QFont &New_Font);
    QPixmap mouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap &New_MouseIcon);
    int mousePointer() const { return m_mousePointer; }
    void setMousePointer(int New_MousePointer);
    bool showBorderOnFocus() const { return m_showBorderOnFocus; }
    void setShowBorderOnFocus(bool New_ShowBorderOnFocus);
    bool showFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool New_ShowFocusRect);
    bool raised() const { return m_raised; }
    void setRaised(bool New_Raised);
    bool borderEdged() const { return m_borderEdged; }
    void setBorderEdged(bool New_BorderEdged);
    QString url() const { return m_url; }
    void setURL(const QString &New_URL);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 New_BackColor);
    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 New_ForeColor);

    // The form's default button: drawn with the default frame (flat style only).
    bool isDefault() const { return m_isDefault; }
    void setDefault(bool isDefault);

    // Interaction state, as drawn.
    bool isPressed() const { return g_Pressed; }
    bool isHovering() const { return g_Hover; }
    bool isOverTimerActive() const { return OverTimer.isActive(); }
    const ButtonLayout &layoutRects() const { return m_layout; }

    QSize sizeHint() const override;

public slots:
    // The hover timer's tick: ends the hover once the pointer is over another window.
    void OverTimer_Timer();

signals:
    void Click();
    void KeyDown(int key, Qt::KeyboardModifiers shift);
    void KeyPress(int keyAscii);
    void KeyUp(int key, Qt::KeyboardModifiers shift);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, qreal x, qreal y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, qreal x, qreal y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, qreal x, qreal y);
    void MouseIn(Qt::KeyboardModifiers shift);
    // Carries the shift state of the last mouse press.
    void MouseOut(Qt::KeyboardModifiers shift);
    // A property changed, under its stored name ("Caption", "Picture", ...).
    void propertyChanged(const QString &storedName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    enum RedrawMode { Redraw, NoRedraw };
    template<typename T>
    void change(T &member, const T &value, const char *storedName, RedrawMode mode = Redraw);
    void InitProperties();
    // Names the button by its caption unless the screen named it otherwise.
    void nameByCaption();
    void g_Font_FontChanged(const QString &propertyName);
    void onClicked();
    void press(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPointF pos);
    bool isInside(QPointF pos) const;
    void notify(const QString &storedName) { emit propertyChanged(storedName); }
    void applyPointer();
    // Width and height for PictureSize, from the picture drawn now.
    void sizePictureFor(int pictureSize);
    QFont buttonFontValue() const { return g_Font.font(); }
    QFont containerFont() const;
    QColor color(quint32 value) const;

    void DrawPicture(QPainter &painter);
    void DrawFocus(QPainter &painter);
    void DrawCaption(QPainter &painter);
    void DrawBorder(QPainter &painter);
    void ShellOpen(const QString &target);

    ButtonLayout m_layout;
    ButtonFont g_Font;
    QTimer OverTimer;
    QPixmap m_face;                  // the retained image shown by paintEvent
    QSize m_resizedTo;               // the size the last resize handling saw

    QPixmap g_NormalPicture;
    QPixmap m_pictureHover;
    QString m_caption;
    int m_picturePosition = ButtonLayout::PictureLeft;
    QPixmap m_picture;
    int m_pictureWidth = 32;
    int m_pictureHeight = 32;
    int m_pictureSize = PictureLarge;
    bool g_HasFocus = false;
    bool g_Pressed = false;
    bool g_Hover = false;
    Qt::MouseButton g_LastButton = Qt::NoButton;
    Qt::KeyboardModifiers g_LastShift;
    QPointF g_LastPos;
    bool g_KeyLatch = false;
    QString m_url;
    bool m_borderEdged = false;
    bool m_raised = false;
    bool m_showBorderOnFocus = true;
    bool m_showFocusRect = true;
    quint32 m_backColor;
    quint32 m_foreColor;
    quint32 m_pictBackColor;         // background behind the picture before it is stretched
    int m_mousePointer = 0;
    QPixmap m_mouseIcon;
    bool m_isDefault = false;
    QString m_nameFromCaption;       // the name the caption last gave the button
};
