#pragma once

#include <QWidget>

#include "reports/statements/statementbuilder.h"

class QDateEdit;
class QLabel;
class QRadioButton;
class SorvelButton;

// The balance-sheet and profit-and-loss screens (formLAPORAN_NERACA1, formLAPORAN_RUGILABA1)
// are twins: the working period, a choice of the detailed or the summary statement, and
// "Cetak Laporan", which computes the statement of the working month and shows it.
class StatementScreen : public QWidget
{
public:
    struct Texts
    {
        QString heading;          // "Neraca "
        QString detailName;       // "opt_N1"
        QString detailText;       // "N1 - Detil"
        QString summaryName;      // "opt_N2"
        QString summaryText;      // "N2 - Ringkasan"
    };

    StatementScreen(StatementBuilder::Kind kind, const Texts &texts, QWidget *parent = nullptr);

    QLabel *title = nullptr;
    QDateEdit *dtpBULANINI = nullptr;
    QDateEdit *dtpFISKAL = nullptr;
    QRadioButton *optDetail = nullptr;
    QRadioButton *optSummary = nullptr;
    SorvelButton *btnCETAKLAPORAN = nullptr;

private:
    void buildLayout(const Texts &texts);
    void print();

    StatementBuilder::Kind m_kind;
};
