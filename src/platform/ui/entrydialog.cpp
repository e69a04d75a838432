/*
 * Keeps Enter from reaching QDialog and places the dialog once, on its first show, as its
 * placement asks.
 */
#include "platform/ui/entrydialog.h"

#include <QKeyEvent>

#include "platform/ui/windowplacement.h"

void EntryDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted here, Enter never reaches the default-button handling.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EntryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later shows leave the dialog where it is.
    if (m_placed)
        return;
    m_placed = true;
    if (m_placement == Placement::UpperThird)
        ui::placeUpperThird(*this);
    else if (m_placement == Placement::Centred)
        ui::placeCentred(*this);
}
