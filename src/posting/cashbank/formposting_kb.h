#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "app/shell/reportrequest.h"

class QLabel;
class QPushButton;
class SorvelButton;

// Cash/bank posting of the working month (toolbar "&Sistem" > "Posting Data"). Opening it
// makes sure tmpERRKB exists and empties it; "Proses" runs CashBankPosting, showing each
// step and the item in hand; a run that leaves legs without a type shows "Cetak", which
// prints them. A completed run says so and closes the screen.
class formPOSTING_KB : public QWidget
{
public:
    // Throws DbError when tmpERRKB cannot be made ready.
    explicit formPOSTING_KB(QWidget *parent = nullptr);

    // The print of the untyped legs.
    static ReportRequest errorListRequest();

    QLabel *title = nullptr;
    QLabel *lblPROSES = nullptr;
    QLabel *lblKET = nullptr;
    QPushButton *cmd_proses = nullptr;
    SorvelButton *btn_cetak = nullptr;

private:
    void buildLayout();
    void proses();
    void cetak();
    void showStep(const QString &text);
    void showItem(const QString &text);
    void showPendingItem();
    void closeScreen();

    int m_month = 0;
    QElapsedTimer m_lastRepaint;
    QString m_pendingItem;
};
