#pragma once

#include <QString>

class QWidget;
class SorvelButton;

// The shape of the GL month-end screens: the grey title band across the top, the screen's content
// under it and its one button centred below; the window keeps the size this gives it.
namespace screenlayout {

// The screen's button ("Proses", "Periksa").
SorvelButton *button(QWidget &screen, const QString &objectName, const QString &caption);
void layOut(QWidget &screen, const QString &title, QWidget *content, QWidget *button);

} // namespace screenlayout
