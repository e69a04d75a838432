#pragma once

#include "platform/ui/stripedgrid.h"

// The grid of a list-and-edit screen: one table's rows above the screen's entry fields, which
// serve add, change and delete alike. The grid never edits; it tells the screen which row to
// copy into its fields:
//   - a click on a row: copyRow(that row); a click on the header copies nothing;
//   - Up, Down, Page Up, Page Down: copyRow(the row selected when the key goes down), before
//     the grid moves on, so the fields show the row being left. With
//     KeyCopy::WhenRowChanged a key copies only when that row differs from the row the
//     previous such key copied (clicks do not count);
//   - Enter: enterPressed(), the key goes no further.
// Header sort (header click) by setSortStyle(): none, the lookup's marked generic order, or
// plain case-sensitive text without marks (GridSortProxy). Rows are rows as shown.
//
//     auto *grid = new ListEditGrid(this);
//     grid->setSourceModel(m_rows);
//     grid->setSortStyle(ListEditGrid::Sort::PlainText);
//     connect(grid, &ListEditGrid::copyRow, this, &formX::DISPLAY_DATA);
class ListEditGrid : public StripedGrid
{
    Q_OBJECT
public:
    enum class Sort { None, Marked, PlainText };
    enum class KeyCopy { Always, WhenRowChanged };

    explicit ListEditGrid(QWidget *parent = nullptr);

    void setSortStyle(Sort sort);
    void setKeyCopy(KeyCopy keyCopy) { m_keyCopy = keyCopy; }

signals:
    void copyRow(int row);
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    KeyCopy m_keyCopy = KeyCopy::Always;
    int m_keyRow = -1;
};
