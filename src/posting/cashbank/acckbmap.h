#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class BulkInsert;
class Database;

// ACCKB, the map from a general-ledger account and a direction to a cash/bank transaction
// type. Cash/bank posting extends it from the account ranges of JENISTR (an account keeps
// the first type that claims it in a direction, in this run and every later one) and looks
// the type of each leg up in it.
class AccKbMap
{
public:
    explicit AccKbMap(Database &db);

    // Deletes the rows of the two transfer types, which are never mapped.
    void removeTransferRows() const;
    // Reads the map as it stands.
    void load();
    // Maps every account of each type's range that is not mapped in the type's direction
    // yet, the types taken in code order. `progress` hears of each type.
    void extend(const std::function<void(const QString &)> &progress);

    // The type of an account for a leg of side dc: the row of the opposite side first, then
    // the row of the same side, the lower type code first within a side; "" when none.
    QString lookup(const QString &accno, const QString &dc) const;

    // The first nine characters of a range start, or the first four when characters 6 to 9
    // are blank or missing ("4100" and "4100." both start at 4100).
    static QString rangeStart(const QString &dariacc);

private:
    struct Row
    {
        QString dc;       // codeKey
        QString jenistr;  // as stored
    };
    struct Type
    {
        QString code, dc, dariacc, sdacc;
    };
    struct Account
    {
        QString accno, description;
    };
    void add(const QString &dc, const QString &accno, const QString &jenistr);
    QList<QList<Account>> rangeAccounts(const QList<Type> &types) const;
    void extendFor(const Type &type, const QList<Account> &accounts, std::optional<BulkInsert> &insert);

    Database &m_db;
    QHash<QString, QList<Row>> m_rows;   // by codeKey of the account, lower code first
};
