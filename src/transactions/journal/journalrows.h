#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "transactions/journal/journalline.h"

class QueryRows;

// The rows of journal lines as HISGT0 and the month's ledger table hold them: the same
// sixteen columns in the same order, then NOTRX.
namespace journalrows {

// The journal voucher's source, written to SRC of every line.
QString source();

// The sixteen values of a line, in column order.
QVariantList values(const JournalHeader &header, const JournalLine &line);
// The INSERT of a line into a table of that layout, its sixteen columns named in order
// (the rows a positional insert gives, without reading the table's layout first).
QString insertSql(const QString &table);

// The columns a line is read from, for "SELECT <columns> FROM ...".
QString columns();
// The lines a query over columns() returns, in its order; the first row's date goes to
// firstDate when given. Lines take their NOTRX only when withNotrx is set.
QList<JournalLine> read(QueryRows &query, bool withNotrx, QDate *firstDate = nullptr);

// "The row's reference is the bound one", compared as codes.
QString referenceIs();
// "The row comes from another source than the journal voucher": SRC, trailing blanks and
// case aside, is not "GL" (an empty or missing source counts as another).
QString otherSource();

} // namespace journalrows
