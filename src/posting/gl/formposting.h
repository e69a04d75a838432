#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;
class SorvelButton;

// General-ledger posting of the working month (POSTING > POSTING): the signed-in user types
// their password again, the account check fills ERROR, and when it finds no offending line
// every posting account's movement of the month is written into GM0 and the screen closes.
// The check and the posting are one transaction, so what is posted is the month the check
// read; a failure changes nothing and leaves the screen in password entry.
class formPOSTING : public QWidget
{
public:
    explicit formPOSTING(QWidget *parent = nullptr);

    QLabel *lbl_password = nullptr;
    QLineEdit *txt_password = nullptr;
    QLabel *lbl_proses = nullptr;
    QProgressBar *PrB_proses = nullptr;
    SorvelButton *btn_proses = nullptr;

private:
    void buildLayout();
    void proses();
    void post();
    bool passwordMatches() const;
    void showProcessing(bool processing);
    void setProgress(int percent);

    QStackedWidget *m_state = nullptr;
};
