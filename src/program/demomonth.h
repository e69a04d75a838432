#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/moneyamount.h"

class Database;

// The demo branch's sample month: a few dozen receipts, disbursements and journal vouchers
// over the demo chart of accounts, saved as the voucher screens save them and posted as the
// month-end screens post them (cash/bank first, then the general ledger), so that a
// newcomer's first balance sheet shows something. The working month proposed at start-up
// (X_BULAN) becomes this month.
class DemoMonth
{
public:
    // One item of a cash/bank voucher: its counter account, description and amount.
    struct Item
    {
        QString lawan;
        QString desc;
        MoneyAmount amount;
    };
    // A cash/bank voucher: "D" receipt into, "C" disbursement from the cash/bank account.
    struct CashBankVoucher
    {
        QString number;
        int day = 1;
        QString dc;
        QString kasbank;
        QString jeniskb;
        QList<Item> items;
    };
    // A journal voucher of one debit line and its credit lines.
    struct JournalVoucher
    {
        QString reference;
        int day = 1;
        QString debit;
        QList<Item> credits;   // lawan is the credited account
        QString desc;
    };

    DemoMonth(Database &db, int year, int month);

    static QList<CashBankVoucher> cashBankVouchers(int month);
    static QList<JournalVoucher> journalVouchers(int month);

    // Saves and posts the month; every step its own transaction, as a user's would be.
    // Throws DbError, also when the posting finds fault with a voucher.
    void run();
    // What was done, one line each, for tarvik-initdb to print.
    QStringList report() const { return m_report; }

private:
    void save(const CashBankVoucher &v);
    void save(const JournalVoucher &v);
    void post();

    Database &m_db;
    int m_year;
    int m_month;
    QStringList m_report;
};
