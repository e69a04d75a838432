#pragma once

#include <QList>
#include <QString>

#include "transactions/journal/journalline.h"

class Database;
class WriteTransaction;

// HISGT0: the lines of journal vouchers being entered, one row per confirmed line, kept
// under the voucher's reference until the voucher is saved. References compare as codes
// (without case and trailing blanks). Errors throw DbError.
class JournalWorkTable
{
public:
    explicit JournalWorkTable(Database &db) : m_db(db) {}

    // Adds the line's row and returns its NOTRX, read back from the insert itself.
    qint64 insert(const JournalHeader &header, const JournalLine &line);
    // Rewrites the row of the NOTRX with the header and the line.
    void update(qint64 notrx, const JournalHeader &header, const JournalLine &line);
    void remove(qint64 notrx);

    // The reference's rows in NOTRX order, each with its NOTRX.
    QList<JournalLine> lines(const QString &reference);
    // True when a row of the reference has a source other than the journal voucher's.
    bool hasOtherSource(const QString &reference);
    // In a save's transaction: deletes the rows of the lines (the saved lines' own, whatever
    // reference they were confirmed under; a line without one has none); false, when one of
    // them is gone, tells that another program saved or deleted its line meanwhile
    // (workrows::take).
    bool take(WriteTransaction &write, const QList<JournalLine> &lines);
    // Deletes every row of the reference (its voucher has been saved).
    void removeVoucher(WriteTransaction &write, const QString &reference);

private:
    Database &m_db;
};
