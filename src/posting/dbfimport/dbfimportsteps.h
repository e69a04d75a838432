#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The legacy books come in two groups of DBF files below the folder the user types: "GL"
// (chart of accounts, layout lines, journal-voucher lines) and "KB" (cash/bank).
enum class LegacyGroup { GL, KB };

// One step of the legacy import: a table emptied and filled again from one DBF file.
struct DbfImportStep
{
    QString folder;              // "GL" or "KB", below the typed folder
    QString file;                // "GT05.DBF"
    QString table;               // "[05GT0]"
    // The file's columns in the order of the table's columns (its identity column aside);
    // an empty name stands for the empty text.
    QStringList sources;
    // Date columns of the file whose zero date (30 December 1899, or no date) becomes NULL.
    QStringList nullOnZeroDate;

    QString relativePath() const { return folder + QLatin1Char('/') + file; }
};

// The steps of a group, in the order they run.
QList<DbfImportStep> legacyImportSteps(LegacyGroup group);
