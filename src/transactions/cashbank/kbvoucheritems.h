#pragma once

#include <QList>
#include <QString>

#include "core/moneyamount.h"
#include "transactions/cashbank/detailfields.h"

// One item of a cash/bank voucher in the screen's list.
struct KbVoucherItem
{
    QString no;           // "No": the item count plus one when it was added
    DetailFields fields;
    qint64 notrx = 0;     // its work row in HISTRANS; 0 when it has none
};

// The items of the cash/bank voucher on the screen and their running total: "D" items
// count plus and "C" items minus, so a receipt of D 100 and C 30 stands at 70. Items keep
// their "No" when others are deleted; a new item gets the count plus one.
class KbVoucherItems
{
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const KbVoucherItem &at(int index) const { return m_items.at(index); }
    const QList<KbVoucherItem> &items() const { return m_items; }
    // The items' fields in list order.
    QList<DetailFields> fields() const;

    // Appends an item numbered the count plus one; returns its index.
    int append(const DetailFields &fields, qint64 notrx = 0);
    // Gives the item new fields; its "No" and its work row stay.
    void change(int index, const DetailFields &fields);
    void setNotrx(int index, qint64 notrx) { m_items[index].notrx = notrx; }
    void removeAt(int index) { m_items.removeAt(index); }
    void clear() { m_items.clear(); }

    // The NOTRX of the items that have a work row, in list order.
    QList<qint64> workRows() const;
    // True when an item has that work row (n > 0).
    bool hasNotrx(qint64 notrx) const;

    // The signed sum of the items' amounts: debits minus credits.
    MoneyAmount total() const;
    // The voucher value as the screen shows it: the total without its sign, "1,250.00".
    QString shownValue() const;

private:
    QList<KbVoucherItem> m_items;
};
