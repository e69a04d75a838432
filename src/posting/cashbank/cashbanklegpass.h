#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>

#include "core/moneyamount.h"
#include "posting/cashbank/cashbankmonth.h"

class Database;
class WriteTransaction;
class TransactionTypeTotals;

// The month's cash/bank legs typed in one read of JOURNALmm on the embedded engine, where one
// read costs less than the statements CashBankMonth runs on the server: the legs come voucher
// by voucher along the index on the voucher key, each voucher's legs are grouped here, and
// each leg's own type, the type of its group, the KB movements and the typed legs' totals all
// come out of that read; only the legs whose type changes are written. The rules are those of
// CashBankMonth::typeLegs and ::legGroups. The voucher keys and their order are the
// engine's; the account, kind and side keys are worked out as the engine's UPPER(RTRIM())
// gives them (SqliteStatement::upperTrimmed).
//
// What the pass keeps is bounded by the chart of accounts and the types, plus the legs of
// the voucher in hand and a locator for each leg it writes.
class CashBankLegPass
{
public:
    // The ACCKB type of a leg off the cash/bank accounts, by the leg's account and side keys.
    using TypeOf = std::function<QString(const QString &accountKey, const QString &sideKey)>;

    // `cashBank`: the keys of the cash/bank accounts.
    CashBankLegPass(Database &db, int month, const QSet<QString> &cashBank, TypeOf typeOf);

    // Types the month's legs; returns the number of legs written.
    int run(WriteTransaction &write);

    // After run(): the legs whose TK is not blank summed by account and side, as
    // CashBankMonth::legGroups gives them (without `typed`), for the KB movements.
    const QList<CashBankMonth::LegGroup> &movementGroups() const { return m_movementGroups; }
    // After run(): (account key, side key, type, untyped) of every account and side a typed
    // leg has, as the type table of CashBankMonth::typeLegs has them.
    const QList<QVariantList> &typeRows() const { return m_typeRows; }
    // After run(): a typed leg on no account, or on an untyped account and side.
    bool hasUntypedLegs() const { return m_untypedLegs; }
    // After run(): counts the typed legs, with the types given them, toward `totals`.
    void addTotalsTo(TransactionTypeTotals &totals) const;

    // An account and side whose legs are listed as untyped: off the cash/bank accounts and
    // without a type.
    static bool isUntyped(bool cashBank, const QString &type);

private:
    class Work;

    Database &m_db;
    QString m_journal;
    QString m_trans;
    QSet<QString> m_cashBank;
    TypeOf m_typeOf;

    QList<QVariantList> m_typeRows;
    bool m_untypedLegs = false;
    QList<CashBankMonth::LegGroup> m_movementGroups;
    struct Total
    {
        QString type;
        QVariant trdate;
        QVariant jeniskb;
        QVariant dc;
        __int128 whole = 0;
    };
    QList<Total> m_totals;
};
