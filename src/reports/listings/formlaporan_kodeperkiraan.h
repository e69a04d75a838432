#pragma once

#include <QWidget>

#include "reports/listings/chartlistingrequest.h"

class AccountBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class SorvelButton;

// The chart-of-accounts listing (LISTING > PERKIRAAN): every account, the posting accounts
// or a range of account numbers, printed from GM0 inside the main window.
class formLAPORAN_KODEPERKIRAAN : public QWidget
{
public:
    explicit formLAPORAN_KODEPERKIRAAN(QWidget *parent = nullptr);

    // The choice as the print reads it.
    ChartListingChoice choice() const;

    QLabel *title = nullptr;
    QRadioButton *opt_semua = nullptr;
    QRadioButton *opt_tertentu = nullptr;
    QRadioButton *opt_posting = nullptr;
    QGroupBox *frmTERTENTU = nullptr;
    AccountBox *txtACCNO1 = nullptr;
    AccountBox *txtACCNO2 = nullptr;
    SorvelButton *btnCETAKLAPORAN = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    AccountBox *accountBox(const QString &name, QWidget *parent);
    void wholeChart();
    void rangeChosen();
    bool leaveUpper();
    void print();

};
