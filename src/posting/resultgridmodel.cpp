/*
 * Backs a read-only table view with rows that setRows replaces whole. The headers fix the column
 * count, and the columns in the amount set are right-aligned and shown as grouped money text.
 */
#include "posting/resultgridmodel.h"

#include "core/moneyamount.h"
#include "platform/db/dbvalue.h"

ResultGridModel::ResultGridModel(const QStringList &headers, const QSet<int> &amountColumns, QObject *parent)
    : QAbstractTableModel(parent), m_headers(headers), m_amountColumns(amountColumns)
{
}

void ResultGridModel::setRows(const QList<QVariantList> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int ResultGridModel::rowCount(const QModelIndex &parent) const
{
    // Flat table: a valid parent has no children, as Qt's table models require.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ResultGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant ResultGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_headers.size())
        return {};
    const bool amount = m_amountColumns.contains(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    // A row shorter than the headers is tolerated, because value() gives a null QVariant for a
    // missing column.
    const QVariant value = m_rows.at(index.row()).value(index.column());
    // Null amounts skip MoneyAmount and fall through to dbvalue::toText like any other value.
    if (amount && !value.isNull())
        return MoneyAmount::fromVariant(value).toGroupedString();
    return dbvalue::toText(value);
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_headers.value(section);
    // Vertical headers number the rows from 1.
    return section + 1;
}
