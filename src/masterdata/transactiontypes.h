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

    explicit TransactionTypes(Database &db) : m_db(db) {}

    // Every type in number order; a null text reads as empty.
    QList<Type> gridRows() const;
    std::optional<FoundCode> find(const QString &number) const;

    // Adds the type with its totals at 0 and SUDAH empty; CodeTaken when the number is in use.
    WriteResult add(const Type &type);
    // Rewrites the type numbered `loaded` with the values given, its number included; the
    // totals and SUDAH keep their values. NotFound when `loaded` has gone, CodeTaken when the
    // new number is another type's; a renumbering is refused (nothing written) while ACCKB
    // maps accounts to the type (MappedByAcckb) or its totals are not zero (HasBalance).
    WriteResult change(const QString &loaded, const Type &type);
    // NotFound, MappedByAcckb or HasBalance as for a renumbering; else the type is deleted.
    WriteResult remove(const QString &number);

private:
    WriteResult usage(const QString &number) const;

    Database &m_db;
};
