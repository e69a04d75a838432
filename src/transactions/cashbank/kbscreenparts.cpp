/*
 * Builds the widgets that the voucher screen and its line dialog style alike. Each factory sets
 * only the shared look and leaves layout to the caller, and ownership passes through Qt's parent
 * argument.
 */
#include "transactions/cashbank/kbscreenparts.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "controls/sorvelbutton.h"
#include "platform/ui/lookupbanner.h"

namespace kbscreen {

QWidget *banner(QLabel *title, QWidget *parent)
{
    title->setStyleSheet(QStringLiteral("color: white;"));
    return ui::lookupBanner(title, QFont(QStringLiteral("Times New Roman"), 20, QFont::Bold, true), parent);
}

SorvelButton *button(const QString &name, const QString &caption, int standardPixmap, QWidget *parent)
{
    auto *b = new SorvelButton(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setPictureSize(SorvelButton::PictureSmall);
    // The int is cast to QStyle::StandardPixmap, so callers pass values of that enum. The icon is
    // drawn at 16x16 to match the small picture size.
    b->setPicture(QApplication::style()->standardIcon(QStyle::StandardPixmap(standardPixmap)).pixmap(16, 16));
    b->setRaised(true);
    // The button is at least 90 pixels wide, wider when the caption needs it, and always 30 high.
    b->setFixedSize(qMax(90, b->sizeHint().width()), 30);
    return b;
}

void makeDisplayOnly(QLineEdit *box)
{
    box->setEnabled(false);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: #ccffcc; color: black; }"));
}

QLineEdit *textBox(const QString &name, int length, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(length);
    return box;
}

} // namespace kbscreen
