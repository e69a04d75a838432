#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// A temporary table of the connection holding accounts chosen in C++ with values beside
// them, indexed on ACCNO. One set-based statement can then join the month's lines, or GM0,
// to a few thousand accounts: the big tables need no index and no statement runs per
// account. Created and filled (the engine's bulk path) by the constructor, dropped by the
// destructor. Use it inside the caller's transaction, so that a failed run leaves nothing
// behind on either engine.
//
//   AccountScratch amounts(db, "posting_amounts", {"AMOUNT NUMERIC(18,2)"}, rows);
//   db.execute("UPDATE GM0 SET CY03 = (SELECT AMOUNT FROM posting_amounts S WHERE S.ACCNO = GM0.ACCNO) ...");
class AccountScratch
{
public:
    // valueColumns: the columns after ACCNO with their types ("AMOUNT NUMERIC(18,2)"); each
    // row is the account followed by one value per column.
    AccountScratch(Database &db, const QString &name, const QStringList &valueColumns,
                   const QList<QVariantList> &rows);
    ~AccountScratch();
    AccountScratch(const AccountScratch &) = delete;
    AccountScratch &operator=(const AccountScratch &) = delete;

    QString name() const { return m_name; }

private:
    void insert(const QList<QVariantList> &rows, const QStringList &columns);

    Database &m_db;
    QString m_name;
};
