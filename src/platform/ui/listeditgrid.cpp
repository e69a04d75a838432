/*
 * Turns clicks and keys on the grid into copyRow and enterPressed signals, keeping in m_keyRow the
 * last row a scroll key copied so WhenRowChanged can skip repeats.
 */
#include "platform/ui/listeditgrid.h"

#include <QKeyEvent>

namespace {

bool isScrollKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

} // namespace

ListEditGrid::ListEditGrid(QWidget *parent) : StripedGrid(parent)
{
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit copyRow(index.row());
    });
}

void ListEditGrid::setSortStyle(Sort sort)
{
    setHeaderSort(sort != Sort::None);
    sortProxy()->setSortStyle(sort == Sort::PlainText ? GridSortProxy::SortStyle::PlainText
                                                      : GridSortProxy::SortStyle::Marked);
}

void ListEditGrid::keyPressEvent(QKeyEvent *event)
{
    // Keypad-modified keys count as plain, so keypad Enter and the keypad's arrows act as the main
    // ones.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        event->accept();
        emit enterPressed();
        return;
    }
    if (isScrollKey(event->key()) && plain) {
        const int row = selectedRow();
        // selectedRow is read before the base handler moves the selection; -1 means no row is
        // selected, and nothing is copied.
        if (row >= 0 && (m_keyCopy == KeyCopy::Always || row != m_keyRow)) {
            m_keyRow = row;
            emit copyRow(row);
        }
    }
    StripedGrid::keyPressEvent(event);
}
