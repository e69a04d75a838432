#pragma once

#include <optional>

#include "platform/db/database.h"
#include "tables/writeresult.h"

// A screen reads a row into its fields and later changes or deletes it; another program may
// have written the row in between. The write goes on only while the row is still as the
// screen read it: inside the write's transaction, which holds the book's write turn, the row
// is read again and compared with the row as read.
namespace rowasread {

// The first row `select` gives for the key (its parameters: the code, or the code and number,
// that name a row), made a value by `rowOf`; none when no row has the key.
template <typename Row>
std::optional<Row> read(Database &db, const QString &select, const QVariantList &key, Row (*rowOf)(const QueryRows &))
{
    QueryRows q = db.exec(select, key);
    return q.next() ? std::optional<Row>(rowOf(q)) : std::nullopt;
}

// Inside a change's or delete's transaction: Done while the row of `key` is stored as `read`
// (compared by `same`, as the screen shows and writes the values); DeletedMeanwhile or
// ChangedMeanwhile when another program deleted or changed it since.
template <typename Row>
WriteResult check(Database &db, const QString &select, const QVariantList &key, Row (*rowOf)(const QueryRows &),
                  bool (*same)(const Row &, const Row &), const Row &read)
{
    const std::optional<Row> stored = rowasread::read(db, select, key, rowOf);
    if (!stored)
        return WriteResult::DeletedMeanwhile;
    return same(*stored, read) ? WriteResult::Done : WriteResult::ChangedMeanwhile;
}

} // namespace rowasread
