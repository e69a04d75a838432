/*
 * Builds the check-screen layout with a ResultGridModel grid. It puts together a title band, a
 * group box holding the read-only grid, and a 90 by 30 "Periksa" SorvelButton in one fixed-size
 * vertical layout. Database errors are shown as "<number> - <description>" under the screen's
 * caption.
 */
#include "posting/checkscreen.h"

#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "controls/sorvelbutton.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/titleband.h"
#include "posting/resultgridmodel.h"

namespace checkscreen {

QTableView *build(QWidget &screen, const QString &title, const QString &frameCaption, ResultGridModel *model,
                  SorvelButton **button)
{
    auto *grid = new QTableView(&screen);
    grid->setObjectName(QStringLiteral("flexi"));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setMinimumSize(480, 300);

    auto *frame = new QGroupBox(frameCaption, &screen);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grid);

    *button = new SorvelButton(&screen);
    (*button)->setObjectName(QStringLiteral("btn_periksa"));
    (*button)->setCaption(QStringLiteral("Periksa"));
    (*button)->setFixedSize(90, 30);

    // The outer layout has no side margins, so the title band spans the full width; the body adds
    // its own 12-pixel sides.
    auto *layout = new QVBoxLayout(&screen);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(ui::titleBand(title, &screen));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 0);
    body->addWidget(frame);
    body->addWidget(*button, 0, Qt::AlignHCenter);
    layout->addLayout(body);
    // SetFixedSize makes the screen take exactly the size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return grid;
}

void showError(const QWidget &screen, int number, const QString &description)
{
    // The caption is the screen's window title, so each check shows its own.
    ui::showMessage(QString::number(number) + QStringLiteral(" - ") + description, ui::Icon::Critical,
                    screen.windowTitle());
}

} // namespace checkscreen
