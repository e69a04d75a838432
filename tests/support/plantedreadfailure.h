#pragma once

#include <QString>
#include <QStringList>

class Database;

// The description a planted read failure gives unless told otherwise.
QString plantedReadMessage();

// Makes reading a table fail part-way, as a passing fault of the disk or the engine would:
// the table's rows move to storedTableOf(table) and a view of the table's name takes its
// place, whose values of `columns` (every column when none are named) pass through an
// engine function that gives them back unchanged but for its `failingValue`-th call, which
// fails with `message` (no quotes in it) as the error's description; the reads after it
// succeed again. The engine reads a value when it needs it: a column read while the rows
// stream out, or after sorting (an amount summed per group), fails after the rows or groups
// before it were given out. The views over the table read the planted view; its last
// column is the engine's row locator of the stored row. Works on both engines; on the
// embedded engine the function lives on this connection.
void plantReadFailure(Database &db, const QString &table, int failingValue, const QStringList &columns = {},
                      const QString &message = plantedReadMessage());

// The table that holds the rows of a table whose reads fail ("[03GT0_stored]" for "[03GT0]").
QString storedTableOf(const QString &table);
