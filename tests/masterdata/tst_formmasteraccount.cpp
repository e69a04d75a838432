/*
 * Tests the cash/bank account screen formMASTERACCOUNT and the CashBankAccounts figures behind it,
 * on every backend named in the Backend column. Each form test fills JENISKB and KB through
 * fillAccounts and sets the period month with openOn before building the form, which fills its
 * grid when it is constructed. Clicking a grid row copies the account into the fields; Tambah,
 * Ubah, Hapus and Cetak then act on those fields while a ScriptedSeam records messages and answers
 * questions and dialogs. The checks compare the KB rows, the grid, the fields and the message
 * texts. Two tests call CashBankAccounts directly: one for the month figure arithmetic and one for
 * a change whose second write fails.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "data/writetransaction.h"
#include "tables/writeonce.h"
#include "data/appstate.h"
#include "app/lookup/formbrowse.h"
#include "app/shell/reportprinting.h"
#include "platform/report/reportcontrol.h"
#include "platform/report/reportpreview.h"
#include "controls/sorvelbutton.h"
#include "tables/cashbankaccounts.h"
#include "masterdata/formmasteraccount.h"
#include "platform/db/dbvalue.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/listeditgrid.h"
#include "support/appstatefixture.h"
#include "support/refusingtrigger.h"
#include "support/gridtesting.h"
#include "support/isolatedhome.h"
#include "support/meanwhiletesting.h"
#include "support/previewtext.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// Title expected on the refusal and delete boxes.
const QString kTitle = QStringLiteral("Master Account Kas/Bank");
// Whole-table snapshot in number order; tests take it before and after to show that nothing was
// written.
const QString kSelectAll = QStringLiteral("SELECT * FROM KB ORDER BY ACCNO");

// Whole cents as a database value: money(1234567899) stands for 12,345,678.99.
QVariant money(qint64 cents)
{
    return MoneyAmount::fromCents(cents).toVariant();
}

// S_00 is the opening; month m (1..12) moves by m * 100 cents, except a null in May.
void insertAccount(Database &db, const QString &accno, const QString &name, const QString &type, qint64 openingCents,
                   bool movements, const QVariant &facility, const QVariant &closed)
{
    // Values go in KB's column order: number, name, '1', S_00, the twelve months, then an empty
    // text, the facility, a null, the closing date, the type code and another empty text.
    QVariantList v{accno, name, QStringLiteral("1"), money(openingCents)};
    for (int m = 1; m <= 12; ++m)
        v << (movements ? (m == 5 ? QVariant() : money(m * 100)) : money(0));
    v << QString() << facility << QVariant() << closed << type << QString();
    db.insertRow(QStringLiteral("KB"), v);
}

void fillAccounts(Database &db)
{
    // Two types: lbl_jenis shows KAS for 01 and BANK for 02.
    db.insertRow(QStringLiteral("JENISKB"), {"01", "KAS", "T", "T", "T"});
    db.insertRow(QStringLiteral("JENISKB"), {"02", "BANK", "Y", "Y", "T"});
    // BCA: opening 12,345,678.99, monthly movements, facility 50,000,000.00 and a closing date; it
    // is the only account with a closing date.
    insertAccount(db, "1002.0001.", "BANK BCA", "02", 1234567899, true, 50000000.0, QDate(2017, 2, 28));
    // KAS BESAR: opening 1,000,000.50, no movements and a null facility, so its only money is the
    // opening.
    insertAccount(db, "1001.0001.", "KAS BESAR", "01", 100000050, false, QVariant(), QVariant());
    // KAS KECIL holds no money and has facility 0, so it may be renumbered and deleted.
    insertAccount(db, "1001.0002.", "KAS KECIL", "01", 0, false, 0.0, QVariant());
}

int rowOf(const formMASTERACCOUNT &f, const QString &accno)
{
    // Row index in the grid's first column, or -1 when the number isn't shown.
    return int(gridColumn(f.flexi, 0).indexOf(accno));
}

QStringList figures(const formMASTERACCOUNT &f)
{
    // Year opening, month opening, the month's movement and closing, in the same order as
    // monthBalances compares the MonthBalances fields.
    return {f.txt_nTawal->text(), f.txt_nBawal->text(), f.txt_nSaldo->text(), f.txt_nAkhir->text()};
}

} // namespace

class TestFormMasterAccount : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;
    QTemporaryDir m_tmp;

    // The month decides which month's figures show and whether the year opening box is editable
    // (January only). confirmStyle is set to 292 for every test.
    void openOn(const TestDatabase &t, int month)
    {
        resetAppState();
        connectAppState(t.settings());
        appState().periodMonth = month;
        appState().confirmStyle = 292;
    }

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void cleanup() { resetAppState(); }

    // The month's figures from S_00..S_12: the month's opening adds the movements before it.
    void monthBalances_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("January: month opening is the year opening") << 1 << QList<qint64>{10000, 10000, 100, 10100};
        QTest::newRow("June") << 6 << QList<qint64>{10000, 11500, 600, 12100};
        QTest::newRow("December") << 12 << QList<qint64>{10000, 16600, 1200, 17800};
    }
    void monthBalances()
    {
        QFETCH(int, month);
        QFETCH(QList<qint64>, expected);
        QList<MoneyAmount> stored{MoneyAmount::fromCents(10000)};
        for (int m = 1; m <= 12; ++m)
            stored << MoneyAmount::fromCents(m * 100);
        // June: opening 10000 cents plus months 1..5 (100+200+300+400+500 = 1500) gives 11500,
        // June moves 600, closing 12100. December: 10000 + 6600 = 16600, plus 1200 gives 17800.
        const CashBankAccounts::MonthBalances b = CashBankAccounts::monthBalances(stored, month);
        QCOMPARE((QList<qint64>{b.yearOpening.cents(), b.monthOpening.cents(), b.movement.cents(), b.closing.cents()}),
                 expected);
    }

    // A row copied into the fields: the grid's texts, the type's name, the facility (0 when
    // null), the closing date ticked only when there is one, and the month's figures (a null
    // month counting 0); the year's opening editable in January only.
    void copyRow_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("bca");
        // May: months 1..4 add 10.00 to 12,345,678.99, and May's null counts 0. December: months
        // 1..11 without the null May add 61.00 (66 − 5), then December adds 12.00.
        newBackendRows("January", [](QTestData &r) {
            r << 1 << QStringList{"12,345,678.99", "12,345,678.99", "1.00", "12,345,679.99"};
        });
        newBackendRows("May, a null movement", [](QTestData &r) {
            r << 5 << QStringList{"12,345,678.99", "12,345,688.99", "0.00", "12,345,688.99"};
        });
        newBackendRows("December", [](QTestData &r) {
            r << 12 << QStringList{"12,345,678.99", "12,345,739.99", "12.00", "12,345,751.99"};
        });
    }
    void copyRow()
    {
        QFETCH(Backend, backend);
        QFETCH(int, month);
        QFETCH(QStringList, bca);
        TARVIK_TEST_DATABASE(t, backend);
        fillAccounts(t.db());
        openOn(t, month);
        formMASTERACCOUNT f;
        QCOMPARE(gridHeaders(f.flexi), (QStringList{"No.Account", "Keterangan", "KB", "Fasilitas", "Tgl. Tutup"}));
        QCOMPARE(gridColumn(f.flexi, 0), (QStringList{"1001.0001.", "1001.0002.", "1002.0001."}));
        // Facility column: a null shows blank and 0 shows 0.00.
        QCOMPARE(gridColumn(f.flexi, 3), (QStringList{"", "0.00", "50,000,000.00"}));
        QCOMPARE(gridColumn(f.flexi, 4), (QStringList{"", "", "28/02/2017"}));
        QCOMPARE(f.txt_nTawal->isEnabled(), month == 1);
        // The date in the closing box before any row is clicked; it is only checked to be valid.
        const QDate serverDay = f.txt_close->date();

        clickGridRow(f.flexi, rowOf(f, "1002.0001."));
        QCOMPARE(f.txt_kode->value(), QStringLiteral("1002.0001."));
        QCOMPARE(f.txt_ket->text(), QStringLiteral("BANK BCA"));
        QCOMPARE(f.lbl_jenis->text(), QStringLiteral("BANK"));
        QCOMPARE(f.txt_fasilitas->text(), QStringLiteral("50,000,000.00"));
        // BCA has a closing date, so the box is ticked and the date enabled.
        QVERIFY(f.Chk_Aktif->isChecked() && f.txt_close->isEnabled());
        QCOMPARE(f.txt_close->date(), QDate(2017, 2, 28));
        QCOMPARE(figures(f), bca);

        clickGridRow(f.flexi, rowOf(f, "1001.0001."));
        // A null facility shows 0.00 in the box, although the grid left it blank.
        QCOMPARE(f.txt_fasilitas->text(), QStringLiteral("0.00"));
        QVERIFY(!f.Chk_Aktif->isChecked() && !f.txt_close->isEnabled());
        // With no closing date, the date box is disabled but still holds the date from the BCA
        // click.
        QCOMPARE(f.txt_close->date(), QDate(2017, 2, 28));
        // No movements, so all four figures are the opening 1,000,000.50 whatever the month.
        QCOMPARE(figures(f), (QStringList{"1,000,000.50", "1,000,000.50", "0.00", "1,000,000.50"}));
        QVERIFY(serverDay.isValid());
    }

    // Each check stops with its own message, and nothing is written.
    void refusals_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("accno");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        newBackendRows("add without a number", [](QTestData &r) { r << true << "" << "X" << "01" << "Nomor Account masih kosong"; });
        newBackendRows("add with a number in use", [](QTestData &r) {
            r << true << "1001.0002." << "X" << "01" << "No. Account 1001.0002. = KAS KECIL\r\nGunakan No. Account lain";
        });
        newBackendRows("renumber to another account's number", [](QTestData &r) {
            r << false << "1002.0001." << "X" << "01" << "No. Account 1002.0001. = BANK BCA\r\nGunakan No. Account lain";
        });
        newBackendRows("change without a name", [](QTestData &r) { r << false << "1001.0002." << "" << "01" << "Keterangan masih kosong"; });
        newBackendRows("add without a type", [](QTestData &r) { r << true << "1003.0001." << "X" << "" << "Jenis Kas/Bank masih kosong"; });
        newBackendRows("renumber an account that carries money", [](QTestData &r) {
            r << false << "1003.0001." << "X" << "01"
              << "No.Account '1001.0001.' masih mempunyai saldo\r\nNo.Account tidak dapat diubah";
        });
    }
    void refusals()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, adding);
        QFETCH(QString, accno);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, message);
        TARVIK_TEST_DATABASE(t, backend);
        fillAccounts(t.db());
        const QStringList before = queryRows(t.db(), kSelectAll);
        openOn(t, 4);
        formMASTERACCOUNT f;
        // The 'saldo' case copies 1001.0001., whose money is its opening; every other case copies
        // the empty 1001.0002. first, adds included.
        clickGridRow(f.flexi, rowOf(f, message.contains("saldo") ? "1001.0001." : "1001.0002."));
        f.txt_kode->setValue(accno);
        f.txt_ket->setText(name);
        f.txt_jenis->setText(type);
        ScriptedSeam seam;
        clickButton(adding ? f.btn_tambah : f.btn_ubah);
        QCOMPARE(seam.texts(), QStringList{message});
        QCOMPARE(seam.messages.at(0).title, kTitle);
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
        QCOMPARE(queryRows(t.db(), kSelectAll), before);
        // After the refusal, the number box still holds what was typed.
        QCOMPARE(f.txt_kode->value(), accno);
    }

    // An add writes the typed values, the closing date as a date, the year's opening (typed
    // in January; 0 in other months, whatever an earlier row copy left in the disabled box),
    // no movement, empty KB and JENISTR, and leaves VA_KODE and OPEN null.
    void addAccount_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("month");
        QTest::addColumn<qint64>("opening");
        newBackendRows("January", [](QTestData &r) { r << 1 << qint64(75025); });
        newBackendRows("July", [](QTestData &r) { r << 7 << qint64(0); });
    }
    void addAccount()
    {
        QFETCH(Backend, backend);
        QFETCH(int, month);
        QFETCH(qint64, opening);
        TARVIK_TEST_DATABASE(t, backend);
        fillAccounts(t.db());
        openOn(t, month);
        formMASTERACCOUNT f;
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        // Copying BCA first leaves type 02 and BCA's opening in the boxes. The add must keep 02,
        // but outside January it must not keep that opening.
        clickGridRow(f.flexi, rowOf(f, "1002.0001."));
        f.txt_kode->setValue("1003.0001.");
        f.txt_ket->setText("BANK MANDIRI");
        f.txt_fasilitas->clear();
        // The keys '2500.5x0-' are expected to give 250050 cents, that is 2,500.50.
        QTest::keyClicks(f.txt_fasilitas, "2500.5x0-");
        f.txt_close->setDate(QDate(2018, 1, 31));
        // The year opening box is editable only in January; 75025 cents is 750.25.
        if (month == 1)
            f.txt_nTawal->setValue(MoneyAmount::fromCents(75025));
        clickButton(f.btn_tambah);
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        QueryRows q = t.db().exec("SELECT ACCNO, [NAME], JENISKB, FASILITAS, [CLOSE], S_00, KB, JENISTR, VA_KODE, [OPEN] "
                                  "FROM KB WHERE ACCNO = '1003.0001.'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("1003.0001."));
        QCOMPARE(q.value(1).toString(), QStringLiteral("BANK MANDIRI"));
        // Type 02 is left over from the BCA copy.
        QCOMPARE(q.value(2).toString(), QStringLiteral("02"));
        QCOMPARE(MoneyAmount::fromVariant(q.value(3)), MoneyAmount::fromCents(250050));
        QCOMPARE(dbvalue::toDate(q.value(4)), QDate(2018, 1, 31));
        // January writes the typed 750.25; July writes 0, although BCA's opening still sits in the
        // disabled box.
        QCOMPARE(MoneyAmount::fromVariant(q.value(5)), MoneyAmount::fromCents(opening));
        QCOMPARE(q.value(6).toString(), QString());
        QCOMPARE(q.value(7).toString(), QString());
        QVERIFY(q.value(8).isNull() && q.value(9).isNull());
        // Every month checked is 0, so the add wrote no movement.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM KB WHERE ACCNO = '1003.0001.' AND S_01 = 0 AND S_06 = 0 AND S_12 = 0")
                     .toInt(),
                 1);
        // The new number sorts after the three existing ones, so it is row 3; the number box is
        // cleared after the add.
        QCOMPARE(rowOf(f, "1003.0001."), 3);
        QCOMPARE(f.txt_kode->value(), QString());
    }

    // A change rewrites the account copied into the fields, renumbering it when no money
    // hangs on it; the movements stay; the year's opening is written in January only.
    void changeAccount_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("month");
        QTest::addColumn<qint64>("opening");
        newBackendRows("January", [](QTestData &r) { r << 1 << qint64(99); });
        newBackendRows("October keeps the stored opening", [](QTestData &r) { r << 10 << qint64(1234567899); });
    }
    void changeAccount()
    {
        QFETCH(Backend, backend);
        QFETCH(int, month);
        QFETCH(qint64, opening);
        TARVIK_TEST_DATABASE(t, backend);
        fillAccounts(t.db());
        openOn(t, month);
        formMASTERACCOUNT f;
        ScriptedSeam seam;
        // KAS KECIL holds no money, so renumbering it to 1001.0009. is allowed.
        clickGridRow(f.flexi, rowOf(f, "1001.0002."));
        f.txt_kode->setValue("1001.0009.");
        // KAS KECIL has no closing date, so the box starts unticked; the click ticks it and
        // enables the date.
        f.Chk_Aktif->click();
        f.txt_close->setDate(QDate(2017, 12, 31));
        clickButton(f.btn_ubah);
        QCOMPARE(gridColumn(f.flexi, 0), (QStringList{"1001.0001.", "1001.0009.", "1002.0001."}));
        // 1001.0009. sorts between the other two numbers, so it is row 1, and its closing date
        // shows there.
        QCOMPARE(f.flexi->text(1, 4), QStringLiteral("31/12/2017"));

        clickGridRow(f.flexi, rowOf(f, "1002.0001."));
        f.txt_ket->setText("BANK BCA PUSAT");
        // BCA starts ticked; this click unticks it, so CLOSE must be written null.
        f.Chk_Aktif->click();
        if (month == 1)
            f.txt_nTawal->setValue(MoneyAmount::fromCents(99));
        clickButton(f.btn_ubah);
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        // Exactly one row has the number: the change rewrote the row and did not add one.
        QCOMPARE(queryRows(t.db(), "SELECT [NAME], S_00, S_01, S_12 FROM KB WHERE ACCNO = '1002.0001.'").size(), 1);
        QueryRows q = t.db().exec("SELECT [NAME], S_00, S_12, [CLOSE] FROM KB WHERE ACCNO = '1002.0001.'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("BANK BCA PUSAT"));
        // January writes the typed 99 cents; October keeps 1234567899 whatever the box shows.
        QCOMPARE(MoneyAmount::fromVariant(q.value(1)), MoneyAmount::fromCents(opening));
        // S_12 keeps December's 1200 cents, so the movements were not touched.
        QCOMPARE(MoneyAmount::fromVariant(q.value(2)), MoneyAmount::fromCents(1200));
        QVERIFY(q.value(3).isNull());

        // The change cleared the fields, so a second Ubah has no account chosen.
        clickButton(f.btn_ubah);
        QCOMPARE(seam.texts(), QStringList{"Belum ada data yang dipilih untuk diubah"});
    }

    void takenOverNumberKept_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("accno");
        QTest::addColumn<bool>("movements");
        // Numbers the account mask does not fit. The last one differs from '1101.0001.' only by
        // the final dot and carries money, so writing back a rewritten number would be refused as
        // renumbering an account with a balance.
        const struct { const char *what, *accno; bool movements; } cases[] = {
            {"no dots", "11010001", false},
            {"groups of other lengths", "11.01.0001", false},
            {"other separators", "1101-00-01", false},
            {"without its last dot, money on it", "1101.0001", true},
        };
        for (const auto &c : cases)
            newBackendRows(QLatin1String(c.what), [&c](QTestData &r) { r << QString::fromLatin1(c.accno) << c.movements; });
    }
    // An account taken over from other books under a number the mask does not fit was
    // renamed to what the mask made of it ("11010001" to "1101.0001.") when another field
    // was changed, or, with money on it, could not be changed at all ("masih mempunyai
    // saldo"): the number box gave back its own rewriting of the number.
    void takenOverNumberKept()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, accno);
        QFETCH(bool, movements);
        TARVIK_TEST_DATABASE(t, backend);
        fillAccounts(t.db());
        // With movements, the account gets an opening of 500 cents plus the monthly movements;
        // otherwise it holds nothing.
        insertAccount(t.db(), accno, "BANK LAMA", "02", movements ? 500 : 0, movements, QVariant(), QVariant());
        openOn(t, 4);
        formMASTERACCOUNT f;
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        clickGridRow(f.flexi, rowOf(f, accno));
        retypeInto(f.txt_ket, QStringLiteral("bank lama pusat"));
        clickButton(f.btn_ubah);
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        // Only the two type-02 accounts, ordered by name; the number must come back exactly as
        // inserted, and the name uppercased.
        QCOMPARE(queryRows(t.db(), "SELECT ACCNO, [NAME] FROM KB WHERE JENISKB = '02' ORDER BY [NAME]"),
                 (QStringList{"1002.0001.|BANK BCA", accno + "|BANK LAMA PUSAT"}));
    }

    // Another clerk's change was lost: a click copied the grid's copy of the account and Ubah
    // or Hapus went on without looking at the row. A click reads the account as stored; Ubah
    // and Hapus write nothing over an account changed or deleted since, say so and show it.
    void accountChangedMeanwhile_data()
    {
        addMeanwhileColumns();
        const QString name = QStringLiteral("UPDATE KB SET [NAME] = 'CHANGED BY ANOTHER CLERK' WHERE ACCNO = ?");
        const QString gone = QStringLiteral("DELETE FROM KB WHERE ACCNO = ?");
        const QString changed = changedMeanwhileText("1001.0002.");
        const QString deleted = deletedMeanwhileText("1001.0002.");
        // Rows read ACCNO|NAME|FASILITAS|S_00, with the money in plain text.
        const QStringList clerk{"1001.0002.|CHANGED BY ANOTHER CLERK|0.00|0.00"};
        // After the second click, the screen's facility of 7.00 is written under the other clerk's
        // name.
        newBackendRows("name changed, the row clicked again", [&](QTestData &r) {
            r << name << true << "ubah" << QString() << QStringList{"1001.0002.|CHANGED BY ANOTHER CLERK|7.00|0.00"};
        });
        newBackendRows("name changed", [&](QTestData &r) { r << name << false << "ubah" << changed << clerk; });
        // Unlike posted movements, a changed S_00 refuses Ubah: the clerk's 12.50 stays.
        newBackendRows("opening balance changed", [&](QTestData &r) {
            r << QStringLiteral("UPDATE KB SET S_00 = 12.5 WHERE ACCNO = ?") << false << "ubah" << changed
              << QStringList{"1001.0002.|KAS KECIL|0.00|12.50"};
        });
        newBackendRows("deleted", [&](QTestData &r) { r << gone << false << "ubah" << deleted << QStringList(); });
        newBackendRows("name changed, then deleted here", [&](QTestData &r) { r << name << false << "hapus" << changed << clerk; });
        newBackendRows("deleted, then deleted here", [&](QTestData &r) { r << gone << false << "hapus" << deleted << QStringList(); });
    }
    void accountChangedMeanwhile()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, theirs);
        QFETCH(bool, clickAgain);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        TARVIK_TEST_DATABASE(t, backend);
        fillAccounts(t.db());
        // January, so the year opening box is enabled and shows S_00.
        openOn(t, 1);
        formMASTERACCOUNT f;
        ScriptedSeam seam;
        const QString storedName = stored.isEmpty() ? QString() : stored.first().section('|', 1, 1);
        clickThenTheirs(t, f.flexi, QStringLiteral("1001.0002."), theirs, clickAgain, f.txt_ket, storedName);
        if (QTest::currentTestFailed())
            return;
        // The screen's own edit: a facility of 700 cents, that is 7.00.
        f.txt_fasilitas->setValue(MoneyAmount::fromCents(700));
        pressAndCompareTold(seam, button, f.btn_ubah, f.btn_hapus, message, kTitle);
        if (QTest::currentTestFailed())
            return;
        QStringList now;
        QueryRows q = t.db().exec("SELECT ACCNO, [NAME], FASILITAS, S_00 FROM KB WHERE ACCNO = '1001.0002.'");
        while (q.next())
            now << QStringList{q.value(0).toString(), q.value(1).toString(),
                               MoneyAmount::fromVariant(q.value(2)).toPlainString(),
                               MoneyAmount::fromVariant(q.value(3)).toPlainString()}
                       .join('|');
        QCOMPARE(now, stored);
        if (message.isEmpty())
            return;
        QCOMPARE(rowOf(f, "1001.0002.") >= 0, !stored.isEmpty());
        QCOMPARE(f.txt_kode->value(), stored.isEmpty() ? QString() : QStringLiteral("1001.0002."));
        QCOMPARE(f.txt_ket->text(), storedName);
        // The facility box reads 0.00 both when reloaded from KAS KECIL and when cleared after a
        // delete.
        QCOMPARE(f.txt_fasilitas->text(), QStringLiteral("0.00"));
        // The year opening box shows the stored S_00, or nothing once the account is gone.
        QCOMPARE(f.txt_nTawal->text(), stored.isEmpty() ? QString() : stored.first().section('|', 3, 3));
        if (!stored.isEmpty())
            QCOMPARE(f.flexi->text(rowOf(f, "1001.0002."), 1), storedName);
    }

    // A change whose second statement fails leaves the account as it was.
    void failureMidChange_data() { addBackendRows("the rewrite fails after the opening balance"); }
    void failureMidChange()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillAccounts(t.db());
        const QStringList before = queryRows(t.db(), kSelectAll);
        // Any KB update that changes the name fails with 'injected failure'; writing the opening
        // balance leaves the name alone, so it passes, and the failure comes later in the same
        // change.
        refuseWrites(t.db(), "KB", "UPDATE", "NEW.NAME <> OLD.NAME", "injected failure");
        // Works without the form: read the account, then change it inside writeOnce to the name
        // KAS PUSAT with an opening of 5 cents.
        CashBankAccounts accounts(t.db());
        QString error;
        try {
            const auto read = accounts.account("1001.0001.");
            writeOnce(t.db(), [&](WriteTransaction &w) {
                return accounts.change(w, *read, {"1001.0001.", "KAS PUSAT", "01", MoneyAmount(), QDate()},
                                       MoneyAmount::fromCents(5));
            });
        } catch (const DbError &e) {
            error = e.description();
        }
        QVERIFY2(error.contains("injected failure"), qPrintable(error));
        // Every KB row is as before, so the 5-cent opening written first was not left behind.
        QCOMPARE(queryRows(t.db(), kSelectAll), before);
    }

    // The delete: the question with the confirmation style (No the default), a number no
    // account has, an account with money refused, and a plain delete reported.
    void deleteAccount_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("accno");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("left");
        newBackendRows("account without money", [](QTestData &r) { r << "1001.0002." << "No.Account = '1001.0002.' telah dihapus" << 2; });
        newBackendRows("account with money", [](QTestData &r) {
            r << "1002.0001." << "No.Account '1002.0001.' masih mempunyai saldo\r\nNo.Account tidak dapat dihapus" << 3;
        });
        newBackendRows("number no account has", [](QTestData &r) {
            r << "1009.0001." << "Tidak ditemukan No.Account = '1009.0001.' yang dapat dihapus" << 3;
        });
    }
    void deleteAccount()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, accno);
        QFETCH(QString, result);
        QFETCH(int, left);
        TARVIK_TEST_DATABASE(t, backend);
        fillAccounts(t.db());
        openOn(t, 3);
        formMASTERACCOUNT f;
        ScriptedSeam seam;
        // Hapus with an empty number only reports that the number is missing; no question is
        // asked.
        clickButton(f.btn_hapus);
        f.txt_kode->setValue(accno);
        seam.answer(ui::Answer::Yes);
        clickButton(f.btn_hapus);
        // Three messages: the missing number, the question for the typed number, and the result.
        QCOMPARE(seam.texts(), (QStringList{"No.Account masih kosong", "Hapus No.Account '" + accno + "' ?", result}));
        QCOMPARE(seam.messages.at(1).icon, ui::Icon::Question);
        QCOMPARE(seam.messages.at(1).defaultButton, 1);
        QCOMPARE(seam.messages.at(2).icon, ui::Icon::Exclamation);
        // 1001.0002. holds no money and is deleted (2 left); BCA is refused for its balance, and
        // 1009.0001. is unknown, so both keep 3.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM KB").toInt(), left);
        QCOMPARE(gridColumn(f.flexi, 0).size(), left);
    }

    // The type field: Enter on an empty field opens the type lookup and takes the pick; a
    // code typed by hand is kept as typed; a double click looks it up again.
    void typeLookup_data() { addBackendRows("type lookup"); }
    void typeLookup()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillAccounts(t.db());
        openOn(t, 3);
        formMASTERACCOUNT f;
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        // Every lookup dialog is answered by choosing row 1 and OK, which gives type 02, BANK,
        // here.
        seam.onDialog([](QDialog &dialog) {
            auto &browse = static_cast<formBROWSE &>(dialog);
            browse.FLEXI->selectRow(1);
            clickButton(browse.cmdOK);
            return browse.result();
        });
        f.txt_jenis->setFocus();
        // Enter on the empty field opens the lookup.
        QTest::keyClick(f.txt_jenis, Qt::Key_Return);
        settle();
        QCOMPARE(seam.dialogTitles.size(), 1);
        QCOMPARE(f.txt_jenis->text(), QStringLiteral("02"));
        QCOMPARE(f.lbl_jenis->text(), QStringLiteral("BANK"));
        // After the pick, focus moves on to the facility box.
        QCOMPARE(QApplication::focusWidget(), f.txt_fasilitas);

        f.txt_jenis->clear();
        f.txt_jenis->setFocus();
        // Typed by hand, the code is uppercased to X9, and Enter opens no lookup because the field
        // isn't empty.
        QTest::keyClicks(f.txt_jenis, "x9");
        QTest::keyClick(f.txt_jenis, Qt::Key_Return);
        settle();
        QCOMPARE(f.txt_jenis->text(), QStringLiteral("X9"));
        QCOMPARE(seam.dialogTitles.size(), 1);
        // A double click opens the lookup even with text in the field; afterwards the field still
        // reads X9.
        QTest::mouseDClick(f.txt_jenis, Qt::LeftButton);
        QCOMPARE(seam.dialogTitles.size(), 2);
        QCOMPARE(f.txt_jenis->text(), QStringLiteral("X9"));
    }

    // "Cetak" prints every account grouped by its type with the opening balances, in a
    // preview window of its own.
    void print_data() { addBackendRows("print"); }
    void print()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        fillAccounts(t.db());
        openOn(t, 3);
        appState().companyName = QStringLiteral("PT Kalmera Vuradod");
        appState().branchTitle = QStringLiteral("Cabang Jakarta");
        setReportProgramFolder(sourceTree());
        formMASTERACCOUNT f;
        ScriptedSeam seam;
        clickButton(f.btn_cetak);
        QVERIFY(seam.messages.isEmpty());
        ReportPreview *preview = reportControl().lastPreview();
        QVERIFY(preview && preview->isWindow());
        QCOMPARE(preview->windowTitle(), QStringLiteral("Tabel Master Account Kas/Bank"));
        // The preview goes to a PDF in m_tmp, and its text is taken before the previews are
        // closed.
        const QString text = lastPreviewPdfText(m_tmp.filePath("masteracc.pdf"));
        closeReportPreviews();
        // 13,345,679.49 is the sum of the openings: 12,345,678.99 + 1,000,000.50 + 0.00; BCA's
        // line also carries its 50,000,000.00 facility.
        for (const char *line : {"TABEL MASTER ACCOUNT KAS/BANK", "Jenis Kas/Bank 01 KAS", "1001.0001. KAS BESAR 1,000,000.50",
                                 "Jenis Kas/Bank 02 BANK", "1002.0001. BANK BCA 12,345,678.99 50,000,000.00",
                                 "13,345,679.49"})
            QVERIFY2(text.contains(QLatin1String(line)), qPrintable(text));
    }
};

QTEST_MAIN(TestFormMasterAccount)
#include "tst_formmasteraccount.moc"
