#include "posting/cashbank/cashbankmonth.h"

#include <QMap>
#include <QSqlQuery>

#include "app/data/schema.h"
#include "core/texthelpers.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace {

// Columns of a line in the order readLines() takes them, after the row locator.
const QString kLineColumns = QStringLiteral("REFNO, TRDATE, ACCNO, DC, TRAMT, TRDESC, JENISKB, JENISTR, TK");

const QString kReadLegs = QStringLiteral(
    "SELECT %1, %2 FROM %3 WHERE LTRIM(TK) <> '' ORDER BY TK DESC, NOTRX");

const QString kReadJoinedLines = QStringLiteral(
    "SELECT %1, %2 FROM %3 WHERE TK IN ('1', '2') ORDER BY NOTRX");

// A voucher qualifies by any one of its lines; then every line of it joins the cash/bank figures.
const QString kMarkInterOffice = QStringLiteral(
    "UPDATE %1 SET TK = '2' WHERE UPPER(RTRIM(REFNO)) IN "
    "(SELECT UPPER(RTRIM(REFNO)) FROM %1 WHERE SUBSTR(ACCNO, 1, 9) = '4800.0002' "
    "OR (? = 0 AND SUBSTR(ACCNO, 1, 4) IN ('0710', '0720')))");

const QString kReadItems = QStringLiteral(
    "SELECT BT_NO, KASBANK, LAWAN, TRAMT, TRDESC FROM %1 ORDER BY NOURUT");

const QString kUpdateTypes = QStringLiteral("UPDATE %1 SET JENISTR = ? WHERE %2 IN (%3)");

// Rows written by one statement. The embedded engine's driver looks every bound value up
// by position in a list, so long lists of values cost their square: keep them short.
constexpr int kChunk = 64;

} // namespace

CashBankMonth::CashBankMonth(Database &db, int month)
    : m_db(db), m_journal(schema::journalTableName(month)), m_trans(schema::transTableName(month)),
      m_ledger(schema::ledgerTableName(month))
{
}

QList<CashBankLine> CashBankMonth::readLines(const QString &sql, const QVariantList &params) const
{
    QList<CashBankLine> lines;
    QSqlQuery q = m_db.exec(sql, params);
    while (q.next()) {
        CashBankLine &l = lines.emplace_back();
        l.locator = q.value(0);
        l.refno = dbvalue::toText(q.value(1));
        l.trdate = q.value(2);
        l.day = dbvalue::toDate(l.trdate);
        l.accno = dbvalue::toText(q.value(3));
        l.dc = dbvalue::toText(q.value(4));
        l.amount = MoneyAmount::fromVariant(q.value(5));
        l.trdesc = dbvalue::toText(q.value(6));
        l.jeniskb = dbvalue::toText(q.value(7));
        l.jenistr = dbvalue::toText(q.value(8));
        l.tk = dbvalue::toText(q.value(9));
    }
    return lines;
}

QList<CashBankLine> CashBankMonth::readLegs() const
{
    return readLines(kReadLegs.arg(m_db.dialect().rowLocator(), kLineColumns, m_journal));
}

void CashBankMonth::markInterOfficeVouchers(bool headOffice) const
{
    m_db.execute(kMarkInterOffice.arg(m_ledger), {headOffice ? 1 : 0});
}

QList<CashBankLine> CashBankMonth::readJoinedLines() const
{
    return readLines(kReadJoinedLines.arg(m_db.dialect().rowLocator(), kLineColumns, m_ledger));
}

QHash<QString, QList<CashBankItem>> CashBankMonth::readItems() const
{
    QHash<QString, QList<CashBankItem>> items;
    QSqlQuery q = m_db.exec(kReadItems.arg(m_trans));
    while (q.next()) {
        CashBankItem item{dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)),
                          MoneyAmount::fromVariant(q.value(3)), dbvalue::toText(q.value(4))};
        items[codeKey(dbvalue::toText(q.value(0)))] << item;
    }
    return items;
}

void CashBankMonth::writeLegTypes(const QList<TypeChange> &changes) const
{
    writeTypes(m_journal, changes);
}

void CashBankMonth::writeLineTypes(const QList<TypeChange> &changes) const
{
    writeTypes(m_ledger, changes);
}

// Rows are found by their locators, read in this same transaction; each row is written once.
void CashBankMonth::writeTypes(const QString &table, const QList<TypeChange> &changes) const
{
    QMap<QString, QVariantList> byType;
    for (const TypeChange &c : changes)
        byType[c.second] << c.first;
    const QString locator = m_db.dialect().rowLocator();
    const auto statement = [&](qsizetype rows) {
        return kUpdateTypes.arg(table, locator, QStringLiteral("?,").repeated(rows).chopped(1));
    };
    PreparedStatement fullChunk = m_db.prepare(statement(kChunk));
    for (auto it = byType.cbegin(); it != byType.cend(); ++it) {
        for (qsizetype from = 0; from < it->size(); from += kChunk) {
            const QVariantList rows = it->mid(from, kChunk);
            QVariantList params{it.key()};
            params += rows;
            int written;
            if (rows.size() == kChunk) {
                fullChunk.run(params);
                written = fullChunk.query().numRowsAffected();
            } else {
                written = m_db.execute(statement(rows.size()), params);
            }
            if (written != rows.size())
                throw DbError(QStringLiteral("Row cannot be located for updating. Some values may have been "
                                             "changed since it was last read."));
        }
    }
}
