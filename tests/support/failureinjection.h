#pragma once

#include <QString>

class Database;

// Makes the engine refuse, with the description "injected failure", every insert into a
// table whose row has `value` in `column` (a text column), so a test can make a
// multi-statement write fail part-way, after the statements that came before it.
//
//     failInsertsWhere(db, "[05GT0]", "TRDESC", "FAIL");
void failInsertsWhere(Database &db, const QString &table, const QString &column, const QString &value);
