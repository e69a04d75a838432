#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// Cash/bank unbalance check of the working month (toolbar "&Sistem" > "Check Unbalance"):
// "Proses" runs UnbalanceCheck and shows unBALANCE.RPT on tmpUNBALANCE and viewJOURNAL.
// The screen stays open for another run.
class formUNBALANCE : public QWidget
{
public:
    explicit formUNBALANCE(QWidget *parent = nullptr);

    QLabel *title = nullptr;
    QPushButton *cmd_proses = nullptr;

private:
    void proses();

    int m_month = 0;
};
