/*
 * Builds the layout that the two grid checks share: a read-only grid that selects whole rows,
 * inside a framed group, laid out by screenparts with the "Periksa" button under the screen's
 * title. It also reports a database error in one format, a number and a description, under the
 * screen's caption.
 */
#include "posting/checks/checkscreen.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textrowsmodel.h"

namespace checkscreen {

QTableView *build(QWidget &screen, const QString &title, const QString &frameCaption, TextRowsModel *model,
                  SorvelButton **button)
{
    // The grid is a child of the screen and is deleted with it.
    auto *grid = new QTableView(&screen);
    grid->setObjectName(QStringLiteral("flexi"));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Row height follows the font: one line of text plus six pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setMinimumSize(480, 300);

    auto *frame = screenparts::groupBox(frameCaption, &screen);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(grid);

    *button = screenparts::button(screenparts::monthEndButton(), QStringLiteral("btn_periksa"), QStringLiteral("Periksa"), &screen);
    // The button is created before this call because the layout places it under the frame.
    screenparts::layOutMonthEnd(screen, title, frame, *button);
    return grid;
}

void showError(const QWidget &screen, int number, const QString &description)
{
    // The message caption is the screen's own window title.
    ui::showMessage(QString::number(number) + QStringLiteral(" - ") + description, ui::Icon::Critical,
                    screen.windowTitle());
}

} // namespace checkscreen
