/*
 * Holds a table of strings for a grid: the header list fixes the column count, each row is a
 * string list, and one alignment per column serves both its cells and its header. setRows(),
 * setRow() and removeRowAt() wrap each change in the model's reset, insert, remove or dataChanged
 * signals so attached views follow it.
 */
#include "platform/ui/textrowsmodel.h"

TextRowsModel::TextRowsModel(const QStringList &headers, QObject *parent)
    : QAbstractTableModel(parent), m_headers(headers)
{
}

void TextRowsModel::setRows(const QList<QStringList> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void TextRowsModel::setRow(int row, const QStringList &texts)
{
    // A row equal to the count appends; any other row must already exist.
    if (row == m_rows.size()) {
        beginInsertRows(QModelIndex(), row, row);
        m_rows << texts;
        endInsertRows();
        return;
    }
    m_rows[row] = texts;
    // The change covers the whole row, first column to the last header column.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TextRowsModel::removeRowAt(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

QString TextRowsModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    // value() gives an empty string for a column past the row's end, so a short row reads blank
    // there.
    return m_rows.at(row).value(column);
}

void TextRowsModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    // A later call for the same column replaces the earlier alignment.
    m_alignments.insert(column, alignment);
}

int TextRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no child rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant TextRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_alignments.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
    return QVariant();
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range get the base class's default header data.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headers.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_alignments.value(section, Qt::AlignLeft | Qt::AlignVCenter));
    return QVariant();
}
