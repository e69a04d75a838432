#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

#include "posting/cashbank/acckbmap.h"
#include "posting/cashbank/cashbanklegpass.h"
#include "posting/cashbank/cashbankmonth.h"
#include "posting/cashbank/untypedleglist.h"

class Database;
class WriteTransaction;

// Cash/bank posting of one month: the movement of every cash/bank account in KB, the
// inter-office vouchers of [mmGT0] joined in, ACCKB extended from the ranges of JENISTR,
// a transaction type for every leg and joined line, the untyped legs listed in tmpERRKB,
// and, when every leg has a type, the month's and daily totals of every type in JENISTR.
//
// One run is one transaction. A run that stops at untyped legs is a finished run: what it
// wrote up to there stays, the totals are left as they were. A database error undoes the
// whole run.
//
// The month is never held in memory: on the server the engine groups and types the legs
// (see CashBankMonth); on the embedded engine one ordered read types them (see
// CashBankLegPass). What the run keeps is bounded by the chart of accounts and the
// transaction types. Only what changes is written, so a repeated run writes nothing.
class CashBankPosting
{
public:
    struct Progress
    {
        std::function<void(const QString &)> step;   // the step under way
        std::function<void(const QString &)> item;   // the type, leg or line in hand
    };

    CashBankPosting(Database &db, int month, const QString &branchCode);

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Runs the posting; false when legs were left without a type (listed in tmpERRKB).
    // Throws FiscalYearMoved, posting nothing, when the year was closed meanwhile. A KB
    // movement or a type total beyond its column stops it, nothing posted, with the overflow
    // message naming the account or the type and GlPosting::notPostedText().
    bool run();
    // Legs listed in tmpERRKB by the last run.
    int untypedLegs() const { return m_untyped; }

    // The branch code of the head office, where the 0710/0720 accounts mark no voucher.
    static bool isHeadOffice(const QString &branchCode);

private:
    bool prepareTypes(WriteTransaction &write);
    void postMovements(WriteTransaction &write, const QList<CashBankMonth::LegGroup> &groups);
    void typeLegsAndLines(WriteTransaction &write, const QList<CashBankMonth::LegGroup> &groups);
    void typeInOnePass(WriteTransaction &write);
    QVariantList typeRow(const QString &account, const QString &side) const;
    void writeTotals(WriteTransaction &write);
    void step(const QString &text) const;
    void item(const QString &text) const;

    Database &m_db;
    int m_month;
    QString m_branchCode;
    Progress m_progress;
    CashBankMonth m_tables;
    QSet<QString> m_cashBank;   // codeKey of the cash/bank accounts
    AccKbMap m_map;
    UntypedLegList m_untypedList;
    int m_untyped = 0;
    std::unique_ptr<CashBankLegPass> m_onePass;   // the embedded engine's pass, for its totals
};
