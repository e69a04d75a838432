/*
 * Keeps the KB accounts whose JENISKB is cash or bank, as codeKey values, and rewrites one month's
 * S_mm column of KB from a movement map keyed the same way. isCashBank() answers false for
 * everything until load() has run. writeMovement() reads every KB row first, then updates only the
 * rows that need it.
 */
#include "posting/cashbank/cashbankledgeraccounts.h"

#include <QSqlQuery>

#include "core/texthelpers.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace {

const QString kReadCashBank = QStringLiteral("SELECT ACCNO FROM KB WHERE RTRIM(JENISKB) IN ('01', '02')");
const QString kReadMovements = QStringLiteral("SELECT %1, ACCNO, S_%2 FROM KB");
const QString kWriteMovement = QStringLiteral("UPDATE KB SET S_%1 = ? WHERE %2 = ?");

} // namespace

CashBankLedgerAccounts::CashBankLedgerAccounts(Database &db) : m_db(db)
{
}

void CashBankLedgerAccounts::load()
{
    m_cashBank.clear();
    QSqlQuery q = m_db.exec(kReadCashBank);
    while (q.next())
        if (!q.value(0).isNull())
            m_cashBank.insert(codeKey(q.value(0).toString()));
}

bool CashBankLedgerAccounts::isCashBank(const QString &accno) const
{
    return !accno.isNull() && m_cashBank.contains(codeKey(accno));
}

void CashBankLedgerAccounts::writeMovement(int month, const QHash<QString, MoneyAmount> &movement) const
{
    // Month 3 becomes "03", so the column written is S_03.
    const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    const QString locator = m_db.dialect().rowLocator();
    QList<QPair<QVariant, MoneyAmount>> changes;
    QSqlQuery q = m_db.exec(kReadMovements.arg(locator, mm));
    while (q.next()) {
        const QVariant accno = q.value(1);
        const MoneyAmount value = accno.isNull() ? MoneyAmount() : movement.value(codeKey(accno.toString()));
        // A row with no account gets zero; a NULL column is rewritten even when the new value is
        // zero.
        if (q.value(2).isNull() || MoneyAmount::fromVariant(q.value(2)) != value)
            changes << qMakePair(q.value(0), value);
    }
    // Each changed row is updated by its row locator, once the read is finished.
    PreparedStatement write = m_db.prepare(kWriteMovement.arg(mm, locator));
    for (const auto &[row, value] : changes)
        write.run({value.toVariant(), row});
}
