#pragma once

#include <QWidget>

#include "reports/listings/dailylistingrequest.h"

class AccountBox;
class DateBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class SorvelButton;

// The daily transaction listing (LISTING > TRANSAKSI HARIAN): the lines of the working
// month, of journal vouchers only or of every source, grouped by date, account or
// reference, optionally limited by a range of dates, accounts and references; printed
// inside the main window.
class formLAPORAN_TRANSAKSIHARIAN : public QWidget
{
public:
    explicit formLAPORAN_TRANSAKSIHARIAN(QWidget *parent = nullptr);

    // The choices as the print reads them.
    DailyListingChoice choice() const;

    QLabel *title = nullptr;
    QRadioButton *opt_input_GL = nullptr;
    QRadioButton *opt_input_Semua = nullptr;
    QRadioButton *opt_tgl = nullptr;
    QRadioButton *opt_kode = nullptr;
    QRadioButton *opt_referensi = nullptr;
    QRadioButton *opt_semua = nullptr;
    QRadioButton *opt_batastertentu = nullptr;
    QGroupBox *frmRANGE = nullptr;
    DateBox *dtpTANGGAL1 = nullptr;
    DateBox *dtpTANGGAL2 = nullptr;
    AccountBox *txtACCNO1 = nullptr;
    AccountBox *txtACCNO2 = nullptr;
    QLineEdit *txtREF1 = nullptr;
    QLineEdit *txtREF2 = nullptr;
    SorvelButton *btnCETAKLAPORAN = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<QLineEdit *> rangeBoxes() const;
    void buildLayout();
    QGroupBox *optionGroup(const QString &caption, std::initializer_list<QRadioButton *> options);
    QGroupBox *buildRange();
    void connectControls();
    void noLimits();
    void limitsChosen();
    bool checkDate(DateBox *box);
    bool leaveUpperDate();
    void print();
};
