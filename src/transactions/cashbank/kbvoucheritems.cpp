/*
 * Holds the screen's voucher items in a list and derives what saving and display need from them:
 * the plain fields to write, the work-row numbers to claim, and the signed total computed by
 * voucherImbalance. Indexes are not checked here.
 */
#include "transactions/cashbank/kbvoucheritems.h"

#include "core/voucherbalance.h"

int KbVoucherItems::append(const DetailFields &fields, qint64 notrx)
{
    // The No comes from the size before the append, so with two items present the new one gets
    // "3".
    m_items.append({QString::number(m_items.size() + 1), fields, notrx});
    return int(m_items.size()) - 1;
}

void KbVoucherItems::change(int index, const DetailFields &fields)
{
    m_items[index].fields = fields;
}

QList<DetailFields> KbVoucherItems::fields() const
{
    QList<DetailFields> all;
    for (const KbVoucherItem &item : m_items)
        all << item.fields;
    return all;
}

QList<qint64> KbVoucherItems::workRows() const
{
    QList<qint64> rows;
    for (const KbVoucherItem &item : m_items) {
        // Items never confirmed into the work table carry 0 and are left out.
        if (item.notrx != 0)
            rows << item.notrx;
    }
    return rows;
}

bool KbVoucherItems::hasNotrx(qint64 notrx) const
{
    // Zero means no work row, so it never matches an item.
    if (notrx == 0)
        return false;
    for (const KbVoucherItem &item : m_items)
        if (item.notrx == notrx)
            return true;
    return false;
}

MoneyAmount KbVoucherItems::total() const
{
    QList<SidedAmount> lines;
    for (const KbVoucherItem &item : m_items)
        lines << SidedAmount{item.fields.dc, item.fields.nilai};
    return voucherImbalance(lines);
}

QString KbVoucherItems::shownValue() const
{
    const MoneyAmount sum = total();
    // A negative total is negated for display: D 30 and C 100 give -70, shown as "70.00".
    return (sum < MoneyAmount() ? -sum : sum).toGroupedString();
}
