/*
 * Reads and writes table KB for the cash/bank account screen and for voucher and posting code.
 * Every statement is fixed SQL that matches the number through Dialect::codeEquals, and reads that
 * return amounts run inside amountrange::reading over KB. Each write first binds the caller's
 * WriteTransaction with write.on. It then checks whether the number is taken, whether the row
 * changed since it was read, and whether it carries a balance, and returns a non-Done WriteResult
 * before any statement writes. setMonthMovements gathers all its changes in one read pass and
 * writes them afterwards by row locator.
 */
#include "tables/cashbankaccounts.h"

#include "data/datahelpers.h"
#include "data/writetransaction.h"
#include "core/texthelpers.h"
#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "tables/rowasread.h"

namespace {

const QString kTable = QStringLiteral("KB");

// Every by-number statement ends with this condition, so the account number is always its last
// bound parameter.
const QString kByNumber = Dialect::codeEquals(QStringLiteral("ACCNO"));

const QString kColumns = QStringLiteral("SELECT ACCNO, [NAME], JENISKB, FASILITAS, [CLOSE], S_00 FROM KB");

const QString kSelectGrid = kColumns + QStringLiteral(" ORDER BY ACCNO");

const QString kAccount = kColumns + QStringLiteral(" WHERE ") + kByNumber;

const QString kFind = QStringLiteral(R"(
    SELECT ACCNO, [NAME] FROM KB WHERE )") + kByNumber;

const QString kBalances = QStringLiteral(R"(
    SELECT S_00, S_01, S_02, S_03, S_04, S_05, S_06, S_07, S_08, S_09, S_10, S_11, S_12
    FROM KB WHERE )") + kByNumber;

const QString kEntry = QStringLiteral(R"(
    SELECT [NAME], JENISKB FROM KB WHERE )") + kByNumber;

const QString kExists = QStringLiteral(R"(
    SELECT 1 FROM KB WHERE )") + kByNumber;

// Binds six values, the five from values() and then the opening balance; S_01..S_12 are written as
// 0, and KB and JENISTR as empty text.
const QString kInsert = QStringLiteral(R"(
    INSERT INTO KB (ACCNO, [NAME], JENISKB, FASILITAS, [CLOSE],
                    S_00, S_01, S_02, S_03, S_04, S_05, S_06, S_07, S_08, S_09, S_10, S_11, S_12,
                    KB, JENISTR)
    VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', ''))");

// The last parameter is the number the row was read under, so ACCNO itself can be set to a new
// number here.
const QString kUpdate = QStringLiteral(R"(
    UPDATE KB SET ACCNO = ?, [NAME] = ?, JENISKB = ?, FASILITAS = ?, [CLOSE] = ? WHERE )") + kByNumber;

const QString kSetOpening = QStringLiteral(R"(
    UPDATE KB SET S_00 = ? WHERE )") + kByNumber;

const QString kDelete = QStringLiteral(R"(
    DELETE FROM KB WHERE )") + kByNumber;

// The order matches kInsert and kUpdate: number, name, type, facility, close date. A missing
// facility or an invalid close date is bound as NULL.
QVariantList values(const CashBankAccounts::Account &a)
{
    return {a.accno, a.name, a.jenisKb, a.fasilitas ? a.fasilitas->toVariant() : QVariant(),
            a.close.isValid() ? QVariant(a.close) : QVariant()};
}

// The account of a row read with kColumns.
CashBankAccounts::Account accountOf(const QueryRows &q)
{
    // Positions follow kColumns: 0 ACCNO, 1 NAME, 2 JENISKB, 3 FASILITAS, 4 CLOSE, 5 S_00. The
    // facility starts as none and is set only when the column is not NULL.
    CashBankAccounts::Account a{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)),
                                std::nullopt, dbvalue::toDate(q.value(4)), MoneyAmount::fromVariant(q.value(5))};
    if (!q.value(3).isNull())
        a.fasilitas = MoneyAmount::fromVariant(q.value(3));
    return a;
}

} // namespace

bool CashBankAccounts::sameAccount(const Account &a, const Account &b)
{
    return sameCode(a.accno, b.accno) && trimBlanks(a.name) == trimBlanks(b.name) && sameCode(a.jenisKb, b.jenisKb)
           && a.fasilitas.value_or(MoneyAmount()) == b.fasilitas.value_or(MoneyAmount()) && a.close == b.close
           && a.opening == b.opening;
}

CashBankAccounts::MonthBalances CashBankAccounts::monthBalances(const QList<MoneyAmount> &balances, int month)
{
    MonthBalances b;
    // QList::value returns a default MoneyAmount for an index past the end, so a short list reads
    // its missing months that way.
    b.yearOpening = balances.value(0);
    // S_00 is included because the loop starts at 0. For example, with S_00=100, S_01=20, S_02=-5,
    // S_03=30 and month 3: monthOpening is 115, movement is 30 and closing is 145.
    for (int m = 0; m < month; ++m)
        b.monthOpening += balances.value(m);
    b.movement = balances.value(month);
    b.closing = b.monthOpening + b.movement;
    return b;
}

QList<CashBankAccounts::Account> CashBankAccounts::gridRows() const
{
    // The rows come back in ACCNO order exactly as read; a NULL text becomes empty through
    // dbvalue::toText.
    return amountrange::reading(m_db, {kTable}, [this] {
        QList<Account> rows;
        QueryRows q = m_db.exec(kSelectGrid);
        while (q.next())
            rows << accountOf(q);
        return rows;
    });
}

std::optional<CashBankAccounts::Account> CashBankAccounts::account(const QString &accno) const
{
    return amountrange::reading(m_db, {kTable}, [&] { return rowasread::read(m_db, kAccount, {accno}, accountOf); });
}

WriteResult CashBankAccounts::checkAsRead(const Account &read) const
{
    return amountrange::reading(m_db, {kTable}, [&] {
        return rowasread::check(m_db, kAccount, {read.accno}, accountOf, sameAccount, read);
    });
}

std::optional<FoundCode> CashBankAccounts::find(const QString &accno) const
{
    // Runs outside amountrange::reading because only the number and name are selected. The stored
    // number is returned, not the text that was searched for.
    QueryRows q = m_db.exec(kFind, {accno});
    if (!q.next())
        return std::nullopt;
    return FoundCode{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1))};
}

std::optional<QList<MoneyAmount>> CashBankAccounts::balances(const QString &accno) const
{
    return amountrange::reading(m_db, {kTable}, [&]() -> std::optional<QList<MoneyAmount>> {
        QueryRows q = m_db.exec(kBalances, {accno});
        if (!q.next())
            return std::nullopt;
        QList<MoneyAmount> amounts;
        // Thirteen columns, S_00 at index 0 through S_12 at index 12, the layout monthBalances
        // expects.
        for (int column = 0; column <= 12; ++column)
            amounts << MoneyAmount::fromVariant(q.value(column));
        return amounts;
    });
}

QString CashBankAccounts::typeName(const QString &jenisKb) const
{
    return getFieldValue(m_db, QStringLiteral("JENISKB"), Dialect::codeEquals(QStringLiteral("jeniskb")),
                         QStringLiteral("keterangan"), {jenisKb})
        .toString();
}

WriteResult CashBankAccounts::add(WriteTransaction &write, const Account &account, MoneyAmount opening)
{
    Database &db = write.on(m_db);
    // Checked before the insert, so CodeTaken leaves the table untouched.
    if (find(account.accno))
        return WriteResult::CodeTaken;
    db.execute(kInsert, values(account) << opening.toVariant());
    return WriteResult::Done;
}

WriteResult CashBankAccounts::change(WriteTransaction &write, const Account &read, const Account &account,
                                     std::optional<MoneyAmount> opening)
{
    Database &db = write.on(m_db);
    // loaded is the number the screen read; every statement below selects the row by it, because
    // only kUpdate itself moves the row to the new number.
    const QString &loaded = read.accno;
    const bool renumbered = !sameCode(loaded, account.accno);
    // This comes first, so a row changed or deleted since it was read is reported before any
    // number check.
    if (const WriteResult held = checkAsRead(read); held != WriteResult::Done)
        return held;
    // Only a renumbering is checked further: the new number must be free, and an account with any
    // nonzero S_00..S_12 keeps its number.
    if (renumbered) {
        if (find(account.accno))
            return WriteResult::CodeTaken;
        if (carriesBalance(loaded))
            return WriteResult::HasBalance;
    }
    // S_00 is set under the old number before kUpdate can rename the row; done the other way
    // round, this update would no longer match any row after a renumbering.
    if (opening)
        db.execute(kSetOpening, {opening->toVariant(), loaded});
    db.execute(kUpdate, values(account) << loaded);
    return WriteResult::Done;
}

WriteResult CashBankAccounts::remove(WriteTransaction &write, const QString &accno, const std::optional<Account> &read)
{
    Database &db = write.on(m_db);
    // The as-read check applies only when the screen read this same number; otherwise the
    // remaining checks alone decide the delete.
    if (read && sameCode(read->accno, accno))
        if (const WriteResult held = checkAsRead(*read); held != WriteResult::Done)
            return held;
    if (!find(accno))
        return WriteResult::NotFound;
    if (carriesBalance(accno))
        return WriteResult::HasBalance;
    db.execute(kDelete, {accno});
    return WriteResult::Done;
}

// Looks at every row of the number and stops at the first nonzero amount in S_00..S_12. A number
// with no row carries no balance.
bool CashBankAccounts::carriesBalance(const QString &accno) const
{
    return amountrange::reading(m_db, {kTable}, [&] {
        QueryRows q = m_db.exec(kBalances, {accno});
        while (q.next()) {
            for (int column = 0; column <= 12; ++column)
                if (!MoneyAmount::fromVariant(q.value(column)).isZero())
                    return true;
        }
        return false;
    });
}

std::optional<CashBankAccounts::Entry> CashBankAccounts::entry(const QString &accno) const
{
    QueryRows q = m_db.exec(kEntry, {accno});
    if (!q.next())
        return std::nullopt;
    return Entry{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1))};
}

bool CashBankAccounts::exists(const QString &accno) const
{
    return m_db.exec(kExists, {accno}).next();
}

// Cash/bank posting

namespace {

// RTRIM lets a type stored with trailing blanks still match '01' or '02'.
const QString kCashOrBank = QStringLiteral("SELECT ACCNO FROM KB WHERE RTRIM(JENISKB) IN ('01', '02')");
const QString kMonthMovements = QStringLiteral("SELECT %1, ACCNO, S_%2 FROM KB");
const QString kSetMonthMovement = QStringLiteral("UPDATE KB SET S_%1 = ? WHERE %2 = ?");

} // namespace

QSet<QString> CashBankAccounts::cashOrBankKeys() const
{
    QSet<QString> keys;
    QueryRows q = m_db.exec(kCashOrBank);
    while (q.next())
        if (!q.value(0).isNull())
            keys.insert(codeKey(q.value(0).toString()));
    return keys;
}

void CashBankAccounts::setMonthMovements(WriteTransaction &write, int month, const QHash<QString, __int128> &movements)
{
    write.on(m_db);
    // mm completes the column name, S_ followed by it, in both the read and the update.
    const QString mm = twoDigits(month);
    // Rows are addressed by the dialect's row locator rather than by ACCNO, so each update touches
    // exactly the row it was read from.
    const QString locator = m_db.dialect().rowLocator();
    QList<QPair<QVariant, MoneyAmount>> changes;
    // All reading ends before any update runs. A movement too wide for the column throws from
    // amountrange::forColumn here, before a single row is written.
    amountrange::reading(m_db, {kTable}, [&] {
        QueryRows q = m_db.exec(kMonthMovements.arg(locator, mm));
        while (q.next()) {
            const QVariant accno = q.value(1);
            // A NULL number gets 0. An account missing from movements gets the hash's default of
            // 0, which still passes through forColumn, with a message that names the account.
            const MoneyAmount value =
                accno.isNull() ? MoneyAmount()
                               : amountrange::forColumn(movements.value(codeKey(accno.toString())),
                                                        QStringLiteral("Mutasi kas/bank %1").arg(accno.toString()));
            // A NULL column is always written, even when the value is 0; a stored equal value is
            // skipped.
            if (q.value(2).isNull() || MoneyAmount::fromVariant(q.value(2)) != value)
                changes << qMakePair(q.value(0), value);
        }
    });
    // One prepared statement serves every change, binding the value first and then the locator.
    PreparedStatement set = m_db.prepare(kSetMonthMovement.arg(mm, locator));
    for (const auto &[row, value] : changes)
        set.run({value.toVariant(), row});
}
