/*
 * Wraps a grid's model to stripe rows by shown position, sort on header clicks and mark the sorted
 * header. sortByHeader and clearSort keep the column and order that headerData reads, and tell the
 * views to redraw the headers.
 */
#include "platform/ui/gridsortproxy.h"

#include <QLocale>

namespace {

// A number as the grid's comparison sees one: plain decimal text with an optional sign.
bool readNumber(const QString &text, double &value)
{
    bool ok = false;
    // Blanks around the text are dropped; text the C locale cannot read as a number, an empty cell
    // included, is no number.
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

} // namespace

GridSortProxy::GridSortProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Rows are sorted only when asked; changes in the source do not sort them again.
    setDynamicSortFilter(false);
}

void GridSortProxy::sortByHeader(int column)
{
    // Column 2 clicked twice goes ascending, then descending; column 3 clicked next starts
    // ascending.
    m_order = (column == m_sortedColumn && m_order == Qt::AscendingOrder) ? Qt::DescendingOrder
                                                                          : Qt::AscendingOrder;
    m_sortedColumn = column;
    sort(column, m_order);
    // The mark moves between headers, so every header is redrawn.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GridSortProxy::clearSort()
{
    m_sortedColumn = -1;
    m_order = Qt::AscendingOrder;
    // Column -1 gives back the source model's order.
    sort(-1);
    // qMax keeps the range valid when the model has no columns.
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}

void GridSortProxy::setStripes(const QColor &first, const QColor &second)
{
    m_stripes[0] = first;
    m_stripes[1] = second;
}

int GridSortProxy::compareGeneric(const QString &a, const QString &b)
{
    double x = 0;
    double y = 0;
    const bool aNumber = readNumber(a, x);
    const bool bNumber = readNumber(b, y);
    if (aNumber && bNumber)
        return x < y ? -1 : (x > y ? 1 : 0);
    if (aNumber != bNumber)
        return aNumber ? -1 : 1;
    return a.compare(b, Qt::CaseInsensitive);
}

bool GridSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (m_style == SortStyle::PlainText)
        return left.data().toString().compare(right.data().toString(), Qt::CaseSensitive) < 0;
    return compareGeneric(left.data().toString(), right.data().toString()) < 0;
}

QVariant GridSortProxy::data(const QModelIndex &index, int role) const
{
    // Stripes follow the proxy row, so they still alternate after a sort; an invalid first colour
    // turns them off.
    if (role == Qt::BackgroundRole && m_stripes[0].isValid() && index.isValid())
        return m_stripes[index.row() % 2];
    return QSortFilterProxyModel::data(index, role);
}

QVariant GridSortProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant value = QSortFilterProxyModel::headerData(section, orientation, role);
    // Only the horizontal display text of the sorted column is marked; every other request gets
    // the source header as it is.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section != m_sortedColumn
        || m_style == SortStyle::PlainText)
        return value;
    return (m_order == Qt::AscendingOrder ? QStringLiteral("> ") : QStringLiteral("< ")) + value.toString();
}
