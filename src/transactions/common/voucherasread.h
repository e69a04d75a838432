#pragma once

#include <QDate>
#include <QList>
#include <algorithm>

#include "tables/writeresult.h"

// A voucher screen opens a number, reading what is stored under it, and later writes over
// it or deletes it; another program may have saved, changed or deleted the voucher in
// between. Inside the write's transaction, after its write turn and before anything is
// written, the voucher is read again and compared with the one the screen read: the write
// goes on only while they are alike.
namespace voucherasread {

// Done while the voucher stored now is the one read: the same date and the same rows in
// order, each pair compared by `same` as the screen shows and writes them (codes as codes,
// amounts exactly). No rows read: the screen found the number free, and it must still be.
// DeletedMeanwhile when rows were read and none are stored, ChangedMeanwhile for any other
// difference.
template <typename Row, typename Same>
WriteResult compare(const QDate &storedDate, const QList<Row> &stored, const QDate &readDate, const QList<Row> &read,
                    Same same)
{
    if (stored.isEmpty())
        return read.isEmpty() ? WriteResult::Done : WriteResult::DeletedMeanwhile;
    const bool alike = storedDate == readDate && std::equal(stored.begin(), stored.end(), read.begin(), read.end(), same);
    return alike ? WriteResult::Done : WriteResult::ChangedMeanwhile;
}

} // namespace voucherasread
