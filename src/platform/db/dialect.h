#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The two database engines a branch can run on.
enum class Backend { Sqlite, Postgres };

// How a row read inside a transaction is held until the transaction ends: shared (other
// shared holders go on, a writer of the row waits) or exclusive (one holder at a time).

// Everything that differs between the embedded engine and PostgreSQL. Screens and data
// classes write one SQL text (with [bracketed] names where a name is a keyword or starts
// with a digit) and the dialect turns it into the engine's own.
class Dialect
{
public:
    explicit Dialect(Backend backend) : m_backend(backend) {}

    Backend backend() const { return m_backend; }
    bool isSqlite() const { return m_backend == Backend::Sqlite; }
    bool isPostgres() const { return m_backend == Backend::Postgres; }

    // Rewrites engine-neutral SQL for this engine: [NAME] becomes a quoted identifier
    // (lower case on PostgreSQL), ISNULL( becomes COALESCE(, GETDATE() the engine's current
    // timestamp. Text inside single quotes is left alone.
    // CREATE TABLE and ALTER TABLE statements also get the engine's column types:
    // DATETIME, BIT, TINYINT, MONEY, SMALLMONEY and "bigint IDENTITY(1,1)" as columnType()
    // and identityColumn() spell them.
    QString translate(const QString &sql) const;

    // A quoted identifier for a bare or bracketed name ("[01GT0]", "DESC", "GM0").
    QString quoteName(const QString &name) const;

    // The name as the catalogue stores it: brackets removed, lower case on PostgreSQL.
    QString catalogName(const QString &name) const;

    // Column definition of an identity column such as NOTRX.
    QString identityColumn(const QString &column) const;
    // SQL type of an amount column with the given precision and scale.
    QString numericType(int precision, int scale) const;
    // SQL type for the server's DATETIME, BIT, TINYINT, MONEY and SMALLMONEY.
    QString dateTimeType() const;
    QString bitType() const { return QStringLiteral("SMALLINT"); }
    QString moneyType() const { return numericType(19, 4); }
    QString smallMoneyType() const { return numericType(10, 4); }

    // A table DDL column type written in the server's own spelling, translated.
    QString columnType(const QString &serverType) const;

    // The current server timestamp as an SQL expression.
    QString currentTimestamp() const;

    // An expression that names one row of a table for as long as the row is not changed
    // (rowid, ctid): selected with the row, it finds that row again in an UPDATE.
    QString rowLocator() const;

    // Converts a value before binding: dates become local date text (an invalid date is
    // NULL), a null QString is the empty text ''; NULL itself is bound as QVariant(). A
    // QString stays the text it is. A MoneyAmount or ExactDecimal (their toVariant()) is an
    // exact number: its decimal text on PostgreSQL; on the embedded engine its exact stored
    // form (see sqliteamounts.h), and one beyond every amount column throws DbError there.
    QVariant bindValue(const QVariant &value) const;

    // SUM of an amount column, exact on both engines, in engine-neutral SQL: the embedded
    // engine runs its own exact sum (its amounts are not all numbers), PostgreSQL sums its
    // NUMERIC as it is. Null when there are no rows, as SUM. A sum is as wide as the
    // server's, beyond the range of any amount column too: what a statement only reads
    // never fails for its size; what it writes into a column goes through columnAmount.
    static QString exactSum(const QString &column);
    // The sum of a few amount expressions of one row ("PY12", "CY01", ...), exact and wide
    // on both engines in the same way; a NULL term counts as 0.
    QString exactAddition(const QStringList &terms) const;
    // An amount expression, such as a sum, that an INSERT or UPDATE writes into an amount
    // column. The embedded engine's columns take any value, so there it fails with the
    // overflow message (amountrange.h) when NUMERIC(18,2) cannot hold it; PostgreSQL's
    // column refuses such a value itself.
    QString columnAmount(const QString &amount) const;

    // An amount expression as a whole number, a half going to the even neighbour, exact on
    // both engines (MoneyAmount::wholeHalfEven); NULL stays NULL. Sums of it are exact too.
    QString wholeHalfEven(const QString &amount) const;

    // Whether a column name read from the catalogue is the name asked for, compared as the
    // schema upgrade compares them: exactly (case-sensitive) on the embedded engine; without
    // case on PostgreSQL, which keeps every name in lower case.
    bool sameColumnName(const QString &stored, const QString &wanted) const;
    // True for a server type that declares an identity column ("bigint IDENTITY(1,1)").
    static bool isIdentityType(const QString &serverType);
    // The defined length of a text type with a size ("CHAR(3)" gives 3); -1 for others.
    static int textTypeSize(const QString &serverType);

    // isDebit and isCredit (core/ledgerside.h) as SQL conditions on a DC column: true for the
    // side's code as codes compare, false or NULL for anything else.
    static QString debitCondition(const QString &column);
    static QString creditCondition(const QString &column);

    // Text comparisons of codes: without regard to case and trailing blanks, on both engines.
    static QString codeEquals(const QString &column);
    // A code column against codes the program itself names ("1", "2"), compared as codes:
    // true when the column's code is one of them.
    static QString codeIn(const QString &column, const QStringList &codes);
    static QString codeLike(const QString &column);
    // "Begins with" for a typed code: codeBeginsWith(column) with the bound value
    // beginsWithValue(typed). A typed % or _ is an ordinary character there; the empty text
    // gives every non-null code.
    static QString codeBeginsWith(const QString &column);
    static QString beginsWithValue(const QString &typed);

private:
    QString translateNames(const QString &sql) const;
    QString translateTypes(const QString &ddl) const;

    Backend m_backend;
};
