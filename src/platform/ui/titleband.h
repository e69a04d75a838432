#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ui {

// The grey band across the top of a working screen, with the screen's title in white,
// Times New Roman bold italic, at its left.
QLabel *titleBand(const QString &title, QWidget *parent);

} // namespace ui
