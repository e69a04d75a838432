#include "posting/cashbank/acckbmap.h"

#include <algorithm>
#include <optional>

#include "core/ledgerside.h"
#include "core/texthelpers.h"
#include "platform/db/bulkinsert.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace {

const QString kRemoveTransfers = QStringLiteral("DELETE FROM ACCKB WHERE RTRIM(JENISTR) IN ('12001', '22101')");
const QString kRead = QStringLiteral("SELECT DC, ACCNO, JENISTR FROM ACCKB");
// Another clerk's delete or renumbering of a type waits for the posting's write turn, and
// then finds the accounts mapped to it here.
const QString kTypes = QStringLiteral("SELECT JENISTR, DC, DARIACC, SDACC FROM JENISTR "
                                      "WHERE NOT RTRIM(JENISTR) IN ('12001', '22101') ORDER BY JENISTR");

// The accounts of several ranges at once: each range is its number, its start and its end,
// compared with the accounts as text by the database. %1 the ranges, "(?, ?, ?)" each.
const QString kRangeAccounts = QStringLiteral(
    "SELECT R.column1, G.ACCNO, G.[DESC] FROM GM0 G JOIN (VALUES %1) R "
    "ON G.ACCNO >= R.column2 AND G.ACCNO <= R.column3 ORDER BY G.ACCNO");

// Ranges read by one statement.
constexpr int kRangesPerRead = 300;

} // namespace

AccKbMap::AccKbMap(Database &db) : m_db(db)
{
}

void AccKbMap::removeTransferRows() const
{
    m_db.execute(kRemoveTransfers);
}

void AccKbMap::load()
{
    m_rows.clear();
    QueryRows q = m_db.exec(kRead);
    while (q.next())
        add(dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)));
}

// A row with no account or no side is never found: the database compares neither with a value.
void AccKbMap::add(const QString &dc, const QString &accno, const QString &jenistr)
{
    if (dc.isNull() || accno.isNull())
        return;
    QList<Row> &rows = m_rows[codeKey(accno)];
    const Row row{codeKey(dc), jenistr.isNull() ? QStringLiteral("") : jenistr};
    const auto at = std::upper_bound(rows.begin(), rows.end(), row,
                                     [](const Row &a, const Row &b) { return a.jenistr < b.jenistr; });
    rows.insert(at, row);
}

QString AccKbMap::rangeStart(const QString &dariacc)
{
    return trimBlanks(dariacc.mid(5, 4)).isEmpty() ? dariacc.left(4) : dariacc.left(9);
}

void AccKbMap::extend(const std::function<void(const QString &)> &progress)
{
    QList<Type> types;
    QueryRows q = m_db.exec(kTypes);
    while (q.next())
        types << Type{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)),
                      dbvalue::toText(q.value(3))};
    const QList<QList<Account>> accounts = rangeAccounts(types);
    std::optional<BulkInsert> insert;
    for (qsizetype i = 0; i < types.size(); ++i) {
        const Type &t = types.at(i);
        if (progress)
            progress(t.code + QLatin1Char(' ') + t.dc + QLatin1Char(' ') + t.dariacc);
        extendFor(t, accounts.at(i), insert);
    }
    if (insert)
        insert->finish();
}

// The accounts of each type's range, in account order. A missing bound reads as "", as it
// would in the statement text.
QList<QList<AccKbMap::Account>> AccKbMap::rangeAccounts(const QList<Type> &types) const
{
    QList<QList<Account>> accounts(types.size());
    for (qsizetype first = 0; first < types.size(); first += kRangesPerRead) {
        const qsizetype count = qMin<qsizetype>(kRangesPerRead, types.size() - first);
        QVariantList values;
        for (qsizetype i = first; i < first + count; ++i) {
            const Type &t = types.at(i);
            values << i << rangeStart(t.dariacc.isNull() ? QStringLiteral("") : t.dariacc)
                   << (t.sdacc.isNull() ? QStringLiteral("") : t.sdacc);
        }
        QueryRows q = m_db.exec(kRangeAccounts.arg(QStringList(count, QStringLiteral("(?, ?, ?)")).join(QLatin1Char(','))),
                                values);
        while (q.next())
            accounts[q.value(0).toInt()] << Account{dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2))};
    }
    return accounts;
}

// A missing side reads as "", as it would in the statement text.
void AccKbMap::extendFor(const Type &type, const QList<Account> &accounts, std::optional<BulkInsert> &insert)
{
    const QString side = type.dc.isNull() ? QStringLiteral("") : type.dc;
    const QString sideKey = codeKey(side);
    for (const Account &account : accounts) {
        const QList<Row> rows = m_rows.value(codeKey(account.accno));
        if (std::any_of(rows.cbegin(), rows.cend(), [&](const Row &r) { return r.dc == sideKey; }))
            continue;
        if (!insert)
            insert.emplace(m_db, QStringLiteral("ACCKB"));
        insert->add({side, account.accno, QString(account.description).replace(QLatin1Char('\''), QLatin1Char(' ')),
                    type.code});
        add(side, account.accno, type.code);
    }
}

QString AccKbMap::lookup(const QString &accno, const QString &dc) const
{
    if (accno.isNull())
        return QStringLiteral("");
    const QString opposite = isDebit(dc) ? creditCode() : debitCode();
    const QList<Row> rows = m_rows.value(codeKey(accno));
    for (const QString &side : {codeKey(opposite), codeKey(dc)})
        for (const Row &r : rows)
            if (r.dc == side)
                return r.jenistr;
    return QStringLiteral("");
}
