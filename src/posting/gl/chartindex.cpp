#include "posting/gl/chartindex.h"

#include "core/texthelpers.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace {

bool postingIs(const QVariant &posting, int value)
{
    return !posting.isNull() && posting.toInt() == value;
}

} // namespace

ChartIndex ChartIndex::read(const Database &db)
{
    ChartIndex index;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ACCNO, [DESC], POSTING FROM GM0"));
    while (q.next()) {
        const QString accno = dbvalue::toText(q.value(0));
        const QVariant posting = q.value(2);
        const QString key = codeKey(accno);
        auto it = index.m_accounts.find(key);
        if (it == index.m_accounts.end())
            it = index.m_accounts.insert(key, Account{accno, q.value(1), posting, false, {}});
        if (postingIs(posting, 0))
            it->anyNonPosting = true;
        if (postingIs(posting, 1) && !it->postingAccnos.contains(accno))
            it->postingAccnos << accno;
    }
    return index;
}

const ChartIndex::Account *ChartIndex::find(const QString &accno) const
{
    const auto it = m_accounts.constFind(codeKey(accno));
    return it == m_accounts.constEnd() ? nullptr : &*it;
}
