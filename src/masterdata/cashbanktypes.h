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
    // Whether two readings of a type agree as the screen shows them: the code as a code, a
    // flag as "Y" or not.
    static bool sameType(const Type &a, const Type &b);

    explicit CashBankTypes(Database &db) : m_db(db) {}

    // Every type in code order; a null text reads as empty.
    QList<Type> gridRows() const;
    // The type of the code as stored now, as gridRows reads it.
    std::optional<Type> type(const QString &code) const;
    std::optional<FoundCode> find(const QString &code) const;
    // CodeTaken when the code is in use.
    WriteResult add(const Type &type);
    // Rewrites the type `read` (as the screen read it) with `type`, whose code is the same.
    // NotFound when no type has the code given, CodeTaken when it is another type's;
    // ChangedMeanwhile or DeletedMeanwhile when the type is no longer as read.
    WriteResult change(const Type &read, const Type &type);
    // NotFound when no type has the code; ChangedMeanwhile or DeletedMeanwhile when the type
    // the screen read (`read`, where it read the code's type) is no longer as read.
    WriteResult remove(const QString &code, const std::optional<Type> &read);

private:
    WriteResult checkAsRead(const Type &read) const;

    Database &m_db;
};
