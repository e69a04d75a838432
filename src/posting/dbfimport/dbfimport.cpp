/*
 * Runs the legacy import against the database. checkFiles reads and converts every file through
 * DbfStepRows without writing anything. runGroup applies each step by deleting the table's rows
 * and bulk inserting the converted records in one write transaction. Both paths turn DbfError and
 * DbError into DbfImportError with the file path; only a write also names the table.
 */
#include "posting/dbfimport/dbfimport.h"

#include "data/fiscalyearmoved.h"
#include "data/writetransaction.h"
#include "platform/db/bulkinsert.h"
#include "platform/db/database.h"
#include "platform/dbf/dbferror.h"
#include "platform/dbf/dbfpath.h"
#include "posting/dbfimport/dbfsteprows.h"

DbfImport::DbfImport(Database &db, QString folder) : m_db(db), m_folder(std::move(folder))
{
}

QString DbfImport::filePath(const DbfImportStep &step) const
{
    const QString found = dbf::findIgnoringCase(m_folder, step.relativePath());
    // When no file matches, the plain folder path is returned, so the error still names where the
    // file was looked for.
    return found.isEmpty() ? m_folder + QLatin1Char('/') + step.relativePath() : found;
}

// Every file is opened before any is read through, so a missing one is told at once.
void DbfImport::checkFiles(const QList<LegacyGroup> &groups) const
{
    QList<DbfImportStep> steps;
    for (LegacyGroup group : groups)
        steps << legacyImportSteps(group);
    for (const DbfImportStep &step : steps)
        checkStep(step, false);
    for (const DbfImportStep &step : steps)
        checkStep(step, true);
}

void DbfImport::checkStep(const DbfImportStep &step, bool everyRecord) const
{
    const QString path = filePath(step);
    try {
        // Building the rows opens the file and matches its columns; the empty loop then reads and
        // converts each record, dropping the values.
        DbfStepRows rows(path, step, BulkInsert::rowColumns(m_db, step.table));
        while (everyRecord && rows.next()) {
        }
    } catch (const DbfError &e) {
        throw DbfImportError{path, QString(), e.description()};
    } catch (const DbError &e) {
        throw DbfImportError{path, QString(), e.description()};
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
        // Only the commit at the end makes the DELETE and the inserts stand; any throw before it
        // skips the commit.
        WriteTransaction guard(m_db);
        m_db.execute(QStringLiteral("DELETE FROM ") + step.table);
        BulkInsert insert(m_db, step.table);
        DbfStepRows rows(path, step, insert.columns());
        while (rows.next())
            insert.add(rows.row());
        insert.finish();
        guard.commit();
    } catch (const FiscalYearMoved &) {
        throw;
    } catch (const DbfError &e) {
        throw DbfImportError{path, step.table, e.description()};
    } catch (const DbError &e) {
        throw DbfImportError{path, step.table, e.description()};
    }
}
