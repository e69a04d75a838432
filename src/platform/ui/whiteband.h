#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ui {

// The white band with a heading in large bold letters across the top of a start-up screen.
QLabel *whiteBand(const QString &text, QWidget *parent);

} // namespace ui
