#pragma once

#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/queryrows.h"
#include "platform/db/writeturn.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <utility>

// Where and as whom to connect. server "(local)" is the embedded database file.
struct ConnectionSettings
{
    QString server;
    QString database;
    QString login;
    QString password;
};

// The file of embedded books that the engine cannot write (a full or read-only disk, a file or
// folder that may not be written): the connection settings are right; the description says
// so and where the file is.
class UnwritableBooksError : public DbError
{
public:
    using DbError::DbError;
};

// One column as the catalogue describes it.
struct ColumnInfo
{
    enum class Kind { Text, Integer, Decimal, Float, DateTime, Other };
    QString name;        // as stored (lower case on PostgreSQL)
    QString typeName;    // upper case, without size ("VARCHAR", "NUMERIC", "BIGINT")
    int size = -1;       // defined length of a text column, -1 for other columns
    int precision = -1;  // digits and decimals of a NUMERIC/DECIMAL column, -1 for others
    int scale = -1;
    Kind kind = Kind::Other;
    bool identity = false;
};

// A statement prepared once and run many times with new values.
class PreparedStatement
{
public:
    PreparedStatement(const class Database &db, QSqlQuery query, QString sql, bool returnsId);
    void run(const QVariantList &params);
    // Rows the last run changed.
    int rowsAffected() const { return m_query.numRowsAffected(); }
    // Identity value of the row the last run inserted (0 when the table has none).
    qint64 lastInsertId() const { return m_lastId; }

private:
    const Database &m_db;
    QSqlQuery m_query;
    QString m_sql;
    bool m_returnsId;
    qint64 m_lastId = 0;
};

// The one connection to a branch database, on either engine. Every statement goes through
// it: SQL is translated by the dialect and values are bound, never pasted into the text.
// Failures throw DbError with the driver's description.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    static bool isEmbeddedServer(const QString &server);
    // The file that holds an embedded database of the given name.
    static QString embeddedPath(const QString &database);
    // The host and port of a PostgreSQL server written "host" or "host:port" (port 5432).
    static std::pair<QString, int> serverHostPort(const QString &server);

    // Opens the connection; throws DbError with the driver's description when it fails.
    // An embedded database must already exist unless createIfMissing is set. Its file and
    // journals are its owner's only (ownerfiles): made so, or narrowed when found wider. A
    // file the engine cannot write throws UnwritableBooksError.
    void open(const ConnectionSettings &settings, bool createIfMissing = false);
    void close();
    bool isOpen() const;

    Backend backend() const { return m_dialect.backend(); }
    const Dialect &dialect() const { return m_dialect; }
    QString databaseName() const { return m_settings.database; }
    const ConnectionSettings &settings() const { return m_settings; }
    QSqlDatabase handle() const;

    // Runs one statement with bound values and returns its rows, before the first one.
    // Values: QString, numbers, QDate/QDateTime, bool, MoneyAmount::toVariant() and
    // ExactDecimal::toVariant() for exact numbers (a QString is always bound as text).
    // NULL is QVariant(); a null QString writes '' and an invalid date NULL.
    QueryRows exec(const QString &sql, const QVariantList &params = {}) const;
    // Rows changed by a statement.
    int execute(const QString &sql, const QVariantList &params = {}) const;
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    PreparedStatement prepare(const QString &sql) const;
    // Runs SQL already written for this engine, untranslated (the catalogue's own text, such
    // as a view's stored definition).
    void executeNative(const QString &sql) const;

    // Transactions (not nested: see TransactionGuard). Beginning one takes the book's write
    // turn (writeturn.h), waiting while another program writes; a wait past the limit throws
    // DbError with writeturn::busyText().
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }
    // True while a statement of this connection waits for another program's write to end
    // (the write turn, writeturn.h); readable from another thread.
    bool waitingForTurn() const;

    // Catalogue. Names may carry brackets ("[01GT0]"). tableExists answers for tables and
    // views; it throws only when the catalogue itself cannot be read.
    bool tableExists(const QString &table) const;
    QList<ColumnInfo> columns(const QString &table) const;
    QStringList columnNames(const QString &table) const;
    // As columns(), but a table that does not exist throws DbError ("Invalid object name").
    QList<ColumnInfo> existingColumns(const QString &table) const;

    // Column changes that keep the table's rows, their order and their identity numbers,
    // each in one transaction, and leave the views over the table working. Types are
    // written in the server's spelling ("CHAR(3)", "bigint IDENTITY(1,1)").
    // A text value (trailing blanks aside) longer than a new text size is refused with
    // "String or binary data would be truncated." and nothing changes.
    void alterColumnType(const QString &table, const QString &column, const QString &serverType);
    // Adds a column with an extra clause ("not null"); an identity column numbers the rows
    // already there 1, 2, ... in their order.
    void addColumn(const QString &table, const QString &column, const QString &serverType,
                   const QString &extra = QString());

    // INSERT without a column list: values go to the table's non-identity columns in
    // order. Returns the new row's identity value, 0 when the table has no identity.
    qint64 insertRow(const QString &table, const QVariantList &values) const;
    PreparedStatement prepareInsertRow(const QString &table) const;

    // The server's current date and time.
    QDateTime serverDate() const;
    // Replaces a view's definition (the SELECT is engine-neutral SQL).
    void redefineView(const QString &view, const QString &selectSql);
    void dropTableIfExists(const QString &table) const;
    void dropViewIfExists(const QString &view) const;

    // Statements that run past the time-out fail with a time-out error; 0 = no limit.
    // PostgreSQL stops a statement that runs too long. The embedded engine cannot stop a
    // running statement: between beginCommand() and endCommand() (a procedure run) each
    // statement first checks the time since beginCommand(), so a long command of many
    // statements fails at its deadline. Outside a command the embedded engine has no limit.
    void setCommandTimeout(int seconds);
    int commandTimeout() const { return m_timeoutSeconds; }
    void beginCommand();
    void endCommand();

private:
    friend class BulkInsert;
    friend class PreparedStatement;
    friend class QueryRows;
    friend class TransactionGuard;
    void beginEmbedded();
    void beginOnServer();
    void bind(QSqlQuery &query, const QVariantList &params) const;
    void checkDeadline(const QString &sql) const;
    [[noreturn]] void fail(const QSqlQuery &query, const QString &sql) const;

    QString m_connectionName;
    std::unique_ptr<writeturn::Wait> m_turnWait;
    ConnectionSettings m_settings;
    Dialect m_dialect{Backend::Sqlite};
    int m_transactionDepth = 0;
    bool m_transactionFailed = false;
    int m_timeoutSeconds = 0;
    QElapsedTimer m_timeoutClock;
};

// Begins a transaction in the constructor and rolls it back in the destructor unless
// commit() was called. A guard inside another guard's transaction joins it: only the
// outermost commits, and a failed inner guard makes the outer one roll back.
class TransactionGuard
{
public:
    explicit TransactionGuard(Database &db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};
