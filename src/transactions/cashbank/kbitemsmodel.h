#pragma once

#include <QAbstractTableModel>

#include "transactions/cashbank/kbvoucheritems.h"

// The item list of the cash/bank voucher screen: twelve columns, amounts as
// "#,###,###,###,###,##0.#0", period dates as "dd/MM/yyyy", NO.TRX the work row's number
// or nothing.
class KbItemsModel : public QAbstractTableModel
{
public:
    enum Column { No, KasBank, Lawan, JenisTr, Dc, Penjelasan, Nilai, Giro, RateBunga, PeriodeAwal,
                  PeriodeAkhir, NoTrx, ColumnCount };

    explicit KbItemsModel(QObject *parent = nullptr);

    const KbVoucherItems &items() const { return m_items; }

    void clear();
    // Appends an item numbered the count plus one; returns its row.
    int append(const DetailFields &fields, qint64 notrx = 0);
    void change(int row, const DetailFields &fields);
    void setNotrx(int row, qint64 notrx);
    void remove(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell.
    static QString text(const KbVoucherItem &item, int column);
    // Width of a column in pixels.
    static int columnWidth(int column);

private:
    KbVoucherItems m_items;
};
