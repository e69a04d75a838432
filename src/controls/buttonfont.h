#pragma once

#include <QFont>
#include <QObject>

// The button's own font object: every change of one of its attributes is announced, so the
// button can take it as its drawing font and redraw. Copying a QFont out of it gives a value
// that no longer reaches the button.
class ButtonFont : public QObject
{
    Q_OBJECT
public:
    explicit ButtonFont(QObject *parent = nullptr) : QObject(parent) {}

    const QFont &font() const { return m_font; }
    // Replaces the whole font without announcing it (loading stored properties).
    void reset(const QFont &font) { m_font = font; }

    void setName(const QString &name);
    void setSize(qreal points);
    void setBold(bool bold);
    void setItalic(bool italic);
    void setUnderline(bool underline);
    void setStrikethrough(bool strikethrough);

    // Copies name, size, bold, italic, underline and strikethrough, in this order.
    void assign(const QFont &font);

signals:
    // The attribute that changed ("Name", "Size", "Bold", ...).
    void FontChanged(const QString &propertyName);

private:
    QFont m_font;
};
