#pragma once

#include "reports/statements/statementstate.h"

class Recordset;

// The removal steps that run on a statement's raw lines before it is built. They walk an
// updatable recordset over tmpNERACA / tmpRUGILABA; a removed line is deleted from the
// table at once, and later steps read the table without it.
class StatementRemoval
{
public:
    StatementRemoval(Recordset &lines, StatementState &state) : m_lines(lines), m_state(state) {}

    // Balance sheet, over the lines in rpno, urut order: each run of "B" lines loses the
    // lines whose three amounts add up to zero; when the whole run adds up to zero, the
    // headings it leaves without content go too.
    void removeNeraca();
    // Profit and loss, over the lines in rpno order, in one forward pass: a heading goes
    // when it is the last line or the next line is a heading at its own level or above.
    // Zero lines stay.
    void removeRugiLaba();

private:
    enum class RunEnd { NextLine, EndOfTable, NullAmount };

    // One run of "B" lines from the current line; leaves the cursor on the line after the
    // run, or on a line with a NULL amount (which ends the run and stays).
    RunEnd pruneZeroLines();
    // The heading walk up from the current line F; leaves the cursor on F again.
    void pruneEmptyHeadings();

    Recordset &m_lines;
    StatementState &m_state;
};
