#include "platform/db/database.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QStandardPaths>

#include "platform/db/amountrange.h"
#include "platform/db/dbvalue.h"
#include "platform/db/ownerfiles.h"
#include "platform/db/sqliteamounts.h"
#include "platform/db/writeturn.h"

#include <QThread>
#include <sqlite3.h>

namespace {

QAtomicInt connectionCounter;

QString driverDescription(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

// An empty file is a new database to the engine: made here first, in a folder of the
// owner's, it is the owner's only before anything goes into it.
void createEmbeddedFile(const QString &path)
{
    ownerfiles::makeFolder(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerfiles::fileMode()) && !QFileInfo::exists(path))
        throw DbError(QStringLiteral("Cannot create the database file %1: %2").arg(path, file.errorString()));
}

// The engine could not write the file or the journals beside it: a full or read-only disk, a
// file or a folder that may not be written. (Its error numbers, extended or not.)
bool cannotWrite(const QSqlError &error)
{
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number) & 0xff;
    return number && (code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_READONLY || code == SQLITE_CANTOPEN);
}

[[noreturn]] void throwUnwritable(const QString &database, const QString &path, const QString &why)
{
    throw UnwritableBooksError(QStringLiteral("Cannot open database \"%1\": the file %2 cannot be written (%3). "
                                              "The disk may be full or read-only: make room on it, or let the "
                                              "file and its folder be written, and start again.")
                                   .arg(database, path, why));
}

// Journal writes are many and small; the write-ahead log keeps them fast and readers
// unblocked while a month is posted, which the engine gives only where the file system
// shares memory between programs: elsewhere the file is not opened rather than run in
// another mode. A commit is on the disk before it is confirmed: the log is synced at each
// one (at checkpoints only, a power cut could take back a voucher reported as saved).
void keepWriteAheadLog(QSqlDatabase db, const QString &database, const QString &path)
{
    QSqlQuery pragma(db);
    const bool asked = pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    const QString mode = asked && pragma.next() ? pragma.value(0).toString() : QString();
    const QString refusal = asked ? QStringLiteral("journal mode \"%1\"").arg(mode) : driverDescription(pragma.lastError());
    pragma.finish();
    if (!asked && cannotWrite(pragma.lastError()))
        throwUnwritable(database, path, refusal);
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("Cannot open database \"%1\": the file %2 cannot be kept with a write-ahead log (%3).")
                          .arg(database, path, refusal));
    if (!pragma.exec(QStringLiteral("PRAGMA synchronous=FULL")))
        throw DbError(driverDescription(pragma.lastError()));
}

// The same on the server: a server that confirms commits before they are on its disk
// (synchronous_commit off) waits for this connection's; any other setting is kept, a
// stronger one (waiting for a standby too) included.
void confirmCommitsOnDisk(QSqlDatabase db)
{
    QSqlQuery setting(db);
    if (!setting.exec(QStringLiteral("SHOW synchronous_commit")) || !setting.next())
        throw DbError(driverDescription(setting.lastError()));
    const bool confirmsFirst = setting.value(0).toString() == QLatin1String("off");
    setting.finish();
    if (confirmsFirst && !setting.exec(QStringLiteral("SET synchronous_commit = on")))
        throw DbError(driverDescription(setting.lastError()));
}

int retryWhileBusy(void *wait, int);

// A write on the embedded engine waits for the file's write lock as the write turn does: told
// to the window, bounded by its limit (in place of a plain busy time-out).
void waitWhileBusy(QSqlDatabase db, writeturn::Wait &wait)
{
    sqlite3 *handle = sqliteamounts::nativeHandle(db);
    if (!handle || sqlite3_busy_handler(handle, retryWhileBusy, &wait) != SQLITE_OK)
        throw DbError(QStringLiteral("The embedded database driver gave no connection handle."));
}

ColumnInfo::Kind kindOf(const QString &typeName)
{
    const QString t = typeName.toUpper();
    if (t.contains(QLatin1String("CHAR")) || t == QLatin1String("TEXT")
        || t == QLatin1String("CITEXT"))
        return ColumnInfo::Kind::Text;
    if (t.contains(QLatin1String("INT")) || t == QLatin1String("BIT") || t == QLatin1String("BOOLEAN"))
        return ColumnInfo::Kind::Integer;
    if (t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL"))
        || t.contains(QLatin1String("MONEY")))
        return ColumnInfo::Kind::Decimal;
    if (t == QLatin1String("REAL") || t.startsWith(QLatin1String("DOUBLE"))
        || t == QLatin1String("FLOAT"))
        return ColumnInfo::Kind::Float;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return ColumnInfo::Kind::DateTime;
    return ColumnInfo::Kind::Other;
}

} // namespace

// ---- PreparedStatement

PreparedStatement::PreparedStatement(const Database &db, QSqlQuery query, QString sql,
                                     bool returnsId)
    : m_db(db), m_query(std::move(query)), m_sql(std::move(sql)), m_returnsId(returnsId)
{
}

void PreparedStatement::run(const QVariantList &params)
{
    m_db.checkDeadline(m_sql);
    m_db.bind(m_query, params);
    m_db.m_turnWait->reset();
    const bool ok = m_query.exec();
    m_db.m_turnWait->ended();
    if (!ok)
        m_db.fail(m_query, m_sql);
    m_lastId = 0;
    if (m_returnsId) {
        if (m_db.backend() == Backend::Postgres) {
            if (QueryRows::step(m_db, m_query, m_sql))
                m_lastId = m_query.value(0).toLongLong();
        } else {
            m_lastId = m_query.lastInsertId().toLongLong();
        }
    }
}

// ---- Database

Database::Database()
    : m_connectionName(QStringLiteral("tarvik-%1").arg(connectionCounter.fetchAndAddRelaxed(1))),
      m_turnWait(std::make_unique<writeturn::Wait>())
{
}

Database::~Database()
{
    close();
}

bool Database::isEmbeddedServer(const QString &server)
{
    return server.trimmed().compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0;
}

QString Database::embeddedPath(const QString &database)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                        + QStringLiteral("/Tarvik");
    return dir + QLatin1Char('/') + database + QStringLiteral(".sqlite");
}

std::pair<QString, int> Database::serverHostPort(const QString &server)
{
    static const QRegularExpression hostPort(QStringLiteral("^(.*):(\\d+)$"));
    const QString text = server.trimmed();
    const auto m = hostPort.match(text);
    if (m.hasMatch())
        return {m.captured(1), m.captured(2).toInt()};
    return {text, 5432};
}

void Database::open(const ConnectionSettings &settings, bool createIfMissing)
{
    close();
    m_settings = settings;
    const bool embedded = isEmbeddedServer(settings.server);
    m_dialect = Dialect(embedded ? Backend::Sqlite : Backend::Postgres);

    if (embedded) {
        const QString path = embeddedPath(settings.database);
        if (settings.database.trimmed().isEmpty())
            throw DbError(QStringLiteral("No database name was given."));
        if (!QFileInfo::exists(path)) {
            if (!createIfMissing)
                throw DbError(QStringLiteral("Cannot open database \"%1\": the file %2 does not exist.")
                                  .arg(settings.database, path));
            createEmbeddedFile(path);
        }
        // The books are their owner's only, also a folder and a file from before and its
        // journals; the engine makes new journals with the database file's mode.
        ownerfiles::narrow(QFileInfo(path).absolutePath());
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            ownerfiles::narrow(path + suffix);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(path);
        if (!db.open()) {
            const QString text = driverDescription(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DbError(text);
        }
        // SQLite reads a file only at the first statement: one that is not a database fails
        // here, naming the file, rather than at every later statement.
        // A file the engine opened only for reading (a read-only disk) cannot keep books.
        QSqlQuery probe(db);
        const bool readOnly = sqlite3_db_readonly(sqliteamounts::nativeHandle(db), "main") == 1;
        if (readOnly || !probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
            const QSqlError error = probe.lastError();
            probe = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            if (readOnly)
                throwUnwritable(settings.database, path, QStringLiteral("it is open for reading only"));
            if (cannotWrite(error))
                throwUnwritable(settings.database, path, driverDescription(error));
            throw DbError(QStringLiteral("Cannot open database \"%1\": the file %2 is not a database (%3).")
                              .arg(settings.database, path, driverDescription(error)));
        }
        // The probe's statement still holds its read open, and the journal mode cannot
        // change inside it: it ends first.
        probe.finish();
        // Amounts are exact: their sums are functions of the connection, and a file written
        // before amounts were kept exactly is put into that form once.
        try {
            waitWhileBusy(db, *m_turnWait);
            keepWriteAheadLog(db, settings.database, path);
            sqliteamounts::registerFunctions(db);
            sqliteamounts::convertStoredAmounts(*this);
        } catch (const DbError &) {
            db = QSqlDatabase();
            close();
            throw;
        }
        return;
    }

    const auto [host, port] = serverHostPort(settings.server);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.login);
    db.setPassword(settings.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
        const QString text = driverDescription(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(text);
    }
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    QSqlQuery setup(db);
    setup.exec(QStringLiteral("SET client_min_messages = warning"));
    setup = QSqlQuery();
    try {
        confirmCommitsOnDisk(db);
    } catch (const DbError &) {
        db = QSqlDatabase();
        close();
        throw;
    }
}

void Database::close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_transactionDepth = 0;
    m_transactionFailed = false;
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName)
           && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    if (!QSqlDatabase::contains(m_connectionName))
        throw DbError(QStringLiteral("The database connection is not open."));
    return QSqlDatabase::database(m_connectionName, false);
}

void Database::bind(QSqlQuery &query, const QVariantList &params) const
{
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, m_dialect.bindValue(params.at(i)));
}

void Database::fail(const QSqlQuery &query, const QString &sql) const
{
    const QSqlError error = query.lastError();
    QString text = driverDescription(error);
    if (m_timeoutSeconds > 0 && error.nativeErrorCode() == QLatin1String("57014"))
        text = QStringLiteral("Query timeout expired");
    if (m_turnWait->gaveUp())
        text = writeturn::busyText();
    // A figure beyond its column or its type on the server stops with the program's words, as
    // the embedded engine's exact sums (which give those words) and the program's checks stop.
    if (error.nativeErrorCode() == QLatin1String("22003") || text == QLatin1String(amountrange::overflowText))
        throw amountrange::OverflowError(QString::fromLatin1(amountrange::overflowText), sql);
    throw DbError(text, sql);
}

void Database::checkDeadline(const QString &sql) const
{
    if (m_timeoutSeconds > 0 && m_timeoutClock.isValid()
        && m_timeoutClock.elapsed() > qint64(m_timeoutSeconds) * 1000)
        throw DbError(QStringLiteral("Query timeout expired"), sql);
}

QueryRows Database::exec(const QString &sql, const QVariantList &params) const
{
    checkDeadline(sql);
    const QString text = m_dialect.translate(sql);
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    bool ok;
    m_turnWait->reset();
    if (params.isEmpty()) {
        ok = query.exec(text);
    } else {
        if (!query.prepare(text))
            fail(query, sql);
        bind(query, params);
        ok = query.exec();
    }
    m_turnWait->ended();
    if (!ok)
        fail(query, sql);
    return QueryRows(*this, std::move(query), sql);
}

int Database::execute(const QString &sql, const QVariantList &params) const
{
    return exec(sql, params).numRowsAffected();
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) const
{
    QueryRows q = exec(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

PreparedStatement Database::prepare(const QString &sql) const
{
    const QString text = m_dialect.translate(sql);
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (!query.prepare(text))
        fail(query, sql);
    return PreparedStatement(*this, std::move(query), sql, false);
}

void Database::executeNative(const QString &sql) const
{
    checkDeadline(sql);
    QSqlQuery query(handle());
    m_turnWait->reset();
    const bool ok = query.exec(sql);
    m_turnWait->ended();
    if (!ok)
        fail(query, sql);
}

namespace {

// The book's write turn on PostgreSQL: one transaction-scoped advisory lock per database.
constexpr qint64 writeTurnKey = 0x5461727669;   // "Tarvi"

bool lockNotAvailable(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String("55P03");
}

// The embedded engine answers a write lock another connection holds with SQLITE_BUSY and
// asks this handler whether to try again.
int retryWhileBusy(void *wait, int)
{
    if (!static_cast<writeturn::Wait *>(wait)->again())
        return 0;
    QThread::msleep(5);
    return 1;
}

} // namespace

// A transaction takes the book's write turn as it begins, waiting for it while another
// program writes (writeturn): the embedded engine's BEGIN IMMEDIATE takes the file's write
// lock, on the server the transaction takes the database's advisory lock before anything else.
void Database::beginTransaction()
{
    if (m_transactionDepth == 0) {
        if (m_dialect.isSqlite())
            beginEmbedded();
        else
            beginOnServer();
        m_transactionFailed = false;
    }
    ++m_transactionDepth;
}

void Database::beginEmbedded()
{
    QSqlQuery begin(handle());
    m_turnWait->reset();
    const bool ok = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
    m_turnWait->ended();
    if (!ok)
        throw DbError(m_turnWait->gaveUp() ? writeturn::busyText() : driverDescription(begin.lastError()));
}

// The first try does not wait, so a free turn costs one statement more than BEGIN. A taken
// one is waited for in slices on the server's lock queue, the window told between them.
void Database::beginOnServer()
{
    QSqlDatabase db = handle();
    const auto begin = [&db] {
        if (!db.transaction())
            throw DbError(driverDescription(db.lastError()));
    };
    begin();
    QSqlQuery turn(db);
    if (!turn.exec(QStringLiteral("SELECT pg_try_advisory_xact_lock(%1)").arg(writeTurnKey)) || !turn.next()) {
        const QString text = driverDescription(turn.lastError());
        db.rollback();
        throw DbError(text);
    }
    if (turn.value(0).toBool())
        return;
    turn.finish();
    db.rollback();
    while (m_turnWait->again()) {
        begin();
        if (turn.exec(QStringLiteral("SET LOCAL lock_timeout = '100ms'"))
            && turn.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(writeTurnKey))) {
            turn.finish();
            const bool reset = turn.exec(QStringLiteral("SET LOCAL lock_timeout TO DEFAULT"));
            m_turnWait->ended();
            if (reset)
                return;
        }
        const QSqlError error = turn.lastError();
        turn.finish();
        db.rollback();
        if (!lockNotAvailable(error)) {
            m_turnWait->ended();
            throw DbError(driverDescription(error));
        }
    }
    throw DbError(writeturn::busyText());
}

bool Database::waitingForTurn() const
{
    return m_turnWait->waiting();
}

void Database::commit()
{
    if (m_transactionDepth == 0)
        return;
    if (--m_transactionDepth > 0)
        return;
    if (m_transactionFailed) {
        handle().rollback();
        throw DbError(QStringLiteral("The transaction was rolled back."));
    }
    m_turnWait->reset();
    const bool committed = handle().commit();
    m_turnWait->ended();
    if (!committed) {
        const QString text = m_turnWait->gaveUp() ? writeturn::busyText() : driverDescription(handle().lastError());
        handle().rollback();
        throw DbError(text);
    }
}

void Database::rollback()
{
    if (m_transactionDepth == 0)
        return;
    if (--m_transactionDepth > 0) {
        m_transactionFailed = true;
        return;
    }
    handle().rollback();
}

bool Database::tableExists(const QString &table) const
{
    const QString name = m_dialect.catalogName(table);
    if (m_dialect.isSqlite())
        return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table','view') "
                                     "AND name = ? COLLATE NOCASE"),
                      {name})
                   .toInt()
               > 0;
    return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                 "WHERE table_schema = current_schema() AND table_name = ?"),
                  {name})
               .toInt()
           > 0;
}

QList<ColumnInfo> Database::columns(const QString &table) const
{
    QList<ColumnInfo> result;
    const QString name = m_dialect.catalogName(table);
    static const QRegularExpression sized(QStringLiteral(R"(^\s*([A-Za-z ]+?)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*$)"));
    if (m_dialect.isSqlite()) {
        QueryRows q = exec(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {name});
        while (q.next()) {
            ColumnInfo c;
            c.name = q.value(0).toString();
            const QString declared = q.value(1).toString();
            const auto m = sized.match(declared);
            c.typeName = (m.hasMatch() ? m.captured(1) : declared).toUpper();
            c.kind = kindOf(c.typeName);
            if (c.kind == ColumnInfo::Kind::Text && m.hasMatch() && !m.captured(2).isEmpty())
                c.size = m.captured(2).toInt();
            if (c.kind == ColumnInfo::Kind::Decimal && m.hasMatch() && !m.captured(2).isEmpty()) {
                c.precision = m.captured(2).toInt();
                c.scale = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
            }
            c.identity = q.value(2).toInt() > 0 && c.typeName == QLatin1String("INTEGER");
            result << c;
        }
        return result;
    }
    QueryRows q = exec(QStringLiteral(
        "SELECT column_name, upper(data_type), character_maximum_length, is_identity, "
        "numeric_precision, numeric_scale "
        "FROM information_schema.columns WHERE table_schema = current_schema() "
        "AND table_name = ? ORDER BY ordinal_position"), {name});
    while (q.next()) {
        ColumnInfo c;
        c.name = q.value(0).toString();
        c.typeName = q.value(1).toString();
        if (c.typeName == QLatin1String("CHARACTER VARYING"))
            c.typeName = QStringLiteral("VARCHAR");
        else if (c.typeName == QLatin1String("CHARACTER"))
            c.typeName = QStringLiteral("CHAR");
        c.kind = kindOf(c.typeName);
        if (c.kind == ColumnInfo::Kind::Text && !q.value(2).isNull())
            c.size = q.value(2).toInt();
        c.identity = q.value(3).toString() == QLatin1String("YES");
        if (c.kind == ColumnInfo::Kind::Decimal && !q.value(4).isNull()) {
            c.precision = q.value(4).toInt();
            c.scale = q.value(5).toInt();
        }
        result << c;
    }
    return result;
}

QStringList Database::columnNames(const QString &table) const
{
    QStringList names;
    for (const ColumnInfo &c : columns(table))
        names << c.name;
    return names;
}

QList<ColumnInfo> Database::existingColumns(const QString &table) const
{
    const QList<ColumnInfo> cols = columns(table);
    if (cols.isEmpty())
        throw DbError(QStringLiteral("Invalid object name '%1'.").arg(table));
    return cols;
}

PreparedStatement Database::prepareInsertRow(const QString &table) const
{
    const QList<ColumnInfo> cols = existingColumns(table);
    QStringList names, marks;
    QString identity;
    for (const ColumnInfo &c : cols) {
        if (c.identity) {
            identity = c.name;
            continue;
        }
        names << m_dialect.quoteName(c.name);
        marks << QStringLiteral("?");
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_dialect.quoteName(table), names.join(QLatin1Char(',')),
                           marks.join(QLatin1Char(',')));
    if (!identity.isEmpty() && m_dialect.isPostgres())
        sql += QStringLiteral(" RETURNING ") + m_dialect.quoteName(identity);
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(query, sql);
    return PreparedStatement(*this, std::move(query), sql, !identity.isEmpty());
}

qint64 Database::insertRow(const QString &table, const QVariantList &values) const
{
    PreparedStatement insert = prepareInsertRow(table);
    int expected = 0;
    for (const ColumnInfo &c : columns(table))
        expected += c.identity ? 0 : 1;
    if (expected != values.size())
        throw DbError(QStringLiteral("Column name or number of supplied values does not match "
                                     "table definition."));
    insert.run(values);
    return insert.lastInsertId();
}

QDateTime Database::serverDate() const
{
    const QVariant v = scalar(QStringLiteral("SELECT ") + m_dialect.currentTimestamp());
    if (!v.isValid())
        return dbvalue::zeroDateTime();
    return dbvalue::toDateTime(v);
}

void Database::redefineView(const QString &view, const QString &selectSql)
{
    TransactionGuard guard(*this);
    dropViewIfExists(view);
    execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(m_dialect.quoteName(view), selectSql));
    guard.commit();
}

void Database::dropTableIfExists(const QString &table) const
{
    execute(QStringLiteral("DROP TABLE IF EXISTS ") + m_dialect.quoteName(table));
}

void Database::dropViewIfExists(const QString &view) const
{
    execute(QStringLiteral("DROP VIEW IF EXISTS ") + m_dialect.quoteName(view));
}

void Database::beginCommand()
{
    m_timeoutClock.start();
}

void Database::endCommand()
{
    m_timeoutClock.invalidate();
}

void Database::setCommandTimeout(int seconds)
{
    m_timeoutSeconds = seconds;
    if (m_dialect.isPostgres())
        execute(QStringLiteral("SET statement_timeout = %1").arg(qint64(seconds) * 1000));
}

// ---- TransactionGuard

TransactionGuard::TransactionGuard(Database &db) : m_db(db)
{
    m_db.beginTransaction();
}

TransactionGuard::~TransactionGuard()
{
    if (!m_done) {
        try {
            m_db.rollback();
        } catch (...) {
        }
    }
}

void TransactionGuard::commit()
{
    m_done = true;
    m_db.commit();
}
