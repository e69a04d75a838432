/*
 * Turns the raw statement lines into the printed statement in one pass, which keeps its running
 * state in a StatementState that outlives the builder. build runs the procedure, prunes empty
 * lines and then reads the lines in RPNO, URUT order. handleLine copies each line with its sign
 * applied and adds each "B" line's amounts to the sum of its level. When the level falls,
 * closeLevels writes one subtotal row for each level it closes and folds that level's sum into the
 * level above. The procedure, the pruning and the output share one write transaction.
 */
#include "reports/statements/statementbuilder.h"

#include "data/appstate.h"
#include "data/writetransaction.h"
#include "platform/db/procedurecommand.h"
#include "platform/db/recordset.h"
#include "reports/statements/statementline.h"
#include "reports/statements/statementremoval.h"

namespace {

// Five minutes, passed to setCommandTimeout.
constexpr int procedureTimeoutSeconds = 300;

// Applies the sign to the three amounts and takes mutasi from the raw ones: raw 150 and 100 with a
// "-" sign show -150 and -100 and a mutasi of -50; a NULL in either month makes mutasi NULL.
StatementRow shown(StatementRow row, const StatementAmounts &raw, int factor)
{
    using namespace statementamount;
    row.amounts = {times(raw[0], factor), times(raw[1], factor), times(raw[2], factor)};
    row.mutasi = times(minus(raw[0], raw[1]), factor);
    return row;
}

} // namespace

StatementBuilder::StatementBuilder(Kind kind, Database &db, ProcedureCommand &command, StatementState &state)
    : m_kind(kind), m_db(db), m_command(command), m_state(state)
{
}

QString StatementBuilder::procedureName(Kind kind)
{
    return kind == Kind::Neraca ? QStringLiteral("prDAFTAR_NERACA") : QStringLiteral("prDAFTAR_RUGILABA");
}

QString StatementBuilder::inputTable(Kind kind)
{
    return kind == Kind::Neraca ? QStringLiteral("tmpNERACA") : QStringLiteral("tmpRUGILABA");
}

QString StatementBuilder::outputTable(Kind kind)
{
    return kind == Kind::Neraca ? QStringLiteral("TEMP_NERACA") : QStringLiteral("TEMP_RUGILABA");
}

void StatementBuilder::build(int month)
{
    WriteTransaction guard(m_db);
    runProcedure(month);
    // Pruning must come before the pass, which reads the table afresh and so sees only the lines
    // left.
    removeEmptyLines();
    StatementOutput output(m_db, outputTable(m_kind));
    buildPass(output);
    guard.commit();
}

void StatementBuilder::runProcedure(int month)
{
    m_command.setCommandText(procedureName(m_kind));
    m_command.setCommandType(ProcedureCommand::CommandType::StoredProcedure);
    m_command.setParameter(QStringLiteral("@BLN"), month);
    m_command.setCommandTimeout(procedureTimeoutSeconds);
    m_command.execute();
}

void StatementBuilder::removeEmptyLines()
{
    const QString table = inputTable(m_kind);
    if (m_kind == Kind::Neraca) {
        // The balance-sheet pruning reads in rpno, urut order, while the profit-and-loss pruning
        // sorts by rpno alone.
        Recordset lines(m_db, QStringLiteral("SELECT * FROM %1 ORDER BY rpno, urut").arg(table));
        StatementRemoval(lines, m_state).removeNeraca();
    } else {
        Recordset lines(m_db, QStringLiteral("SELECT * FROM %1 ORDER BY rpno").arg(table));
        StatementRemoval(lines, m_state).removeRugiLaba();
    }
}

void StatementBuilder::buildPass(StatementOutput &output)
{
    // The state is shared between builds, so it must be reset before the first line is read.
    m_state.startBuild();
    Recordset lines(m_db, QStringLiteral("SELECT * FROM %1 ORDER BY RPNO, URUT").arg(inputTable(m_kind)));
    for (lines.moveFirst(); !lines.eof(); lines.moveNext())
        handleLine(StatementLine::read(lines), output);
    m_state.finalClosing = m_kind == Kind::RugiLaba;
    // The final close passes no line, so it writes only the subtotals of the levels still open
    // above level 1.
    closeLevels(1, nullptr, output);
}

void StatementBuilder::handleLine(const StatementLine &line, StatementOutput &output)
{
    const int level = line.level();
    // Only a fall in level closes levels; when the closing turned a "T" line into the grand total,
    // that line itself is not written.
    if (m_state.prevLevel > level && closeLevels(level, &line, output))
        return;
    m_state.prevLevel = level;
    m_state.lastAmounts = line.amounts;
    // Slot 0 is never filled; closeLevels stops at level 1, so it never asks for a level-0
    // subtotal.
    if (level >= 1 && level < StatementState::levels)
        m_state.levelSlots[level] = {line.tDesc, line.levels, line.signs};
    if (line.isAmountLine()) {
        if (level >= 0 && level < StatementState::levels)
            m_state.levelSums[level] = statementamount::plus(m_state.levelSums[level], line.amounts);
        if (m_kind == Kind::RugiLaba) {
            using statementamount::plus;
            StatementAmounts &g = m_state.grandTotals;
            // The first two totals stay NULL for good once a line carries a NULL there.
            g = {plus(g[0], line.amounts[0]), plus(g[1], line.amounts[1]),
                 line.amounts[2] ? plus(g[2], line.amounts[2]) : g[2]};   // the third passes over a NULL
        }
    }
    m_state.lastRpno = line.rpno;
    // Lines other than "B" lines are written with NULL amounts and NULL mutasi.
    StatementRow row{line.rpno, line.tDesc, line.levels, line.judul, line.signs, {}, {}};
    output.add(line.isAmountLine() ? shown(row, line.amounts, signFactor(line.signs)) : row);
}

bool StatementBuilder::closeLevels(int target, const StatementLine *line, StatementOutput &output)
{
    // Example: with prevLevel 4 and a line at level 2, p = 3 writes the level-3 slot with the
    // level-4 sum, then p = 2 writes the level-2 slot with the level-3 sum, and prevLevel ends at
    // 2; a target of 0 closes only down to level 1.
    const int stop = target == 0 ? 1 : target;
    while (m_state.prevLevel > stop) {
        const int p = --m_state.prevLevel;
        if (p < 0 || p >= StatementState::levels)
            return false;   // no slot for that level: the closing ends without a row
        output.add(subtotalRow(p));
    }
    // The grand total is written only in the profit and loss, only outside the final closing, and
    // only when the line that made the level fall is a "T" line.
    if (m_kind != Kind::RugiLaba || m_state.finalClosing || !line || !line->isTotalMarker())
        return false;
    StatementRow total{line->rpno, line->tDesc, line->levels, QStringLiteral("P"), line->signs, {}, {}};
    total = shown(total, m_state.grandTotals, signFactor(line->signs));
    // The grand-total row carries a default MoneyAmount as mutasi instead of the difference that
    // shown computed.
    total.mutasi = MoneyAmount();
    output.add(total);
    return true;
}

// The subtotal row of level p: the description and sign of the line last read at p and
// the total gathered at level p + 1 (at level 9, the amounts of the line read last).
StatementRow StatementBuilder::subtotalRow(int p)
{
    const StatementState::Slot &slot = m_state.levelSlots[p];
    StatementAmounts amounts;
    // The top slot has no level above it to sum, so the amounts of the last line read are used.
    if (p == StatementState::levels - 1) {
        amounts = m_state.lastAmounts;
    } else {
        amounts = m_state.levelSums[p + 1];
        // The sum moves up: level p gains the total of level p + 1, and level p + 1 restarts at
        // zero, so each amount reaches each level once.
        m_state.levelSums[p] = statementamount::plus(m_state.levelSums[p], amounts);
        m_state.levelSums[p + 1] = {MoneyAmount(), MoneyAmount(), MoneyAmount()};
    }
    // The row takes the RPNO of the last line read, not that of the heading whose slot it uses.
    StatementRow row{m_state.lastRpno, slot.description, slot.level, QStringLiteral("P"), slot.sign, {}, {}};
    return shown(row, amounts, signFactor(slot.sign));
}

namespace {

void buildWorkingMonth(StatementBuilder::Kind kind)
{
    AppState &state = appState();
    // The month is taken from the start date of the working period.
    StatementBuilder(kind, *state.connection, *state.command, statementState()).build(state.periodStartDate().month());
}

} // namespace

void buildNeraca()
{
    buildWorkingMonth(StatementBuilder::Kind::Neraca);
}

void buildRugiLaba()
{
    buildWorkingMonth(StatementBuilder::Kind::RugiLaba);
}
