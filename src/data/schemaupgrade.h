#pragma once

#include <QString>

class Database;
class DbError;

// Brings a branch database up to the current layout where older databases differ: creates
// the voucher work tables HISGT0 and HISTRANS when they are missing, makes NOURUT of the
// cash/bank journal and item tables three characters, adds the identity column NOTRX to
// the journal-voucher and cash/bank journal tables that lack it, and gives the month and
// work tables their indexes (schema::indexes()). It reads the layout each time, so a second
// run finds nothing left to do; it never drops anything.
class SchemaUpgrade
{
public:
    explicit SchemaUpgrade(Database &db) : m_db(db) {}

    // Every step in order, then "CREATE/UPDATE STRUCTURE FIELD TELAH SELESAI". A step that
    // fails shows the server's description and the upgrade goes on with the next one.
    void updateStructure();

    // Gives the column the type when the table has a column of exactly that name whose
    // defined size is not size. Failures are shown, titled "Informasi".
    void alterColumnSize(const QString &table, const QString &column, const QString &columnType,
                         qint16 size);
    // Adds the column with the extra clause when the table has no column of exactly that
    // name. Failures are shown, titled "Informasi".
    void addColumnIfMissing(const QString &table, const QString &column, const QString &columnType,
                            const QString &extra);

    // The indexes of every month and work table there is, made after the column steps
    // (a column change on the embedded engine rebuilds its table without them). A missing
    // table is left to the column steps to report. Failures are shown, titled "Informasi".
    void createIndexes();

private:
    void createIfMissing(const QString &table);
    static void report(const DbError &error);

    Database &m_db;
};
