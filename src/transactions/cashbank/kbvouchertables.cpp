/*
 * Reads and writes whole cash/bank vouchers in the month's TRANS and JOURNAL tables. Each write
 * (add, change, remove) opens one WriteTransaction and runs its checks first: the as-read
 * comparison, the number's ownership, and claiming the items' HISTRANS work rows. On any failure
 * it returns before commit() and writes nothing. Only after the checks pass does it delete the
 * number's old rows, insert the new ones and commit. Loading runs under amountrange::reading and
 * returns items in NOURUT order, which is the order insertRows writes them.
 */
#include "transactions/cashbank/kbvouchertables.h"

#include "core/ledgerside.h"
#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/amountrange.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "transactions/cashbank/kbitemaccounts.h"
#include "tables/monthtables.h"
#include "transactions/cashbank/namedrowinsert.h"
#include "transactions/common/voucherasread.h"

namespace {

// Both lookups use the dialect's code comparison, so numbers match as codes, and %1 takes the
// month table's name.
const QString kFindItem = QStringLiteral("SELECT bt_no FROM %1 WHERE ") + Dialect::codeEquals(QStringLiteral("bt_no"));
const QString kFindLeg = QStringLiteral("SELECT refno FROM %1 WHERE ") + Dialect::codeEquals(QStringLiteral("refno"));
// The two leading columns hold the header fields, so the item columns start at index 2, the offset
// load() passes to readItemColumns.
const QString kLoad = QStringLiteral("SELECT jeniskb, trdate, %1 FROM %2 WHERE %3 ORDER BY nourut");
const QString kDeleteItems = QStringLiteral("DELETE FROM %1 WHERE ") + Dialect::codeEquals(QStringLiteral("bt_no"));
const QString kDeleteLegs = QStringLiteral("DELETE FROM %1 WHERE ") + Dialect::codeEquals(QStringLiteral("refno"));

// Named explicitly for text columns that should hold empty text; NamedRowInsert would otherwise
// write NULL.
const QString kEmpty = QStringLiteral("");

QVariant dateOrNull(const QDate &date)
{
    // An unset period is stored as NULL.
    return date.isValid() ? QVariant(date) : QVariant();
}

// "001", "002", ...: the item's position from 1.
QString nourut(int position)
{
    // Zero-padded to at least three digits: position 7 gives "007", and position 1000 gives
    // "1000".
    return QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0'));
}

// TRAVA and TRAMT both get the item amount, RATE is zero, and the posting flags start at 0.
QVariantHash itemRow(const KbVoucherHeader &h, const DetailFields &f, int position, const QString &jeniskb)
{
    const QVariant amount = f.nilai.toVariant();
    const QVariant zero = MoneyAmount().toVariant();
    // A blank giro number is replaced by the non-null kEmpty, so every blank is written the same
    // way.
    return {{"BT_NO", h.number}, {"TRDATE", h.date}, {"NOURUT", nourut(position)}, {"KASBANK", f.kb},
            {"LAWAN", f.lawan}, {"DC", f.dc}, {"SRC", h.src}, {"TRDESC", f.keterangan}, {"TRAVA", amount},
            {"TRAMT", amount}, {"CEK_NO", f.giro.isEmpty() ? kEmpty : f.giro},
            {"RATEBUNGA", f.rate.toVariant()}, {"PERIODE1", dateOrNull(f.tgl1)},
            {"PERIODE2", dateOrNull(f.tgl2)}, {"JENISKB", jeniskb}, {"CASH", 0}, {"TR_POST", 0}, {"EOD", 0},
            {"RATE", zero}, {"PU_NO", kEmpty}, {"ACCNO", kEmpty}, {"TR_TYPE", kEmpty}, {"VA_KODE", kEmpty},
            {"BK_STAT", kEmpty}, {"KB", kEmpty}, {"KD_CAB", kEmpty}, {"JENISTR", kEmpty}};
}

// Leg 1 ("1") is the cash/bank account on the item's side, leg 2 ("2") the counter account
// on the other side.
QVariantHash legRow(const KbVoucherHeader &h, const DetailFields &f, int position, const QString &jeniskb, int leg)
{
    const QVariant amount = f.nilai.toVariant();
    const bool cashBankLeg = leg == 1;
    // A D item of 500 on cash account 1101 against 4101 gives leg 1 as 1101 D 500 and leg 2 as
    // 4101 C 500. Any side other than debit is treated as credit here.
    const QString otherSide = isDebit(f.dc) ? creditCode() : debitCode();
    // RATE is written as 1.00, that is 100 cents.
    return {{"REFNO", h.number}, {"TRDATE", h.date}, {"NOURUT", nourut(position)},
            {"ACCNO", cashBankLeg ? f.kb : f.lawan}, {"DC", cashBankLeg ? f.dc : otherSide},
            {"TK", QString::number(leg)}, {"RATE", MoneyAmount::fromCents(100).toVariant()},
            {"VA_KODE", QStringLiteral("1")}, {"TRAVA", amount}, {"TRAMT", amount}, {"TRDESC", f.keterangan},
            {"SRC", h.src}, {"JENISKB", jeniskb}, {"TR_POST", 0}, {"KD_CAB", kEmpty}, {"JENISTR", kEmpty}};
}

} // namespace

QString KbVoucherTables::transTable() const
{
    return MonthTables(m_month).trans();
}

QString KbVoucherTables::journalTable() const
{
    return MonthTables(m_month).journal();
}

std::optional<QString> KbVoucherTables::savedNumber(const QString &number) const
{
    // TRANS is tried first. The journal is checked as well, so a number that has legs but no item
    // rows still counts as saved. The stored spelling is returned so change() can compare it with
    // the loaded number.
    for (const QString &sql : {kFindItem.arg(transTable()), kFindLeg.arg(journalTable())}) {
        QueryRows q = m_db.exec(sql, {number});
        if (q.next())
            return dbvalue::toText(q.value(0));
    }
    return std::nullopt;
}

std::optional<KbSavedVoucher> KbVoucherTables::load(const QString &number) const
{
    return amountrange::reading(m_db, {transTable()}, [&]() -> std::optional<KbSavedVoucher> {
        // The first row supplies the voucher date and jeniskb. The do-while keeps that first row's
        // item before advancing to the next.
        QueryRows q = m_db.exec(kLoad.arg(kbItemColumns(), transTable(), Dialect::codeEquals(QStringLiteral("bt_no"))),
                                {number});
        if (!q.next())
            return std::nullopt;
        KbSavedVoucher voucher{dbvalue::toDate(q.value(1)), dbvalue::toText(q.value(0)), {}};
        do {
            voucher.items << readItemColumns(q, 2);
        } while (q.next());
        return voucher;
    });
}

bool KbVoucherTables::sameItem(const DetailFields &a, const DetailFields &b)
{
    // Codes are compared through sameCode and text, amounts and dates exactly. NOURUT and jeniskb
    // are not compared.
    return sameCode(a.kb, b.kb) && sameCode(a.lawan, b.lawan) && sameCode(a.dc, b.dc) && a.keterangan == b.keterangan
           && a.nilai == b.nilai && a.giro == b.giro && a.rate == b.rate && a.tgl1 == b.tgl1 && a.tgl2 == b.tgl2;
}

// Inside a write's transaction, behind the write turn every voucher write takes: the
// number's voucher stored now against the one the screen read.
KbWrite KbVoucherTables::checkAsRead(const QString &number, const KbSavedVoucher &asRead) const
{
    // A number with no stored rows becomes an empty voucher, which compare() treats as deleted
    // meanwhile or as still free.
    const KbSavedVoucher stored = load(number).value_or(KbSavedVoucher{});
    switch (voucherasread::compare(stored.date, stored.items, asRead.date, asRead.items, sameItem)) {
    case WriteResult::Done: return KbWrite::Done;
    case WriteResult::DeletedMeanwhile: return KbWrite::DeletedMeanwhile;
    // The only other result compare() returns is ChangedMeanwhile, which this default covers.
    default: return KbWrite::ChangedMeanwhile;
    }
}

KbWrite KbVoucherTables::add(const KbVoucherHeader &header, const QList<DetailFields> &items,
                             const QList<qint64> &workRows)
{
    WriteTransaction write(m_db);
    if (savedNumber(header.number))
        return KbWrite::NumberTaken;
    // The work rows are claimed before any insert, so a row that is gone aborts the write before
    // anything is written.
    if (!KbWorkTable(m_db).take(write, workRows))
        return KbWrite::TakenMeanwhile;
    insertRows(write, header, items);
    write.commit();
    return KbWrite::Done;
}

KbWrite KbVoucherTables::change(const KbVoucherHeader &header, const QList<DetailFields> &items,
                                const QString &loadedNumber, const QList<qint64> &workRows,
                                const std::optional<KbSavedVoucher> &asRead)
{
    WriteTransaction write(m_db);
    // Without asRead there is no stored voucher to compare against, so the check is skipped.
    if (const KbWrite held = asRead ? checkAsRead(header.number, *asRead) : KbWrite::Done; held != KbWrite::Done)
        return held;
    const std::optional<QString> saved = savedNumber(header.number);
    // A saved number that matches the loaded one after trimming blanks is the voucher being
    // edited, not a clash: a loaded "BR03001 " against a stored "BR03001" passes.
    if (saved && !sameCode(trimBlanks(*saved), trimBlanks(loadedNumber)))
        return KbWrite::NumberTaken;
    if (!KbWorkTable(m_db).take(write, workRows))
        return KbWrite::TakenMeanwhile;
    // The old rows are deleted first, so items dropped from the list disappear and NOURUT restarts
    // at 001.
    deleteRows(write, header.number);
    insertRows(write, header, items);
    write.commit();
    return KbWrite::Done;
}

KbWrite KbVoucherTables::remove(const QString &number, const std::optional<KbSavedVoucher> &asRead)
{
    WriteTransaction write(m_db);
    if (const KbWrite held = asRead ? checkAsRead(number, *asRead) : KbWrite::Done; held != KbWrite::Done)
        return held;
    // The as-read check comes first, so a voucher read with items and deleted meanwhile reports
    // DeletedMeanwhile rather than NotFound.
    if (!savedNumber(number))
        return KbWrite::NotFound;
    deleteRows(write, number);
    write.commit();
    return KbWrite::Done;
}

void KbVoucherTables::deleteRows(WriteTransaction &write, const QString &number)
{
    Database &db = write.on(m_db);
    db.execute(kDeleteItems.arg(transTable()), {number});
    db.execute(kDeleteLegs.arg(journalTable()), {number});
}

// Every item's row in list order, then every item's two legs, then the number's work rows go
// (the items' own were taken before).
void KbVoucherTables::insertRows(WriteTransaction &write, const KbVoucherHeader &header, const QList<DetailFields> &items)
{
    write.on(m_db);
    QStringList types;
    // Each item's cash/bank type is looked up once before the inserts, so the item row and both
    // its legs carry the same jeniskb. An unknown account gives empty text.
    for (const DetailFields &f : items)
        types << kbitemaccounts::cashBankType(m_db, f.kb);
    // One prepared insert per table is reused for every row.
    NamedRowInsert itemInsert(m_db, transTable());
    for (int i = 0; i < items.size(); ++i)
        itemInsert.run(itemRow(header, items.at(i), i + 1, types.at(i)));
    NamedRowInsert legInsert(m_db, journalTable());
    for (int i = 0; i < items.size(); ++i) {
        for (int leg = 1; leg <= 2; ++leg)
            legInsert.run(legRow(header, items.at(i), i + 1, types.at(i), leg));
    }
    // Runs after the inserts and clears any HISTRANS rows still filed under this number.
    KbWorkTable(m_db).removeVoucher(write, header.number);
}
