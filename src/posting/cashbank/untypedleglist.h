#pragma once

#include <QString>

class Database;

// tmpERRKB, the legs that cash/bank posting left without a transaction type; the screen
// prints it (errTRANSAKSI.RPT).
class UntypedLegList
{
public:
    explicit UntypedLegList(Database &db);

    // Creates the table when it is missing, and empties it.
    void prepare();
    void clear();
    // Lists the legs of the month's journal table that are left without a type, in the
    // order legs are typed (TK descending, then entry order): legs with TK "1" or "2" on
    // no account, or on an account and side that `types` (ACCNO and DC keys) marks UNTYPED.
    // Returns how many it listed.
    int addUntypedLegs(const QString &journal, const QString &types);

    static QString createStatement();

private:
    Database &m_db;
};
