#include "posting/cashbank/acckbmap.h"

#include <QSqlQuery>
#include <algorithm>

#include "core/ledgerside.h"
#include "core/texthelpers.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "tables/chartofaccounts.h"

namespace {

const QString kRemoveTransfers = QStringLiteral("DELETE FROM ACCKB WHERE RTRIM(JENISTR) IN ('12001', '22101')");
const QString kRead = QStringLiteral("SELECT DC, ACCNO, JENISTR FROM ACCKB");
const QString kTypes = QStringLiteral("SELECT JENISTR, DC, DARIACC, SDACC FROM JENISTR "
                                      "WHERE NOT RTRIM(JENISTR) IN ('12001', '22101') ORDER BY JENISTR");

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
    QSqlQuery q = m_db.exec(kRead);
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
    struct Type { QString code, dc, dariacc, sdacc; };
    QList<Type> types;
    QSqlQuery q = m_db.exec(kTypes);
    while (q.next())
        types << Type{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)),
                      dbvalue::toText(q.value(3))};
    for (const Type &t : types) {
        if (progress)
            progress(t.code + QLatin1Char(' ') + t.dc + QLatin1Char(' ') + t.dariacc);
        extendFor(t.code, t.dc, t.dariacc, t.sdacc);
    }
}

// A missing side or bound reads as "", as it would in the statement text.
void AccKbMap::extendFor(const QString &code, const QString &dc, const QString &dariacc, const QString &sdacc)
{
    const QString side = dc.isNull() ? QStringLiteral("") : dc;
    const QString sideKey = codeKey(side);
    PreparedStatement insert = m_db.prepareInsertRow(QStringLiteral("ACCKB"));
    const QList<FoundCode> accounts = ChartOfAccounts(m_db).accountsBetween(
        rangeStart(dariacc.isNull() ? QStringLiteral("") : dariacc), sdacc.isNull() ? QStringLiteral("") : sdacc);
    for (const FoundCode &account : accounts) {
        const QList<Row> rows = m_rows.value(codeKey(account.code));
        if (std::any_of(rows.cbegin(), rows.cend(), [&](const Row &r) { return r.dc == sideKey; }))
            continue;
        insert.run({side, account.code, QString(account.description).replace(QLatin1Char('\''), QLatin1Char(' ')), code});
        add(side, account.code, code);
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
