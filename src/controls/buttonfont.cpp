/*
 * Each setter changes one attribute of the held QFont before it emits FontChanged with that
 * attribute's name, so a listener already reads the new font. assign() goes through the setters
 * and so emits six signals for one copy.
 */
#include "controls/buttonfont.h"

void ButtonFont::setName(const QString &name)
{
    m_font.setFamily(name);
    emit FontChanged(QStringLiteral("Name"));
}

void ButtonFont::setSize(qreal points)
{
    m_font.setPointSizeF(points);
    emit FontChanged(QStringLiteral("Size"));
}

void ButtonFont::setBold(bool bold)
{
    m_font.setBold(bold);
    emit FontChanged(QStringLiteral("Bold"));
}

void ButtonFont::setItalic(bool italic)
{
    m_font.setItalic(italic);
    emit FontChanged(QStringLiteral("Italic"));
}

void ButtonFont::setUnderline(bool underline)
{
    m_font.setUnderline(underline);
    emit FontChanged(QStringLiteral("Underline"));
}

void ButtonFont::setStrikethrough(bool strikethrough)
{
    m_font.setStrikeOut(strikethrough);
    emit FontChanged(QStringLiteral("Strikethrough"));
}

void ButtonFont::assign(const QFont &font)
{
    setName(font.family());
    // A pixel-sized font reports no positive point size, so its pixel size is copied directly and
    // still announced as "Size".
    if (font.pointSizeF() > 0) {
        setSize(font.pointSizeF());
    } else {
        m_font.setPixelSize(font.pixelSize());
        emit FontChanged(QStringLiteral("Size"));
    }
    setBold(font.bold());
    setItalic(font.italic());
    setUnderline(font.underline());
    setStrikethrough(font.strikeOut());
}
