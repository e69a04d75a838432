/*
 * Moves a window within its screen's free area, centred across, its top a share of the spare
 * height down.
 */
#include "platform/ui/windowplacement.h"

#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

void place(QWidget &window, int verticalShare)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize size = window.frameGeometry().size();
    // With 900 pixels free and a 300-pixel frame, share 3 puts the top 200 down; share 2 puts it
    // 300.
    window.move(free.left() + (free.width() - size.width()) / 2,
                free.top() + (free.height() - size.height()) / verticalShare);
}

} // namespace

void placeUpperThird(QWidget &window)
{
    place(window, 3);
}

void placeCentred(QWidget &window)
{
    place(window, 2);
}

} // namespace ui
