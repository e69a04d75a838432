#pragma once

#include <QAbstractTableModel>

#include "transactions/journal/journalvoucher.h"

// The grid of the journal voucher screen over its lines. It always shows at least one row:
// with no lines, one empty row (the empty first line of a new voucher). Amounts read
// "###,###,###,##0.00", the rate "##0.00", NO.TRX the work-table number or nothing.
class JournalLinesModel : public QAbstractTableModel
{
public:
    enum Column { AccNo, Dc, Keterangan, JumlahRp, JumlahAsli, Rate, Valuta, NoTrx, ColumnCount };

    explicit JournalLinesModel(QObject *parent = nullptr);

    const JournalVoucher &voucher() const { return m_voucher; }
    // True for the empty row shown when there are no lines.
    bool isEmptyRow(int row) const { return row >= m_voucher.count(); }

    void clear();
    // Adds the line after the last one (in place of the empty row); returns its row.
    int append(const JournalLine &line);
    void replace(int row, const JournalLine &line);
    void remove(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Width of each column in pixels, as the screen lays the grid out.
    static int columnWidth(int column);

private:
    QString text(const JournalLine &line, int column) const;

    JournalVoucher m_voucher;
};
