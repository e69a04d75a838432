#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "transactions/cashbank/detailfields.h"

class Database;
class WriteTransaction;
class QueryRows;

// What every row written for one cash/bank voucher carries besides its item.
struct KbVoucherHeader
{
    QString number;   // BT_NO (REFNO of the legs): the prefix and the typed sequence, "BR03001"
    QDate date;       // the voucher date, a day
    QString src;      // "REC" receipt, "DNP" disbursement
};

// A work row read back: its NOTRX and its item.
struct KbWorkRow
{
    qint64 notrx = 0;
    DetailFields fields;
};

// HISTRANS: the items of cash/bank vouchers being entered, one row per confirmed item under
// the voucher number in the boxes, until the voucher is saved. The row keeps the item's
// giro number and payment period too, so an item loaded back has them. Numbers compare as
// codes. Database errors reach the caller as DbError.
class KbWorkTable
{
public:
    explicit KbWorkTable(Database &db) : m_db(db) {}

    // Adds the item's row and returns its NOTRX, read back from the insert itself.
    qint64 insert(const KbVoucherHeader &header, const DetailFields &fields);
    // Rewrites the row of the NOTRX.
    void update(qint64 notrx, const KbVoucherHeader &header, const DetailFields &fields);
    void remove(qint64 notrx);
    // The number's rows in NOTRX order.
    QList<KbWorkRow> rows(const QString &number) const;
    // In a save's transaction: deletes the rows of the NOTRX (the saved items' own, whatever
    // number they were confirmed under; 0 is none); false, when one of them is gone, tells
    // that another program saved or deleted its item meanwhile (workrows::take).
    bool take(WriteTransaction &write, const QList<qint64> &notrx);
    // Deletes every row of the number (its voucher has been saved).
    void removeVoucher(WriteTransaction &write, const QString &number);

private:
    Database &m_db;
};

// The item columns both HISTRANS and TRANSmm are read with, in this order, and the item
// they give from a query positioned on a row.
QString kbItemColumns();
DetailFields readItemColumns(const QueryRows &query, int first = 0);

