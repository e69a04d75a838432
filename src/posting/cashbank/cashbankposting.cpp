#include "posting/cashbank/cashbankposting.h"

#include "core/ledgerside.h"
#include "core/texthelpers.h"
#include "platform/db/database.h"
#include "posting/cashbank/transactiontypetotals.h"

namespace {

// The types of the two legs of a transfer between two cash/bank accounts.
const QString kTransferCredit = QStringLiteral("12001");
const QString kTransferDebit = QStringLiteral("22101");

// Legs that share account, voucher and kind share one type: the one worked out last.
QString legKey(const CashBankLine &leg)
{
    return codeKey(leg.accno) + QChar(0x1f) + codeKey(leg.refno) + QChar(0x1f) + codeKey(leg.tk);
}

} // namespace

CashBankPosting::CashBankPosting(Database &db, int month, const QString &branchCode)
    : m_db(db), m_month(month), m_branchCode(branchCode), m_tables(db, month), m_accounts(db), m_map(db),
      m_untypedList(db)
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
    TransactionGuard guard(m_db);
    m_untyped = 0;
    m_untypedList.clear();
    QList<CashBankLine> legs, lines;
    const bool typed = prepareTypes(legs, lines);
    if (typed) {
        step(QStringLiteral("Posting Data ...!"));
        writeTotals(legs, lines);
    }
    guard.commit();
    return typed;
}

bool CashBankPosting::prepareTypes(QList<CashBankLine> &legs, QList<CashBankLine> &lines)
{
    step(QStringLiteral("Posting data Kas/Bank...!"));
    legs = m_tables.readLegs();
    postMovements(legs);

    step(QStringLiteral("Gabung data memorial untuk hubungan R/K ...!"));
    m_tables.markInterOfficeVouchers(isHeadOffice(m_branchCode));

    step(QStringLiteral("Initialisasi Account GL ke jenis Transaksi Kas/Bank ...!"));
    m_map.removeTransferRows();
    m_map.load();
    m_map.extend(m_progress.item);

    step(QStringLiteral("Check Kelengkapan Jenis Transaksi ...!"));
    typeLegs(legs);
    lines = m_tables.readJoinedLines();
    typeJoinedLines(lines);
    return m_untyped == 0;
}

// S_mm of each KB row: debits less credits of the legs on its account.
void CashBankPosting::postMovements(const QList<CashBankLine> &legs)
{
    QHash<QString, MoneyAmount> movement;
    for (const CashBankLine &leg : legs) {
        if (leg.accno.isNull())
            continue;
        if (isDebit(leg.dc))
            movement[codeKey(leg.accno)] += leg.amount;
        else if (isCredit(leg.dc))
            movement[codeKey(leg.accno)] -= leg.amount;
    }
    m_accounts.writeMovement(m_month, movement);
}

void CashBankPosting::typeLegs(QList<CashBankLine> &legs)
{
    m_accounts.load();
    const QHash<QString, QList<CashBankItem>> items = m_tables.readItems();
    QHash<QString, QString> types;
    for (const CashBankLine &leg : legs) {
        if (!leg.isCashBankLeg())
            continue;
        if (m_progress.item)
            item(leg.dc + QLatin1Char(' ') + leg.accno + QStringLiteral(" --ck"));
        const QString type = legType(leg, items);
        types.insert(legKey(leg), type);
        if (!m_accounts.isCashBank(leg.accno) && trimBlanks(type).isEmpty()) {
            m_untypedList.add(leg);
            ++m_untyped;
        }
    }
    QList<CashBankMonth::TypeChange> changes;
    for (CashBankLine &leg : legs) {
        if (!leg.isCashBankLeg())
            continue;
        const QString type = types.value(legKey(leg));
        if (leg.jenistr.isNull() || leg.jenistr != type)
            changes << qMakePair(leg.locator, type);
        leg.jenistr = type;
    }
    m_tables.writeLegTypes(changes);
}

// A leg on a cash/bank account has a type only as a leg of a transfer between two cash/bank
// accounts, found through the voucher item it was made from; any other leg takes its
// account's type from ACCKB.
QString CashBankPosting::legType(const CashBankLine &leg, const QHash<QString, QList<CashBankItem>> &items) const
{
    if (!m_accounts.isCashBank(leg.accno))
        return m_map.lookup(leg.accno, leg.dc);
    const bool counterLeg = codeKey(leg.tk) == QLatin1String("2");
    const QString description = trimBlanks(leg.trdesc);
    for (const CashBankItem &i : items.value(codeKey(leg.refno))) {
        const QString &own = counterLeg ? i.lawan : i.kasbank;
        if (own != leg.accno || i.amount != leg.amount || trimBlanks(i.trdesc) != description)
            continue;
        if (!m_accounts.isCashBank(counterLeg ? i.kasbank : i.lawan))
            return QStringLiteral("");
        return isDebit(leg.dc) ? kTransferDebit : kTransferCredit;
    }
    return QStringLiteral("");
}

// Lines of joined journal vouchers take their account's type, or none; none is no error.
void CashBankPosting::typeJoinedLines(QList<CashBankLine> &lines)
{
    QList<CashBankMonth::TypeChange> changes;
    for (CashBankLine &line : lines) {
        if (codeKey(line.tk) != QLatin1String("2"))
            continue;
        item(line.dc + QLatin1Char(' ') + line.accno);
        const QString type = m_map.lookup(line.accno, line.dc);
        if (line.jenistr.isNull() || line.jenistr != type)
            changes << qMakePair(line.locator, type);
        line.jenistr = type;
    }
    m_tables.writeLineTypes(changes);
}

void CashBankPosting::writeTotals(const QList<CashBankLine> &legs, const QList<CashBankLine> &lines)
{
    TransactionTypeTotals totals;
    for (const CashBankLine &leg : legs)
        if (leg.isCashBankLeg())
            totals.addLine(leg);
    for (const CashBankLine &line : lines)
        totals.addLine(line);
    totals.write(m_db, m_month, m_progress.item);
}
