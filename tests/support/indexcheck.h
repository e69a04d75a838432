#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// What the engine's catalogue and planner say about indexes, for tests of the schema.

// Names of the indexes on a table (brackets optional), upper case, sorted.
QStringList indexNames(Database &db, const QString &table);
// Whether the engine's plan for the query reads the named index. On PostgreSQL sequential
// scans are switched off for the question, so a small test table does not hide an index
// the planner could use, and the values are written into the query as literals.
bool planUsesIndex(Database &db, const QString &sql, const QVariantList &params, const QString &index);
