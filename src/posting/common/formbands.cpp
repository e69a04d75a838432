/*
 * Makes QLabels for the posting screens: a grey, right-aligned title band, a centred title in a
 * given colour, and a centred progress label with a given object name. Both title kinds share one
 * bold italic serif font.
 */
#include "posting/common/formbands.h"

#include <QColor>
#include <QFont>
#include <QLabel>

namespace posting {

namespace {

// The one font used by both title kinds.
QFont titleFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

} // namespace

QLabel *greyBand(const QString &text, QWidget *parent)
{
    auto *band = new QLabel(text, parent);
    // Both title kinds get the object name "title".
    band->setObjectName(QStringLiteral("title"));
    band->setAccessibleName(text);
    band->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    band->setFont(titleFont());
    // The colours and padding come from a style sheet, not from palette settings.
    band->setStyleSheet(QStringLiteral("background: #808080; color: white; padding: 6px 14px;"));
    return band;
}

QLabel *titleLabel(const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("title"));
    label->setAccessibleName(text);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(titleFont());
    // color.name() gives the colour in #rrggbb form for the style sheet.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

QLabel *progressLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    // The progress label uses its own 12-point font rather than the title font.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(12);
    label->setFont(font);
    return label;
}

} // namespace posting
