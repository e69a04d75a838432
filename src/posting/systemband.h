#pragma once

#include <QString>

class QLabel;
class QWidget;

// The grey band across the top of the backup and legacy-import screens, with the screen's
// heading in white Times New Roman bold italic.
QLabel *systemBand(const QString &heading, QWidget *parent);
