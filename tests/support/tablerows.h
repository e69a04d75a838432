#pragma once

#include <QStringList>

class Database;

// Every row of a table as text (cells joined by '|', NULL as "NULL"), sorted, so that two
// readings compare whatever order the engine returns them in; "no table" when it is not there.
QStringList rowsOf(Database &db, const QString &table);
