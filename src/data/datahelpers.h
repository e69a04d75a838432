#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "core/moneyamount.h"
#include "platform/db/database.h"

class QTableWidget;

// Small stateless helpers on the one connection. Conditions are SQL text with "?" where a
// value goes; the values are bound, so a quote in a value is stored and found as typed.
// Database errors reach the caller as DbError, except in tableExists.

// ADO data-type codes, as defaultForType takes them.
namespace adotype {
enum : int {
    Empty = 0, SmallInt = 2, Integer = 3, Single = 4, Double = 5, Currency = 6, Date = 7,
    BSTR = 8, IDispatch = 9, Error = 10, Boolean = 11, Variant = 12, IUnknown = 13,
    Decimal = 14, TinyInt = 16, UnsignedTinyInt = 17, UnsignedSmallInt = 18, UnsignedInt = 19,
    BigInt = 20, UnsignedBigInt = 21, GUID = 72, Binary = 128, Char = 129, WChar = 130,
    Numeric = 131, UserDefined = 132, DBDate = 133, DBTime = 134, DBTimeStamp = 135,
    Chapter = 136, VarChar = 200, LongVarChar = 201, VarWChar = 202, LongVarWChar = 203,
    VarBinary = 204, LongVarBinary = 205
};
}

bool tableHasRows(Database &connection, const QString &table);
bool recordExists(Database &connection, const QString &table, const QString &condition,
                  const QVariantList &values = {});
// True when the table or view exists. Only a missing table answers false; when the
// catalogue cannot be read at all the DbError reaches the caller.
bool tableExists(Database &connection, const QString &table);
QDateTime getServerDate();

// One column of the first row that meets the condition, or the default of the column's
// type when there is no such row or the value is null: "" for text, 0 for numbers and
// bits, "__/__/__" for dates. A column the table lacks throws DbError.
QVariant getFieldValue(Database &connection, const QString &table, const QString &condition,
                       const QString &field, const QVariantList &values = {});
QVariant defaultForType(int adoType);

// Company parameters in TBLPARAMETER; column "1" text, "2" amount, "3" date.
void saveParameter(Database &connection, const QString &key, const QString &textValue,
                   const MoneyAmount &amountValue, const QDate &dateValue, const QString &column,
                   const QString &table = QStringLiteral("TBLPARAMETER"));
// The value, null included; the empty text when the key has no row.
QVariant getParameter(Database &connection, const QString &key, const QString &column,
                      const QString &table = QStringLiteral("TBLPARAMETER"));
void loadCompanyParameters();

QString toSqlDate(const QDate &date);
QDateTime addMonths(const QDateTime &date, int count);
QDate addMonths(const QDate &date, int count);
QDateTime addYears(const QDateTime &date, int count);
QDate addYears(const QDate &date, int count);
// "15 Maret 2017" and its parts; the zero date (or an invalid one) stands for today.
QString formatPeriod(const QDate &date, bool withDay, bool withYear, bool shortMonth);
// Stripes one row: white on odd rows, the button face colour on even ones.
void colorGridRow(QTableWidget *grid, int row);
