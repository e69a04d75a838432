/*
 * Database helpers that paste caller-given table, column and condition text into SQL and bind only
 * the values. They cover existence checks, single-value reads with per-type defaults, and a
 * key/value store in TBLPARAMETER with one column per kind (type1 text, type2 amount, type3 date),
 * keyed on keterangan. saveParameter and readParameter share keyCondition and trimBlanks, so a key
 * is written and found in the same form. getServerDate and loadCompanyParameters dereference
 * appState().connection. Date, period-text and grid-striping helpers follow.
 */
#include "data/datahelpers.h"

#include <QApplication>
#include <QPalette>
#include <QTableWidget>

#include "data/appstate.h"
#include "core/texthelpers.h"
#include "platform/db/dbvalue.h"
#include "data/writetransaction.h"

namespace {

QString whereClause(const QString &condition)
{
    // A condition that is empty or all blanks adds no WHERE, so the count covers every row; any
    // other condition is appended as given.
    return condition.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
}

// A company parameter's row, found by its key as the original server compares codes.
QString keyCondition()
{
    // The fragment holds one "?", which every caller binds to the key after trimBlanks.
    return Dialect::codeEquals(QStringLiteral("keterangan"));
}

// A parameter's value, null included; the empty text when the key has no row.
QVariant readParameter(Database &connection, const QString &key, const QString &column, const QString &table)
{
    const QString valueColumn = QStringLiteral("type") + column;
    auto q = connection.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(valueColumn, table, keyCondition()),
                             {trimBlanks(key)});
    // A missing key gives an empty QString rather than a null QVariant, so a caller can tell it
    // apart from a stored null.
    if (!q.next())
        return QString();
    const QVariant v = q.value(0);
    // Only the date column "3" is converted; text and amounts come back as the driver returns
    // them.
    if (column == QLatin1String("3") && !v.isNull())
        return dbvalue::toDateTime(v);
    return v;
}

QVariant defaultForKind(ColumnInfo::Kind kind)
{
    switch (kind) {
    case ColumnInfo::Kind::Integer:
    case ColumnInfo::Kind::Decimal:
    case ColumnInfo::Kind::Float:
        return QVariant::fromValue<short>(0);
    case ColumnInfo::Kind::DateTime:
        return QStringLiteral("__/__/__");
    case ColumnInfo::Kind::Text:
    case ColumnInfo::Kind::Other:
        return QString();
    }
    return QString();
}

} // namespace

bool tableHasRows(Database &connection, const QString &table)
{
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong() > 0;
}

bool recordExists(Database &connection, const QString &table, const QString &condition,
                  const QVariantList &values)
{
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + whereClause(condition),
                             values)
               .toLongLong()
           > 0;
}

bool tableExists(Database &connection, const QString &table)
{
    return connection.tableExists(table);
}

QDateTime getServerDate()
{
    return appState().connection->serverDate();
}

QVariant getFieldValue(Database &connection, const QString &table, const QString &condition,
                       const QString &field, const QVariantList &values)
{
    // Square brackets are dropped so that "[Nilai]" finds column Nilai. The name matches
    // case-insensitively and is then quoted by the dialect for the query.
    const QString bareField = QString(field).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    ColumnInfo::Kind kind = ColumnInfo::Kind::Other;
    bool found = false;
    // The column is looked up before any query runs, so a field the table lacks throws even when
    // no row would match.
    for (const ColumnInfo &c : connection.existingColumns(table)) {
        if (c.name.compare(bareField, Qt::CaseInsensitive) == 0) {
            kind = c.kind;
            found = true;
            break;
        }
    }
    if (!found)
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the "
                                     "requested name or ordinal."));
    // With no ORDER BY, LIMIT 1 returns whichever matching row the engine yields first.
    QueryRows q = connection.exec(QStringLiteral("SELECT %1 FROM %2%3 LIMIT 1")
                                      .arg(connection.dialect().quoteName(bareField), table,
                                           whereClause(condition)),
                                  values);
    // A null value and a missing row both give the kind's default, so neither can be told apart
    // from a stored 0 or empty text.
    if (!q.next() || q.value(0).isNull())
        return defaultForKind(kind);
    const QVariant v = q.value(0);
    if (kind == ColumnInfo::Kind::DateTime)
        return dbvalue::toDateTime(v);
    return v;
}

// Empty gives the empty text, and a code not listed gives an invalid QVariant.
QVariant defaultForType(int type)
{
    using namespace adotype;
    switch (type) {
    case Empty:
        return QString();
    case SmallInt: case Integer: case Single: case Double: case Currency: case Decimal:
    case TinyInt: case UnsignedTinyInt: case UnsignedSmallInt: case UnsignedInt: case BigInt:
    case UnsignedBigInt: case Numeric: case Boolean: case Variant: case Binary: case VarBinary:
    case LongVarBinary:
        return QVariant::fromValue<short>(0);
    case Date: case DBDate: case DBTimeStamp:
        return QStringLiteral("__/__/__");
    case BSTR: case Char: case WChar: case VarChar: case LongVarChar: case VarWChar:
    case LongVarWChar: case IDispatch: case Error: case IUnknown: case GUID: case UserDefined:
    case DBTime: case Chapter:
        return QString();
    default:
        return QVariant();
    }
}

void saveParameter(Database &connection, const QString &key, const QString &textValue,
                   const MoneyAmount &amountValue, const QDate &dateValue, const QString &column,
                   const QString &table)
{
    const QString trimmedKey = trimBlanks(key);
    QString valueColumn;
    QVariant value;
    // Only the argument that matches the column is written; the other two are ignored.
    if (column == QLatin1String("1")) {
        valueColumn = QStringLiteral("type1");
        value = trimBlanks(textValue);
    } else if (column == QLatin1String("2")) {
        valueColumn = QStringLiteral("type2");
        value = amountValue.toVariant();
    } else if (column == QLatin1String("3")) {
        valueColumn = QStringLiteral("type3");
        value = dateValue;
    } else {
        // This throws before the transaction opens, so nothing is written.
        throw DbError(QStringLiteral("Unknown parameter column \"%1\".").arg(column));
    }
    // The row is looked up by the key it is written with, so a padded key finds its row
    // instead of adding a second one; keys compare as codes (case and trailing blanks aside).
    // Another program saving a key the table lacks at the same time waits for the write turn,
    // then finds this row. The caller's transaction, where there is one, is joined.
    WriteTransaction transaction(connection);
    if (recordExists(connection, table, keyCondition(), {trimmedKey})) {
        connection.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, valueColumn, keyCondition()),
                           {value, trimmedKey});
    } else {
        connection.execute(QStringLiteral("INSERT INTO %1 (keterangan, %2) VALUES (?, ?)").arg(table, valueColumn),
                           {trimmedKey, value});
    }
    transaction.commit();
}

QVariant getParameter(Database &connection, const QString &key, const QString &column,
                      const QString &table)
{
    return readParameter(connection, key, column, table);
}

void loadCompanyParameters()
{
    // A missing key leaves its field as empty text.
    Database &db = *appState().connection;
    appState().branchTitle = dbvalue::toText(getParameter(db, QStringLiteral("X_COMPANY"), QStringLiteral("1")));
    appState().companyName = dbvalue::toText(getParameter(db, QStringLiteral("X_COMP"), QStringLiteral("1")));
    appState().branchCode = dbvalue::toText(getParameter(db, QStringLiteral("X_KODE"), QStringLiteral("1")));
}

QString toSqlDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDateTime addMonths(const QDateTime &date, int count)
{
    return date.addMonths(count);
}

QDate addMonths(const QDate &date, int count)
{
    return date.addMonths(count);
}

QDateTime addYears(const QDateTime &date, int count)
{
    return date.addYears(count);
}

QDate addYears(const QDate &date, int count)
{
    return date.addYears(count);
}

QString formatPeriod(const QDate &input, bool withDay, bool withYear, bool shortMonth)
{
    static const char *months[] = {"Januari", "Pebruari", "Maret",     "April",   "Mei",      "Juni",
                                   "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    QDate date = input;
    // An invalid date and the zero date are both replaced by today's date.
    if (!date.isValid() || date == dbvalue::zeroDateTime().date())
        date = QDate::currentDate();
    QString month = QLatin1String(months[date.month() - 1]);
    if (shortMonth)
        month = month.left(3).toUpper();
    QString text = month;
    if (withDay)
        text = QStringLiteral("%1 ").arg(date.day(), 2, 10, QLatin1Char('0')) + text;
    if (withYear)
        text += QStringLiteral(" %1").arg(date.year());
    return text;
}

void colorGridRow(QTableWidget *grid, int row)
{
    // Rows count from 0, so the first row takes the button colour and the second takes white.
    const QColor colour = (row % 2 == 1) ? QColor(Qt::white)
                                         : QApplication::palette().color(QPalette::Button);
    for (int column = 0; column < grid->columnCount(); ++column) {
        // Missing cells are created so that every cell takes the colour. The current cell moves
        // along the row and ends at column 0.
        grid->setCurrentCell(row, column);
        QTableWidgetItem *item = grid->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            grid->setItem(row, column, item);
        }
        item->setBackground(colour);
    }
    grid->setCurrentCell(row, 0);
}
