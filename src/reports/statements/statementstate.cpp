/*
 * Resets the per-build statement figures and provides the one shared instance, which is reset
 * once, the first time it is requested.
 */
#include "reports/statements/statementstate.h"

void StatementState::startBuild()
{
    const StatementAmounts zero = {MoneyAmount(), MoneyAmount(), MoneyAmount()};
    levelSums.fill(zero);
    lastAmounts = zero;
    prevLevel = 0;
    lastRpno = QVariant();
    grandTotals = zero;
    finalClosing = false;
    runTotal = MoneyAmount();
}

StatementState &statementState()
{
    static StatementState state = [] {
        StatementState s;
        s.startBuild();
        return s;
    }();
    return state;
}
