#include "posting/cashbank/cashbanklegpass.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "platform/db/sqlitestatement.h"
#include "posting/cashbank/transactiontypetotals.h"
#include "posting/gl/accountscratch.h"
#include "tables/monthtables.h"

namespace {

// Every leg of the month in voucher-key order, read along the index on that key: no sort.
//   %1 journal
const QString kLegs = QStringLiteral(
    "SELECT UPPER(RTRIM(J.REFNO)), J.rowid, J.NOTRX, J.JENISTR, J.ACCNO, J.TK, J.DC, J.TRAMT, J.TRDESC, J.TRDATE, "
    "J.JENISKB FROM %1 J ORDER BY UPPER(RTRIM(J.REFNO))");
enum LegColumn { VoucherKey, Locator, EntryNo, OldType, AccountText, Kind, SideText, Amount, Description, Date,
                 CashOrBank };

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

// A leg with TK "1" or "2" (blanks and case aside) as its voucher's turn keeps it.
struct Leg
{
    qint64 locator = 0;
    qint64 entryNo = 0;
    bool accountNull = false;
    std::string accountKey;   // UPPER(RTRIM(ACCNO))
    std::string kindKey;      // UPPER(RTRIM(TK))
    std::string sideKey;      // UPPER(RTRIM(DC)), "" for NULL
    std::string account;      // ACCNO as stored, "" for NULL
    bool oldTypeNull = false;
    std::string oldType;
    qint64 cents = 0;         // TRAMT, NULL as 0
    std::string description;  // TRIM(TRDESC), "" for NULL
    int line = 0;             // its date, JENISKB and side among the pass's lines
};

// Legs of one group share voucher, account and kind (a code: "2 " is "2"); the group's last
// leg in the order legs are typed (TK descending, then entry order), the one entered last,
// comes first.
bool groupOrder(const Leg &a, const Leg &b)
{
    if (a.accountNull != b.accountNull)
        return a.accountNull;
    if (const int c = a.accountKey.compare(b.accountKey))
        return c < 0;
    if (const int c = a.kindKey.compare(b.kindKey))
        return c < 0;
    return a.entryNo > b.entryNo;
}

bool sameGroup(const Leg &a, const Leg &b)
{
    return a.accountNull == b.accountNull && a.accountKey == b.accountKey && a.kindKey == b.kindKey;
}

// A voucher item as the transfer test reads it.
struct Item
{
    std::string cashBank;     // KASBANK as stored, "" for NULL
    std::string counter;      // LAWAN
    bool cashBankKeyNull = true;
    std::string cashBankKey;
    bool counterKeyNull = true;
    std::string counterKey;
    qint64 cents = 0;
    std::string description;
};

// The items of the voucher in hand, read alongside the legs: both come in voucher-key order.
class TransferItems
{
public:
    TransferItems(const Database &db, const QString &sql) : m_items(db, sql) { m_pending = m_items.next(); }

    const std::vector<Item> &of(std::string_view voucherKey)
    {
        if (m_loaded && voucherKey == m_voucher)
            return m_current;
        m_current.clear();
        m_voucher.assign(voucherKey);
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

} // namespace

// One run of the pass: the legs of the voucher in hand and what the month adds up to so far.
class CashBankLegPass::Work
{
public:
    Work(CashBankLegPass &pass, const QString &cashBankTable)
        : m_pass(pass), m_items(pass.m_db, kTransferVoucherItems.arg(pass.m_trans, cashBankTable))
    {
    }

    int run();

private:
    struct Side
    {
        QByteArray type;   // UTF-8
        bool cashBank = false;
        bool untyped = false;
    };

    void read(const SqliteStatement &row);
    void typeVoucher();
    const Side &sideOf(const Leg &leg);
    QByteArray ownTransferType(const Leg &leg);
    int typeIndex(const QByteArray &type);
    void finish();
    int write();

    CashBankLegPass &m_pass;
    TransferItems m_items;

    // The voucher in hand.
    bool m_voucherNull = false;
    std::string m_voucher;
    std::vector<Leg> m_legs;   // m_count of them in use; their texts keep their room
    size_t m_count = 0;
    std::vector<size_t> m_order;

    std::unordered_map<std::string, Side> m_sides;   // by account key, NUL, side key
    std::unordered_map<std::string, int> m_typeIndex;
    QList<QByteArray> m_types;
    std::vector<std::pair<qint64, int>> m_changes;   // (locator, type) of the legs to write
    struct Sum
    {
        qsizetype index = 0;
        __int128 cents = 0;
    };
    std::unordered_map<std::string, Sum> m_movements;   // by ACCNO and DC as stored
    std::unordered_map<std::string, int> m_lineIndex;   // by TRDATE, JENISKB and DC as stored
    QList<Total> m_lines;
    std::unordered_map<quint64, __int128> m_wholes;     // by type and line
    std::string m_key;
};

int CashBankLegPass::Work::run()
{
    SqliteStatement legs(m_pass.m_db, kLegs.arg(m_pass.m_journal));
    bool first = true;
    while (legs.next()) {
        const bool voucherNull = legs.isNull(VoucherKey);
        const std::string_view voucher = view(legs.text(VoucherKey));
        if (first || voucherNull != m_voucherNull || voucher != m_voucher) {
            typeVoucher();
            m_voucherNull = voucherNull;
            m_voucher.assign(voucher);
            first = false;
        }
        read(legs);
    }
    typeVoucher();
    finish();
    return write();
}

// The leg's movement; a leg with TK "1" or "2" is kept for its voucher's turn.
void CashBankLegPass::Work::read(const SqliteStatement &row)
{
    const std::string_view kind = view(row.text(Kind));
    if (row.isNull(Kind) || kind.find_first_not_of(' ') == std::string_view::npos)
        return;   // LTRIM(TK) = ''
    const qint64 cents = centsOrZero(row, Amount);
    if (!row.isNull(AccountText)) {
        m_key.clear();
        appendKey(m_key, row, AccountText);
        appendKey(m_key, row, SideText);
        auto it = m_movements.find(m_key);
        if (it == m_movements.end()) {
            m_pass.m_movementGroups << CashBankMonth::LegGroup{codeKey(dbvalue::toText(row.value(AccountText))),
                                                                codeKey(dbvalue::toText(row.value(SideText))), false, {}};
            it = m_movements.emplace(m_key, Sum{m_pass.m_movementGroups.size() - 1, 0}).first;
        }
        it->second.cents += cents;
    }

    if (m_count == m_legs.size())
        m_legs.emplace_back();
    Leg &leg = m_legs[m_count];
    row.upperTrimmed(Kind, leg.kindKey);
    if (leg.kindKey != "1" && leg.kindKey != "2")
        return;
    ++m_count;
    leg.locator = row.integer(Locator);
    leg.entryNo = row.integer(EntryNo);
    leg.accountNull = row.isNull(AccountText);
    row.upperTrimmed(AccountText, leg.accountKey);
    leg.account.assign(view(row.text(AccountText)));
    row.upperTrimmed(SideText, leg.sideKey);
    leg.oldTypeNull = row.isNull(OldType);
    leg.oldType.assign(view(row.text(OldType)));
    leg.cents = cents;
    row.trimmed(Description, leg.description);

    m_key.clear();
    appendKey(m_key, row, Date);
    appendKey(m_key, row, CashOrBank);
    appendKey(m_key, row, SideText);
    auto line = m_lineIndex.find(m_key);
    if (line == m_lineIndex.end()) {
        m_lines << Total{QString(), row.value(Date), row.value(CashOrBank), row.value(SideText)};
        line = m_lineIndex.emplace(m_key, int(m_lines.size() - 1)).first;
    }
    leg.line = line->second;
}

// Gives the kept legs of the voucher in hand the types of their groups.
void CashBankLegPass::Work::typeVoucher()
{
    m_order.resize(m_count);
    std::iota(m_order.begin(), m_order.end(), size_t(0));
    std::sort(m_order.begin(), m_order.end(), [this](size_t a, size_t b) { return groupOrder(m_legs[a], m_legs[b]); });
    int type = 0;
    for (size_t i = 0; i < m_order.size(); ++i) {
        const Leg &leg = m_legs[m_order[i]];
        const Side *side = leg.accountNull ? nullptr : &sideOf(leg);
        m_pass.m_untypedLegs = m_pass.m_untypedLegs || !side || side->untyped;
        if (i == 0 || !sameGroup(leg, m_legs[m_order[i - 1]]))
            type = typeIndex(!side ? kNoType : side->cashBank ? ownTransferType(leg) : side->type);
        const QByteArray &newType = m_types.at(type);
        if (leg.oldTypeNull || leg.oldType != view(newType))
            m_changes.emplace_back(leg.locator, type);
        m_wholes[(quint64(quint32(type)) << 32) | quint32(leg.line)] += MoneyAmount::fromCents(leg.cents).wholeHalfEven();
    }
    m_count = 0;
}

const CashBankLegPass::Work::Side &CashBankLegPass::Work::sideOf(const Leg &leg)
{
    m_key.assign(leg.accountKey);
    m_key.push_back('\0');
    m_key.append(leg.sideKey);
    auto it = m_sides.find(m_key);
    if (it == m_sides.end()) {
        const QString account = QString::fromStdString(leg.accountKey);
        const QString side = QString::fromStdString(leg.sideKey);
        const QString type = m_pass.m_typeOf(account, side);
        Side s{type.toUtf8(), m_pass.m_cashBank.contains(account), false};
        s.untyped = isUntyped(s.cashBank, type);
        m_pass.m_typeRows << QVariantList{account, side, type, s.untyped ? 1 : 0};
        it = m_sides.emplace(m_key, std::move(s)).first;
    }
    return it->second;
}

// A leg on a cash/bank account is a transfer when the first item of its voucher that it was
// made from (its own account, amount and trimmed description) has a cash/bank account on the
// other side.
QByteArray CashBankLegPass::Work::ownTransferType(const Leg &leg)
{
    if (m_voucherNull)
        return kNoType;
    const bool out = leg.kindKey == "2";
    for (const Item &i : m_items.of(m_voucher)) {
        if ((out ? i.counter : i.cashBank) != leg.account || i.cents != leg.cents || i.description != leg.description)
            continue;
        const bool otherNull = out ? i.cashBankKeyNull : i.counterKeyNull;
        const std::string &other = out ? i.cashBankKey : i.counterKey;
        if (otherNull || !m_pass.m_cashBank.contains(QString::fromStdString(other)))
            return kNoType;
        return leg.sideKey == "D" ? kTransferIn : kTransferOut;
    }
    return kNoType;
}

int CashBankLegPass::Work::typeIndex(const QByteArray &type)
{
    const auto [it, added] = m_typeIndex.try_emplace(type.toStdString(), int(m_types.size()));
    if (added)
        m_types << type;
    return it->second;
}

void CashBankLegPass::Work::finish()
{
    // Sums as wide as the server's: only what is written of them is held to a column's range.
    for (const auto &[key, sum] : m_movements)
        m_pass.m_movementGroups[sum.index].cents = sum.cents;
    for (const auto &[key, whole] : m_wholes) {
        Total total = m_lines.at(int(key & 0xffffffffU));
        total.type = QString::fromUtf8(m_types.at(int(key >> 32)));
        total.whole = whole;
        m_pass.m_totals << total;
    }
}

// Each changed leg written once, in table order.
int CashBankLegPass::Work::write()
{
    std::sort(m_changes.begin(), m_changes.end());
    SqliteStatement update(m_pass.m_db, QStringLiteral("UPDATE %1 SET JENISTR = ? WHERE rowid = ?").arg(m_pass.m_journal));
    for (const auto &[locator, type] : m_changes) {
        update.bind(1, m_types.at(type));
        update.bind(2, locator);
        update.next();
        update.reset();
    }
    return int(m_changes.size());
}

CashBankLegPass::CashBankLegPass(Database &db, int month, const QSet<QString> &cashBank, TypeOf typeOf)
    : m_db(db), m_journal(MonthTables(month).journal()), m_trans(MonthTables(month).trans()), m_cashBank(cashBank),
      m_typeOf(std::move(typeOf))
{
}

bool CashBankLegPass::isUntyped(bool cashBank, const QString &type)
{
    return !cashBank && trimBlanks(type).isEmpty();
}

int CashBankLegPass::run(WriteTransaction &write)
{
    write.on(m_db);
    m_typeRows.clear();
    m_untypedLegs = false;
    m_movementGroups.clear();
    m_totals.clear();
    QList<QVariantList> cashBankRows;
    for (const QString &account : std::as_const(m_cashBank))
        cashBankRows << QVariantList{account};
    AccountScratch cashBankTable(m_db, QStringLiteral("cashbank_accounts"), {}, cashBankRows);
    return amountrange::reading(m_db, {m_journal, m_trans}, [&] { return Work(*this, cashBankTable.name()).run(); });
}

void CashBankLegPass::addTotalsTo(TransactionTypeTotals &totals) const
{
    for (const Total &t : m_totals)
        totals.addLines(t.type, t.trdate, dbvalue::toText(t.jeniskb), dbvalue::toText(t.dc), t.whole);
}
