#pragma once

#include <QByteArray>
#include <QString>

// The accounts a statement line or a report covers. Account numbers compare byte by byte
// as text ("." counts), trailing blanks aside; a last bound covers every account that
// begins with it, so "1101.0001." reaches 1101.0001.99.
class AccountRange
{
public:
    static AccountRange everything();
    static AccountRange nothing();
    // From `first` to `last`; an empty `last`: the accounts that begin with `first`.
    static AccountRange between(const QString &first, const QString &last);

    bool contains(const QByteArray &account) const;

    // An account number as the ranges compare it: UTF-8 bytes without trailing blanks.
    static QByteArray key(const QString &account);

private:
    enum class Kind { Everything, Nothing, Between };
    Kind m_kind = Kind::Nothing;
    QByteArray m_first;
    QByteArray m_last;
};
