#pragma once

#include <QStringList>

class Database;

// The server tuned, inside a transaction, for a few statements that each work over a whole
// month: PostgreSQL sorts in memory rather than on disk and compiles nothing (each statement
// runs once) until the transaction ends. The embedded engine works such statements as fast
// with its own settings: nothing is changed there.
class BulkWorkSettings
{
public:
    // Parallel: statements that only read whole month tables, which the server then shares
    // among parallel workers more readily (its own costs are set for a busier server).
    // Statements that write, or read in index order, run better without.
    enum class Reading { Serial, Parallel };

    explicit BulkWorkSettings(Database &db, Reading reading = Reading::Serial);
    BulkWorkSettings(const BulkWorkSettings &) = delete;
    BulkWorkSettings &operator=(const BulkWorkSettings &) = delete;

    // Gathers the planner's figures on freshly filled scratch tables, so that it joins them
    // by hash rather than looking each row up by index (the embedded engine plans without).
    static void analyze(Database &db, const QStringList &tables);
};
