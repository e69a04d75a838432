#pragma once

#include <QString>

class QTableView;

namespace ui {

// Sets a grid column's width, widened where its header or `sample` (the widest value it
// holds, such as "0000.0000.00" or an amount column's widest amount) would otherwise be cut:
// the width given is a minimum.
void fitColumnWidth(QTableView *grid, int column, int width, const QString &sample = QString());

} // namespace ui
