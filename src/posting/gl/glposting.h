#pragma once

#include <QList>
#include <QVariant>
#include <functional>

#include "posting/gl/glaccountcheck.h"

class Database;
class WriteTransaction;

// A line of the month that the account check lists: its reference and account.
struct OffendingLine
{
    QVariant refno;
    QVariant accno;
};

// General-ledger posting of a working month and the account check in front of it. The
// month's journal lines are those of VIEW_GLJOURNAL: the journal-voucher lines of [mmGT0]
// and the cash/bank legs of JOURNALmm. Each table is read once, summed per account on the
// database; lines themselves are read only for the accounts the check finds fault with.
// No widgets: the screens call it and show what it returns. Database errors throw DbError.
class GlPosting
{
public:
    // How far a run is, 0 to 100.
    using Progress = std::function<void(int percent)>;

    GlPosting(Database &db, int month, Progress progress = {});

    // The posting as one transaction: the check, then, when it found no offending line, the
    // month's CY column of every posting account (POSTING = 1) gets its movement, 0 when it
    // has none; every other account 0. The check: VIEW_GLJOURNAL redefined for the month,
    // then ERROR emptied and filled with one row per offending line. A voucher saved
    // elsewhere meanwhile waits for the posting's end (the write turn): what is posted is
    // the month the check read. Throws FiscalYearMoved, writing nothing, when the year was
    // closed meanwhile. A movement beyond its column stops it, nothing posted, with the
    // overflow message naming the account and notPostedText().
    GlAccountCheck run();
    // The check on its own, as one transaction (ERROR filled, nothing posted).
    GlAccountCheck checkIntoErrorTable();
    // The check on its own: VIEW_GLJOURNAL redefined, the offending lines returned in the
    // view's order ([mmGT0] first, each table in the order its lines were added); ERROR is
    // left alone.
    QList<OffendingLine> offendingLines();

    // The last line of a posting's overflow message (the cash/bank posting's too).
    static QString notPostedText();

private:
    GlAccountCheck checkMonth();
    GlAccountCheck fillErrorTable();
    void post(WriteTransaction &write, const GlAccountCheck &check);
    QStringList monthTables() const;
    void report(int percent) const;

    Database &m_db;
    int m_month;
    Progress m_progress;
};
