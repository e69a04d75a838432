#include "posting/cashbank/cashbankmonth.h"

#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "tables/monthtables.h"

namespace {

// Grouped by the columns as stored (their keys are made here): the engine reads the table
// in order instead of walking an index on the keys.
const QString kLegGroups = QStringLiteral(
    "SELECT ACCNO, DC, TK, EXACT_SUM(TRAMT) FROM %1 WHERE LTRIM(TK) <> '' GROUP BY ACCNO, DC, TK");

// A voucher qualifies by any one of its lines; then every line of it joins the cash/bank
// figures. Lines marked already (TK "2" as a code) are left alone.
//   %1 ledger  %2 a line of kind "2"
const QString kMarkInterOffice = QStringLiteral(
    "UPDATE %1 SET TK = '2' WHERE UPPER(RTRIM(REFNO)) IN "
    "(SELECT UPPER(RTRIM(REFNO)) FROM %1 WHERE SUBSTR(ACCNO, 1, 9) = '4800.0002' "
    "OR (? = 0 AND SUBSTR(ACCNO, 1, 4) IN ('0710', '0720'))) AND (TK IS NULL OR NOT %2)");

const QString kJoinedLineSides = QStringLiteral(
    "SELECT DISTINCT ACCNO, DC FROM %1 WHERE UPPER(RTRIM(TK)) = '2' AND ACCNO IS NOT NULL");

// One leg per row: its locator and type as stored, the keys of its group, and the type it
// would take were it the last leg of its group. A leg on a cash/bank account takes a
// transfer type when the first item it was made from is a transfer between two cash/bank
// accounts; only vouchers with a transfer item are searched for the leg's item. Any other
// leg takes the type of its account and side (`types` has one row at most). The voucher key
// is spelled as its index is, so that the engine reads the legs along that index, voucher
// by voucher, and sorts each voucher's few legs alone; the account key is spelled so that
// its index does not serve. A kind stored as it reads ("1", "2") is taken without being
// trimmed or raised, as nearly every kind is.
//   %1 locator  %2 journal  %3 items  %4 cash/bank keys  %5/%6 the item's and the leg's amount
//   %7 types  %8 the legs with TK "1" or "2" (typedKind)
const QString kLegs = QStringLiteral(
    "SELECT J.%1 AS LOC, J.JENISTR AS OLDTYPE, J.NOTRX AS NOTRX, "
    "UPPER(RTRIM(J.REFNO)) AS REFKEY, UPPER(RTRIM(J.ACCNO)) || '' AS ACCKEY, "
    "CASE WHEN J.TK IN ('1', '2') THEN J.TK ELSE UPPER(RTRIM(J.TK)) END AS TKKEY, "
    "CASE WHEN UPPER(RTRIM(J.ACCNO)) IN (SELECT ACCNO FROM %4) THEN "
    "CASE WHEN UPPER(RTRIM(J.REFNO)) IN "
    "(SELECT UPPER(RTRIM(X.BT_NO)) FROM %3 X WHERE UPPER(RTRIM(X.KASBANK)) IN (SELECT ACCNO FROM %4) "
    "AND UPPER(RTRIM(X.LAWAN)) IN (SELECT ACCNO FROM %4)) AND "
    "(SELECT CASE WHEN UPPER(RTRIM(CASE WHEN UPPER(RTRIM(J.TK)) = '2' THEN I.KASBANK ELSE I.LAWAN END)) "
    "IN (SELECT ACCNO FROM %4) THEN 1 ELSE 0 END "
    "FROM %3 I WHERE UPPER(RTRIM(I.BT_NO)) = UPPER(RTRIM(J.REFNO)) "
    "AND COALESCE(CASE WHEN UPPER(RTRIM(J.TK)) = '2' THEN I.LAWAN ELSE I.KASBANK END, '') = COALESCE(J.ACCNO, '') "
    "AND %5 = %6 AND COALESCE(TRIM(I.TRDESC), '') = COALESCE(TRIM(J.TRDESC), '') "
    "ORDER BY I.NOURUT LIMIT 1) = 1 "
    "THEN CASE WHEN COALESCE(UPPER(RTRIM(J.DC)), '') = 'D' THEN '22101' ELSE '12001' END ELSE '' END "
    "ELSE COALESCE(T.JENISTR, '') END AS OWNTYPE "
    "FROM %2 J LEFT JOIN %7 T ON T.ACCNO = UPPER(RTRIM(J.ACCNO)) AND T.DC = COALESCE(UPPER(RTRIM(J.DC)), '') "
    "WHERE %8");

// Each leg with the type its group's last leg would take: the group shares its kind as a
// code, so its last leg is the one entered last.
//   %1 the legs (kLegs)
const QString kLegTypes = QStringLiteral(
    "SELECT L.LOC AS LOC, L.OLDTYPE AS OLDTYPE, FIRST_VALUE(L.OWNTYPE) OVER "
    "(PARTITION BY L.REFKEY, L.ACCKEY, L.TKKEY ORDER BY L.NOTRX DESC) AS NEWTYPE FROM (%1) L");

//   %1 journal  %2 locator  %3 the leg types (kLegTypes)
const QString kWriteLegTypes = QStringLiteral(
    "UPDATE %1 SET JENISTR = N.NEWTYPE FROM (%3) N "
    "WHERE %1.%2 = N.LOC AND (N.OLDTYPE IS NULL OR N.OLDTYPE <> N.NEWTYPE)");

//   %1 ledger  %2 the line's type (kLineType)
const QString kWriteLineTypes = QStringLiteral(
    "UPDATE %1 SET JENISTR = %2 WHERE UPPER(RTRIM(TK)) = '2' AND (JENISTR IS NULL OR JENISTR <> %2)");

const QString kLineType = QStringLiteral(
    "COALESCE((SELECT T.JENISTR FROM %2 T WHERE T.ACCNO = UPPER(RTRIM(%1.ACCNO)) "
    "AND T.DC = COALESCE(UPPER(RTRIM(%1.DC)), '')), '')");

} // namespace

CashBankMonth::CashBankMonth(Database &db, int month)
    : m_db(db), m_journal(MonthTables(month).journal()), m_trans(MonthTables(month).trans()),
      m_ledger(MonthTables(month).ledger())
{
}

QString CashBankMonth::typedKind(const QString &tk)
{
    return QStringLiteral("(%1 IN ('1', '2') OR %2)").arg(tk, Dialect::codeIn(tk, {QStringLiteral("1"), QStringLiteral("2")}));
}

QList<CashBankMonth::LegGroup> CashBankMonth::legGroups() const
{
    return amountrange::reading(m_db, {m_journal}, [this] {
        QList<LegGroup> groups;
        QueryRows q = m_db.exec(kLegGroups.arg(m_journal));
        while (q.next()) {
            const QVariant account = q.value(0);
            const QString kind = codeKey(dbvalue::toText(q.value(2)));
            groups << LegGroup{account.isNull() ? QString() : codeKey(account.toString()),
                               codeKey(dbvalue::toText(q.value(1))), kind == QLatin1String("1") || kind == QLatin1String("2"),
                               dbvalue::toCents(q.value(3))};
        }
        return groups;
    });
}

void CashBankMonth::markInterOfficeVouchers(WriteTransaction &write, bool headOffice) const
{
    write.on(m_db).execute(kMarkInterOffice.arg(m_ledger, Dialect::codeIn(QStringLiteral("TK"), {QStringLiteral("2")})),
                 {headOffice ? 1 : 0});
}

QList<QPair<QString, QString>> CashBankMonth::joinedLineSides() const
{
    QList<QPair<QString, QString>> sides;
    QueryRows q = m_db.exec(kJoinedLineSides.arg(m_ledger));
    while (q.next())
        sides << qMakePair(codeKey(dbvalue::toText(q.value(0))), codeKey(dbvalue::toText(q.value(1))));
    return sides;
}

int CashBankMonth::typeLegs(WriteTransaction &write, const QString &types, const QString &cashBank) const
{
    write.on(m_db);
    const Dialect &d = m_db.dialect();
    const QString locator = d.rowLocator();
    const QString legs = kLegs.arg(locator, m_journal, m_trans, cashBank,
                                   d.exactAddition({QStringLiteral("I.TRAMT")}),
                                   d.exactAddition({QStringLiteral("J.TRAMT")}), types,
                                   typedKind(QStringLiteral("J.TK")));
    return m_db.execute(kWriteLegTypes.arg(m_journal, locator, kLegTypes.arg(legs)));
}

int CashBankMonth::typeJoinedLines(WriteTransaction &write, const QString &types) const
{
    return write.on(m_db).execute(kWriteLineTypes.arg(m_ledger, kLineType.arg(m_ledger, types)));
}
