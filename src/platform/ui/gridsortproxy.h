#pragma once

#include <QColor>
#include <QSortFilterProxyModel>

// What a grid shows of its rows: striped, and sorted by a click on a column header.
//
// Stripes: the first shown row takes the first colour, the second the other, and so on,
// whatever the order (the program's grids: white, then the button face). No colours, no
// stripes.
//
// Header sort (sortByHeader): ascending when the column differs from the one sorted last,
// otherwise the order is reversed. The sorted column's header text reads "> KODE" when
// ascending, "< KODE" when descending; the other headers carry no mark. Rows compare
// "generically": two numbers as numbers, two other texts without case, a number before a
// text; equal rows keep their order. clearSort() returns to the model's order, unmarked.
// The plain-text style sorts by the text as it stands, with case (character codes, so
// "B" before "a"), and marks no header.
class GridSortProxy : public QSortFilterProxyModel
{
public:
    enum class SortStyle { Marked, PlainText };

    explicit GridSortProxy(QObject *parent = nullptr);

    void setSortStyle(SortStyle style) { m_style = style; }
    SortStyle sortStyle() const { return m_style; }

    void sortByHeader(int column);
    void clearSort();
    // -1 before the first header click.
    int sortedColumn() const { return m_sortedColumn; }
    Qt::SortOrder sortedOrder() const { return m_order; }

    void setStripes(const QColor &first, const QColor &second);

    // <0, 0, >0 as a sorts before, with or after b.
    static int compareGeneric(const QString &a, const QString &b);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    SortStyle m_style = SortStyle::Marked;
    int m_sortedColumn = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    QColor m_stripes[2];
};
