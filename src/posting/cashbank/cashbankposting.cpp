#include "posting/cashbank/cashbankposting.h"

#include <QHash>
#include <QMap>

#include "core/ledgerside.h"
#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/amountrange.h"
#include "platform/db/bulkworksettings.h"
#include "platform/db/database.h"
#include "posting/cashbank/transactiontypetotals.h"
#include "posting/gl/accountscratch.h"
#include "posting/gl/glposting.h"
#include "tables/cashbankaccounts.h"

CashBankPosting::CashBankPosting(Database &db, int month, const QString &branchCode)
    : m_db(db), m_month(month), m_branchCode(branchCode), m_tables(db, month), m_map(db), m_untypedList(db)
{
}

bool CashBankPosting::isHeadOffice(const QString &branchCode)
{
    return codeKey(branchCode) == QLatin1String("KP");
}

void CashBankPosting::step(const QString &text) const
{
    if (m_progress.step)
        m_progress.step(text);
}

void CashBankPosting::item(const QString &text) const
{
    if (m_progress.item)
        m_progress.item(text);
}

bool CashBankPosting::run()
{
    return amountrange::tellingUndone(GlPosting::notPostedText(), [this] {
        WriteTransaction write(m_db);
        const BulkWorkSettings settings(m_db);
        m_untyped = 0;
        m_untypedList.clear();
        m_onePass.reset();
        const bool typed = prepareTypes(write);
        if (typed) {
            step(QStringLiteral("Posting Data ...!"));
            writeTotals(write);
        }
        write.commit();
        return typed;
    });
}

bool CashBankPosting::prepareTypes(WriteTransaction &write)
{
    step(QStringLiteral("Posting data Kas/Bank...!"));
    // The embedded engine takes the movements from the pass that types the legs.
    const bool onePass = m_db.dialect().isSqlite();
    QList<CashBankMonth::LegGroup> groups;
    if (!onePass) {
        groups = m_tables.legGroups();
        postMovements(write, groups);
    }

    step(QStringLiteral("Gabung data memorial untuk hubungan R/K ...!"));
    m_tables.markInterOfficeVouchers(write, isHeadOffice(m_branchCode));

    step(QStringLiteral("Initialisasi Account GL ke jenis Transaksi Kas/Bank ...!"));
    m_map.removeTransferRows();
    m_map.load();
    m_map.extend(m_progress.item);

    step(QStringLiteral("Check Kelengkapan Jenis Transaksi ...!"));
    if (onePass)
        typeInOnePass(write);
    else
        typeLegsAndLines(write, groups);
    return m_untyped == 0;
}

// S_mm of each KB row: debits less credits of the legs on its account, added in 128 bits;
// only the movement written is held to the column's range.
void CashBankPosting::postMovements(WriteTransaction &write, const QList<CashBankMonth::LegGroup> &groups)
{
    QHash<QString, __int128> movement;
    for (const CashBankMonth::LegGroup &g : groups) {
        if (g.accountKey.isNull())
            continue;
        if (isDebit(g.sideKey))
            movement[g.accountKey] += g.cents;
        else if (isCredit(g.sideKey))
            movement[g.accountKey] -= g.cents;
    }
    CashBankAccounts(m_db).setMonthMovements(write, m_month, movement);
}

// The ACCKB type of every account and side that a typed leg or a joined line has, worked out
// here from the map, and the cash/bank accounts, go to two scratch tables; the engine then
// types the month's rows from them. A leg off the cash/bank accounts whose own account and
// side have no type is listed as untyped (a leg on no account too).
void CashBankPosting::typeLegsAndLines(WriteTransaction &write, const QList<CashBankMonth::LegGroup> &groups)
{
    m_cashBank = CashBankAccounts(m_db).cashOrBankKeys();
    QMap<QPair<QString, QString>, bool> sides;   // (account, side) -> has typed legs
    bool untypedLegs = false;
    for (const CashBankMonth::LegGroup &g : groups) {
        if (!g.typed)
            continue;
        if (g.accountKey.isNull())
            untypedLegs = true;
        else
            sides[qMakePair(g.accountKey, g.sideKey)] = true;
    }
    for (const auto &side : m_tables.joinedLineSides())
        if (!sides.contains(side))
            sides.insert(side, false);

    QList<QVariantList> typeRows;
    for (auto it = sides.cbegin(); it != sides.cend(); ++it) {
        typeRows << typeRow(it.key().first, it.key().second);
        untypedLegs = untypedLegs || (typeRows.last().at(3).toInt() == 1 && it.value());
    }
    QList<QVariantList> cashBankRows;
    for (const QString &account : std::as_const(m_cashBank))
        cashBankRows << QVariantList{account};

    AccountScratch types(m_db, QStringLiteral("cashbank_types"),
                         {QStringLiteral("DC TEXT"), QStringLiteral("JENISTR TEXT"), QStringLiteral("UNTYPED SMALLINT")},
                         typeRows);
    AccountScratch cashBank(m_db, QStringLiteral("cashbank_accounts"), {}, cashBankRows);
    BulkWorkSettings::analyze(m_db, {types.name(), cashBank.name()});
    m_tables.typeLegs(write, types.name(), cashBank.name());
    if (untypedLegs)
        m_untyped = m_untypedList.addUntypedLegs(m_tables.journalTable(), types.name());
    m_tables.typeJoinedLines(write, types.name());
}

// The same on the embedded engine: one read of the legs types them and gives the movements;
// the type table then holds the accounts and sides of the legs and the joined lines.
void CashBankPosting::typeInOnePass(WriteTransaction &write)
{
    m_cashBank = CashBankAccounts(m_db).cashOrBankKeys();
    m_onePass = std::make_unique<CashBankLegPass>(m_db, m_month, m_cashBank,
                                                  [this](const QString &account, const QString &side) {
                                                      return m_map.lookup(account, side);
                                                  });
    m_onePass->run(write);
    postMovements(write, m_onePass->movementGroups());

    QList<QVariantList> typeRows = m_onePass->typeRows();
    QSet<QPair<QString, QString>> sides;
    for (const QVariantList &row : std::as_const(typeRows))
        sides.insert(qMakePair(row.at(0).toString(), row.at(1).toString()));
    for (const auto &side : m_tables.joinedLineSides())
        if (!sides.contains(side))
            typeRows << typeRow(side.first, side.second);
    AccountScratch types(m_db, QStringLiteral("cashbank_types"),
                         {QStringLiteral("DC TEXT"), QStringLiteral("JENISTR TEXT"), QStringLiteral("UNTYPED SMALLINT")},
                         typeRows);
    if (m_onePass->hasUntypedLegs())
        m_untyped = m_untypedList.addUntypedLegs(m_tables.journalTable(), types.name());
    m_tables.typeJoinedLines(write, types.name());
}

// (account, side, type, untyped) of the type table.
QVariantList CashBankPosting::typeRow(const QString &account, const QString &side) const
{
    const QString type = m_map.lookup(account, side);
    return {account, side, type, CashBankLegPass::isUntyped(m_cashBank.contains(account), type) ? 1 : 0};
}

void CashBankPosting::writeTotals(WriteTransaction &write)
{
    TransactionTypeTotals totals;
    if (m_onePass) {
        m_onePass->addTotalsTo(totals);
        totals.addJoinedLines(m_db, m_tables.ledgerTable());
    } else {
        totals.addMonth(m_db, m_tables.journalTable(), m_tables.ledgerTable());
    }
    totals.write(write, m_month, m_progress.item);
}
