#pragma once

#include <QString>

class Database;

// Makes the database refuse a kind of write to a table, so a test can see that a failure in
// the middle of an action leaves the rows as they were. `event` is the trigger event as both
// engines write it: "INSERT", "DELETE", "UPDATE" or "UPDATE OF <column>". The failing
// statement's error reads "injected failure".
void injectFailure(Database &db, const QString &table, const QString &event);
