/*
 * A main window whose central widget is an MDI area, titled "Tarvik".
 */
#include "app/mditarvik.h"

#include <QMdiArea>

mdiTARVIK::mdiTARVIK(QWidget *parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    setCentralWidget(m_area);
    setWindowTitle(QStringLiteral("Tarvik"));
}
