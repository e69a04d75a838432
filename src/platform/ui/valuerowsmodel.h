#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Read-only rows of values for a grid, one struct a row. Each column has its header, the
// text it shows of a row (the display format lives here, not in the data class that read the
// row) and an alignment for its cells and header. The screen reads a row back as the struct
// it put in, never as the text the grid shows. A blank row (empty cells, no value) stands
// for "no rows yet" in the grids that show one under their headers.
//
//     auto *rows = new ValueRowsModel<Account>({{"KODE", [](const Account &a) { return a.accno; }},
//                                               {"LEVEL", [](const Account &a) { return QString::number(a.level); }}},
//                                              this);
//     rows->setRows(accounts.gridRows());
//     if (const Account *a = rows->at(row)) ...
template <typename Row>
class ValueRowsModel : public QAbstractTableModel
{
public:
    struct Column
    {
        QString header;
        std::function<QString(const Row &)> text;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit ValueRowsModel(QList<Column> columns, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_columns(std::move(columns))
    {
    }

    // Replaces every row.
    void setRows(const QList<Row> &rows)
    {
        beginResetModel();
        m_rows.clear();
        for (const Row &r : rows)
            m_rows << r;
        endResetModel();
    }
    // One blank row and nothing else.
    void showBlankRow()
    {
        beginResetModel();
        m_rows = {std::nullopt};
        endResetModel();
    }
    // Puts the row at `row`, or appends it when row is the row count.
    void setRow(int row, const Row &value)
    {
        if (row == m_rows.size()) {
            beginInsertRows(QModelIndex(), row, row);
            m_rows << value;
            endInsertRows();
            return;
        }
        m_rows[row] = value;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    // Appends the row, in place of the blank row where that stands alone.
    void append(const Row &value) { setRow(blankOnly() ? 0 : int(m_rows.size()), value); }
    // The value of a row; nullptr for the blank row and for a row out of range.
    const Row *at(int row) const
    {
        if (row < 0 || row >= m_rows.size() || !m_rows.at(row))
            return nullptr;
        return &*m_rows.at(row);
    }
    // Whether the model holds the blank row alone.
    bool blankOnly() const { return m_rows.size() == 1 && !m_rows.first(); }
    QString text(int row, int column) const
    {
        const Row *value = at(row);
        if (!value || column < 0 || column >= m_columns.size())
            return QString();
        return m_columns.at(column).text(*value);
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid())
            return QVariant();
        if (role == Qt::DisplayRole)
            return text(index.row(), index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_columns.at(index.column()).alignment);
        return QVariant();
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
            return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        m_rows.remove(row, count);
        endRemoveRows();
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole)
            return m_columns.at(section).header;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_columns.at(section).alignment);
        return QVariant();
    }

private:
    QList<Column> m_columns;
    QList<std::optional<Row>> m_rows;
};
