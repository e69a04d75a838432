#pragma once

#include <QList>
#include <QString>

class WriteTransaction;

// The work rows (HISGT0, HISTRANS) of the items a voucher save writes. Several clerks may
// hold the same unsaved items on their screens (each loaded the number's work rows); the
// first save takes the work rows, and a later save of the same items from a screen that
// still lists them must write nothing: the items are booked already (or were deleted).
namespace workrows {

// Inside the save's transaction, after its locks: deletes from `table` the rows of the
// NOTRX (0 is none) and answers true when every one of them was there. False as soon as
// one is gone, saved or deleted by another program since the screen read it; the save then
// writes nothing and leaves its transaction to be rolled back.
bool take(WriteTransaction &write, const QString &table, const QList<qint64> &notrx);

// What the voucher screens tell the user when a save found an item's work row gone.
QString takenMeanwhileText();

} // namespace workrows
