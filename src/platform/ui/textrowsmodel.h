#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

// Read-only rows of text for a grid: the header texts, one text per cell, and an
// alignment per column (for its cells and its header). Rows are filled whole, so a grid
// holds nothing open on the database while the user chooses.
class TextRowsModel : public QAbstractTableModel
{
public:
    explicit TextRowsModel(const QStringList &headers, QObject *parent = nullptr);

    // Replaces every row; a row shorter than the header reads empty in its missing cells.
    void setRows(const QList<QStringList> &rows);
    // Puts the row at `row`, or appends it when row is the row count.
    void setRow(int row, const QStringList &texts);
    void removeRowAt(int row);
    QString text(int row, int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
    QHash<int, Qt::Alignment> m_alignments;
};
