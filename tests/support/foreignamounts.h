#pragma once

#include <QString>
#include <QVariant>

class Database;

// Amounts no amount column holds, stored as a damaged file or a foreign database holds them,
// so a test can show what the program does when it reads one.
namespace foreignamounts {

// Makes an amount column a NUMERIC without a size, as a foreign database's column may be.
void widenColumn(Database &db, const QString &table, const QString &column);

// A value to bind that is stored as it stands: a decimal text as its characters (a blob on
// the embedded engine, whose numeric affinity would turn a text into a float), any other
// value (a double, a float's value) as it is.
QVariant asStored(const Database &db, const QVariant &value);

} // namespace foreignamounts
