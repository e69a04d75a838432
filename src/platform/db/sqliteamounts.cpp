#include "platform/db/sqliteamounts.h"

#include <QLocale>
#include <QSqlDriver>
#include <sqlite3.h>

#include <cstring>
#include <limits>

#include "core/decimaltext.h"
#include "core/moneyamount.h"
#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace {

using sqliteamounts::readCents;

// A float holds every decimal of up to 15 significant digits exactly enough that its
// shortest text is that decimal again.
constexpr int exactFloatDigits = 15;

// Runs the body of one of our functions for the engine. A value it cannot read, or a result
// beyond what it gives, ends the statement with the error's words: no exception ever passes
// through the engine.
template <typename Body>
void guarded(sqlite3_context *context, Body &&body)
{
    try {
        body();
    } catch (const std::exception &e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}


struct DecimalShape
{
    bool plain = false;  // an optional sign, digits, a point and digits
    int significant = 0; // digits from the first non-zero one to the last non-zero one
    int whole = 0;       // digits before the point, leading zeros not counted
};

DecimalShape shapeOf(QStringView text)
{
    DecimalShape shape;
    qsizetype i = 0;
    if (!text.isEmpty() && (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')))
        ++i;
    bool point = false;
    int digits = 0;
    int first = -1;
    int last = -1;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'.') {
            if (point)
                return {};
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return {};
        if (c != u'0') {
            if (first < 0)
                first = digits;
            last = digits;
        }
        if (!point && (shape.whole > 0 || c != u'0'))
            ++shape.whole;
        ++digits;
    }
    shape.plain = point && digits > 0;
    shape.significant = first < 0 ? 0 : last - first + 1;
    return shape;
}

int significantDigits(unsigned long long magnitude)
{
    if (magnitude == 0)
        return 0;
    while (magnitude % 10 == 0)
        magnitude /= 10;
    int n = 0;
    for (; magnitude > 0; magnitude /= 10)
        ++n;
    return n;
}

// The stored form of an amount: a number while a float holds it exactly, else its decimal
// text as a blob (what binding its plain text gives too). A sum beyond any amount column
// has the same form, so equal sums compare equal however wide; one beyond 64 bits of cents
// is always its text. A sum of more digits than any read takes in (decimaltext::cents)
// stops with the overflow message.
void resultAmount(sqlite3_context *context, __int128 cents)
{
    if (!decimaltext::fitsCents(cents))
        amountrange::overflow();
    if (cents > std::numeric_limits<qint64>::max() || cents < -std::numeric_limits<qint64>::max()) {
        const QByteArray text = decimaltext::fromCents(cents).toLatin1();
        sqlite3_result_blob(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    const auto value = static_cast<qint64>(cents);
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    if (significantDigits(magnitude) <= exactFloatDigits) {
        if (value % 100 == 0)
            sqlite3_result_int64(context, value / 100);
        else
            sqlite3_result_double(context, double(value) / 100.0);
        return;
    }
    const QByteArray text = MoneyAmount::fromCents(value).toPlainString().toLatin1();
    sqlite3_result_blob(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Runs a function of one amount: NULL gives NULL, any other value its cents to `body`.
template <typename Body>
void ofAmount(sqlite3_context *context, sqlite3_value *value, Body &&body)
{
    guarded(context, [&] {
        __int128 cents = 0;
        if (!readCents(value, cents)) {
            sqlite3_result_null(context);
            return;
        }
        body(cents);
    });
}

// EXACT_COLUMN(x): x as an amount column holds it, or the overflow error beyond its range.
void columnFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    ofAmount(context, argv[0], [context](__int128 cents) { resultAmount(context, amountrange::forColumn(cents).cents()); });
}

// A running sum. SQLite's aggregate memory is aligned for 8 bytes only, less than a
// 128-bit integer needs, so the state is copied in and out rather than used in place.
struct SumState
{
    __int128 cents = 0;
    bool any = false;
};

// Adds to a sum in 128 bits; the overflow message rather than wrap round.
void addTo(__int128 &total, __int128 cents)
{
    if (__builtin_add_overflow(total, cents, &total))
        amountrange::overflow();
}

void sumStep(sqlite3_context *context, int, sqlite3_value **argv)
{
    guarded(context, [&] {
        void *memory = sqlite3_aggregate_context(context, int(sizeof(SumState)));
        __int128 cents = 0;
        if (!memory || !readCents(argv[0], cents))
            return;
        SumState state;
        std::memcpy(&state, memory, sizeof state);   // all zero bytes at the first row
        addTo(state.cents, cents);
        state.any = true;
        std::memcpy(memory, &state, sizeof state);
    });
}

void sumFinal(sqlite3_context *context)
{
    guarded(context, [&] {
        void *memory = sqlite3_aggregate_context(context, 0);
        SumState state;
        if (memory)
            std::memcpy(&state, memory, sizeof state);
        if (!state.any) {
            sqlite3_result_null(context);
            return;
        }
        resultAmount(context, state.cents);
    });
}

void addFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    guarded(context, [&] {
        __int128 total = 0;
        for (int i = 0; i < argc; ++i) {
            __int128 cents = 0;
            if (readCents(argv[i], cents))
                addTo(total, cents);
        }
        resultAmount(context, total);
    });
}

// A float's decimal text at a column's scale, the way it reads; empty for a float no amount
// column's text holds (it stays a float and stops the reads that meet it).
QString storedText(double value, int scale)
{
    if (scale != 2)
        return decimaltext::rounded(QString::number(value, 'f', QLocale::FloatingPointShortest), scale).value_or(QString());
    try {
        return decimaltext::fromCents(dbvalue::floatCents(value));
    } catch (const DbError &) {
        return QString();
    }
}

// EXACT_STORED(x, scale): a float of more significant digits than a float holds, as its
// decimal text at the column's scale the way it reads; any other value as it is.
void storedFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_FLOAT) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    const QString text = storedText(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1]));
    const DecimalShape shape = shapeOf(text);
    if (!shape.plain || shape.significant <= exactFloatDigits) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    const QByteArray bytes = text.toLatin1();
    sqlite3_result_blob(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// WHOLE_HALF_EVEN(x): the amount as a whole number, half to even (MoneyAmount::wholeHalfEven);
// NULL stays NULL.
void wholeHalfEvenFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    ofAmount(context, argv[0], [context](__int128 cents) {
        sqlite3_result_int64(context, amountrange::toAmount(cents).wholeHalfEven());
    });
}

} // namespace

namespace sqliteamounts {

sqlite3 *nativeHandle(const QSqlDatabase &connection)
{
    const QVariant handle = connection.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool readCents(sqlite3_value *value, __int128 &cents)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        cents = __int128(sqlite3_value_int64(value)) * 100;
        return true;
    case SQLITE_FLOAT:
        cents = dbvalue::floatCents(sqlite3_value_double(value));
        return true;
    default: {
        const auto *bytes = static_cast<const char *>(sqlite3_value_blob(value));
        cents = dbvalue::textCents(QString::fromUtf8(bytes, sqlite3_value_bytes(value)));
        return true;
    }
    }
}


QVariant boundForm(MoneyAmount amount)
{
    const qint64 cents = amount.cents();
    if (!amountrange::fits(cents))
        amountrange::boundOverflow();
    const QString text = amount.toPlainString();
    // Amounts below 10^13 have at most 15 digits: the common case costs one comparison.
    if (cents < 1'000'000'000'000'000LL && cents > -1'000'000'000'000'000LL)
        return text;
    const unsigned long long magnitude = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                                   : static_cast<unsigned long long>(cents);
    if (significantDigits(magnitude) <= exactFloatDigits)
        return text;
    return QVariant(text.toLatin1());
}

QVariant boundForm(const ExactDecimal &number)
{
    const QString &text = number.text();
    // Shorter texts have at most 15 digits: the common case costs one comparison.
    if (text.size() <= exactFloatDigits + 1)
        return text;
    const DecimalShape shape = shapeOf(text);
    if (shape.whole > amountrange::maxWholeDigits)
        amountrange::boundOverflow();
    if (shape.significant <= exactFloatDigits)
        return text;
    return QVariant(text.toLatin1());
}

void registerFunctions(const QSqlDatabase &connection)
{
    sqlite3 *handle = nativeHandle(connection);
    if (!handle)
        throw DbError(QStringLiteral("The embedded database driver gave no connection handle."));
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    const bool ok =
        sqlite3_create_function_v2(handle, "EXACT_SUM", 1, flags, nullptr, nullptr, sumStep, sumFinal, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(handle, "EXACT_ADD", -1, flags, nullptr, addFunction, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(handle, "EXACT_COLUMN", 1, flags, nullptr, columnFunction, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(handle, "EXACT_STORED", 2, flags, nullptr, storedFunction, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(handle, "WHOLE_HALF_EVEN", 1, flags, nullptr, wholeHalfEvenFunction, nullptr, nullptr,
                                      nullptr) == SQLITE_OK;
    if (!ok)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)));
}

void convertStoredAmounts(Database &db)
{
    // user_version counts the conversions a file has had; a new file starts at 0.
    const int done = db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (done >= 1)
        return;
    TransactionGuard guard(db);
    QStringList tables;
    QueryRows q = db.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                         "AND name NOT LIKE 'sqlite!_%' ESCAPE '!'"));
    while (q.next())
        tables << q.value(0).toString();
    q.finish();
    const Dialect &d = db.dialect();
    for (const QString &table : tables) {
        for (const ColumnInfo &c : db.columns(table)) {
            if (c.kind != ColumnInfo::Kind::Decimal)
                continue;
            const int scale = c.scale < 0 ? 4 : c.scale;
            // Floats below 10^(15 - scale) have at most 15 significant digits at the scale.
            QString limit = QStringLiteral("1");
            limit += QString(qMax(0, exactFloatDigits - scale), QLatin1Char('0'));
            db.executeNative(QStringLiteral("UPDATE %1 SET %2 = EXACT_STORED(%2, %3) "
                                            "WHERE typeof(%2) = 'real' AND abs(%2) >= %4")
                                 .arg(d.quoteName(table), d.quoteName(c.name))
                                 .arg(scale)
                                 .arg(limit));
        }
    }
    db.executeNative(QStringLiteral("PRAGMA user_version = 1"));
    guard.commit();
}

} // namespace sqliteamounts
