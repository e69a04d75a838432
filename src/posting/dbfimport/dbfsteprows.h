#pragma once

#include <QList>
#include <QVariantList>

#include "platform/dbf/dbftable.h"
#include "posting/dbfimport/dbfcolumnvalue.h"
#include "posting/dbfimport/dbfimportsteps.h"

// The rows one import step writes: the records of its file in order, each read and converted
// into the values of its table's columns. The reading of every file before anything changes
// and the step that then writes the table both go through it, so a file that reads whole
// there is written with the same values.
class DbfStepRows
{
public:
    // columns: the columns a row fills, in order (BulkInsert::rowColumns). Opens the file;
    // throws DbfError when it cannot or lacks a column the step reads, DbError when the
    // step's columns do not match the table's.
    DbfStepRows(const QString &path, const DbfImportStep &step, const QList<ColumnInfo> &columns);

    // Reads the next record into row(); false after the last. Throws DbfError, naming the
    // record and the field, for a record that does not read or a value that does not fit.
    bool next();
    const QVariantList &row() const { return m_row; }

private:
    DbfTable m_file;
    QList<DbfColumnValue> m_values;
    QVariantList m_row;
    QList<bool> m_converted;   // by column: m_row holds the value of the field's last value()
    QList<bool> m_kept;        // by column: the record's value repeats, m_row keeps it
};
