#pragma once

#include "platform/ui/entrydialog.h"

class QLineEdit;
class QPushButton;

// Fiscal-period choice, the last start-up screen: the working month and year. "OK"
// reconnects to the chosen year's database and fills the period fields of AppState
// (PeriodChoice); AppState.periodOK tells Main whether it succeeded.
class formTAHUN : public EntryDialog
{
public:
    // Reads X_TAHUN and X_BULAN from the connection; throws DbError when X_TAHUN holds
    // no date.
    explicit formTAHUN(QWidget *parent = nullptr);

    QLineEdit *txtBULAN = nullptr;
    QLineEdit *txtTAHUN = nullptr;
    QPushButton *cmdOK = nullptr;

private:
    void buildLayout();
    bool leaveMonth();
    bool leaveYear();
    void okClicked();
    void showError(const QString &text);

    QString m_previousMonth;
};
