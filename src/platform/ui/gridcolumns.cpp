/*
 * Widens a grid column so its header and sample fit, never making it narrower than the width
 * asked.
 */
#include "platform/ui/gridcolumns.h"

#include <QHeaderView>
#include <QTableView>

namespace ui {

void fitColumnWidth(QTableView *grid, int column, int width, const QString &sample)
{
    const QString header = grid->model()->headerData(column, Qt::Horizontal).toString();
    // Added to each measured text: a sample 60 pixels wide needs 74.
    const int padding = 14;
    width = qMax(width, grid->fontMetrics().horizontalAdvance(sample) + padding);
    width = qMax(width, grid->horizontalHeader()->fontMetrics().horizontalAdvance(header) + padding);
    grid->horizontalHeader()->resizeSection(column, width);
}

} // namespace ui
