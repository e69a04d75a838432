/*
 * Installs a trigger that aborts the given kind of write on a table: RAISE(ABORT) on SQLite, and a
 * shared plpgsql function on PostgreSQL. The trigger is named after the lower-cased table.
 */
#include "support/failureinjection.h"

#include "platform/db/database.h"

void injectFailure(Database &db, const QString &table, const QString &event)
{
    // There is one trigger name per table, so a second call for the same table tries to create a
    // trigger that already exists.
    const QString name = QStringLiteral("injected_failure_") + table.toLower();
    if (db.dialect().isSqlite()) {
        db.executeNative(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 "
                                        "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                             .arg(name, event, table));
        return;
    }
    // The function is created or replaced on each call, and the triggers for all tables share it.
    db.executeNative(QStringLiteral("CREATE OR REPLACE FUNCTION injected_failure() RETURNS trigger LANGUAGE plpgsql "
                                    "AS $$ BEGIN RAISE EXCEPTION 'injected failure'; END $$"));
    db.executeNative(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION injected_failure()")
                         .arg(name, event.toLower(), table.toLower()));
}
