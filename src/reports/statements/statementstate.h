#pragma once

#include <QVariant>
#include <array>

#include "reports/statements/statementamount.h"

// What the balance-sheet and profit-and-loss builds work with. One instance lives as long
// as the program and both statements share it: the level slots keep what the last line at
// each level left there from one build to the next (a layout that skips a level takes its
// subtotal's description from there); everything else starts afresh in every build.
struct StatementState
{
    // Description, level and sign of the last line read at one level; null until a line
    // at that level has been read.
    struct Slot
    {
        QVariant description;
        QVariant level;
        QVariant sign;
    };

    static constexpr int levels = 10;   // levels 0 to 9 have sums; 1 to 9 a slot

    std::array<Slot, levels> levelSlots;
    std::array<StatementAmounts, levels> levelSums;   // raw, sign not applied
    StatementAmounts lastAmounts;         // of the input line read last, any kind
    int prevLevel = 0;                    // level of the line read last, lowered by closings
    QVariant lastRpno;                    // rpno of the last input line copied
    StatementAmounts grandTotals;         // profit and loss: every "B" line, raw
    bool finalClosing = false;            // profit and loss: the closing after the last line
    StatementAmount runTotal;             // balance-sheet removal: the current run of "B" lines

    // Zeroes everything a build starts from; the level slots stay as they are.
    void startBuild();
};

// The program's one state.
StatementState &statementState();
