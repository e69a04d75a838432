/*
 * Builds the codeKey-keyed index of GM0 from ChartOfAccounts' stored rows: the first row of each
 * number supplies the entry's spelling, Desc and POSTING, and later rows of the same number only
 * add to its flags and spellings. find applies the same codeKey, so any spelling of a number
 * reaches that one entry.
 */
#include "posting/gl/chartindex.h"

#include "core/texthelpers.h"
#include "tables/chartofaccounts.h"

ChartIndex ChartIndex::read(Database &db)
{
    ChartIndex index;
    for (const ChartOfAccounts::StoredRow &row : ChartOfAccounts(db).storedRows()) {
        const QString key = codeKey(row.accno);
        auto it = index.m_accounts.find(key);
        if (it == index.m_accounts.end()) {
            const QVariant desc = row.desc ? QVariant(*row.desc) : QVariant();
            const QVariant posting = row.posting ? QVariant(*row.posting) : QVariant();
            it = index.m_accounts.insert(key, Account{row.accno, desc, posting, false, {}});
        }
        if (row.posting == 0)
            it->anyNonPosting = true;
        // A spelling is listed once even when several rows share it, so the check gives each
        // stored spelling one movement.
        if (row.posting == 1 && !it->postingAccnos.contains(row.accno))
            it->postingAccnos << row.accno;
    }
    return index;
}

const ChartIndex::Account *ChartIndex::find(const QString &accno) const
{
    const auto it = m_accounts.constFind(codeKey(accno));
    return it == m_accounts.constEnd() ? nullptr : &*it;
}
