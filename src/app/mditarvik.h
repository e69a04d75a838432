#pragma once

#include <QMainWindow>

class QMdiArea;

// The main window: menus, toolbar and status bar over the area of child screens.
class mdiTARVIK : public QMainWindow
{
    Q_OBJECT
public:
    explicit mdiTARVIK(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_area; }

private:
    QMdiArea *m_area = nullptr;
};
