#pragma once

#include <QList>
#include <QString>

#include "posting/dbfimport/dbfimportsteps.h"

class Database;

// Why the legacy import stopped: the file it was reading, the table it was filling (empty
// when nothing had changed yet) and what went wrong.
struct DbfImportError
{
    QString path;
    QString table;
    QString description;
};

// Takes over the legacy books: each step replaces one table with the rows of one DBF file,
// in a transaction of its own, so a step that fails leaves its table as it was.
class DbfImport
{
public:
    // folder: the folder the user typed, above GL and KB, used as typed.
    DbfImport(Database &db, QString folder);

    // Reads every record of every file the groups need and converts it into the values the
    // steps would write, as they do, throwing them away; throws DbfImportError (its table
    // empty) for the first file that is missing, is no readable table, lacks a column the
    // import reads, or holds a record that does not read or a value that does not fit its
    // column. Nothing is changed, and no more than one record is held at a time.
    void checkFiles(const QList<LegacyGroup> &groups) const;
    // The same for one step's file; with everyRecord false it only opens the file and
    // matches its columns.
    void checkStep(const DbfImportStep &step, bool everyRecord = true) const;
    // Runs every step of the group in order; throws as runStep at the first that fails (the
    // steps before it stay done, the later ones do not run).
    void runGroup(LegacyGroup group);
    // Empties the step's table and fills it from its file, as one transaction of the working
    // year; throws DbfImportError, the table then keeping its rows, or FiscalYearMoved when
    // a closing has moved the year on since the program chose its period.
    void runStep(const DbfImportStep &step);

    // The file of a step as found below the folder (names compared without case), or the
    // path it would have when it is missing.
    QString filePath(const DbfImportStep &step) const;

private:
    Database &m_db;
    QString m_folder;
};
