/*
 * Turns the records of one DBF file into rows for one table. The constructor checks the file
 * against the step and pairs each table column with a DbfColumnValue. Each call to next reads a
 * record and converts its fields into m_row, reusing values that repeat.
 */
#include "posting/dbfimport/dbfsteprows.h"

#include "platform/db/dberror.h"
#include "platform/dbf/dbferror.h"

DbfStepRows::DbfStepRows(const QString &path, const DbfImportStep &step, const QList<ColumnInfo> &columns)
    : m_file(path)
{
    // Every named field is checked before the column count, so a file lacking a field is reported
    // as that and not as a count mismatch.
    for (const QString &name : step.sources)
        if (!name.isEmpty() && m_file.fieldIndex(name) < 0)
            throw DbfError(QStringLiteral("File tidak memiliki kolom %1.").arg(name));
    if (columns.size() != step.sources.size())
        throw DbError(QStringLiteral("Column name or number of supplied values does not match table definition."));
    for (int i = 0; i < columns.size(); ++i) {
        const QString &name = step.sources.at(i);
        m_values << DbfColumnValue(columns.at(i), name.isEmpty() ? -1 : m_file.fieldIndex(name),
                                   step.nullOnZeroDate.contains(name));
    }
    m_row.resize(m_values.size());
    m_converted.resize(m_values.size());
    m_kept.resize(m_values.size());
}

bool DbfStepRows::next()
{
    if (!m_file.next())
        return false;
    static const QVariant emptyText = QStringLiteral("");
    // The empty text, and a value that repeats, keep what the row holds from before. Which
    // repeat is known before any field is read, so two columns of one field stay alike.
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        const int source = m_values.at(i).source();
        m_kept[i] = m_converted.at(i) && (source < 0 || m_file.repeats(source));
    }
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        const DbfColumnValue &v = m_values.at(i);
        if (m_kept.at(i))
            continue;
        // Cleared before converting, so a conversion that throws leaves the column marked
        // unconverted and it is never kept from a failed row.
        m_converted[i] = false;
        const QVariant &raw = v.source() < 0 ? emptyText : m_file.value(v.source());
        try {
            m_row[i] = v.convert(raw);
            m_converted[i] = true;
        } catch (const DbfError &e) {
            // The message names the DBF field, or the table column for the empty text, as in
            // "Record 12, field TRAMT: ...".
            const QString field = v.source() < 0 ? v.column().name : m_file.fields().at(v.source()).name;
            throw DbfError(QStringLiteral("Record %1, field %2: %3").arg(m_file.recordNumber()).arg(field, e.description()));
        }
    }
    return true;
}
