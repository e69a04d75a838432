#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "tables/writeresult.h"

class Database;

// The cash/bank types, table JENISKB, as their screen keeps them. Codes compare without case
// and trailing blanks. Database errors reach the caller as DbError.
class CashBankTypes
{
public:
    struct Type
    {
        QString code;
        QString keterangan;
        QString pakaiGiro;      // "Y" or "T" (as stored when read)
        QString pakaiRate;
        QString pakaiPeriode;
    };

    explicit CashBankTypes(Database &db) : m_db(db) {}

    // Every type in code order; a null text reads as empty.
    QList<Type> gridRows() const;
    std::optional<FoundCode> find(const QString &code) const;
    // CodeTaken when the code is in use.
    WriteResult add(const Type &type);
    // Rewrites the type of that code; NotFound when no type has it.
    WriteResult change(const Type &type);
    // NotFound when no type has the code.
    WriteResult remove(const QString &code);

private:
    Database &m_db;
};
