/*
 * A range is Everything, Nothing or Between; a default-constructed range is Nothing. between
 * stores both bounds as keys, and contains compares a key against them.
 */
#include "reports/procedures/accountrange.h"

AccountRange AccountRange::everything()
{
    AccountRange r;
    r.m_kind = Kind::Everything;
    return r;
}

AccountRange AccountRange::nothing()
{
    return AccountRange();
}

AccountRange AccountRange::between(const QString &first, const QString &last)
{
    AccountRange r;
    r.m_kind = Kind::Between;
    r.m_first = key(first);
    // An empty last bound reuses the first one, which yields the accounts that begin with first.
    r.m_last = last.isEmpty() ? r.m_first : key(last);
    return r;
}

bool AccountRange::contains(const QByteArray &account) const
{
    switch (m_kind) {
    case Kind::Everything:
        return true;
    case Kind::Nothing:
        return false;
    case Kind::Between:
        break;
    }
    // With first "1101" and last "1102", the key "1102.0001" sorts above "1102" byte by byte, but
    // it begins with "1102" and so is inside the range.
    return account >= m_first && (account <= m_last || account.startsWith(m_last));
}

QByteArray AccountRange::key(const QString &account)
{
    qsizetype end = account.size();
    // Only trailing spaces are cut, so "1101  " becomes "1101". Leading spaces stay.
    while (end > 0 && account.at(end - 1) == QLatin1Char(' '))
        --end;
    return account.left(end).toUtf8();
}
