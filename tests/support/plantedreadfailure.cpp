#include "support/plantedreadfailure.h"

#include <sqlite3.h>
#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/postgresdependentviews.h"
#include "platform/db/sqliteamounts.h"

namespace {

QString bareName(const QString &table)
{
    QString bare = table.trimmed();
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    return bare;
}

// The calls of one planted function on the embedded engine.
struct PlantedCalls
{
    qint64 calls = 0;
    qint64 failingValue = 0;
    QByteArray message;
};

void plantedValue(sqlite3_context *context, int, sqlite3_value **values)
{
    auto *calls = static_cast<PlantedCalls *>(sqlite3_user_data(context));
    if (++calls->calls == calls->failingValue) {
        sqlite3_result_error(context, calls->message.constData(), int(calls->message.size()));
        return;
    }
    sqlite3_result_value(context, values[0]);
}

// Not deterministic, so that the engine calls it for every value it reads.
void createEmbeddedFunction(Database &db, const QString &name, int failingValue, const QString &message)
{
    sqlite3 *handle = sqliteamounts::nativeHandle(db.handle());
    if (!handle)
        throw DbError(QStringLiteral("The embedded database driver gave no connection handle."));
    auto *calls = new PlantedCalls{0, failingValue, message.toUtf8()};
    const auto release = [](void *p) { delete static_cast<PlantedCalls *>(p); };
    if (sqlite3_create_function_v2(handle, name.toUtf8().constData(), 1, SQLITE_UTF8, calls, plantedValue, nullptr,
                                   nullptr, release)
        != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)));
}

// Counts with a sequence: its numbers are taken even by a transaction that fails.
void createServerFunction(Database &db, const QString &name, int failingValue, const QString &message)
{
    db.executeNative(QStringLiteral("CREATE SEQUENCE %1_calls").arg(name));
    db.executeNative(QStringLiteral("CREATE FUNCTION %1(v anyelement) RETURNS anyelement LANGUAGE plpgsql VOLATILE AS $$ "
                                    "BEGIN IF nextval('%1_calls') = %2 THEN RAISE EXCEPTION '%3'; END IF; "
                                    "RETURN v; END $$")
                         .arg(name, QString::number(failingValue), message));
}

} // namespace

QString plantedReadMessage()
{
    return QStringLiteral("planted read failure");
}

QString storedTableOf(const QString &table)
{
    return QLatin1Char('[') + bareName(table) + QStringLiteral("_stored]");
}

void plantReadFailure(Database &db, const QString &table, int failingValue, const QStringList &columns,
                      const QString &message)
{
    const Dialect &d = db.dialect();
    const QString function = QStringLiteral("planted_failure_") + bareName(table).toLower();
    QStringList values;
    for (const ColumnInfo &c : db.existingColumns(table)) {
        const QString name = d.quoteName(c.name);
        const bool fails = columns.isEmpty()
                           || std::any_of(columns.cbegin(), columns.cend(), [&](const QString &column) {
                                  return column.compare(c.name, Qt::CaseInsensitive) == 0;
                              });
        values << (fails ? QStringLiteral("%1(%2) AS %2").arg(function, name) : name);
    }
    // The engine's row locator, which the program reads to write a row back, as a column of
    // the view, last, so that the columns keep their places.
    values << QStringLiteral("%1 AS %1").arg(d.rowLocator());
    const QString select = QStringLiteral("SELECT %1 FROM %2").arg(values.join(QStringLiteral(", ")),
                                                                    d.quoteName(storedTableOf(table)));
    const QString rename = QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(d.quoteName(table),
                                                                            d.quoteName(storedTableOf(table)));
    if (d.isSqlite()) {
        createEmbeddedFunction(db, function, failingValue, message);
        // The views over the table keep its name, and so read the planted view.
        db.executeNative(QStringLiteral("PRAGMA legacy_alter_table = ON"));
        db.executeNative(rename);
        db.executeNative(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        db.executeNative(QStringLiteral("CREATE VIEW %1 AS %2").arg(d.quoteName(table), select));
        return;
    }
    createServerFunction(db, function, failingValue, message);
    // The server's views follow a renamed table: they are made again over the planted view.
    const PostgresDependentViews views(db, table);
    views.drop();
    db.executeNative(rename);
    db.executeNative(QStringLiteral("CREATE VIEW %1 AS %2").arg(d.quoteName(table), select));
    views.recreate();
}
