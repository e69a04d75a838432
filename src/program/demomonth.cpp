/*
 * Builds a fixed sample month and pushes it through the program's own saving and posting paths.
 * The two static builders are plain functions of the month: 23 cash/bank vouchers and 9 journal
 * vouchers, with numbers, days and amounts fixed by the code. run saves every voucher through the
 * same table classes the voucher screens use. It then runs the cash/bank posting and the general
 * ledger posting and stores the month in X_BULAN. A voucher number already present, or a posting
 * that reports faults, throws DbError and stops run at that step. m_report gathers one line per
 * finished stage.
 */
#include "program/demomonth.h"

#include "data/datahelpers.h"
#include "platform/db/database.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/gl/glposting.h"
#include "posting/cashbank/untypedleglist.h"
#include "tables/monthtables.h"
#include "transactions/journal/journalledgertable.h"
#include "transactions/cashbank/kbvouchertables.h"

namespace {

// kas, bca and mandiri only ever appear as a voucher's cash/bank account; the rest are counter or
// journal accounts.
const QString kas = QStringLiteral("1111.0101.");
const QString bca = QStringLiteral("1102.0001.");
const QString mandiri = QStringLiteral("1102.0002.");
const QString piutang = QStringLiteral("1201.0001.00");
const QString inventaris = QStringLiteral("1301.0001.00");
const QString hutangUsaha = QStringLiteral("2101.0001.00");
const QString hutangPajak = QStringLiteral("2102.0001.00");
const QString modal = QStringLiteral("3101.0001.00");
const QString bunga = QStringLiteral("4101.0001.00");
const QString administrasi = QStringLiteral("4102.0001.00");
const QString gaji = QStringLiteral("5101.0001.00");
const QString sewa = QStringLiteral("5102.0001.00");
const QString listrik = QStringLiteral("5103.0001.00");
const QString atk = QStringLiteral("5104.0001.00");

// Whole Rupiah and cents into one cent count: rupiah(1275500) is 127550000 cents, rupiah(4567890,
// 12) is 456789012.
MoneyAmount rupiah(qint64 whole, int cents = 0)
{
    return MoneyAmount::fromCents(whole * 100 + cents);
}

QString two(int n)
{
    // Zero-padded to two digits: two(3) gives "03", two(12) gives "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// "CR01003": cash (C) or bank (B), receipt (R) or disbursement (D), the month, a sequence.
QString voucherNumber(bool cash, bool receipt, int month, int sequence)
{
    // voucherNumber(true, true, 4, 7) gives "CR04007"; voucherNumber(false, false, 11, 2) gives
    // "BD11002".
    return QString(cash ? u'C' : u'B') + (receipt ? u'R' : u'D') + two(month)
           + QStringLiteral("%1").arg(sequence, 3, 10, QLatin1Char('0'));
}

// Twelve customers' instalments, every other one paid in cash: principal, interest at 2.5 %
// of it (whole Rupiah, as the voucher screen's amount box takes them), and an administration
// fee on every third.
QList<DemoMonth::CashBankVoucher> instalments(int month)
{
    QList<DemoMonth::CashBankVoucher> out;
    int cashSeq = 1;
    // Bank receipts 001 and 002 are the capital deposits in cashBankVouchers, so instalment bank
    // receipts start at 003.
    int bankSeq = 3;   // after the two capital deposits
    for (int k = 0; k < 12; ++k) {
        // Even k is cash, odd k is bank, so the cash receipts run 001..006 and the bank receipts
        // 003..008.
        const bool cash = k % 2 == 0;
        const QString customer = QStringLiteral("KONSUMEN %1").arg(k + 1, 4, 10, QLatin1Char('0'));
        // k = 2 gives 1250000 + 275000 = 1525000 Rupiah.
        const MoneyAmount principal = rupiah(1250000 + 137500 * k);
        // Days run 4, 6, ... 26. The interest is cents / 4000, with integer division, in whole
        // Rupiah. k = 2: 152500000 / 4000 = 38125. k = 1: 138750000 / 4000 = 34687, the half
        // dropped.
        DemoMonth::CashBankVoucher v{voucherNumber(cash, true, month, cash ? cashSeq++ : bankSeq++), 4 + 2 * k,
                                     QStringLiteral("D"), cash ? kas : bca, cash ? QStringLiteral("01") : QStringLiteral("02"),
                                     {{piutang, QStringLiteral("ANGSURAN POKOK ") + customer, principal},
                                      {bunga, QStringLiteral("BUNGA ") + customer,
                                       rupiah(principal.cents() / 4000)}}};
        // k = 0, 3, 6 and 9 get the fee, four customers in all.
        if (k % 3 == 0)
            v.items << DemoMonth::Item{administrasi, QStringLiteral("ADMINISTRASI ") + customer, rupiah(25000)};
        out << v;
    }
    return out;
}

} // namespace

DemoMonth::DemoMonth(Database &db, int year, int month) : m_db(db), m_year(year), m_month(month)
{
}

// Two capital deposits, twelve instalments, then five bank and four cash disbursements: 23
// vouchers, all receipts "D" and disbursements "C".
QList<DemoMonth::CashBankVoucher> DemoMonth::cashBankVouchers(int month)
{
    const QString bank = QStringLiteral("02");
    const QString cash = QStringLiteral("01");
    QList<CashBankVoucher> out = {
        {voucherNumber(false, true, month, 1), 2, QStringLiteral("D"), bca, bank,
         {{modal, QStringLiteral("SETORAN MODAL DARI KANTOR PUSAT"), rupiah(750000000)}}},
        {voucherNumber(false, true, month, 2), 2, QStringLiteral("D"), mandiri, bank,
         {{modal, QStringLiteral("SETORAN MODAL DARI KANTOR PUSAT"), rupiah(250000000)}}},
    };
    out << instalments(month);
    out << QList<CashBankVoucher>{
        {voucherNumber(false, false, month, 1), 3, QStringLiteral("C"), bca, bank,
         {{inventaris, QStringLiteral("PEMBELIAN KOMPUTER DAN MEJA KANTOR"), rupiah(45500000)}}},
        {voucherNumber(false, false, month, 2), 5, QStringLiteral("C"), bca, bank,
         {{sewa, QStringLiteral("SEWA KANTOR CABANG"), rupiah(15000000)}}},
        {voucherNumber(false, false, month, 3), 15, QStringLiteral("C"), mandiri, bank,
         {{hutangUsaha, QStringLiteral("PELUNASAN DEALER PT MOTOR JAYA"), rupiah(120000000)}}},
        {voucherNumber(false, false, month, 4), 25, QStringLiteral("C"), bca, bank,
         {{gaji, QStringLiteral("GAJI KARYAWAN"), rupiah(38750000)}}},
        {voucherNumber(false, false, month, 5), 28, QStringLiteral("C"), mandiri, bank,
         {{hutangUsaha, QStringLiteral("PELUNASAN DEALER CV SINAR MOBIL"), rupiah(85000000)}}},
        {voucherNumber(true, false, month, 1), 6, QStringLiteral("C"), kas, cash,
         {{atk, QStringLiteral("KERTAS DAN TINTA PRINTER"), rupiah(1275500)}}},
        {voucherNumber(true, false, month, 2), 10, QStringLiteral("C"), kas, cash,
         {{listrik, QStringLiteral("LISTRIK BULAN LALU"), rupiah(2345679)},
          {listrik, QStringLiteral("TELEPON DAN INTERNET"), rupiah(987654)}}},
        {voucherNumber(true, false, month, 3), 20, QStringLiteral("C"), kas, cash,
         {{atk, QStringLiteral("MAP DAN ALAT TULIS"), rupiah(432100)}}},
        {voucherNumber(true, false, month, 4), 30, QStringLiteral("C"), kas, cash,
         {{listrik, QStringLiteral("AIR PAM"), rupiah(654321)}}},
    };
    return out;
}

QList<DemoMonth::JournalVoucher> DemoMonth::journalVouchers(int month)
{
    QList<JournalVoucher> out;
    // The six contracts get sequences 1..6 and days 6, 10, ... 26; each debits piutang and credits
    // hutangUsaha.
    const qint64 contracts[] = {95000000, 120000000, 85000000, 64500000, 110250000, 72800000};
    int seq = 1;
    for (qint64 amount : contracts) {
        const QString contract = QStringLiteral("KONTRAK PEMBIAYAAN %1%2").arg(two(month)).arg(seq, 3, 10, QLatin1Char('0'));
        out << JournalVoucher{QStringLiteral("JV%1%2").arg(two(month)).arg(seq, 3, 10, QLatin1Char('0')), 2 + 4 * seq,
                              piutang, {{hutangUsaha, contract, rupiah(amount)}}, contract};
        ++seq;
    }
    // seq is captured by reference and advanced on each call, so the three closing vouchers take
    // 007, 008 and 009, all on day 28.
    const auto last = [&](const QString &debit, const QList<Item> &credits, const QString &desc) {
        out << JournalVoucher{QStringLiteral("JV%1%2").arg(two(month)).arg(seq++, 3, 10, QLatin1Char('0')), 28, debit,
                              credits, desc};
    };
    // The only amount with cents, so the posting also meets a non-whole Rupiah value.
    last(piutang, {{bunga, QStringLiteral("BUNGA BERJALAN"), rupiah(4567890, 12)}}, QStringLiteral("BUNGA BERJALAN"));
    last(gaji, {{hutangPajak, QStringLiteral("PPH 21 KARYAWAN"), rupiah(1937500)}}, QStringLiteral("PPH 21 KARYAWAN"));
    last(atk, {{listrik, QStringLiteral("KOREKSI BIAYA"), rupiah(150000)}}, QStringLiteral("KOREKSI BIAYA"));
    return out;
}

void DemoMonth::run()
{
    // The lists are built first so the report can count them: 23 and 9.
    const QList<CashBankVoucher> cashBank = cashBankVouchers(m_month);
    const QList<JournalVoucher> journal = journalVouchers(m_month);
    // All cash/bank vouchers are saved before any journal voucher.
    for (const CashBankVoucher &v : cashBank)
        save(v);
    for (const JournalVoucher &v : journal)
        save(v);
    m_report << QStringLiteral("Demo month %1/%2: %3 cash/bank vouchers and %4 journal vouchers saved")
                    .arg(two(m_month)).arg(m_year).arg(cashBank.size()).arg(journal.size());
    // Posting comes after all saves, and X_BULAN is saved only if it returns, so a failed posting
    // leaves the proposed month as it was.
    post();
    // X_BULAN holds the month as two digits, e.g. "05".
    saveParameter(m_db, QStringLiteral("X_BULAN"), two(m_month), MoneyAmount(), QDate::currentDate(),
                  QStringLiteral("1"));
    m_report << QStringLiteral("Demo month posted (cash/bank and general ledger); start-up proposes month %1")
                    .arg(two(m_month));
}

// As the cash/bank voucher screen saves a new voucher.
void DemoMonth::save(const CashBankVoucher &v)
{
    // Each item becomes one detail row that repeats the voucher's cash/bank account and D/C.
    QList<DetailFields> items;
    for (const Item &i : v.items) {
        DetailFields f;
        f.kb = v.kasbank;
        f.lawan = i.lawan;
        f.dc = v.dc;
        f.keterangan = i.desc;
        f.nilai = i.amount;
        items << f;
    }
    // A "D" voucher gets the type "REC", any other gets "DNP"; the date comes from the year and
    // month given to the constructor.
    const KbVoucherHeader header{v.number, QDate(m_year, m_month, v.day),
                                 v.dc == QLatin1String("D") ? QStringLiteral("REC") : QStringLiteral("DNP")};
    // Any outcome other than Done is reported as the number being taken.
    if (KbVoucherTables(m_db, m_month).add(header, items) != KbWrite::Done)
        throw DbError(QStringLiteral("The demo voucher %1 is there already.").arg(v.number));
}

// As the journal voucher screen saves a voucher: the debit line, then the credit lines.
void DemoMonth::save(const JournalVoucher &v)
{
    MoneyAmount total;
    // Slot 0 is held for the debit line, which can only be built once the credits are summed.
    QList<JournalLine> lines{JournalLine()};
    for (const Item &c : v.credits) {
        total += c.amount;
        lines << JournalLine::inRupiah(c.lawan, QStringLiteral("C"), c.amount, c.desc);
    }
    // The debit equals the sum of the credits, so each journal voucher balances; for the interest
    // voucher that is 4567890.12.
    lines[0] = JournalLine::inRupiah(v.debit, QStringLiteral("D"), total, v.desc);
    // The entry date is today and the user is "ADMIN"; the voucher date is the sample day.
    const JournalHeader header{v.reference, QDate(m_year, m_month, v.day), QDate::currentDate(), QStringLiteral("ADMIN")};
    // Journal vouchers go into the month's ledger table; any result but Saved throws.
    if (JournalLedgerTable(m_db, MonthTables(m_month).ledger()).save(header, lines)
        != JournalLedgerTable::SaveResult::Saved)
        throw DbError(QStringLiteral("The demo voucher %1 is there already.").arg(v.reference));
}

void DemoMonth::post()
{
    // The untyped-leg list is prepared before the cash/bank posting, which afterwards reports how
    // many legs stayed untyped.
    UntypedLegList(m_db).prepare();
    CashBankPosting cashBank(m_db, m_month, getParameter(m_db, QStringLiteral("X_KODE"), QStringLiteral("1")).toString());
    // A false result throws with that count of untyped legs.
    if (!cashBank.run())
        throw DbError(QStringLiteral("The demo month's cash/bank posting left %1 legs without a transaction type.")
                          .arg(cashBank.untypedLegs()));
    // The general ledger posting runs only after the cash/bank posting returned true.
    GlPosting gl(m_db, m_month);
    const GlAccountCheck check = gl.run();
    // Any fault found by the account check throws with the check's counts.
    if (check.foundErrors())
        throw DbError(QStringLiteral("The demo month's account check found faults: ") + check.countsMessage());
}
