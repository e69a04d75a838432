#pragma once

#include <QString>
#include <QVariant>

#include "platform/db/database.h"
#include "reports/statements/statementamount.h"

// One row of TEMP_NERACA / TEMP_RUGILABA. STARTACC and ENDACC are never written.
struct StatementRow
{
    QVariant rpno;
    QVariant tdesc;
    QVariant level;
    QVariant judul;
    QVariant sign;
    StatementAmounts amounts;   // as shown: the sign applied
    StatementAmount mutasi;
};

// The printable statement table: the statement's columns in their order and a trailing
// identity column BARIS, which numbers the rows in the order they were added so that the
// layouts print them in that order on both engines.
class StatementOutput
{
public:
    static const QString orderColumn;   // "BARIS"

    // Creates the table when it is missing, or replaces a work table that lacks the order
    // column, and empties it.
    StatementOutput(Database &db, const QString &table);

    void add(const StatementRow &row);

    // The CREATE TABLE statement of the table.
    static QString createSql(const QString &table);

private:
    PreparedStatement m_insert;
};
