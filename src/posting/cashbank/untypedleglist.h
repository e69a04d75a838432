#pragma once

#include <memory>

#include "posting/cashbank/cashbankline.h"

class Database;
class PreparedStatement;

// tmpERRKB, the legs that cash/bank posting left without a transaction type; the screen
// prints it (errTRANSAKSI.RPT).
class UntypedLegList
{
public:
    explicit UntypedLegList(Database &db);
    ~UntypedLegList();

    // Creates the table when it is missing, and empties it.
    void prepare();
    void clear();
    // Lists a leg, its description trimmed of blanks.
    void add(const CashBankLine &leg);

    static QString createStatement();

private:
    Database &m_db;
    std::unique_ptr<PreparedStatement> m_insert;
};
