#pragma once

#include <QTableView>

#include "platform/ui/gridsortproxy.h"

class LikePattern;

// The program's read-only list grid over any model: whole rows are selected one at a time,
// the rows are striped (white and the button face unless set otherwise, see GridSortProxy),
// and Enter or a double-click on a row raises rowActivated().
//
// With setHeaderSort(true) a click on a column header sorts the rows as GridSortProxy
// describes ("> KODE" / "< KODE") and leaves the header selected: no row is selected then
// (selectedRow() is -1) until the user moves onto a row again.
//
// Row numbers here are rows as shown (0 = the first data row), after any sorting.
//
//     auto *model = new TextRowsModel({"KODE", "KETERANGAN"}, this);
//     auto *grid = new StripedGrid(this);
//     grid->setSourceModel(model);
//     grid->setHeaderSort(true);
//     connect(grid, &StripedGrid::rowActivated, this, &formX::pick);
class StripedGrid : public QTableView
{
    Q_OBJECT
public:
    explicit StripedGrid(QWidget *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const;
    GridSortProxy *sortProxy() const { return m_proxy; }

    void setHeaderSort(bool on);
    // Colours of the first and second shown rows; invalid colours: no stripes.
    void setStripes(const QColor &first, const QColor &second);

    // The selected row, -1 when none (the header is selected, or the grid is empty).
    int selectedRow() const;
    // Makes the row current and selected; with atTop it becomes the top row shown.
    void selectRow(int row, bool atTop = false);
    // The model's row behind a shown row.
    int sourceRow(int row) const;
    // The text of a cell of a shown row.
    QString text(int row, int column) const;

    // The first shown row whose text in `column`, upper-cased, matches the pattern; -1.
    int findRow(int column, const LikePattern &pattern) const;
    // The search boxes: the first row whose cell in `column` begins with the typed text (a
    // Like pattern, compared without case) becomes the selected row; with atTop it is
    // scrolled to the top. When no row matches nothing changes and false comes back.
    bool searchTyped(int column, const QString &typed, bool atTop);

signals:
    void rowActivated();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void headerClicked(int column);

    GridSortProxy *m_proxy;
    bool m_headerSort = false;
};
