#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>

#include "platform/db/database.h"

// Inserts rows whose values are given by column name, through the positional insert of
// the table (every non-identity column in the table's own order, as the catalogue gives
// it): a column not named gets NULL. Names compare without case. Prepared once, run per row.
//
//     NamedRowInsert insert(db, "TRANS03");
//     insert.run({{"BT_NO", number}, {"TRDATE", day}});
class NamedRowInsert
{
public:
    NamedRowInsert(const Database &db, const QString &table);

    // Inserts one row; returns its identity value, 0 when the table has none.
    qint64 run(const QVariantHash &named);

private:
    QStringList m_columns;
    PreparedStatement m_insert;
};
