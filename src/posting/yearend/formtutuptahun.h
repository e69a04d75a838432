#pragma once

#include <QDate>
#include <QWidget>

class QLabel;
class SorvelButton;

// Year-end closing (CLOSING > TUTUP TAHUN, month 12): after two confirmations the year's
// movements roll into the balances brought forward, the month tables are emptied and the
// fiscal-year start moves one year on, all in one transaction. Shows the fiscal-year start
// from X_TAHUN; without a readable date there it says so and cannot close. Once a closing
// has committed, the program enters, posts and closes nothing more until it is started again.
class formTUTUPTAHUN : public QWidget
{
public:
    explicit formTUTUPTAHUN(QWidget *parent = nullptr);

    QLabel *lbl = nullptr;
    QLabel *lbl2 = nullptr;
    SorvelButton *cmdPROSES = nullptr;

    QDate fiscalYearStart() const { return m_fiscalStart; }
    void proses();

private:
    void buildLayout();
    void loadFiscalYear();
    void showFiscalYear();
    bool confirmed(const QString &question) const;

    QDate m_fiscalStart;
};
