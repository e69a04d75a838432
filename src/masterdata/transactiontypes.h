#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "tables/writeresult.h"

class Database;

// The cash/bank transaction types, table JENISTR, as their screen keeps them. Numbers
// compare as codes (without case and trailing blanks). The 88 monthly and daily totals
// belong to the cash/bank posting: a new type gets them at 0 and nothing here changes them.
// Database errors reach the caller as DbError.
class TransactionTypes
{
public:
    struct Type
    {
        QString number;       // JENISTR
        QString keterangan;
        QString judul;        // "Y" heading, "T" not
        std::optional<int> level;   // none: NULL
        QString dc;           // "D" in-flow, "C" out-flow
        QString dariAcc;      // the account range, as the account boxes give it
        QString sdAcc;
    };
    // Whether two readings of a type agree as the screen shows them: the number and the
    // accounts as codes, the description trimmed, the heading flag as "Y" or not, the
    // direction as debit or not.
    static bool sameType(const Type &a, const Type &b);

    explicit TransactionTypes(Database &db) : m_db(db) {}

    // Every type in number order; a null text reads as empty.
    QList<Type> gridRows() const;
    // The type of the number as stored now, as gridRows reads it.
    std::optional<Type> type(const QString &number) const;
    std::optional<FoundCode> find(const QString &number) const;

    // Adds the type with its totals at 0 and SUDAH empty; CodeTaken when the number is in use.
    WriteResult add(const Type &type);
    // Rewrites the type `read` (as the screen read it) with the values given, its number
    // included; the totals and SUDAH keep their values. ChangedMeanwhile or DeletedMeanwhile
    // when the type is no longer as read, CodeTaken when the new number is another type's; a
    // renumbering is refused (nothing written) while ACCKB maps accounts to the type
    // (MappedByAcckb) or its totals are not zero (HasBalance).
    WriteResult change(const Type &read, const Type &type);
    // ChangedMeanwhile or DeletedMeanwhile when the type the screen read (`read`, where it
    // read the number's type) is no longer as read; NotFound, MappedByAcckb or HasBalance as
    // for a renumbering; else the type is deleted.
    WriteResult remove(const QString &number, const std::optional<Type> &read);

private:
    WriteResult checkAsRead(const Type &read) const;
    WriteResult usage(const QString &number) const;

    Database &m_db;
};
