#pragma once

#include <QString>

class Database;

// Makes writers of one table take turns, from inside their transactions: on PostgreSQL the
// table is locked against other writers (readers go on) until the transaction ends, so a
// number looked up and then written cannot be written by another connection in between;
// on the embedded engine every transaction holds the file's write lock already. Call it
// first in the transaction, before anything is looked up.
void lockForWriting(Database &db, const QString &table);
