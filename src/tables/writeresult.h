#pragma once

#include <QString>

// How an add, change or delete of a master row ended. Every write runs in one transaction:
// anything but Done wrote nothing.
enum class WriteResult {
    Done,
    CodeTaken,       // another row holds the code already
    NotFound,        // no row holds the code to change or delete
    HasBalance,      // the row still carries money (balances, opening balance, totals)
    MappedByAcckb,   // ACCKB still maps accounts to the transaction type
    ChangedMeanwhile,   // another program changed the row since the screen read it
    DeletedMeanwhile,   // another program deleted the row since the screen read it
};

// A row found by its code: its code as stored and its description.
struct FoundCode
{
    QString code;
    QString description;
};
