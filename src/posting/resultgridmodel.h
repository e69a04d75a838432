#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariantList>

// A read-only grid of a check's result, as a grid bound to the query shows it: one column
// per field, headed by the field's name. Amount columns show "###,###,###,##0.00",
// right-aligned, independent of the user's locale.
class ResultGridModel : public QAbstractTableModel
{
public:
    ResultGridModel(const QStringList &headers, const QSet<int> &amountColumns, QObject *parent = nullptr);

    // Replaces every row; each row holds one value per column.
    void setRows(const QList<QVariantList> &rows);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QSet<int> m_amountColumns;
    QList<QVariantList> m_rows;
};
