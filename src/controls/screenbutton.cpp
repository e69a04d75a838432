/*
 * Builds a SorvelButton from a ButtonStyle by setting, in order, its name, font, caption, an
 * optional small style picture, its raised look and one of three sizing rules. printButton()
 * applies the report print style to a fixed name and caption.
 */
#include "controls/screenbutton.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

#include "controls/sorvelbutton.h"

namespace screenparts {

SorvelButton *button(const ButtonStyle &style, const QString &name, const QString &caption, QWidget *parent,
                     int standardPixmap)
{
    auto *b = new SorvelButton(parent);
    b->setObjectName(name);
    if (!style.fontFamily.isEmpty()) {
        // The QFont constructor truncates the style's points to an integer, so the exact
        // fractional size is set again afterwards.
        b->setButtonFont(QFont(style.fontFamily, int(style.fontPoints)));
        b->buttonFont().setSize(style.fontPoints);
    }
    b->setCaption(caption);
    if (standardPixmap != noPicture) {
        // The picture size is set before the picture, giving a 16 x 16 picture area that matches
        // the 16 x 16 pixmap.
        b->setPictureSize(SorvelButton::PictureSmall);
        b->setPicture(QApplication::style()->standardIcon(QStyle::StandardPixmap(standardPixmap)).pixmap(16, 16));
    }
    if (style.raised)
        b->setRaised(true);   // a flat caption alone does not read as a button
    switch (style.sizing) {
    case ButtonStyle::Fixed:
        b->setFixedSize(style.width, style.height);
        break;
    case ButtonStyle::FitCaption:
        // This runs after caption, font and picture are set, so sizeHint() counts them. With a
        // style width of 60 and a hint of 90, the button becomes 90 wide.
        b->setFixedSize(qMax(style.width, b->sizeHint().width()), style.height);
        break;
    case ButtonStyle::MinimumHeight:
        b->setMinimumHeight(style.height);
        break;
    }
    return b;
}

SorvelButton *printButton(QWidget *parent)
{
    return button(reportPrintButton(), QStringLiteral("btnCETAKLAPORAN"), QStringLiteral("Cetak Laporan"), parent);
}

} // namespace screenparts
