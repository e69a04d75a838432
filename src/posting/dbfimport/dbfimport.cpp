#include "posting/dbfimport/dbfimport.h"

#include "platform/db/bulkinsert.h"
#include "platform/db/database.h"
#include "platform/dbf/dbferror.h"
#include "platform/dbf/dbfpath.h"
#include "platform/dbf/dbftable.h"
#include "posting/dbfimport/dbfcolumnvalue.h"

namespace {

void checkColumns(const DbfTable &file, const DbfImportStep &step)
{
    for (const QString &name : step.sources)
        if (!name.isEmpty() && file.fieldIndex(name) < 0)
            throw DbfError(QStringLiteral("File tidak memiliki kolom %1.").arg(name));
}

// How each column of the table is filled from the file.
QList<DbfColumnValue> columnValues(const DbfTable &file, const QList<ColumnInfo> &columns,
                                   const DbfImportStep &step)
{
    checkColumns(file, step);
    if (columns.size() != step.sources.size())
        throw DbError(QStringLiteral("Column name or number of supplied values does not match table definition."));
    QList<DbfColumnValue> values;
    for (int i = 0; i < columns.size(); ++i) {
        const QString &name = step.sources.at(i);
        values << DbfColumnValue(columns.at(i), name.isEmpty() ? -1 : file.fieldIndex(name),
                                 step.nullOnZeroDate.contains(name));
    }
    return values;
}

// Reads the current record into the row, each value converted for its column.
void readRecord(const DbfTable &file, const QList<DbfColumnValue> &values, QVariantList &row)
{
    static const QVariant emptyText = QStringLiteral("");
    for (qsizetype i = 0; i < values.size(); ++i) {
        const DbfColumnValue &v = values.at(i);
        const QVariant raw = v.source() < 0 ? emptyText : file.value(v.source());
        try {
            row[i] = v.convert(raw);
        } catch (const DbfError &e) {
            throw DbfError(QStringLiteral("Record %1, field %2: %3")
                               .arg(file.recordNumber())
                               .arg(file.fields().at(v.source()).name, e.description()));
        }
    }
}

} // namespace

DbfImport::DbfImport(Database &db, QString folder) : m_db(db), m_folder(std::move(folder))
{
}

QString DbfImport::filePath(const DbfImportStep &step) const
{
    const QString found = dbf::findIgnoringCase(m_folder, step.relativePath());
    return found.isEmpty() ? m_folder + QLatin1Char('/') + step.relativePath() : found;
}

void DbfImport::checkFiles(const QList<LegacyGroup> &groups) const
{
    for (LegacyGroup group : groups) {
        for (const DbfImportStep &step : legacyImportSteps(group)) {
            const QString path = filePath(step);
            try {
                DbfTable file(path);
                checkColumns(file, step);
            } catch (const DbfError &e) {
                throw DbfImportError{path, QString(), e.description()};
            }
        }
    }
}

void DbfImport::runGroup(LegacyGroup group)
{
    for (const DbfImportStep &step : legacyImportSteps(group))
        runStep(step);
}

void DbfImport::runStep(const DbfImportStep &step)
{
    const QString path = filePath(step);
    try {
        DbfTable file(path);
        TransactionGuard guard(m_db);
        m_db.execute(QStringLiteral("DELETE FROM ") + step.table);
        BulkInsert insert(m_db, step.table);
        const QList<DbfColumnValue> values = columnValues(file, insert.columns(), step);
        QVariantList row(values.size());
        while (file.next()) {
            readRecord(file, values, row);
            insert.add(row);
        }
        insert.finish();
        guard.commit();
    } catch (const DbfError &e) {
        throw DbfImportError{path, step.table, e.description()};
    } catch (const DbError &e) {
        throw DbfImportError{path, step.table, e.description()};
    }
}
