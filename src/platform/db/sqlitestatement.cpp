/*
 * Wraps one prepared statement on the connection's native handle. The constructor translates and
 * prepares the SQL, next() steps it and records each value's stored type, and the readers take
 * values from the current row in place. Because the types are recorded per row, isNull() and
 * value() answer by how a value was stored even after a text read has made the engine convert it.
 * Every engine error goes through fail(), which carries the translated SQL.
 */
#include "platform/db/sqlitestatement.h"

#include <sqlite3.h>

#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "platform/db/sqliteamounts.h"

SqliteStatement::SqliteStatement(const Database &db, const QString &sql)
    : m_handle(sqliteamounts::nativeHandle(db.handle())), m_sql(db.dialect().translate(sql))
{
    if (!m_handle)
        throw DbError(QStringLiteral("The embedded database driver gave no connection handle."), m_sql);
    const QByteArray utf8 = m_sql.toUtf8();
    // The byte count is passed, so the engine need not search the text for its end. A failed
    // prepare throws from the constructor, so the destructor never runs for it.
    if (sqlite3_prepare_v2(m_handle, utf8.constData(), int(utf8.size()), &m_statement, nullptr) != SQLITE_OK)
        fail();
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::fail() const
{
    throw DbError(QString::fromUtf8(sqlite3_errmsg(m_handle)), m_sql);
}

bool SqliteStatement::next()
{
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW:
        // Types are read at once, before any reader asks for text, because sqlite3_column_text
        // converts a number in place and its type would no longer show how it was stored.
        m_types.resize(size_t(sqlite3_column_count(m_statement)));
        for (size_t i = 0; i < m_types.size(); ++i)
            m_types[i] = sqlite3_column_type(m_statement, int(i));
        return true;
    case SQLITE_DONE:
        return false;
    // Any other step result, an error or a busy refusal, throws with the engine's message.
    default:
        fail();
    }
}

void SqliteStatement::reset()
{
    if (sqlite3_reset(m_statement) != SQLITE_OK)
        fail();
}

void SqliteStatement::bind(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK)
        fail();
}

void SqliteStatement::bind(int index, QByteArrayView utf8)
{
    // A null view is bound as an empty text, not NULL. SQLITE_TRANSIENT makes the engine copy the
    // bytes, so the view may end after the call.
    if (sqlite3_bind_text(m_statement, index, utf8.data() ? utf8.data() : "", int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
}

bool SqliteStatement::isNull(int column) const
{
    // at() throws for a column beyond the row, and for any column before the first next().
    return m_types.at(size_t(column)) == SQLITE_NULL;
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QByteArrayView SqliteStatement::text(int column) const
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(m_statement, column)) : QByteArrayView("");
}

void SqliteStatement::upperTrimmed(int column, std::string &key) const
{
    const QByteArrayView bytes = text(column);
    qsizetype end = bytes.size();
    // Only spaces are cut: "ab  " becomes "AB".
    while (end > 0 && bytes.at(end - 1) == ' ')
        --end;
    key.resize(size_t(end));
    for (qsizetype i = 0; i < end; ++i) {
        const char c = bytes.at(i);
        // Bytes outside a-z, every byte of a non-ASCII letter included, are copied unchanged.
        key[size_t(i)] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
}

void SqliteStatement::trimmed(int column, std::string &text) const
{
    const QByteArrayView bytes = this->text(column);
    qsizetype start = 0;
    qsizetype end = bytes.size();
    while (start < end && bytes.at(start) == ' ')
        ++start;
    while (end > start && bytes.at(end - 1) == ' ')
        --end;
    text.assign(bytes.data() + start, size_t(end - start));
}

bool SqliteStatement::cents(int column, qint64 &cents) const
{
    try {
        __int128 value = 0;
        // This is the same reader the exact SQL functions use, so an integer, a float and a blob
        // of decimal text give cents alike.
        if (!sqliteamounts::readCents(sqlite3_column_value(m_statement, column), value))
            return false;
        // toAmount narrows the 128-bit cents to an amount; the overflow DbError it throws is
        // thrown again below with this statement's SQL.
        cents = amountrange::toAmount(value).cents();
        return true;
    } catch (const DbError &e) {
        // The overflow message, with the statement that read the value.
        throw DbError(e.description(), m_sql);
    }
}

QVariant SqliteStatement::value(int column) const
{
    // This goes by the type recorded in next(), so a column already read as text still comes out
    // as its stored number.
    switch (m_types.at(size_t(column))) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                                   sqlite3_column_bytes(m_statement, column)));
    default:
        return QVariant(QString::fromUtf8(text(column)));
    }
}
