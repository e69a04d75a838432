#pragma once

#include <QString>

#include "reports/statements/statementoutput.h"
#include "reports/statements/statementstate.h"

class Database;
class ProcedureCommand;
struct StatementLine;

// Turns the raw lines a statement procedure leaves in tmpNERACA / tmpRUGILABA into the
// printable statement in TEMP_NERACA / TEMP_RUGILABA: runs the procedure for the month,
// removes what carries nothing, copies the lines with their signs applied, writes a
// subtotal row ("P") wherever the level falls and, in the profit and loss, the grand total
// in place of a "T" line reached when the level falls.
//
// The whole build is one transaction: a database error ends it, leaves the tables as they
// were and reaches the caller as DbError.
class StatementBuilder
{
public:
    enum class Kind { Neraca, RugiLaba };

    StatementBuilder(Kind kind, Database &db, ProcedureCommand &command, StatementState &state);

    // Builds the statement of a month (1-12).
    void build(int month);

    static QString procedureName(Kind kind);
    static QString inputTable(Kind kind);
    static QString outputTable(Kind kind);

private:
    void runProcedure(int month);
    void removeEmptyLines();
    void buildPass(StatementOutput &output);
    void handleLine(const StatementLine &line, StatementOutput &output);
    // Closes the levels down to the target; true when a "T" line at hand became the
    // grand-total row (writeSubtotalsNeraca / writeSubtotalsRugiLaba).
    bool closeLevels(int target, const StatementLine *line, StatementOutput &output);
    StatementRow subtotalRow(int level);

    Kind m_kind;
    Database &m_db;
    ProcedureCommand &m_command;
    StatementState &m_state;
};

// The balance sheet and the profit and loss of the working month, on the program's
// connection, command and state. Throw DbError when the build fails.
void buildNeraca();
void buildRugiLaba();
