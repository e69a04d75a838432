#pragma once

#include <QWidget>

#include "reports/ledgers/ledgerprint.h"

class AccountBox;
class QDateEdit;
class QLabel;
class SorvelButton;

// The trial-balance and ledger screens (formLAPORAN_NERACASALDO, formLAPORAN_BUKUBESAR_BLN,
// formLAPORAN_BUKUBESAR_THN) are triplets: the working period, a first and a last account
// (both empty: every account) and "Cetak Laporan", which runs the report's procedure for
// the working month and the range and shows its result table.
//
// An account box takes ten positions ("1101.0001."): an account the lookup gives with more
// is cut to its first ten, so the range covers its group. The lookup of a box opens on F4
// or a double-click; leaving a box checks its account (checkAccount) and shows its
// description in blue. A value the check has put into the box is taken as it stands when
// the focus leaves again, so a group the lookup gave does not reopen the lookup.
class LedgerScreen : public QWidget
{
public:
    LedgerScreen(ledgerprint::Report report, const QString &heading, qreal headingPoints, QWidget *parent = nullptr);

    QLabel *title = nullptr;
    QDateEdit *dtpBULANINI = nullptr;
    QDateEdit *dtpFISKAL = nullptr;
    AccountBox *txtDARI = nullptr;
    AccountBox *txtSAMPAI = nullptr;
    QLabel *lblDARI = nullptr;
    QLabel *lblSAMPAI = nullptr;
    SorvelButton *btnCETAKLAPORAN = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout(const QString &heading, qreal headingPoints);
    AccountBox *accountBox(const QString &name);
    QLabel *descriptionLabel(const QString &name);
    void lookUp(AccountBox *box);
    void checkBox(AccountBox *box, QLabel *label);
    bool leaveFirst();
    bool leaveLast();
    void print();

    ledgerprint::Report m_report;
    QString m_checkedFirst;    // the value the last check left in txtDARI
    QString m_checkedLast;
};
