#pragma once

class QWidget;

namespace ui {

// Centred horizontally, its top at one third of the screen height the window leaves free
// (the start-up screens).
void placeUpperThird(QWidget &window);
// Centred both ways.
void placeCentred(QWidget &window);

} // namespace ui
