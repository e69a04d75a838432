#pragma once

#include <QString>

class Database;

// Makes the engine refuse a kind of write to a table, so a test can show what happens when
// a statement fails part-way through an action: every INSERT, UPDATE or DELETE (`event`)
// of a row for which `when` holds (an SQL condition on NEW or OLD, empty for every row)
// fails with `message` as the error's description. Works on both engines.
void refuseWrites(Database &db, const QString &table, const QString &event, const QString &when,
                  const QString &message = QStringLiteral("refused by the test"));
