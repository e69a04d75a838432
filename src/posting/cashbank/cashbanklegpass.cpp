#include "posting/cashbank/cashbanklegpass.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ledgerside.h"
#include "core/texthelpers.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "platform/db/sqliteamounts.h"
#include "platform/db/sqlitestatement.h"
#include "posting/cashbank/cashbankmonth.h"
#include "posting/cashbank/transactiontypetotals.h"
#include "posting/gl/accountscratch.h"
#include "tables/monthtables.h"

namespace {

// Every leg whose TK is not blank, group by group (voucher, account and kind keys), the leg
// that comes last in the order legs are typed (TK descending, then entry order) first in its
// group. The voucher key is spelled so that no index serves its order: the table is read in
// order and sorted once.
//   %1 journal  %2 the legs with TK "1" or "2" (typedKind)
const QString kLegs = QStringLiteral(
    "SELECT J.rowid, J.JENISTR, UPPER(RTRIM(J.REFNO)) || '', UPPER(RTRIM(J.ACCNO)), UPPER(RTRIM(J.TK)), "
    "COALESCE(UPPER(RTRIM(J.DC)), ''), J.ACCNO, J.DC, J.TRAMT, COALESCE(TRIM(J.TRDESC), ''), J.TRDATE, J.JENISKB, "
    "CASE WHEN %2 THEN 1 ELSE 0 END FROM %1 J WHERE LTRIM(J.TK) <> '' ORDER BY 3, 4, 5, J.TK, J.NOTRX DESC");
enum LegColumn { Locator, OldType, VoucherKey, AccountKey, KindKey, SideKey, AccountText, SideText, Amount,
                 Description, Date, CashOrBank, Typed };

// The items of every voucher with a transfer between two cash/bank accounts, voucher by
// voucher in the legs' order, each voucher's in item-number order.
//   %1 items  %2 the cash/bank keys
const QString kTransferVoucherItems = QStringLiteral(
    "SELECT UPPER(RTRIM(I.BT_NO)) || '', I.KASBANK, I.LAWAN, UPPER(RTRIM(I.KASBANK)), UPPER(RTRIM(I.LAWAN)), I.TRAMT, "
    "COALESCE(TRIM(I.TRDESC), '') FROM %1 I WHERE UPPER(RTRIM(I.BT_NO)) IN "
    "(SELECT UPPER(RTRIM(X.BT_NO)) FROM %1 X WHERE UPPER(RTRIM(X.KASBANK)) IN (SELECT ACCNO FROM %2) "
    "AND UPPER(RTRIM(X.LAWAN)) IN (SELECT ACCNO FROM %2)) ORDER BY 1, I.NOURUT");
enum ItemColumn { ItemVoucher, CashBankText, CounterText, CashBankKey, CounterKey, ItemAmount, ItemDescription };

const QByteArray kTransferIn = QByteArrayLiteral("22101");
const QByteArray kTransferOut = QByteArrayLiteral("12001");
const QByteArray kNoType = QByteArrayLiteral("");

std::string_view view(QByteArrayView bytes)
{
    return {bytes.data(), size_t(bytes.size())};
}

// A nullable text as part of a key: a mark for NULL, else its length and bytes.
void appendKey(std::string &key, const SqliteStatement &row, int column)
{
    if (row.isNull(column)) {
        key.push_back('N');
        return;
    }
    const QByteArrayView text = row.text(column);
    const auto size = quint32(text.size());
    key.push_back('T');
    key.append(reinterpret_cast<const char *>(&size), sizeof size);
    key.append(view(text));
}

qint64 centsOrZero(const SqliteStatement &row, int column)
{
    qint64 cents = 0;
    return row.cents(column, cents) ? cents : 0;
}

} // namespace

// An account and side as a typed leg has them.
struct CashBankLegPass::Side
{
    QByteArray type;   // UTF-8
    bool cashBank = false;
    bool untyped = false;
};

struct CashBankLegPass::Item
{
    std::string cashBank;      // as stored, NULL as ""
    std::string counter;
    std::string cashBankKey;
    std::string counterKey;
    bool cashBankKeyNull = true;
    bool counterKeyNull = true;
    qint64 cents = 0;
    std::string description;
};

// The items of the voucher in hand, read alongside the legs: both come in voucher-key order.
class CashBankLegPass::Reader
{
public:
    Reader(const Database &db, const QString &sql) : m_items(db, sql) { m_pending = m_items.next(); }

    const std::vector<Item> &of(QByteArrayView voucherKey)
    {
        if (m_loaded && view(voucherKey) == m_voucher)
            return m_current;
        m_current.clear();
        m_voucher.assign(view(voucherKey));
        m_loaded = true;
        while (m_pending) {
            const int order = view(m_items.text(ItemVoucher)).compare(m_voucher);
            if (order > 0)
                break;
            if (order == 0)
                m_current.push_back(item());
            m_pending = m_items.next();
        }
        return m_current;
    }

private:
    Item item() const
    {
        Item i;
        i.cashBank.assign(view(m_items.text(CashBankText)));
        i.counter.assign(view(m_items.text(CounterText)));
        i.cashBankKeyNull = m_items.isNull(CashBankKey);
        i.cashBankKey.assign(view(m_items.text(CashBankKey)));
        i.counterKeyNull = m_items.isNull(CounterKey);
        i.counterKey.assign(view(m_items.text(CounterKey)));
        i.cents = centsOrZero(m_items, ItemAmount);
        i.description.assign(view(m_items.text(ItemDescription)));
        return i;
    }

    SqliteStatement m_items;
    bool m_pending = false;
    bool m_loaded = false;
    std::string m_voucher;
    std::vector<Item> m_current;
};

struct CashBankLegPass::Sum
{
    qsizetype index = 0;   // into m_movements or m_totals
    __int128 cents = 0;
};

CashBankLegPass::CashBankLegPass(Database &db, int month, const QSet<QString> &cashBank, TypeOf typeOf)
    : m_db(db), m_journal(MonthTables(month).journal()), m_trans(MonthTables(month).trans()), m_cashBank(cashBank),
      m_typeOf(std::move(typeOf))
{
}

bool CashBankLegPass::isUntyped(bool cashBank, const QString &type)
{
    return !cashBank && trimBlanks(type).isEmpty();
}

int CashBankLegPass::run()
{
    QList<QVariantList> cashBankRows;
    for (const QString &account : std::as_const(m_cashBank))
        cashBankRows << QVariantList{account};
    AccountScratch cashBankTable(m_db, QStringLiteral("cashbank_accounts"), {}, cashBankRows);
    Reader items(m_db, kTransferVoucherItems.arg(m_trans, cashBankTable.name()));
    SqliteStatement legs(m_db, kLegs.arg(m_journal, CashBankMonth::typedKind(QStringLiteral("J.TK"))));

    std::unordered_map<std::string, Side> sides;
    std::unordered_map<std::string, Sum> movements, totals;
    std::unordered_map<std::string, int> typeIndex;
    QList<QByteArray> types;
    std::vector<std::pair<qint64, int>> changes;   // (locator, type) of the legs to write
    std::string group, key, previousGroup;
    bool first = true;
    int groupType = 0;

    const auto internType = [&](const QByteArray &type) {
        const auto [it, added] = typeIndex.try_emplace(type.toStdString(), int(types.size()));
        if (added)
            types << type;
        return it->second;
    };
    const auto sideOf = [&](const SqliteStatement &leg) -> const Side & {
        key.assign(view(leg.text(AccountKey)));
        key.push_back('\0');
        key.append(view(leg.text(SideKey)));
        auto it = sides.find(key);
        if (it == sides.end()) {
            const QString account = QString::fromUtf8(leg.text(AccountKey));
            const QString side = QString::fromUtf8(leg.text(SideKey));
            const QString type = m_typeOf(account, side);
            Side s{type.toUtf8(), m_cashBank.contains(account), false};
            s.untyped = isUntyped(s.cashBank, type);
            m_typeRows << QVariantList{account, side, type, s.untyped ? 1 : 0};
            it = sides.emplace(key, std::move(s)).first;
        }
        return it->second;
    };
    // A leg on a cash/bank account is a transfer when the first item of its voucher that it
    // was made from has a cash/bank account on the other side.
    const auto ownTransferType = [&](const SqliteStatement &leg) -> QByteArray {
        if (leg.isNull(VoucherKey))
            return kNoType;
        const bool out = view(leg.text(KindKey)) == "2";
        const std::string_view account = view(leg.text(AccountText));
        const qint64 cents = centsOrZero(leg, Amount);
        const std::string_view description = view(leg.text(Description));
        for (const Item &i : items.of(leg.text(VoucherKey))) {
            if ((out ? i.counter : i.cashBank) != account || i.cents != cents || i.description != description)
                continue;
            const bool otherNull = out ? i.cashBankKeyNull : i.counterKeyNull;
            const std::string &other = out ? i.cashBankKey : i.counterKey;
            if (otherNull || !m_cashBank.contains(QString::fromUtf8(other.data(), qsizetype(other.size()))))
                return kNoType;
            return view(leg.text(SideKey)) == "D" ? kTransferIn : kTransferOut;
        }
        return kNoType;
    };
    const auto add = [&](std::unordered_map<std::string, Sum> &sums, qint64 cents, const auto &made) {
        auto it = sums.find(key);
        if (it == sums.end())
            it = sums.emplace(key, Sum{made(), 0}).first;
        it->second.cents += cents;
    };

    while (legs.next()) {
        group.clear();
        appendKey(group, legs, VoucherKey);
        appendKey(group, legs, AccountKey);
        appendKey(group, legs, KindKey);
        const bool groupStarts = first || group != previousGroup;
        first = false;
        if (groupStarts)
            previousGroup.swap(group);

        const qint64 cents = centsOrZero(legs, Amount);
        if (!legs.isNull(AccountText)) {
            key.clear();
            appendKey(key, legs, AccountText);
            appendKey(key, legs, SideText);
            add(movements, cents, [&] {
                m_movements << Movement{legs.value(AccountText), legs.value(SideText), {}};
                return m_movements.size() - 1;
            });
        }
        if (legs.integer(Typed) == 0)
            continue;

        const Side *side = legs.isNull(AccountKey) ? nullptr : &sideOf(legs);
        m_untypedLegs = m_untypedLegs || !side || side->untyped;
        if (groupStarts)
            groupType = internType(!side ? kNoType : side->cashBank ? ownTransferType(legs) : side->type);
        if (legs.isNull(OldType) || view(legs.text(OldType)) != view(types.at(groupType)))
            changes.emplace_back(legs.integer(Locator), groupType);

        key.assign(reinterpret_cast<const char *>(&groupType), sizeof groupType);
        appendKey(key, legs, Date);
        appendKey(key, legs, CashOrBank);
        appendKey(key, legs, SideText);
        add(totals, MoneyAmount::fromCents(cents).wholeHalfEven(), [&] {
            m_totals << Total{QString::fromUtf8(types.at(groupType)), legs.value(Date), legs.value(CashOrBank),
                              legs.value(SideText)};
            return m_totals.size() - 1;
        });
    }

    for (const auto &[k, sum] : movements) {
        if (sum.cents > sqliteamounts::maxCents || sum.cents < -sqliteamounts::maxCents)
            throw DbError(QStringLiteral("Arithmetic overflow error converting expression to data type numeric."));
        m_movements[sum.index].amount = MoneyAmount::fromCents(qint64(sum.cents));
    }
    for (const auto &[k, sum] : totals)
        m_totals[sum.index].whole = qint64(sum.cents);

    // Written in table order, each changed leg once.
    std::sort(changes.begin(), changes.end());
    SqliteStatement write(m_db, QStringLiteral("UPDATE %1 SET JENISTR = ? WHERE rowid = ?").arg(m_journal));
    for (const auto &[locator, type] : changes) {
        write.bind(1, types.at(type));
        write.bind(2, locator);
        write.next();
        write.reset();
    }
    return int(changes.size());
}

QHash<QString, MoneyAmount> CashBankLegPass::movements() const
{
    QHash<QString, MoneyAmount> movement;
    for (const Movement &m : m_movements) {
        const QString account = codeKey(m.account.toString());
        const QString side = codeKey(dbvalue::toText(m.side));
        if (isDebit(side))
            movement[account] += m.amount;
        else if (isCredit(side))
            movement[account] -= m.amount;
    }
    return movement;
}

void CashBankLegPass::addTotalsTo(TransactionTypeTotals &totals) const
{
    for (const Total &t : m_totals)
        totals.addLines(t.type, t.trdate, dbvalue::toText(t.jeniskb), dbvalue::toText(t.dc), t.whole);
}
