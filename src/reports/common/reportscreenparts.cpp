/*
 * Builds the shared widgets of the statement and ledger screens. Each builder creates its widget
 * under the parent it is given and returns it. arrange puts the banner, the screen's own choices
 * and the print button into one fixed-size vertical layout.
 */
#include "reports/common/reportscreenparts.h"

#include <QDateEdit>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/sorvelbutton.h"
#include "platform/ui/lookupbanner.h"

namespace reportscreen {

QString caption()
{
    return QStringLiteral("::: Kalmera Vuradod");
}

QWidget *banner(QLabel *title, qreal pointSize, QWidget *parent)
{
    QFont font(QStringLiteral("Times New Roman"));
    // The size is a real number, so fractional point sizes are kept.
    font.setPointSizeF(pointSize);
    font.setBold(true);
    font.setItalic(true);
    return ui::lookupBanner(title, font, parent);
}

QDateEdit *dateBox(const QString &objectName, const QDate &date, QWidget *parent)
{
    auto *box = new QDateEdit(date, parent);
    box->setObjectName(objectName);
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    box->setReadOnly(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setFocusPolicy(Qt::NoFocus);
    // The inner line edit of a QDateEdit is a child widget; without this loop Tab could still stop
    // inside the box.
    for (QWidget *part : box->findChildren<QWidget *>())
        part->setFocusPolicy(Qt::NoFocus);
    return box;
}

SorvelButton *printButton(QWidget *parent)
{
    auto *button = new SorvelButton(parent);
    button->setObjectName(QStringLiteral("btnCETAKLAPORAN"));
    button->setButtonFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    button->buttonFont().setSize(8.25);
    button->setCaption(QStringLiteral("Cetak Laporan"));
    button->setRaised(true);
    button->setMinimumHeight(28);
    return button;
}

void arrange(QWidget *screen, QWidget *banner, QLayout *choices, SorvelButton *printButton)
{
    // The choices are indented 10 on each side, the same as the button row below.
    choices->setContentsMargins(10, 6, 10, 0);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 4, 10, 0);
    bottom->addWidget(printButton);
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(banner);
    layout->addLayout(choices);
    layout->addLayout(bottom);
    // SetFixedSize ties the screen to its layout's size hint, so the screen cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace reportscreen
