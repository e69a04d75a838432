/*
 * Builds the GL month-end screens from two parts: button makes the screen's fixed 90 by 30 button,
 * and layOut stacks the grey title band, then the content and that button (centred) into the
 * screen.
 */
#include "posting/common/screenlayout.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/sorvelbutton.h"
#include "posting/common/formbands.h"

namespace screenlayout {

SorvelButton *button(QWidget &screen, const QString &objectName, const QString &caption)
{
    auto *b = new SorvelButton(&screen);
    b->setObjectName(objectName);
    b->setCaption(caption);
    b->setFixedSize(90, 30);
    return b;
}

void layOut(QWidget &screen, const QString &title, QWidget *content, QWidget *button)
{
    auto *layout = new QVBoxLayout(&screen);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(posting::greyBand(title, &screen));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 0);
    body->setSpacing(10);
    body->addWidget(content);
    body->addWidget(button, 0, Qt::AlignHCenter);
    layout->addLayout(body);
    // SetFixedSize pins the window to the layout's size hint, so the screen cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace screenlayout
