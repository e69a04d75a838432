/*
 * Reads and writes table GM0 for the chart-of-accounts screen and for voucher and posting code.
 * Queries are fixed SQL that matches the number through Dialect::codeEquals, and reads that return
 * amounts run inside amountrange::reading over GM0. Writes bind the caller's WriteTransaction with
 * write.on and return any non-Done WriteResult before writing. add and change set PY12 through
 * setOpeningBalance after the row itself is written. A change never renumbers an account, and
 * remove deletes every row of the number.
 */
#include "tables/chartofaccounts.h"

#include "core/texthelpers.h"
#include "data/datahelpers.h"
#include "data/writetransaction.h"
#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "tables/rowasread.h"

namespace {

const QString kTable = QStringLiteral("GM0");

// Positions read by accountOf: 0 ACCNO, 1 DESC, 2 VA_KODE, 3 LEVEL, 4 POSTING, 5 PY12.
const QString kColumns = QStringLiteral("SELECT ACCNO, [DESC], VA_KODE, [LEVEL], POSTING, PY12 FROM GM0");

const QString kSelectGrid = kColumns + QStringLiteral(" ORDER BY ACCNO");

const QString kAccount = kColumns + QStringLiteral(" WHERE ") + Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kFind = QStringLiteral(R"(
    SELECT ACCNO, [DESC] FROM GM0 WHERE )") + Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kBalances = QStringLiteral(R"(
    SELECT PY12, CY01, CY02, CY03, CY04, CY05, CY06, CY07, CY08, CY09, CY10, CY11, CY12
    FROM GM0 WHERE )") + Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kUpdate = QStringLiteral(R"(
    UPDATE GM0 SET [DESC] = ?, VA_KODE = ?, [LEVEL] = ?, POSTING = ? WHERE )")
                        + Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kSetOpening = QStringLiteral(R"(
    UPDATE GM0 SET PY12 = ? WHERE )") + Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kDelete = QStringLiteral(R"(
    DELETE FROM GM0 WHERE )") + Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kStoredRows = QStringLiteral(R"(
    SELECT ACCNO, [DESC], POSTING FROM GM0)");

const QString kEntry = QStringLiteral(R"(
    SELECT [DESC], VA_KODE, POSTING FROM GM0 WHERE )") + Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kExists = QStringLiteral(R"(
    SELECT 1 FROM GM0 WHERE )") + Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kPostingAccounts = QStringLiteral(R"(
    SELECT ACCNO, [DESC], PY12, CY01, CY02, CY03, CY04, CY05, CY06, CY07, CY08, CY09, CY10, CY11, CY12
    FROM GM0 WHERE POSTING = 1)");

std::optional<QString> optionalText(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

QVariant postingValue(const std::optional<bool> &posting)
{
    return posting ? QVariant(*posting ? 1 : 0) : QVariant();
}

// The account of a row read with kColumns.
ChartOfAccounts::Account accountOf(const QueryRows &q)
{
    // Account lists level before vaKode, so position 3 is placed ahead of position 2 here; posting
    // starts as none.
    ChartOfAccounts::Account a{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toOptionalInt(q.value(3)),
                               dbvalue::toText(q.value(2)), std::nullopt, MoneyAmount::fromVariant(q.value(5))};
    // Any nonzero POSTING reads as true, and a NULL leaves posting unset.
    if (const std::optional<int> posting = dbvalue::toOptionalInt(q.value(4)))
        a.posting = *posting != 0;
    return a;
}

} // namespace

bool ChartOfAccounts::sameAccount(const Account &a, const Account &b)
{
    // The description compares exactly, without trimming, and a posting of none counts as true, so
    // a NULL read back against true is no change.
    return sameCode(a.accno, b.accno) && a.desc == b.desc && a.level == b.level && sameCode(a.vaKode, b.vaKode)
           && a.posting.value_or(true) == b.posting.value_or(true) && a.opening == b.opening;
}

QList<ChartOfAccounts::Account> ChartOfAccounts::gridRows() const
{
    return amountrange::reading(m_db, {kTable}, [this] {
        QList<Account> rows;
        QueryRows q = m_db.exec(kSelectGrid);
        while (q.next())
            rows << accountOf(q);
        return rows;
    });
}

std::optional<ChartOfAccounts::Account> ChartOfAccounts::account(const QString &accno) const
{
    return amountrange::reading(m_db, {kTable}, [&] { return rowasread::read(m_db, kAccount, {accno}, accountOf); });
}

WriteResult ChartOfAccounts::checkAsRead(const Account &read) const
{
    return amountrange::reading(m_db, {kTable}, [&] {
        return rowasread::check(m_db, kAccount, {read.accno}, accountOf, sameAccount, read);
    });
}

bool ChartOfAccounts::isEmpty() const
{
    return !tableHasRows(m_db, QStringLiteral("GM0"));
}

std::optional<FoundCode> ChartOfAccounts::find(const QString &accno) const
{
    QueryRows q = m_db.exec(kFind, {accno});
    if (!q.next())
        return std::nullopt;
    return FoundCode{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1))};
}

QString ChartOfAccounts::currencyName(const QString &vaKode) const
{
    return getFieldValue(m_db, QStringLiteral("VA0"), Dialect::codeEquals(QStringLiteral("va_kode")),
                         QStringLiteral("va_nama"), {vaKode})
        .toString();
}

WriteResult ChartOfAccounts::add(WriteTransaction &write, const Account &account, std::optional<MoneyAmount> opening)
{
    Database &db = write.on(m_db);
    if (find(account.accno))
        return WriteResult::CodeTaken;
    // Five screen values are followed by thirteen zero amounts; PY12 gets its value afterwards
    // only when an opening balance is given.
    QVariantList values{account.accno, account.desc, dbvalue::fromOptional(account.level), account.vaKode,
                        postingValue(account.posting)};
    for (int i = 0; i < 13; ++i)
        values << MoneyAmount().toVariant();
    db.insertRow(QStringLiteral("GM0"), values);
    if (opening)
        setOpeningBalance(write, account.accno, *opening);
    return WriteResult::Done;
}

WriteResult ChartOfAccounts::change(WriteTransaction &write, const Account &read, const Account &account,
                                    std::optional<MoneyAmount> opening)
{
    Database &db = write.on(m_db);
    // A different number is refused with no write: CodeTaken when another account already has it,
    // NotFound otherwise.
    if (!sameCode(read.accno, account.accno))
        return find(account.accno) ? WriteResult::CodeTaken : WriteResult::NotFound;
    if (const WriteResult held = checkAsRead(read); held != WriteResult::Done)
        return held;
    // The parameter order matches kUpdate: description, currency, level, posting, then the number.
    // Every row of the number is updated.
    db.execute(kUpdate, {account.desc, account.vaKode, dbvalue::fromOptional(account.level),
                         postingValue(account.posting), account.accno});
    if (opening)
        setOpeningBalance(write, account.accno, *opening);
    return WriteResult::Done;
}

WriteResult ChartOfAccounts::remove(WriteTransaction &write, const QString &accno, const std::optional<Account> &read)
{
    Database &db = write.on(m_db);
    if (read && sameCode(read->accno, accno))
        if (const WriteResult held = checkAsRead(*read); held != WriteResult::Done)
            return held;
    // There is no existence check: a number with no rows carries no balance, the delete removes
    // nothing, and the result is Done.
    if (carriesBalance(accno))
        return WriteResult::HasBalance;
    db.execute(kDelete, {accno});
    return WriteResult::Done;
}

bool ChartOfAccounts::carriesBalance(const QString &accno) const
{
    // Checks PY12 and CY01..CY12 on every row of the number, stopping at the first nonzero amount.
    return amountrange::reading(m_db, {kTable}, [&] {
        QueryRows q = m_db.exec(kBalances, {accno});
        while (q.next()) {
            for (int column = 0; column < 13; ++column)
                if (!MoneyAmount::fromVariant(q.value(column)).isZero())
                    return true;
        }
        return false;
    });
}

void ChartOfAccounts::setOpeningBalance(WriteTransaction &write, const QString &accno, MoneyAmount opening)
{
    // Updates PY12 on every row that matches the number.
    write.on(m_db).execute(kSetOpening, {opening.toVariant(), accno});
}

QList<ChartOfAccounts::StoredRow> ChartOfAccounts::storedRows() const
{
    QList<StoredRow> rows;
    QueryRows q = m_db.exec(kStoredRows);
    while (q.next()) {
        const QVariant posting = q.value(2);
        // POSTING keeps its stored integer instead of being reduced to a flag; a NULL description
        // or POSTING stays unset.
        rows << StoredRow{dbvalue::toText(q.value(0)), optionalText(q.value(1)),
                          posting.isNull() ? std::nullopt : std::optional<int>(posting.toInt())};
    }
    return rows;
}

std::optional<ChartOfAccounts::Entry> ChartOfAccounts::entry(const QString &accno) const
{
    QueryRows q = m_db.exec(kEntry, {accno});
    if (!q.next())
        return std::nullopt;
    // A NULL POSTING converts to 0 through toInt and so reads as not posting.
    return Entry{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), q.value(2).toInt() != 0};
}

bool ChartOfAccounts::exists(const QString &accno) const
{
    return m_db.exec(kExists, {accno}).next();
}

QList<ChartOfAccounts::PostedAccount> ChartOfAccounts::postingAccounts() const
{
    return amountrange::reading(m_db, {kTable}, [this] {
        QList<PostedAccount> accounts;
        QueryRows q = m_db.exec(kPostingAccounts);
        while (q.next()) {
            PostedAccount a{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), MoneyAmount::fromVariant(q.value(2)),
                            {}};
            // PY12 sits at position 2 and CY01..CY12 at positions 3 to 14, so cy[0] holds CY01.
            for (int m = 0; m < 12; ++m)
                a.cy[m] = MoneyAmount::fromVariant(q.value(3 + m));
            accounts << a;
        }
        return accounts;
    });
}

// Cash/bank posting

namespace {

// Compared as stored text without codeEquals, so case and trailing blanks affect which numbers
// fall in the range; both ends are included.
const QString kBetween = QStringLiteral("SELECT ACCNO, [DESC] FROM GM0 WHERE ACCNO >= ? AND ACCNO <= ? ORDER BY ACCNO");

} // namespace

QList<FoundCode> ChartOfAccounts::accountsBetween(const QString &from, const QString &to) const
{
    QList<FoundCode> accounts;
    QueryRows q = m_db.exec(kBetween, {from, to});
    while (q.next())
        accounts << FoundCode{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1))};
    return accounts;
}
