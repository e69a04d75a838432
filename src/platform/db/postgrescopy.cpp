#include "platform/db/postgrescopy.h"

#include <QSqlDriver>
#include <charconv>
#include <cstring>
#include <cmath>
#include <libpq-fe.h>

#include "core/exactdecimal.h"
#include "core/moneyamount.h"
#include "platform/db/amountrange.h"

namespace {

// Rows go to the server in pieces of about this many bytes, each as soon as it fills: small
// enough that the server starts on the rows while the next piece is made, large enough that
// the calls do not count.
const qsizetype copyPieceBytes = 64 * 1024;
// A COPY ends after about this many bytes: the server tells a refused row only when its COPY
// ends, and the rows after it are read and sent for nothing until then.
const qsizetype copyStatementBytes = 16 << 20;

// The libpq connection behind a Qt PostgreSQL connection.
PGconn *connectionOf(const Database &db)
{
    const QSqlDriver *driver = db.handle().driver();
    const QVariant handle = driver->handle();
    // The driver declares the handle's type by libpq's typedef, which may reach the meta
    // type system under the struct's own name.
    const QByteArray type = handle.typeName();
    if (driver->dbmsType() != QSqlDriver::PostgreSQL || (type != "PGconn*" && type != "pg_conn*"))
        throw DbError(QStringLiteral("The connection is no PostgreSQL connection."));
    PGconn *connection = *static_cast<PGconn *const *>(handle.constData());
    if (!connection)
        throw DbError(QStringLiteral("The database connection is not open."));
    return connection;
}

} // namespace

PostgresCopy::PostgresCopy(Database &db, const QString &table, const QList<ColumnInfo> &columns)
    : m_db(db), m_columns(int(columns.size()))
{
    connectionOf(db);
    QStringList names;
    for (const ColumnInfo &c : columns)
        names << db.dialect().quoteName(c.name);
    m_statement = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(db.dialect().quoteName(table), names.join(QLatin1Char(',')));
    m_sql = m_statement.toUtf8();
    m_buffer.resize(copyPieceBytes + 4096);
    m_lastDates.resize(m_columns);
}

PostgresCopy::~PostgresCopy()
{
    if (!m_open)
        return;
    try {
        PGconn *connection = connectionOf(m_db);
        PQputCopyEnd(connection, "bulk insert abandoned");
        while (PGresult *result = PQgetResult(connection))
            PQclear(result);
    } catch (const DbError &) {
        // No connection left to end the COPY on.
    }
}

void PostgresCopy::add(const QVariantList &values)
{
    for (int i = 0; i < m_columns; ++i) {
        appendValue(values.at(i), i);
        *room(1) = i + 1 < m_columns ? '\t' : '\n';
        ++m_used;
    }
    ++m_rowsBuffered;
}

bool PostgresCopy::full() const
{
    return m_used >= copyPieceBytes;
}

void PostgresCopy::send()
{
    if (m_rowsBuffered == 0)
        return;
    PGconn *connection = connectionOf(m_db);
    if (!m_open) {
        PGresult *result = PQexec(connection, m_sql.constData());
        if (PQresultStatus(result) != PGRES_COPY_IN)
            fail(result, m_statement);
        PQclear(result);
        m_open = true;
    }
    if (PQputCopyData(connection, m_buffer.constData(), int(m_used)) != 1) {
        // The connection broke: what the server still has to say ends the COPY.
        PGresult *result;
        while ((result = PQgetResult(connection)) && PQresultStatus(result) == PGRES_COPY_IN)
            PQclear(result);
        fail(result, m_statement);
    }
    m_copyRows += m_rowsBuffered;
    m_copyBytes += m_used;
    m_rowsBuffered = 0;
    m_used = 0;
    if (m_copyBytes >= copyStatementBytes)
        endCopy();
}

void PostgresCopy::finish()
{
    send();
    if (m_open)
        endCopy();
}

// Ends the open COPY and waits for the server's word on its rows.
void PostgresCopy::endCopy()
{
    PGconn *connection = connectionOf(m_db);
    PGresult *result = nullptr;
    if (PQputCopyEnd(connection, nullptr) != 1) {
        while ((result = PQgetResult(connection)) && PQresultStatus(result) == PGRES_COPY_IN)
            PQclear(result);
        fail(result, m_statement);
    }
    result = PQgetResult(connection);
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
        fail(result, m_statement);
    PQclear(result);
    while ((result = PQgetResult(connection)))
        PQclear(result);
    m_open = false;
    m_rowsSent += m_copyRows;
    m_copyRows = 0;
    m_copyBytes = 0;
}

// Throws the server's description as the driver gives it for a failed statement (without
// the CONTEXT lines that would quote the row), after consuming what is left of the command.
void PostgresCopy::fail(PGresult *result, const QString &what)
{
    PGconn *connection = connectionOf(m_db);
    QString text, state;
    if (result) {
        char *message = PQresultVerboseErrorMessage(result, PQERRORS_DEFAULT, PQSHOW_CONTEXT_NEVER);
        text = QString::fromUtf8(message);
        PQfreemem(message);
        state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        text += QStringLiteral("(%1)").arg(state);
        PQclear(result);
    } else {
        text = QString::fromUtf8(PQerrorMessage(connection));
    }
    while ((result = PQgetResult(connection)))
        PQclear(result);
    m_open = false;
    m_rowsBuffered = 0;
    m_used = 0;
    m_copyRows = 0;
    m_copyBytes = 0;
    if (m_db.commandTimeout() > 0 && state == QLatin1String("57014"))
        text = QStringLiteral("Query timeout expired");
    // As Database says a figure beyond its column or type.
    if (state == QLatin1String("22003"))
        throw amountrange::OverflowError(QString::fromLatin1(amountrange::overflowText), what);
    throw DbError(text.trimmed(), what);
}

char *PostgresCopy::room(qsizetype bytes)
{
    if (m_used + bytes > m_buffer.size())
        m_buffer.resize(qMax(m_buffer.size() * 2, m_used + bytes));
    return m_buffer.data() + m_used;
}

void PostgresCopy::appendLatin1(QByteArrayView bytes)
{
    memcpy(room(bytes.size()), bytes.data(), bytes.size());
    m_used += bytes.size();
}

// A value as the text a bound value of it carries (Dialect::bindValue, the driver's own
// number formats), in COPY's text format.
void PostgresCopy::appendValue(const QVariant &value, int column)
{
    if (value.isNull()) {
        appendLatin1("\\N");
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        appendText(*static_cast<const QString *>(value.constData()));
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        char *out = room(24);
        const auto end = value.typeId() == QMetaType::ULongLong
                             ? std::to_chars(out, out + 24, value.toULongLong()).ptr
                             : std::to_chars(out, out + 24, value.toLongLong()).ptr;
        m_used += end - out;
        return;
    }
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (std::isnan(d))
            appendLatin1("NaN");
        else if (std::isinf(d))
            appendLatin1(d < 0 ? "-Infinity" : "Infinity");
        else
            appendLatin1(value.toString().toLatin1());
        return;
    }
    case QMetaType::QDate: {
        LastDate &last = m_lastDates[column];
        if (last.date != value.toDate() || !last.date.isValid()) {
            last.date = value.toDate();
            const QVariant bound = m_db.dialect().bindValue(value);
            last.text = bound.isNull() ? QByteArrayLiteral("\\N") : bound.toString().toLatin1();
        }
        appendLatin1(last.text);
        return;
    }
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<MoneyAmount>()) {
        appendAmount(*static_cast<const MoneyAmount *>(value.constData()));
        return;
    }
    if (value.metaType() == QMetaType::fromType<ExactDecimal>()) {
        appendText(static_cast<const ExactDecimal *>(value.constData())->text());
        return;
    }
    const QVariant bound = m_db.dialect().bindValue(value);
    if (bound.isNull())
        appendLatin1("\\N");
    else
        appendText(bound.toString());
}

// An amount as its plain decimal text ("-1234.50"), written straight from its cents: the
// bulk paths bind many amounts.
void PostgresCopy::appendAmount(MoneyAmount amount)
{
    const qint64 cents = amount.cents();
    const unsigned long long magnitude = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                                   : static_cast<unsigned long long>(cents);
    char *const start = room(24);
    char *out = start;
    if (cents < 0)
        *out++ = '-';
    out = std::to_chars(out, start + 24, magnitude / 100).ptr;
    const unsigned hundredths = unsigned(magnitude % 100);
    *out++ = '.';
    *out++ = char('0' + hundredths / 10);
    *out++ = char('0' + hundredths % 10);
    m_used += out - start;
}

// Text in UTF-8 (the connection's encoding), escaped for COPY's text format.
void PostgresCopy::appendText(QStringView text)
{
    // At most three bytes for each UTF-16 unit, an escaped character taking two.
    char *out = room(text.size() * 3);
    char *const start = out;
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    for (; p != end; ++p) {
        const char16_t c = *p;
        if (c < 0x80) {
            switch (c) {
            case u'\\': *out++ = '\\'; *out++ = '\\'; break;
            case u'\t': *out++ = '\\'; *out++ = 't'; break;
            case u'\n': *out++ = '\\'; *out++ = 'n'; break;
            case u'\r': *out++ = '\\'; *out++ = 'r'; break;
            default: *out++ = char(c);
            }
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && p + 1 != end && QChar::isLowSurrogate(p[1])) {
            const char32_t u = QChar::surrogateToUcs4(c, p[1]);
            ++p;
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            // A lone surrogate, no character of its own, goes as the replacement character.
            const char16_t v = QChar::isSurrogate(c) ? char16_t(QChar::ReplacementCharacter) : c;
            *out++ = char(0xE0 | (v >> 12));
            *out++ = char(0x80 | ((v >> 6) & 0x3F));
            *out++ = char(0x80 | (v & 0x3F));
        }
    }
    m_used += out - start;
}
