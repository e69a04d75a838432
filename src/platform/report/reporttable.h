#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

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

// The rows of a table or view read one at a time through the connection, typed for the
// formulas; only the named columns (found without regard to case; those missing are left
// out) or, with none named, every column. Throws DbError.
class ReportTableReader
{
public:
    ReportTableReader(const Database &db, const QString &source, const QStringList &fields = {});
    ~ReportTableReader();
    const QString &source() const { return m_source; }
    const QStringList &columns() const { return m_columns; }
    // The next row; false past the last.
    bool next(QVector<FormulaValue> &row);

private:
    struct Reading;
    QString m_source;
    QStringList m_columns;
    std::unique_ptr<Reading> m_reading;
};

// Reads every row of a table or view (of the named columns, as ReportTableReader) through
// the connection; throws DbError.
ReportTable readReportTable(const Database &db, const QString &source, const QStringList &fields = {});
