/*
 * Installs a BEFORE row trigger that aborts the statement with the given message. On SQLite the
 * trigger body raises the error itself. On PostgreSQL a plpgsql function of the same name raises
 * it, and the trigger executes that function.
 */
#include "support/refusingtrigger.h"

#include "platform/db/database.h"

void refuseWrites(Database &db, const QString &table, const QString &event, const QString &when,
                  const QString &message)
{
    // The name is built from the table's catalog name and the lower-cased event, for example
    // "refuse_<table>_update".
    const QString name = QStringLiteral("refuse_%1_%2").arg(db.dialect().catalogName(table), event.toLower());
    const QString quotedTable = db.dialect().quoteName(table);
    if (db.dialect().isSqlite()) {
        // SQLite takes the WHEN condition as written, placed before BEGIN.
        db.executeNative(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                             .arg(name, event, quotedTable,
                                  when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when, message));
        return;
    }
    // The message is placed inside a single-quoted SQL literal.
    db.executeNative(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '%2'; END $$ LANGUAGE plpgsql")
                         .arg(name, message));
    db.executeNative(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW %4 EXECUTE FUNCTION %1()")
                         .arg(name, event, quotedTable,
                              when.isEmpty() ? QString() : QStringLiteral("WHEN (") + when + QLatin1Char(')')));
}
