#pragma once

#include <QWidget>

class AccountBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// Company parameters (SYSTEM > PARAMETER): company and branch names and branch code, the
// first day of the fiscal year (only an ADMIN may change it) and the three accounts of the
// year's result. Save writes all seven at once and the next print carries the new names.
class formPARAMETER : public QWidget
{
public:
    // Reads the parameters; a database error reaches the caller and no screen opens.
    explicit formPARAMETER(QWidget *parent = nullptr);

    QLineEdit *txtX_COMP = nullptr;
    QLineEdit *txtX_COMPANY = nullptr;
    QLineEdit *txtX_KODE = nullptr;
    QDateEdit *dtpX_TAHUN = nullptr;
    AccountBox *txtX_PLACC = nullptr;
    AccountBox *txtX_RETAIN = nullptr;
    AccountBox *txtX_REVACC = nullptr;
    QPushButton *cmdSAVE = nullptr;

private:
    void buildLayout();
    void load();
    void save();
    QDate fiscalYearStartToSave() const;

    bool m_startStored = false;
    bool m_startSet = false;
};
