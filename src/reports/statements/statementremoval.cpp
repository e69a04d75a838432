/*
 * Deletes raw statement lines that carry nothing before the build pass, moving over the recordset
 * row by row and deleting in place. In the balance sheet, each run of "B" lines loses the lines
 * whose three amounts sum to zero. When a whole run summed to zero, the headings above it are
 * pruned as well. In the profit and loss, a heading is deleted when it is followed by the end of
 * the table or by a heading at a level no greater than its own.
 */
#include "reports/statements/statementremoval.h"

#include "platform/db/recordset.h"
#include "reports/statements/statementline.h"

void StatementRemoval::removeNeraca()
{
    m_lines.moveFirst();
    while (!m_lines.eof()) {
        if (!StatementLine::read(m_lines).isAmountLine()) {
            m_lines.moveNext();
            continue;
        }
        switch (pruneZeroLines()) {
        case RunEnd::EndOfTable:
            return;
        // A NULL sum ends the run and leaves the headings above it in place.
        case RunEnd::NullAmount:
            break;
        case RunEnd::NextLine:
            // runTotal covers the whole run, deleted lines included, so headings go only when the
            // run as a whole nets to zero.
            if (m_state.runTotal && m_state.runTotal->isZero())
                pruneEmptyHeadings();
            break;
        }
        // Moves past the line that ended the run; it is not a "B" line, so it needs no check.
        m_lines.moveNext();
    }
}

StatementRemoval::RunEnd StatementRemoval::pruneZeroLines()
{
    using namespace statementamount;
    m_state.runTotal = MoneyAmount();
    for (; !m_lines.eof(); m_lines.moveNext()) {
        const StatementLine line = StatementLine::read(m_lines);
        if (!line.isAmountLine())
            return RunEnd::NextLine;
        // The three amounts are summed together: 100, -100 and 0 give 0, and the line is deleted
        // even though its months differ.
        const StatementAmount sum = plus(plus(line.amounts[0], line.amounts[1]), line.amounts[2]);
        m_state.runTotal = plus(m_state.runTotal, sum);
        if (!sum)
            return RunEnd::NullAmount;
        if (sum->isZero())
            m_lines.deleteCurrent();   // the cursor is now on the line before it
    }
    return RunEnd::EndOfTable;
}

void StatementRemoval::pruneEmptyHeadings()
{
    const int first = m_lines.position();
    int deleted = 0;
    // belowLevel starts at the level of the line that ended the run, not at the level of the run's
    // own lines.
    int belowLevel = StatementLine::read(m_lines).level();
    m_lines.movePrevious();
    while (!m_lines.bof()) {
        const StatementLine above = StatementLine::read(m_lines);
        if (!above.isHeading())
            break;
        // Example: with belowLevel 2 and headings at levels 3 and then 2 above it, the level-3
        // heading is deleted and the walk goes on, the level-2 heading is deleted and the walk
        // ends; a shallower heading is kept and becomes the new bound.
        if (above.level() > belowLevel) {
            m_lines.deleteCurrent();   // on the line before it: the next "above"
            ++deleted;
            continue;
        }
        if (above.level() == belowLevel) {
            m_lines.deleteCurrent();
            ++deleted;
            break;
        }
        belowLevel = above.level();
        m_lines.movePrevious();
    }
    // Returns to the line where the walk began, whose position dropped by one for each line
    // deleted above it.
    while (m_lines.position() < first - deleted)
        m_lines.moveNext();
}

void StatementRemoval::removeRugiLaba()
{
    m_lines.moveFirst();
    while (!m_lines.eof()) {
        const StatementLine heading = StatementLine::read(m_lines);
        m_lines.moveNext();
        if (!heading.isHeading())
            continue;
        // A heading on the last line has nothing under it and is deleted.
        if (m_lines.eof()) {
            m_lines.movePrevious();
            m_lines.deleteCurrent();
            return;
        }
        const StatementLine next = StatementLine::read(m_lines);
        if (next.isHeading() && next.level() <= heading.level()) {
            m_lines.movePrevious();
            m_lines.deleteCurrent();
            // Back on the following line, which the loop then checks as a heading in its own
            // right.
            m_lines.moveNext();
        }
    }
}
