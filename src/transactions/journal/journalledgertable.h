#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "transactions/journal/journalline.h"

class Database;

// A journal voucher as the month's ledger table ([01GT0] .. [12GT0]) holds it: the rows of
// one reference. References compare as codes (without case and trailing blanks). Errors
// throw DbError.
class JournalLedgerTable
{
public:
    JournalLedgerTable(Database &db, const QString &table) : m_db(db), m_table(table) {}

    struct Voucher
    {
        QDate date;                  // of its first line
        QList<JournalLine> lines;    // in NOTRX order, without work-table numbers
    };
    Voucher voucher(const QString &reference);
    // True when a row of the reference comes from another source than the journal voucher.
    bool hasOtherSource(const QString &reference);

    // TakenMeanwhile: a line's work row is gone, another program saved or deleted the line.
    // ChangedMeanwhile, DeletedMeanwhile: the reference's rows are no longer the voucher the
    // screen read; another program saved, changed or deleted it since.
    enum class SaveResult { Saved, OtherSource, TakenMeanwhile, ChangedMeanwhile, DeletedMeanwhile };
    // Replaces the reference's rows by the lines (those with an account) under the header,
    // then deletes from HISGT0 the reference's work rows and the lines' own ones (by their
    // NOTRX, under whatever reference), all in one transaction. When a row of the reference
    // comes from another source, or a line's work row is gone, nothing changes and
    // OtherSource or TakenMeanwhile comes back. With `asRead`, the voucher as the screen read
    // it when it opened the reference (no lines: the reference was free), nothing changes
    // either unless the reference's rows are still that voucher: ChangedMeanwhile or
    // DeletedMeanwhile. Throws FiscalYearMoved, writing nothing, when the year was closed
    // meanwhile.
    SaveResult save(const JournalHeader &header, const QList<JournalLine> &lines,
                    const std::optional<Voucher> &asRead = std::nullopt);
    // Two lines alike as the screen shows and writes them: codes as codes, amounts exactly.
    static bool sameLine(const JournalLine &a, const JournalLine &b);

private:
    SaveResult checkAsRead(const QString &reference, const Voucher &asRead);

    Database &m_db;
    QString m_table;
};
