/*
 * Implements a read-only table view that always shows its rows through the GridSortProxy it owns,
 * so every row number its methods take or return is a row as shown, and sourceRow() maps one back
 * to the model. The constructor wires header clicks once, but they act only after
 * setHeaderSort(true) makes the sections clickable, and each sort clears the selection. Plain
 * Enter and a double-click on a valid cell both emit rowActivated(). searchTyped() turns the typed
 * text into a prefix pattern, findRow() scans the shown rows for the first match, and selectRow()
 * makes that row the selection.
 */
#include "platform/ui/stripedgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>

#include "core/likepattern.h"

StripedGrid::StripedGrid(QWidget *parent) : QTableView(parent), m_proxy(new GridSortProxy(this))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // Row height is the font's line height plus 6 pixels: a 13-pixel font gives 19-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    // Sections start unclickable, so a header click does nothing until setHeaderSort(true).
    horizontalHeader()->setSectionsClickable(false);
    // Default stripes: white for the first row, the application palette's button colour for the
    // second.
    setStripes(Qt::white, QApplication::palette().color(QPalette::Button));
    // The base class's setModel is called so the view always sees the proxy; a caller's model goes
    // in behind it through setSourceModel().
    QTableView::setModel(m_proxy);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &StripedGrid::headerClicked);
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // A double-click on empty space gives an invalid index and raises nothing.
        if (index.isValid())
            emit rowActivated();
    });
}

void StripedGrid::setSourceModel(QAbstractItemModel *model)
{
    m_proxy->setSourceModel(model);
}

QAbstractItemModel *StripedGrid::sourceModel() const
{
    return m_proxy->sourceModel();
}

void StripedGrid::setHeaderSort(bool on)
{
    m_headerSort = on;
    horizontalHeader()->setSectionsClickable(on);
}

void StripedGrid::setStripes(const QColor &first, const QColor &second)
{
    m_proxy->setStripes(first, second);
    viewport()->update();
}

int StripedGrid::selectedRow() const
{
    // With single selection of whole rows the list holds at most one row.
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void StripedGrid::selectRow(int row, bool atTop)
{
    // A row out of range gives an invalid index, and the call then changes nothing.
    const QModelIndex index = m_proxy->index(row, 0);
    if (!index.isValid())
        return;
    // ClearAndSelect with Rows makes the whole row current and the only selection.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index, atTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

int StripedGrid::sourceRow(int row) const
{
    return m_proxy->mapToSource(m_proxy->index(row, 0)).row();
}

QString StripedGrid::text(int row, int column) const
{
    return m_proxy->index(row, column).data().toString();
}

int StripedGrid::findRow(int column, const LikePattern &pattern) const
{
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        // The cell text is upper-cased, and searchTyped upper-cases its pattern too, so case never
        // decides a match.
        if (pattern.matches(text(row, column).toUpper()))
            return row;
    }
    return -1;
}

bool StripedGrid::searchTyped(int column, const QString &typed, bool atTop)
{
    // The trailing '*' makes a prefix match: typing "ka" looks for "KA*".
    const int row = findRow(column, LikePattern(typed.toUpper() + QLatin1Char('*')));
    if (row < 0)
        return false;
    selectRow(row, atTop);
    return true;
}

void StripedGrid::keyPressEvent(QKeyEvent *event)
{
    // Only Enter or Return without modifiers is taken here; any other key, or Enter with Shift or
    // Ctrl, goes to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        emit rowActivated();
        return;
    }
    QTableView::keyPressEvent(event);
}

void StripedGrid::headerClicked(int column)
{
    if (!m_headerSort)
        return;
    m_proxy->sortByHeader(column);
    // Clearing the selection after the sort leaves selectedRow() at -1 until the user moves onto a
    // row.
    selectionModel()->clear();
}
