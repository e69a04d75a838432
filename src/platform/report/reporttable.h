#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/report/formulavalue.h"

class Database;

// The rows of one data file of a report, typed for the formulas.
struct ReportTable
{
    QString source;                          // the table or view it was read from
    QStringList columns;
    QList<QVector<FormulaValue>> rows;

    // Index of a column, found without regard to case; -1 when missing.
    int columnIndex(const QString &name) const;
};

// Reads every row of a table or view through the connection; throws DbError.
ReportTable readReportTable(const Database &db, const QString &source);
