#include "support/failureinjection.h"

#include "platform/db/database.h"

void failInsertsWhere(Database &db, const QString &table, const QString &column, const QString &value)
{
    const Dialect &d = db.dialect();
    const QString quotedTable = d.quoteName(table);
    const QString quotedColumn = d.quoteName(column);
    QString literal = value;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString name = QStringLiteral("tarvik_fail_") + d.catalogName(table);
    if (d.isSqlite()) {
        db.executeNative(QStringLiteral("CREATE TRIGGER \"%1\" BEFORE INSERT ON %2 WHEN NEW.%3 = '%4' "
                                        "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                             .arg(name, quotedTable, quotedColumn, literal));
        return;
    }
    db.executeNative(QStringLiteral("CREATE FUNCTION \"%1\"() RETURNS trigger AS $$ BEGIN "
                                    "IF NEW.%2 = '%3' THEN RAISE EXCEPTION 'injected failure'; END IF; "
                                    "RETURN NEW; END $$ LANGUAGE plpgsql")
                         .arg(name, quotedColumn, literal));
    db.executeNative(QStringLiteral("CREATE TRIGGER \"%1\" BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION \"%1\"()")
                         .arg(name, quotedTable));
}
