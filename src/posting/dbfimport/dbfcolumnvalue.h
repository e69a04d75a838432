#pragma once

#include <QVariant>

#include "platform/db/database.h"

// How a value of a legacy DBF file goes into one column of a table, as the database server
// would convert it: text must fit the column's size and hold no NUL character, numbers are
// rounded half away from zero to its scale and must fit its precision, dates lie in the years
// 1 to 9999, an empty date arrives as the zero date (30 December 1899) or, on the columns that
// ask for it, as NULL.
class DbfColumnValue
{
public:
    // source: the file's column that fills this one, -1 for the empty text.
    DbfColumnValue(const ColumnInfo &column, int source, bool nullOnZeroDate);

    int source() const { return m_source; }
    const ColumnInfo &column() const { return m_column; }
    // The value to bind. Throws DbfError with the server's kind of description when the
    // value does not fit the column.
    QVariant convert(const QVariant &value) const;

private:
    QVariant toText(const QVariant &value) const;
    QVariant toInteger(const QVariant &value) const;
    QVariant toDecimal(const QVariant &value) const;
    QVariant toDateTime(const QVariant &value) const;

    ColumnInfo m_column;
    int m_source;
    bool m_nullOnZeroDate;
    qint64 m_integerLimit;
    QString m_integerType;
};
