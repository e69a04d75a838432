#include "posting/cashbank/cashbankmonth.h"

#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/amountrange.h"
#include "platform/db/bulkworksettings.h"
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

// The vouchers with an item between two cash/bank accounts. An account is tested once per
// spelling the items have, not once per item.
//   %1 items  %2 cash/bank keys
const QString kTransferVouchers = QStringLiteral(
    "SELECT DISTINCT UPPER(RTRIM(X.BT_NO)) AS BTKEY FROM %1 X "
    "WHERE X.LAWAN IN (SELECT D.V FROM (SELECT DISTINCT LAWAN AS V FROM %1) D WHERE UPPER(RTRIM(D.V)) IN (SELECT ACCNO FROM %2)) "
    "AND X.KASBANK IN (SELECT D.V FROM (SELECT DISTINCT KASBANK AS V FROM %1) D WHERE UPPER(RTRIM(D.V)) IN (SELECT ACCNO FROM %2))");

// The voucher items that make a cash/bank leg a transfer, as keys of the legs they type: a leg
// of kind "2" is made from an item's LAWAN, any other from its KASBANK, with the item's amount
// and trimmed description; of the items a leg matches the first by item number decides, and
// it makes a transfer when its other account is a cash/bank account. The items of each
// transfer voucher are read through the voucher index.
//   %1 items  %2 cash/bank keys  %3 the item's amount  %4 transfer vouchers
const QString kTransferKeys = QStringLiteral(
    "SELECT F.BTKEY AS BTKEY, F.DIR AS DIR, F.ACC AS ACC, F.AMT AS AMT, F.DSC AS DSC FROM ("
    "SELECT V.BTKEY AS BTKEY, D.DIR AS DIR, "
    "COALESCE(CASE WHEN D.DIR = '2' THEN I.LAWAN ELSE I.KASBANK END, '') AS ACC, %3 AS AMT, "
    "COALESCE(TRIM(I.TRDESC), '') AS DSC, CASE WHEN D.DIR = '2' THEN I.KASBANK ELSE I.LAWAN END AS OTHER, "
    "ROW_NUMBER() OVER (PARTITION BY V.BTKEY, D.DIR, "
    "COALESCE(CASE WHEN D.DIR = '2' THEN I.LAWAN ELSE I.KASBANK END, ''), %3, COALESCE(TRIM(I.TRDESC), '') "
    "ORDER BY I.NOURUT) AS RN "
    "FROM %4 V CROSS JOIN LATERAL (SELECT * FROM %1 X WHERE UPPER(RTRIM(X.BT_NO)) = V.BTKEY OFFSET 0) I "
    "CROSS JOIN (SELECT '1' AS DIR UNION ALL SELECT '2') D) F "
    "WHERE F.RN = 1 AND UPPER(RTRIM(F.OTHER)) IN (SELECT ACCNO FROM %2)");

// The type table with a mark for the cash/bank accounts, the small table the legs join.
//   %1 types  %2 cash/bank keys
const QString kSideTypes = QStringLiteral(
    "SELECT T.ACCNO AS ACCNO, T.DC AS DC, COALESCE(T.JENISTR, '') AS JENISTR, "
    "CASE WHEN T.ACCNO IN (SELECT ACCNO FROM %2) THEN 1 ELSE 0 END AS CB FROM %1 T");

// Each account and side as the legs spell them (NULLs aside), with its type, whether it is a
// cash/bank account and whether the plain statement can type its legs: the account has a row
// in the type table and is spelled as its key. Keys are worked out once a spelling, not once
// a leg.
//   %1 journal  %2 types  %3 cash/bank keys  %4 the legs with TK "1" or "2"
const QString kLegSides = QStringLiteral(
    "SELECT P.ACCNO AS ACCNO, P.DC AS DC, COALESCE(T.JENISTR, '') AS JENISTR, "
    "CASE WHEN UPPER(RTRIM(P.ACCNO)) IN (SELECT ACCNO FROM %3) THEN 1 ELSE 0 END AS CB, "
    "CASE WHEN T.ACCNO IS NOT NULL AND P.ACCNO = UPPER(RTRIM(P.ACCNO)) THEN 1 ELSE 0 END AS PLAIN "
    "FROM (SELECT DISTINCT J.ACCNO AS ACCNO, J.DC AS DC FROM %1 J WHERE %4 AND J.ACCNO IS NOT NULL AND J.DC IS NOT NULL) P "
    "LEFT JOIN %2 T ON T.ACCNO = UPPER(RTRIM(P.ACCNO)) AND T.DC = UPPER(RTRIM(P.DC))");

// A leg's side as a code; a side stored as it reads is taken as it is.
const QString kSideKey = QStringLiteral("CASE WHEN J.DC IN ('D', 'C') THEN J.DC ELSE COALESCE(UPPER(RTRIM(J.DC)), '') END");

// The vouchers whose groups (voucher, account, kind) the plain statement leaves to the window:
// a group of more than one leg, whose last leg decides, or with a leg on an account and side
// it cannot type (no row in the type table, an account on no key or spelled otherwise than
// its key, which may share a group with another spelling), and the legs without a voucher
// (NULL). Legs are grouped by their account as spelled; the voucher key is worked out once a
// leg (OFFSET 0 keeps it from being worked out again where it is used); one hashed GROUP BY
// with one sum a group, no sort.
//   %1 journal  %2 leg sides  %3 the legs with TK "1" or "2"
const QString kExceptionGroups = QStringLiteral(
    "SELECT DISTINCT G.RK AS K1 FROM (SELECT L.RK AS RK FROM ("
    "SELECT UPPER(RTRIM(J.REFNO)) AS RK, J.ACCNO AS ACCNO, J.DC AS DC, "
    "CASE WHEN J.TK IN ('1', '2') THEN J.TK ELSE UPPER(RTRIM(J.TK)) END AS TKKEY FROM %1 J WHERE %3 OFFSET 0) L "
    "LEFT JOIN %2 P ON P.ACCNO = L.ACCNO AND P.DC = L.DC GROUP BY L.RK, L.ACCNO, L.TKKEY "
    "HAVING SUM(CASE WHEN P.PLAIN = 1 AND L.RK IS NOT NULL THEN 1 ELSE 2 END) > 1) G");

// The voucher numbers as stored of the vouchers with an exception group, found through the
// voucher index (OFFSET 0 keeps the lookup per voucher, where a join would read every leg).
//   %1 journal  %2 exception groups
const QString kExceptionVouchers = QStringLiteral(
    "SELECT DISTINCT J.REFNO AS REFNO FROM (SELECT K1 FROM %2 WHERE K1 IS NOT NULL) V CROSS JOIN LATERAL "
    "(SELECT R.REFNO AS REFNO FROM %1 R WHERE UPPER(RTRIM(R.REFNO)) = V.K1 OFFSET 0) J");

// The voucher numbers as stored of the legs of the transfer vouchers, found through the
// voucher index: a leg outside them is no transfer, told without working out its keys.
//   %1 journal  %2 transfer vouchers
const QString kTransferLegVouchers = QStringLiteral(
    "SELECT DISTINCT J.REFNO AS REFNO FROM %2 V CROSS JOIN LATERAL "
    "(SELECT R.REFNO AS REFNO FROM %1 R WHERE UPPER(RTRIM(R.REFNO)) = V.BTKEY OFFSET 0) J");

// The type a leg on a cash/bank account takes alone: a transfer type when its keys are those
// of a transfer item, else none.
//   %1 transfer keys  %2 the leg's amount  %3 the transfer legs' vouchers
const QString kTransferType = QStringLiteral(
    "CASE WHEN J.REFNO IN (SELECT REFNO FROM %3) "
    "AND (UPPER(RTRIM(J.REFNO)), CASE WHEN UPPER(RTRIM(J.TK)) = '2' THEN '2' ELSE '1' END, "
    "COALESCE(J.ACCNO, ''), %2, COALESCE(TRIM(J.TRDESC), '')) IN (SELECT BTKEY, DIR, ACC, AMT, DSC FROM %1) "
    "THEN CASE WHEN COALESCE(UPPER(RTRIM(J.DC)), '') = 'D' THEN '22101' ELSE '12001' END ELSE '' END");

// Every leg outside the exception vouchers takes the type it takes alone: one pass over the
// legs joined by hash to their accounts and sides as spelled, writing only the legs whose type
// changes, in table order.
//   %1 journal  %2 leg sides  %3 transfer type  %4 the legs with TK "1" or "2"
//   %5 the exception vouchers' condition
const QString kWritePlainTypes = QStringLiteral(
    "UPDATE %1 AS J SET JENISTR = CASE WHEN P.CB = 1 THEN %3 ELSE P.JENISTR END FROM %2 P "
    "WHERE P.ACCNO = J.ACCNO AND P.DC = J.DC AND P.PLAIN = 1 AND %4 AND J.REFNO IS NOT NULL%5 "
    "AND (J.JENISTR IS NULL OR J.JENISTR <> CASE WHEN P.CB = 1 THEN %3 ELSE P.JENISTR END)");

// The legs of the exception vouchers and those without a voucher, each with the type its
// group's last leg takes alone (the group shares its kind as a code, so its last leg is the
// one entered last): the locators and types of those whose type changes. Both sets are read
// through the voucher index, voucher by voucher (OFFSET 0 keeps the lookup per voucher).
//   %1 journal  %2 side types  %3 transfer type  %4 the legs with TK "1" or "2"  %5 side key
//   %6 locator  %7 cash/bank keys  %8 exception vouchers' keys
const QString kGroupTypes = QStringLiteral(
    "SELECT N.LOC AS LOC, N.NEWTYPE AS NEWTYPE FROM ("
    "SELECT L.LOC AS LOC, L.OLDTYPE AS OLDTYPE, FIRST_VALUE(L.OWNTYPE) OVER "
    "(PARTITION BY L.REFKEY, L.ACCKEY, L.TKKEY ORDER BY L.NOTRX DESC) AS NEWTYPE FROM ("
    "SELECT J.LOC AS LOC, J.JENISTR AS OLDTYPE, J.NOTRX AS NOTRX, UPPER(RTRIM(J.REFNO)) AS REFKEY, "
    "UPPER(RTRIM(J.ACCNO)) AS ACCKEY, CASE WHEN J.TK IN ('1', '2') THEN J.TK ELSE UPPER(RTRIM(J.TK)) END AS TKKEY, "
    "CASE WHEN UPPER(RTRIM(J.ACCNO)) IN (SELECT ACCNO FROM %7) THEN %3 ELSE COALESCE(S.JENISTR, '') END AS OWNTYPE "
    "FROM (SELECT R.* FROM (SELECT K1 FROM %8 WHERE K1 IS NOT NULL) V CROSS JOIN LATERAL "
    "(SELECT X.%6 AS LOC, X.* FROM %1 X WHERE UPPER(RTRIM(X.REFNO)) = V.K1 OFFSET 0) R "
    "UNION ALL SELECT X.%6 AS LOC, X.* FROM %1 X WHERE UPPER(RTRIM(X.REFNO)) IS NULL) J "
    "LEFT JOIN %2 S ON S.ACCNO = UPPER(RTRIM(J.ACCNO)) AND S.DC = %5 WHERE %4) L) N "
    "WHERE N.OLDTYPE IS NULL OR N.OLDTYPE <> N.NEWTYPE");

//   %1 journal  %2 locator  %3 the legs' new types
const QString kWriteGroupTypes = QStringLiteral("UPDATE %1 SET JENISTR = N.NEWTYPE FROM %3 N WHERE %1.%2 = N.LOC");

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

// Small scratch tables first (the side types, the transfer vouchers and items' keys, the
// exception groups and their vouchers, those groups' new types), then two writes that each
// give a leg its type at most once.
int CashBankMonth::typeLegs(WriteTransaction &write, const QString &types, const QString &cashBank) const
{
    write.on(m_db);
    const Dialect &d = m_db.dialect();
    const QString sides = QStringLiteral("cashbank_side_types");
    const QString legSides = QStringLiteral("cashbank_leg_sides");
    const QString transferVouchers = QStringLiteral("cashbank_transfer_vouchers");
    const QString transfers = QStringLiteral("cashbank_transfer_keys");
    const QString groups = QStringLiteral("cashbank_exception_groups");
    const QString vouchers = QStringLiteral("cashbank_exception_vouchers");
    const QString groupTypes = QStringLiteral("cashbank_group_types");
    const QString transferLegVouchers = QStringLiteral("cashbank_transfer_leg_vouchers");
    const QString typed = typedKind(QStringLiteral("J.TK"));
    QStringList made;
    const auto scratch = [&](const QString &name, const QString &select) {
        m_db.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 AS %2").arg(name, select));
        made.prepend(name);
    };
    scratch(sides, kSideTypes.arg(types, cashBank));
    scratch(legSides, kLegSides.arg(m_journal, types, cashBank, typed));
    scratch(transferVouchers, kTransferVouchers.arg(m_trans, cashBank));
    BulkWorkSettings::analyze(m_db, {sides, legSides, transferVouchers});
    scratch(transfers, kTransferKeys.arg(m_trans, cashBank, d.exactAddition({QStringLiteral("I.TRAMT")}), transferVouchers));
    scratch(transferLegVouchers, kTransferLegVouchers.arg(m_journal, transferVouchers));
    scratch(groups, kExceptionGroups.arg(m_journal, legSides, typed));
    BulkWorkSettings::analyze(m_db, {transfers, transferLegVouchers, groups});
    const bool exceptions = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(groups)).toLongLong() > 0;

    const QString transferType = kTransferType.arg(transfers, d.exactAddition({QStringLiteral("J.TRAMT")}), transferLegVouchers);
    int written = 0;
    if (exceptions) {
        scratch(vouchers, kExceptionVouchers.arg(m_journal, groups));
        scratch(groupTypes, kGroupTypes.arg(m_journal, sides, transferType, typed, kSideKey, d.rowLocator(), cashBank,
                                            groups));
        BulkWorkSettings::analyze(m_db, {vouchers, groupTypes});
        written += m_db.execute(kWriteGroupTypes.arg(m_journal, d.rowLocator(), groupTypes));
    }
    const QString outside = exceptions ? QStringLiteral(" AND NOT (J.REFNO IN (SELECT REFNO FROM %1))").arg(vouchers) : QString();
    written += m_db.execute(kWritePlainTypes.arg(m_journal, legSides, transferType, typed, outside));
    for (const QString &table : std::as_const(made))
        m_db.execute(QStringLiteral("DROP TABLE %1").arg(table));
    return written;
}

int CashBankMonth::typeJoinedLines(WriteTransaction &write, const QString &types) const
{
    return write.on(m_db).execute(kWriteLineTypes.arg(m_ledger, kLineType.arg(m_ledger, types)));
}
