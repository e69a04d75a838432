#include "transactions/cashbank/kbworktable.h"

#include "data/writetransaction.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "transactions/cashbank/kbitemaccounts.h"
#include "transactions/cashbank/namedrowinsert.h"
#include "transactions/common/workrows.h"

// Keeps the HISTRANS work rows of vouchers being entered. The single-row writes each open and
// commit their own WriteTransaction, while take() and removeVoucher() join the save transaction
// the caller already holds. Work rows and saved TRANS rows share one column list and one reader:
// kbItemColumns() names the item columns in the order readItemColumns() reads them from a given
// offset, so the two must change together.
QString kbItemColumns()
{
    return QStringLiteral("kasbank, lawan, dc, trdesc, tramt, cek_no, ratebunga, periode1, periode2");
}

namespace {

const QString kTable = QStringLiteral("HISTRANS");

// The columns a work row sets, in the order of workValues().
const QStringList kWorkColumns = {"BT_NO", "TRDATE", "DC", "TRAVA", "TRAMT", "TRDESC", "SRC", "KASBANK",
                                  "LAWAN", "RATEBUNGA", "JENISKB", "CEK_NO", "PERIODE1", "PERIODE2"};

// Expands to "UPDATE HISTRANS SET BT_NO = ?, TRDATE = ?, ... PERIODE2 = ? WHERE NOTRX = ?", with
// the placeholders in kWorkColumns order and NOTRX last.
const QString kUpdate = QStringLiteral("UPDATE HISTRANS SET ") + kWorkColumns.join(QStringLiteral(" = ?, "))
                        + QStringLiteral(" = ? WHERE NOTRX = ?");

const QString kDelete = QStringLiteral("DELETE FROM HISTRANS WHERE NOTRX = ?");

const QString kDeleteVoucher = QStringLiteral("DELETE FROM HISTRANS WHERE ") + Dialect::codeEquals(QStringLiteral("BT_NO"));

// NOTRX is selected first, so the item columns start at index 1.
const QString kRows = QStringLiteral("SELECT notrx, %1 FROM HISTRANS WHERE %2 ORDER BY notrx")
                          .arg(kbItemColumns(), Dialect::codeEquals(QStringLiteral("bt_no")));

QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

// Values must follow kWorkColumns order, because both insert() and the UPDATE pair them with those
// columns by position.
QVariantList workValues(Database &db, const KbVoucherHeader &h, const DetailFields &f)
{
    const QVariant amount = f.nilai.toVariant();
    return {h.number, h.date, f.dc, amount, amount, f.keterangan, h.src, f.kb, f.lawan,
            f.rate.toVariant(), kbitemaccounts::cashBankType(db, f.kb), f.giro,
            dateOrNull(f.tgl1), dateOrNull(f.tgl2)};
}

} // namespace

// Each keeps one item as the user confirms or deletes it: a write of its own, in its turn.
qint64 KbWorkTable::insert(const KbVoucherHeader &header, const DetailFields &fields)
{
    WriteTransaction write(m_db);
    const QVariantList values = workValues(m_db, header, fields);
    QVariantHash named;
    // Names are paired with values by index, so workValues and kWorkColumns must stay aligned.
    for (int i = 0; i < kWorkColumns.size(); ++i)
        named.insert(kWorkColumns.at(i), values.at(i));
    const qint64 notrx = NamedRowInsert(m_db, kTable).run(named);
    write.commit();
    return notrx;
}

void KbWorkTable::update(qint64 notrx, const KbVoucherHeader &header, const DetailFields &fields)
{
    WriteTransaction write(m_db);
    // The 14 work values plus the appended NOTRX fill the statement's 15 placeholders.
    m_db.execute(kUpdate, workValues(m_db, header, fields) << notrx);
    write.commit();
}

void KbWorkTable::remove(qint64 notrx)
{
    WriteTransaction write(m_db);
    m_db.execute(kDelete, {notrx});
    write.commit();
}

QList<KbWorkRow> KbWorkTable::rows(const QString &number) const
{
    QList<KbWorkRow> rows;
    QueryRows q = m_db.exec(kRows, {number});
    while (q.next())
        rows << KbWorkRow{q.value(0).toLongLong(), readItemColumns(q, 1)};
    return rows;
}

bool KbWorkTable::take(WriteTransaction &write, const QList<qint64> &notrx)
{
    write.on(m_db);
    return workrows::take(write, kTable, notrx);
}

void KbWorkTable::removeVoucher(WriteTransaction &write, const QString &number)
{
    write.on(m_db).execute(kDeleteVoucher, {number});
}

// Reads nine consecutive columns starting at `first`: load() passes 2 (after jeniskb and trdate),
// and rows() passes 1 (after notrx).
DetailFields readItemColumns(const QueryRows &q, int first)
{
    DetailFields f;
    f.kb = dbvalue::toText(q.value(first));
    f.lawan = dbvalue::toText(q.value(first + 1));
    f.dc = dbvalue::toText(q.value(first + 2));
    f.keterangan = dbvalue::toText(q.value(first + 3));
    // The amount comes from TRAMT, one of the two amount columns written with the same value.
    f.nilai = MoneyAmount::fromVariant(q.value(first + 4));
    f.giro = dbvalue::toText(q.value(first + 5));
    f.rate = MoneyAmount::fromVariant(q.value(first + 6));
    f.tgl1 = dbvalue::toDate(q.value(first + 7));
    f.tgl2 = dbvalue::toDate(q.value(first + 8));
    return f;
}
