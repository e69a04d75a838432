#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "data/schema.h"
#include "app/lookup/formbrowsetrx.h"
#include "app/shell/screenregistry.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/stripedgrid.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/cashbank/untypedleglist.h"
#include "support/appstatefixture.h"
#include "support/gridtesting.h"
#include "support/isolatedhome.h"
#include "support/refusingtrigger.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "transactions/cashbank/formpenerimaankb.h"
#include "transactions/cashbank/kbitemsmodel.h"
#include "transactions/cashbank/kbvouchertables.h"
#include "transactions/kbvouchertesting.h"
#include "transactions/cashbank/kbworktable.h"
#include "transactions/workrowstesting.h"

using namespace kbtest;

namespace {

const QString kCaption = QStringLiteral("::. appl KALMERA VURADOD");
constexpr int kYear = 2017;

// A working month six months away from today's, so the date box opens on its first day
// and no test meets the turn of a month.
int workMonth()
{
    return (QDate::currentDate().month() + 5) % 12 + 1;
}

QString mm()
{
    return QStringLiteral("%1").arg(workMonth(), 2, 10, QLatin1Char('0'));
}

QString transTable()
{
    return schema::transTableName(workMonth());
}

QString journalTable()
{
    return schema::journalTableName(workMonth());
}

QDate firstDay()
{
    return QDate(kYear, workMonth(), 1);
}

void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    settle();
}

void press(QAbstractButton *button)
{
    clickButton(button);
    settle();
}

// What the line dialog showed when it opened.
struct DetailSeen
{
    bool forEdit = false;
    QString kb;
    QString kbName;
    bool debit = false;
    QString noVcr;
};

using DetailAct = std::function<void(formDETAILTRANSAKSI &)>;

ScriptedSeam::DialogHandler onDetail(DetailAct act, DetailSeen *seen = nullptr)
{
    return [act, seen](QDialog &dialog) {
        auto &d = static_cast<formDETAILTRANSAKSI &>(dialog);
        if (seen)
            *seen = {d.for_edit, d.txt_kb->value(), d.lbl_kb->text(), d.opt_d->isChecked(), d.no_vcr};
        if (!showActive(d))
            qWarning("line dialog not active");
        act(d);
        settle();
        if (d.isVisible())
            d.close();
        return d.result();
    };
}

// Types an item into the line dialog as a user would and confirms it; an empty `kb` keeps
// the account the dialog opened with.
DetailAct typeItem(const QString &kb, const QString &lawan, const QString &dc, const QString &amount,
                   const QString &desc, const QString &giro = QString())
{
    return [=](formDETAILTRANSAKSI &d) {
        if (!kb.isEmpty())
            typeInto(d.txt_kb, kb);
        typeInto(d.txt_lawan, lawan);
        press(dc == QLatin1String("C") ? d.opt_c : d.opt_d);
        typeInto(d.txt_nilai, amount);
        typeInto(d.txt_keterangan, desc);
        if (!giro.isEmpty())
            typeInto(d.txt_giro, giro);
        press(d.btn_tambah);
    };
}

// Confirms the voucher picker on its first voucher, noting the numbers it listed.
ScriptedSeam::DialogHandler pickFirst(QStringList *listed = nullptr)
{
    return [listed](QDialog &dialog) {
        auto &picker = static_cast<formBROWSETRX &>(dialog);
        if (listed)
            *listed = gridColumn(picker.grdDataGrid, 0);
        if (!showActive(picker))
            qWarning("voucher picker not active");
        press(picker.btn_ok);
        if (picker.isVisible())
            picker.close();
        return picker.result();
    };
}

QStringList column(const formPENERIMAANKB &f, int c)
{
    return gridColumn(f.Data, c);
}

} // namespace

class TestFormPenerimaanKb : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;

    void connect(const TestDatabase &t)
    {
        resetAppState();
        connectAppState(t.settings());
        AppState &state = appState();
        state.periodMonth = workMonth();
        state.periodYear = kYear;
        state.periodStart = firstDay().toString(QStringLiteral("dd/MM/ yyyy"));
        state.nextPeriodStart = firstDay().addMonths(1);
        state.confirmStyle = 292;
        fillAccounts(*state.connection);
    }

    // A screen as the main window opens it: made by the registry, told its kind, shown.
    std::unique_ptr<formPENERIMAANKB> open(const QString &kode)
    {
        std::unique_ptr<formPENERIMAANKB> f(static_cast<formPENERIMAANKB *>(programScreens().create("formPENERIMAANKB")));
        f->setProperty("sKODE", kode);
        if (!showActive(*f))
            qWarning("voucher screen not active");
        return f;
    }

    // Puts items into the list as work rows brought back by "Load Data Historis".
    void loadItems(formPENERIMAANKB &f, const QList<DetailFields> &items)
    {
        KbWorkTable work(*appState().connection);
        for (const DetailFields &i : items)
            work.insert({f.txt_kode->text() + f.txt_no->text(), firstDay(), f.sourceCode()}, i);
        press(f.cmdLOAD);
    }

    void typeNumber(formPENERIMAANKB &f, const QString &sequence)
    {
        f.txt_no->clear();
        typeInto(f.txt_no, sequence);
    }

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    // The date box took typed digits unlike every other date box (typing a day did not
    // change it) and a day outside the working month was refused only by "Tambah Vcr",
    // after the item was in the work table: the box was a section editor with no check of
    // its own. Typed digits make the day now, and leaving the box refuses a day outside the
    // month as the journal voucher does: the range, the 1st back, the focus kept.
    void typedDate_data()
    {
        addBackendColumn();
        QTest::addColumn<QDate>("typed");
        QTest::addColumn<bool>("accepted");
        newBackendRows("a day of the month", [](QTestData &r) { r << firstDay().addDays(14) << true; });
        newBackendRows("the last day", [](QTestData &r) { r << firstDay().addMonths(1).addDays(-1) << true; });
        newBackendRows("the next month", [](QTestData &r) { r << firstDay().addMonths(1) << false; });
        newBackendRows("the month before", [](QTestData &r) { r << firstDay().addDays(-1) << false; });
        newBackendRows("same month, another year", [](QTestData &r) { r << firstDay().addYears(-1) << false; });
    }
    void typedDate()
    {
        QFETCH(Backend, backend);
        QFETCH(QDate, typed);
        QFETCH(bool, accepted);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        ScriptedSeam seam;
        auto f = open("D");
        f->txt_tgl->setFocus();
        QTest::keyClick(f->txt_tgl, Qt::Key_Home);
        QTest::keyClicks(f->txt_tgl, typed.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(f->txt_tgl, Qt::Key_Tab);
        settle();
        if (accepted) {
            QCOMPARE(seam.texts(), QStringList());
            QCOMPARE(f->txt_tgl->date(), typed);
            QVERIFY(QApplication::focusWidget() != f->txt_tgl);
            return;
        }
        const QString last = firstDay().addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("Range Tanggal harus diantara : ")
                                           + firstDay().toString(QStringLiteral("dd/MM/yyyy")) + " s/d " + last});
        QCOMPARE(seam.messages.at(0).title, kCaption);
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
        QCOMPARE(f->txt_tgl->date(), firstDay());
        QCOMPARE(QApplication::focusWidget(), f->txt_tgl);
        // The screen cleared takes the working month into the prefix.
        press(f->btn_reset);
        QCOMPARE(f->txt_kode->text(), "BR" + mm());
    }

    // Opening: the title, the bank prefix of the kind with the working month, value "0",
    // the source code, and the first day of the working month when today lies in another
    // month. A kind click makes the new prefix; another sKODE opens the screen afresh.
    void opening_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("src");
        newBackendRows("receipts", [](QTestData &r) { r << "D" << "Penerimaan" << "BR" << "REC"; });
        newBackendRows("disbursements", [](QTestData &r) { r << "C" << "Pengeluaran" << "BD" << "DNP"; });
    }
    void opening()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, kode);
        QFETCH(QString, title);
        QFETCH(QString, prefix);
        QFETCH(QString, src);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        ScriptedSeam seam;
        auto f = open(kode);
        QCOMPARE(f->windowTitle(), kCaption);
        QCOMPARE(f->title->text(), title);
        QCOMPARE(f->txt_kode->text(), prefix + mm());
        QVERIFY(f->txt_kode->isReadOnly());
        QVERIFY(f->opt_B->isChecked());
        QCOMPARE(f->txt_nilaiVoucher->text(), QStringLiteral("0"));
        QCOMPARE(f->txt_tgl->date(), firstDay());
        QCOMPARE(f->txt_mxbulan->text(), mm());
        QCOMPARE(f->txt_mxtahun->text(), QString::number(kYear));
        QCOMPARE(f->sourceCode(), src);
        QCOMPARE(gridHeaders(f->Data).size(), 12);

        press(f->opt_K);
        QCOMPARE(f->txt_kode->text(), prefix.replace(0, 1, "C") + mm());
        QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->txt_no));
        typeNumber(*f, "7");
        f->setProperty("sKODE", kode);   // the same kind again: the screen keeps its content
        QCOMPARE(f->txt_no->text(), QStringLiteral("7"));

        const QString other = kode == "D" ? "C" : "D";
        f->setProperty("sKODE", other);
        QCOMPARE(f->txt_no->text(), QString());
        QCOMPARE(f->title->text(), other == "D" ? QStringLiteral("Penerimaan") : QStringLiteral("Pengeluaran"));
        QCOMPARE(f->txt_kode->text(), (other == "D" ? QStringLiteral("BR") : QStringLiteral("BD")) + mm());
        QCOMPARE(f->sourceCode(), other == "D" ? QStringLiteral("REC") : QStringLiteral("DNP"));
        QVERIFY(seam.messages.isEmpty());
    }

    // With the working month equal to the server's month, the date box opens on the server's
    // date even when the working year differs; clearing takes the prefix's month from the
    // date box.
    void openingInServerMonth_data() { addBackendRows("server month, another year"); }
    void openingInServerMonth()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        const QDate before = getServerDate().date();
        appState().periodMonth = before.month();
        appState().periodYear = 2001;
        auto f = open("D");
        const QDate after = getServerDate().date();
        if (before.month() != after.month())
            QSKIP("the month turned while the screen opened");
        QVERIFY(f->txt_tgl->date() >= before && f->txt_tgl->date() <= after);
        f->txt_tgl->setDate(QDate(2001, 12, 5));
        press(f->btn_reset);
        QCOMPARE(f->txt_kode->text(), QStringLiteral("BR12"));
    }

    // Items through the line dialog: the message for an empty sequence, the cash account a
    // cash item starts with, the bank item's empty account with "D" chosen after a "C" item,
    // the running total through adds, an edit and deletes, the "No" texts, and each item's
    // work row (inserted, rewritten, moved to a new number, deleted).
    void itemsThroughDialog_data() { addBackendRows("items"); }
    void itemsThroughDialog()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        ScriptedSeam seam;
        auto f = open("D");

        press(f->btn_additem);
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.at(0).text, QStringLiteral("No. Voucher tidak boleh kosong (kode urut)..."));
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Information);
        QCOMPARE(seam.messages.at(0).title, QStringLiteral("Kalmera"));
        QVERIFY(seam.dialogTitles.isEmpty());
        seam.clear();

        press(f->opt_K);
        typeNumber(*f, "a01");
        QCOMPARE(f->txt_no->text(), QStringLiteral("A01"));
        DetailSeen cash, bank;
        seam.onDialog(onDetail(typeItem("", "4101.0001.00", "D", "100", "bunga"), &cash));
        press(f->btn_additem);
        seam.onDialog(onDetail(typeItem("", "5101.0001.00", "C", "30", "gaji")));
        press(f->btn_additem);
        press(f->opt_B);
        seam.onDialog(onDetail(typeItem("1102.0001.", "4102.0001.00", "D", "50", "admin", "gr-9"), &bank));
        press(f->btn_additem);
        QCOMPARE(seam.texts(), QStringList());
        QCOMPARE(cash.kb, QStringLiteral("1111.0101."));
        QCOMPARE(cash.kbName, QStringLiteral("KAS BESAR 01"));
        QVERIFY(cash.debit && !cash.forEdit);
        QCOMPARE(cash.noVcr, QStringLiteral("A01"));
        QCOMPARE(bank.kb, QString());
        QCOMPARE(bank.kbName, QString());
        QVERIFY(bank.debit);
        QCOMPARE(column(*f, KbItemsModel::No), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(*f, KbItemsModel::Nilai), (QStringList{"100.00", "30.00", "50.00"}));
        QCOMPARE(column(*f, KbItemsModel::Giro), (QStringList{"", "", "GR-9"}));
        QCOMPARE(f->txt_nilaiVoucher->text(), QStringLiteral("120.00"));
        const QString number = "CR" + mm() + "A01";
        QCOMPARE(rows(db, "SELECT NOTRX, BT_NO, DC, TRAMT, JENISKB, SRC FROM HISTRANS ORDER BY NOTRX", {}, {3}),
                 (QStringList{column(*f, KbItemsModel::NoTrx).at(0) + "|" + number + "|D|100.00|01|REC",
                              column(*f, KbItemsModel::NoTrx).at(1) + "|" + number + "|C|30.00|01|REC",
                              column(*f, KbItemsModel::NoTrx).at(2) + "|BR" + mm() + "A01|D|50.00|02|REC"}));

        // The second item from C 30 to D 30, after the number changed: +60, the row moves.
        typeNumber(*f, "A02");
        clickGridRow(f->Data, 1);
        DetailSeen edit;
        seam.onDialog(onDetail([](formDETAILTRANSAKSI &d) { press(d.opt_d); press(d.btn_tambah); }, &edit));
        press(f->btn_edititem);
        QVERIFY(edit.forEdit);
        QCOMPARE(f->txt_nilaiVoucher->text(), QStringLiteral("180.00"));
        QCOMPARE(column(*f, KbItemsModel::Dc), (QStringList{"D", "D", "D"}));
        const QString secondNotrx = column(*f, KbItemsModel::NoTrx).at(1);
        QCOMPARE(rows(db, "SELECT BT_NO, DC FROM HISTRANS WHERE NOTRX = " + secondNotrx),
                 QStringList{"BR" + mm() + "A02|D"});

        // Deleting: No keeps the item; Yes takes it and its work row.
        clickGridRow(f->Data, 0);
        seam.answer(ui::Answer::No);
        press(f->btn_delitem);
        QCOMPARE(f->Data->model()->rowCount(), 3);
        seam.answer(ui::Answer::Yes);
        press(f->btn_delitem);
        QCOMPARE(seam.messages.size(), 2);
        QCOMPARE(seam.messages.at(1).text, QStringLiteral("Yakin akan dihapus ?"));
        QCOMPARE(seam.messages.at(1).icon, ui::Icon::Question);
        QCOMPARE(seam.messages.at(1).buttons, ui::Buttons::YesNo);
        QCOMPARE(seam.messages.at(1).defaultButton, 1);
        QCOMPARE(seam.messages.at(1).title, kCaption);
        QCOMPARE(column(*f, KbItemsModel::No), (QStringList{"2", "3"}));
        QCOMPARE(f->txt_nilaiVoucher->text(), QStringLiteral("80.00"));
        QCOMPARE(count(db, "HISTRANS"), 2);
        seam.onDialog(onDetail(typeItem("1102.0002.", "5101.0001.00", "C", "200", "sewa")));
        press(f->btn_additem);
        QCOMPARE(column(*f, KbItemsModel::No), (QStringList{"2", "3", "3"}));
        QCOMPARE(f->total().cents(), qint64(-12000));
        QCOMPARE(f->txt_nilaiVoucher->text(), QStringLiteral("120.00"));

        seam.clear();
        f->Data->clearSelection();
        press(f->btn_edititem);
        press(f->btn_delitem);
        QCOMPARE(seam.texts(), (QStringList{"Tidak ada data yang dipilih", "Tidak ada data yang dipilih"}));
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
        QVERIFY(seam.dialogTitles.isEmpty());
    }

    // Each refusal of the voucher check shows its message (exclamation, the caption) and
    // writes nothing.
    void voucherCheckRefusals_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        const QString zero = QStringLiteral("Nilai Voucher masih Rp 0.\r\nBelum ada data jurnal yang ditambahkan");
        const QString taken = QStringLiteral("No. Voucher sudah ada, gunakan Nomor lain");
        const QString outside = QStringLiteral("Tanggal transaksi diluar periode");
        const struct { const char *name; const char *button; const char *setup; QString message; } cases[] = {
            {"empty sequence", "tambah", "no sequence", QStringLiteral("No.Voucher tidak lengkap (kode urut)")},
            {"no items", "tambah", "no items", zero},
            {"D 100 and C 100", "tambah", "cancelling items", zero},
            {"date in another month", "tambah", "other month", outside},
            {"working month of another year", "ubah", "other year", outside},
            {"number saved", "tambah", "saved items", taken},
            {"number with legs only", "tambah", "saved legs", taken},
            {"change onto another saved voucher", "ubah", "other voucher loaded", taken},
        };
        for (const auto &c : cases)
            newBackendRows(c.name, [&](QTestData &r) { r << QString::fromLatin1(c.button) << QString::fromLatin1(c.setup) << c.message; });
    }
    void voucherCheckRefusals()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, button);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        const QString number = "BR" + mm() + "001";
        if (setup == "saved items" || setup == "other voucher loaded")
            TARVIK_NO_DBERROR(KbVoucherTables(db, workMonth()).add({number, firstDay(), "REC"}, {item("1102.0001.", "4101.0001.00", "D", "5", "LAMA")}));
        if (setup == "other voucher loaded")
            TARVIK_NO_DBERROR(KbVoucherTables(db, workMonth()).add({"BR" + mm() + "002", firstDay(), "REC"}, {item("1102.0001.", "4101.0001.00", "D", "6", "LAIN")}));
        if (setup == "saved legs")
            TARVIK_NO_DBERROR(db.execute("INSERT INTO " + journalTable() + " (REFNO, DC, TRAMT) VALUES (?, 'D', 5)", {number}));
        ScriptedSeam seam;
        auto f = open("D");
        if (setup == "other voucher loaded") {
            typeNumber(*f, "002");
            press(f->btn_search);
        }
        if (setup != "no sequence")
            typeNumber(*f, "001");
        if (setup == "cancelling items")
            loadItems(*f, {item("1102.0001.", "4101.0001.00", "D", "100", "A"), item("1102.0001.", "5101.0001.00", "C", "100", "B")});
        else if (setup != "no items" && setup != "no sequence")
            loadItems(*f, {item("1102.0001.", "4101.0001.00", "D", "100", "A")});
        if (setup == "other month")
            f->txt_tgl->setDate(firstDay().addMonths(1));
        if (setup == "other year")
            f->txt_tgl->setDate(firstDay().addYears(1));
        const QStringList before = rows(db, "SELECT * FROM " + transTable()) + rows(db, "SELECT * FROM " + journalTable())
                                   + rows(db, "SELECT * FROM HISTRANS");
        seam.clear();
        press(button == "tambah" ? f->btn_tambah : f->btn_ubah);
        QCOMPARE(seam.texts(), QStringList{message});
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
        QCOMPARE(seam.messages.at(0).title, kCaption);
        QCOMPARE(rows(db, "SELECT * FROM " + transTable()) + rows(db, "SELECT * FROM " + journalTable())
                     + rows(db, "SELECT * FROM HISTRANS"),
                 before);
    }

    // "Tambah Vcr" saves the list and clears the screen; "Load Data Historis" then finds
    // nothing; the search reopens the voucher (amounts formatted, no NO.TRX, the kind of
    // its type); "Ubah Vcr" on it rewrites it; "Load Data Historis" twice adds rows once.
    void saveReopenChange_data() { addBackendRows("save, reopen, change"); }
    void saveReopenChange()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        ScriptedSeam seam;
        auto f = open("C");
        press(f->opt_K);
        typeNumber(*f, "009");
        const QString number = "CD" + mm() + "009";
        loadItems(*f, {item("1111.0101.", "5101.0001.00", "C", "1250000", "GAJI", "GR-1", QDate(kYear, 1, 1), QDate(kYear, 12, 31)),
                       item("1102.0001.", "4101.0001.00", "D", "0.5", "BUNGA")});
        press(f->cmdLOAD);
        QCOMPARE(column(*f, KbItemsModel::No), (QStringList{"1", "2"}));
        QCOMPARE(column(*f, KbItemsModel::Giro), (QStringList{"GR-1", ""}));
        QCOMPARE(column(*f, KbItemsModel::PeriodeAkhir), (QStringList{QDate(kYear, 12, 31).toString("dd/MM/yyyy"), ""}));
        QCOMPARE(f->txt_nilaiVoucher->text(), QStringLiteral("1,249,999.50"));
        press(f->btn_tambah);
        QCOMPARE(seam.texts(), QStringList());
        QCOMPARE(f->txt_no->text(), QString());
        QCOMPARE(f->Data->model()->rowCount(), 0);
        QCOMPARE(f->txt_nilaiVoucher->text(), QStringLiteral("0"));
        QCOMPARE(f->txt_kode->text(), "CD" + mm());
        QCOMPARE(rows(db, "SELECT BT_NO, NOURUT, DC, TRAMT, SRC, CEK_NO FROM " + transTable() + " ORDER BY NOURUT", {}, {3}),
                 (QStringList{number + "|001|C|1250000.00|DNP|GR-1", number + "|002|D|0.50|DNP|"}));
        QCOMPARE(rows(db, "SELECT ACCNO, DC, TK FROM " + journalTable() + " ORDER BY NOTRX"),
                 (QStringList{"1111.0101.|C|1", "5101.0001.00|D|2", "1102.0001.|D|1", "4101.0001.00|C|2"}));
        QCOMPARE(count(db, "HISTRANS"), 0);

        typeNumber(*f, "009");
        press(f->cmdLOAD);
        QCOMPARE(f->Data->model()->rowCount(), 0);
        press(f->btn_search);
        QCOMPARE(seam.texts(), QStringList());
        QCOMPARE(f->loadedNumber(), number);
        QVERIFY(f->opt_K->isChecked());
        QCOMPARE(column(*f, KbItemsModel::Nilai), (QStringList{"1,250,000.00", "0.50"}));
        QCOMPARE(column(*f, KbItemsModel::NoTrx), (QStringList{"", ""}));
        QCOMPARE(column(*f, KbItemsModel::PeriodeAwal), (QStringList{QDate(kYear, 1, 1).toString("dd/MM/yyyy"), ""}));
        QCOMPARE(f->txt_tgl->date(), firstDay());

        clickGridRow(f->Data, 1);
        seam.answer(ui::Answer::Yes);
        press(f->btn_delitem);
        seam.onDialog(onDetail(typeItem("", "5101.0001.00", "C", "75", "listrik")));
        press(f->btn_additem);
        press(f->btn_ubah);
        QCOMPARE(seam.texts(), QStringList{"Yakin akan dihapus ?"});
        QCOMPARE(rows(db, "SELECT BT_NO, NOURUT, KASBANK, DC, TRAMT FROM " + transTable() + " ORDER BY NOURUT", {}, {4}),
                 (QStringList{number + "|001|1111.0101.|C|1250000.00", number + "|002|1111.0101.|C|75.00"}));
        QCOMPARE(count(db, journalTable()), 4);
        QCOMPARE(count(db, "HISTRANS"), 0);
        QCOMPARE(f->Data->model()->rowCount(), 0);
        QCOMPARE(f->loadedNumber(), QString());
    }

    // A failure inside "Ubah Vcr" or "Tambah Vcr" shows the error's description in a plain
    // box, keeps the saved voucher's earlier rows (and a new voucher's work rows), and
    // leaves the screen as it was.
    void failedWriteChangesNothing_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("button");
        newBackendRows("Ubah Vcr", [](QTestData &r) { r << "ubah"; });
        newBackendRows("Tambah Vcr", [](QTestData &r) { r << "tambah"; });
    }
    void failedWriteChangesNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, button);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        const QString number = "BR" + mm() + "001";
        if (button == "ubah")
            TARVIK_NO_DBERROR(KbVoucherTables(db, workMonth()).add({number, firstDay(), "REC"}, {item("1102.0001.", "4101.0001.00", "D", "5", "LAMA")}));
        ScriptedSeam seam;
        auto f = open("D");
        typeNumber(*f, "001");
        if (button == "ubah")
            press(f->btn_search);
        loadItems(*f, {item("1102.0001.", "4101.0001.00", "D", "100", "BARU"), item("1102.0002.", "5101.0001.00", "C", "1", "GAGAL")});
        TARVIK_NO_DBERROR(refuseWrites(db, journalTable(), "INSERT", "NEW.TRDESC = 'GAGAL'"));
        const QString query = "SELECT * FROM " + transTable();
        const QStringList saved = rows(db, query) + rows(db, "SELECT * FROM " + journalTable());
        const QStringList shown = column(*f, KbItemsModel::Penjelasan);
        seam.clear();
        press(button == "ubah" ? f->btn_ubah : f->btn_tambah);
        QCOMPARE(seam.messages.size(), 1);
        QVERIFY2(seam.messages.at(0).text.contains("refused by the test"), qPrintable(seam.messages.at(0).text));
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::None);
        QCOMPARE(seam.messages.at(0).buttons, ui::Buttons::Ok);
        QCOMPARE(seam.messages.at(0).title, kCaption);
        QCOMPARE(rows(db, query) + rows(db, "SELECT * FROM " + journalTable()), saved);
        QCOMPARE(count(db, "HISTRANS"), 2);
        QCOMPARE(column(*f, KbItemsModel::Penjelasan), shown);
        QCOMPARE(f->txt_no->text(), QStringLiteral("001"));
        QCOMPARE(f->loadedNumber(), button == "ubah" ? number : QString());
    }

    // An item confirmed under one sequence and saved after the sequence was changed kept its
    // work row: the save deleted the work rows of the number it saved under, not those of
    // its items, so "Load Data Historis" under the first sequence brought the saved item
    // back to be saved twice. The save takes its items' own work rows too, in its
    // transaction; other work rows stay, and a failed save takes none.
    void savedItemsTakeTheirWorkRows_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("fails");
        const struct { const char *name; const char *button; bool fails; } cases[] = {
            {"Tambah Vcr under the new sequence", "tambah", false},
            {"Ubah Vcr of the voucher opened before", "ubah", false},
            {"Tambah Vcr refused by the engine", "tambah", true},
            {"Ubah Vcr refused by the engine", "ubah", true},
        };
        for (const auto &c : cases)
            newBackendRows(c.name, [&](QTestData &r) { r << QString::fromLatin1(c.button) << c.fails; });
    }
    void savedItemsTakeTheirWorkRows()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, button);
        QFETCH(bool, fails);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        const QString first = "CR" + mm() + "0777";
        const QString second = "CR" + mm() + "0778";
        // Work rows the screen never loads: one under the first number, one of another voucher.
        TARVIK_NO_DBERROR(KbWorkTable work(db);
                          work.insert({first, firstDay(), "REC"}, item("1111.0101.", "4102.0001.00", "D", "40", "SISA"));
                          work.insert({"BR" + mm() + "0500", firstDay(), "REC"}, item("1102.0001.", "4101.0001.00", "D", "60", "LAIN")));
        if (button == "ubah")
            TARVIK_NO_DBERROR(KbVoucherTables(db, workMonth()).add({second, firstDay(), "REC"}, {item("1111.0101.", "4101.0001.00", "D", "5", "LAMA")}));
        ScriptedSeam seam;
        auto f = open("D");
        press(f->opt_K);
        if (button == "ubah") {
            typeNumber(*f, "0778");
            press(f->btn_search);
        }
        typeNumber(*f, "0777");
        seam.onDialog(onDetail(typeItem("", "4101.0001.00", "D", "250", fails ? "gagal" : "setoran")));
        press(f->btn_additem);
        typeNumber(*f, "0778");
        if (fails)
            TARVIK_NO_DBERROR(refuseWrites(db, journalTable(), "INSERT", "NEW.TRDESC = 'GAGAL'"));
        const QStringList savedBefore = rows(db, "SELECT BT_NO, NOURUT, TRDESC FROM " + transTable() + " ORDER BY NOURUT");
        seam.clear();
        press(button == "ubah" ? f->btn_ubah : f->btn_tambah);

        const QStringList kept{first + "|SISA", "BR" + mm() + "0500|LAIN"};
        if (fails) {
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(rows(db, "SELECT BT_NO, NOURUT, TRDESC FROM " + transTable() + " ORDER BY NOURUT"), savedBefore);
            QCOMPARE(rows(db, "SELECT BT_NO, TRDESC FROM HISTRANS ORDER BY NOTRX"), kept + QStringList{first + "|GAGAL"});
            return;
        }
        QCOMPARE(seam.texts(), QStringList());
        const QStringList saved = rows(db, "SELECT BT_NO, NOURUT, TRDESC FROM " + transTable() + " ORDER BY NOURUT");
        const QStringList expected = button == "ubah" ? QStringList{second + "|001|LAMA", second + "|002|SETORAN"}
                                                      : QStringList{second + "|001|SETORAN"};
        QCOMPARE(saved, expected);
        QCOMPARE(rows(db, "SELECT BT_NO, TRDESC FROM HISTRANS ORDER BY NOTRX"), kept);
        typeNumber(*f, "0777");
        press(f->cmdLOAD);
        QCOMPARE(column(*f, KbItemsModel::Penjelasan), QStringList{"SISA"});
    }

    // Two clerks loaded the same unsaved items; the other saved them, and this screen, still
    // listing them with their work rows, saved them again under another sequence: the same
    // money booked twice without a word. The save is refused while an item's work row is
    // gone (saved or deleted by another program), nothing is written, and the screen keeps
    // its items to be looked at. With nothing done meanwhile it saves, and the next voucher
    // after it too.
    void itemsSavedMeanwhileAreNotSavedAgain_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("button");
        const struct { const char *name; const char *theirs; const char *button; } cases[] = {
            {"their save, then Tambah Vcr under another sequence", "save", "tambah"},
            {"their save, then Ubah Vcr under another sequence", "save", "ubah"},
            {"an item deleted by them, then Tambah Vcr", "delete", "tambah"},
            {"nothing meanwhile, then Tambah Vcr and another voucher", "nothing", "tambah"},
        };
        for (const auto &c : cases)
            newBackendRows(c.name, [&](QTestData &r) { r << QString::fromLatin1(c.theirs) << QString::fromLatin1(c.button); });
    }
    void itemsSavedMeanwhileAreNotSavedAgain()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, theirs);
        QFETCH(QString, button);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        const QString first = "CR" + mm() + "0777";
        ScriptedSeam seam;
        auto f = open("D");
        press(f->opt_K);
        typeNumber(*f, "0777");
        loadItems(*f, {item("1111.0101.", "4101.0001.00", "D", "250", "SETORAN"), item("1111.0101.", "4102.0001.00", "D", "40", "ADM")});
        // The other program loads the number's work rows too and saves them, or deletes one.
        const auto theirWrite = [&] {
            const std::unique_ptr<Database> other = t.openAnother();
            const QList<KbWorkRow> loaded = KbWorkTable(*other).rows(first);
            if (theirs == "save")
                KbVoucherTables(*other, workMonth()).add({first, firstDay(), "REC"}, {loaded.at(0).fields, loaded.at(1).fields},
                                                         {loaded.at(0).notrx, loaded.at(1).notrx});
            else if (theirs == "delete")
                KbWorkTable(*other).remove(loaded.at(1).notrx);
        };
        TARVIK_NO_DBERROR(theirWrite());
        const QString savedQuery = "SELECT BT_NO, NOURUT, TRDESC FROM " + transTable() + " ORDER BY BT_NO, NOURUT";
        const QStringList savedBefore = rows(db, savedQuery);
        const QStringList workBefore = rows(db, "SELECT * FROM HISTRANS ORDER BY NOTRX");
        const QStringList shown = column(*f, KbItemsModel::Penjelasan) + column(*f, KbItemsModel::NoTrx);
        typeNumber(*f, "0778");
        press(button == "ubah" ? f->btn_ubah : f->btn_tambah);

        if (theirs != "nothing") {
            QCOMPARE(seam.texts(), QStringList{itemsTakenMeanwhileText()});
            QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
            QCOMPARE(seam.messages.at(0).title, kCaption);
            QCOMPARE(rows(db, savedQuery), savedBefore);
            QCOMPARE(count(db, journalTable()), theirs == "save" ? 4 : 0);
            QCOMPARE(rows(db, "SELECT * FROM HISTRANS ORDER BY NOTRX"), workBefore);
            QCOMPARE(column(*f, KbItemsModel::Penjelasan) + column(*f, KbItemsModel::NoTrx), shown);
            QCOMPARE(f->txt_no->text(), QStringLiteral("0778"));
            return;
        }
        const QString second = "CR" + mm() + "0778";
        seam.onDialog(onDetail(typeItem("", "4101.0001.00", "D", "15", "berikut")));
        typeNumber(*f, "0779");
        press(f->btn_additem);
        press(f->btn_tambah);
        QCOMPARE(seam.texts(), QStringList());
        QCOMPARE(rows(db, savedQuery), (QStringList{second + "|001|SETORAN", second + "|002|ADM", "CR" + mm() + "0779|001|BERIKUT"}));
        QCOMPARE(count(db, "HISTRANS"), 0);
    }

    // A voucher opened again (by the search or the picker) was written over another clerk's
    // change without a word: "Ubah Vcr" put back the items the screen had read, after a
    // delete it saved them as new, and "Hapus Vcr" deleted whatever was stored by then. The
    // write now goes on only while the voucher is stored as the screen read it; otherwise
    // nothing is written, the user is told, and the screen shows the voucher as stored (none,
    // the number kept, when deleted) while a typed item stays in HISTRANS for "Load Data
    // Historis". A number typed and never opened is deleted as before; a new number another
    // clerk saved meanwhile is refused as taken.
    void voucherChangedMeanwhileIsNotWrittenOver_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opened");   // "search", "picker", or "typed": the number typed only
        QTest::addColumn<QString>("theirs");   // "change", "delete", "nothing", or "save" of a new number
        QTest::addColumn<bool>("typed");       // an item typed before the button
        const struct { const char *name, *button, *opened, *theirs; bool typed; } cases[] = {
            {"Ubah Vcr after their change, opened by the search", "ubah", "search", "change", false},
            {"Ubah Vcr after their change, opened by the picker, an item typed", "ubah", "picker", "change", true},
            {"Ubah Vcr after their delete, an item typed", "ubah", "search", "delete", true},
            {"Hapus Vcr, their change while asked, opened by the picker", "hapus", "picker", "change", false},
            {"Hapus Vcr, their delete while asked, opened by the search", "hapus", "search", "delete", false},
            {"Hapus Vcr of a number typed only, their change while asked", "hapus", "typed", "change", false},
            {"Ubah Vcr, nothing meanwhile", "ubah", "search", "nothing", false},
            {"Tambah Vcr of a new number they saved meanwhile", "tambah", "typed", "save", false},
        };
        for (const auto &c : cases)
            newBackendRows(c.name, [&](QTestData &r) {
                r << QString::fromLatin1(c.button) << QString::fromLatin1(c.opened) << QString::fromLatin1(c.theirs) << c.typed;
            });
    }
    void voucherChangedMeanwhileIsNotWrittenOver()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, button);
        QFETCH(QString, opened);
        QFETCH(QString, theirs);
        QFETCH(bool, typed);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        const QString sequence = theirs == "save" ? QStringLiteral("002") : QStringLiteral("001");
        const QString number = "BR" + mm() + sequence;
        if (theirs != "save")
            TARVIK_NO_DBERROR(KbVoucherTables(db, workMonth()).add({number, firstDay(), "REC"},
                                                                   {item("1102.0001.", "4101.0001.00", "D", "100", "LAMA"),
                                                                    item("1102.0001.", "4102.0001.00", "D", "40", "ADM")}));
        ScriptedSeam seam;
        auto f = open("D");
        if (opened == "picker") {
            seam.onDialog(pickFirst());
            QTest::mouseDClick(f->txt_kode, Qt::LeftButton);
            settle();
        } else {
            typeNumber(*f, sequence);
            if (opened == "search")
                press(f->btn_search);
        }
        QCOMPARE(f->loadedNumber(), opened == "typed" ? QString() : number);
        if (typed) {
            seam.onDialog(onDetail(typeItem("1102.0001.", "5101.0001.00", "C", "25", "sewa")));
            press(f->btn_additem);
        }
        // Another program on a connection of its own: its statements change the stored items
        // (a voucher save would take the number's work rows along), or it deletes or saves
        // the voucher as the voucher screens do.
        const auto theirWrite = [&] {
            const std::unique_ptr<Database> other = t.openAnother();
            KbVoucherTables tables(*other, workMonth());
            if (theirs == "change") {
                other->execute("UPDATE " + transTable() + " SET TRAMT = ?, TRAVA = ? WHERE BT_NO = ? AND NOURUT = '001'",
                               {money("150"), money("150"), number});
                other->execute("UPDATE " + transTable() + " SET TRDESC = 'GANTI' WHERE BT_NO = ? AND NOURUT = '002'", {number});
            } else if (theirs == "delete") {
                tables.remove(number);
            } else if (theirs == "save") {
                tables.add({number, firstDay(), "REC"}, {item("1102.0001.", "4101.0001.00", "D", "150", "LAMA"),
                                                         item("1102.0001.", "4102.0001.00", "D", "40", "GANTI")});
            }
        };
        const QString ask = "Hapus No.Voucher '" + number + "' ?";
        seam.clear();
        if (button == "hapus") {
            seam.whileShown(theirWrite);
            seam.answer(ui::Answer::Yes);
        } else {
            TARVIK_NO_DBERROR(theirWrite());
        }
        press(button == "ubah" ? f->btn_ubah : button == "hapus" ? f->btn_hapus : f->btn_tambah);

        const QString savedQuery = "SELECT BT_NO, NOURUT, TRDESC, TRAMT FROM " + transTable() + " ORDER BY NOURUT";
        const QStringList theirRows{number + "|001|LAMA|150.00", number + "|002|GANTI|40.00"};
        const QStringList asked = button == "hapus" ? QStringList{ask} : QStringList();
        if (theirs == "nothing" || opened == "typed") {
            const QString told = theirs == "save" ? QStringLiteral("No. Voucher sudah ada, gunakan Nomor lain") : QString();
            QCOMPARE(seam.texts(), asked + (told.isEmpty() ? QStringList() : QStringList{told}));
            const QStringList ours{number + "|001|LAMA|100.00", number + "|002|ADM|40.00"};
            QCOMPARE(rows(db, savedQuery, {}, {3}), theirs == "save" ? theirRows : theirs == "nothing" ? ours : QStringList());
            QCOMPARE(count(db, "HISTRANS"), typed ? 1 : 0);
            return;
        }
        const QString told = theirs == "delete" ? "Data '" + number + "' sudah dihapus oleh user lain ....!"
                                                : "Data '" + number + "' sudah diubah oleh user lain.\r\n"
                                                  "Tidak ada yang disimpan, periksa data yang tampil dan ulangi ....!";
        QCOMPARE(seam.texts(), asked + QStringList{told});
        QCOMPARE(seam.messages.last().icon, ui::Icon::Exclamation);
        QCOMPARE(seam.messages.last().title, kCaption);
        const bool gone = theirs == "delete";
        QCOMPARE(rows(db, savedQuery, {}, {3}), gone ? QStringList() : theirRows);
        QCOMPARE(count(db, journalTable()), gone ? 0 : 4);
        QCOMPARE(count(db, "HISTRANS"), typed ? 1 : 0);
        QCOMPARE(f->txt_kode->text() + f->txt_no->text(), number);
        QCOMPARE(f->loadedNumber(), gone ? QString() : number);
        QCOMPARE(column(*f, KbItemsModel::Penjelasan), gone ? QStringList() : (QStringList{"LAMA", "GANTI"}));
        QCOMPARE(f->txt_nilaiVoucher->text(), gone ? QStringLiteral("0") : QStringLiteral("190.00"));
        if (!typed)
            return;

        // The typed item comes back from its work row, and the voucher as now shown saves.
        press(f->cmdLOAD);
        QCOMPARE(column(*f, KbItemsModel::Penjelasan), gone ? QStringList{"SEWA"} : (QStringList{"LAMA", "GANTI", "SEWA"}));
        seam.clear();
        press(f->btn_ubah);
        QCOMPARE(seam.texts(), QStringList());
        QCOMPARE(rows(db, savedQuery, {}, {3}),
                 gone ? QStringList{number + "|001|SEWA|25.00"} : theirRows + QStringList{number + "|003|SEWA|25.00"});
        QCOMPARE(count(db, "HISTRANS"), 0);
    }

    // "Hapus Vcr": an incomplete number, the answer No, a number nothing holds, and a
    // saved voucher (or only its legs) deleted with the screen cleared; work rows stay.
    void hapusVoucher_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("left");
        const QString ask = "Hapus No.Voucher 'BR" + mm() + "001' ?";
        newBackendRows("incomplete number", [](QTestData &r) { r << "no sequence" << "" << QStringList{"No.Voucher masih belum lengkap"} << 3; });
        newBackendRows("answered No", [&](QTestData &r) { r << "saved" << "No" << QStringList{ask} << 3; });
        newBackendRows("nothing saved under the number", [&](QTestData &r) {
            r << "nothing" << "Yes" << QStringList{ask, "Tidak ada No.Voucher='BR" + mm() + "001' yang dapat dihapus"} << 0;
        });
        newBackendRows("saved voucher", [&](QTestData &r) { r << "saved" << "Yes" << QStringList{ask} << 0; });
        newBackendRows("legs only", [&](QTestData &r) { r << "legs" << "Yes" << QStringList{ask} << 0; });
    }
    void hapusVoucher()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, setup);
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, left);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        const QString number = "BR" + mm() + "001";
        if (setup == "saved" || setup == "no sequence" || setup == "legs")
            TARVIK_NO_DBERROR(KbVoucherTables(db, workMonth()).add({number, firstDay(), "REC"}, {item("1102.0001.", "4101.0001.00", "D", "5", "LAMA")}));
        if (setup == "legs")
            TARVIK_NO_DBERROR(db.execute("DELETE FROM " + transTable()));
        TARVIK_NO_DBERROR(KbWorkTable(db).insert({number, firstDay(), "REC"}, item("1102.0001.", "4101.0001.00", "D", "5", "KERJA")));
        appState().confirmStyle = 0;
        ScriptedSeam seam;
        auto f = open("D");
        if (setup != "no sequence")
            typeNumber(*f, "001");
        if (!answer.isEmpty())
            seam.answer(answer == "Yes" ? ui::Answer::Yes : ui::Answer::No);
        press(f->btn_hapus);
        QCOMPARE(seam.texts(), messages);
        QCOMPARE(appState().confirmStyle, 292);
        if (messages.first().startsWith("Hapus")) {
            QCOMPARE(seam.messages.at(0).buttons, ui::Buttons::YesNo);
            QCOMPARE(seam.messages.at(0).icon, ui::Icon::Question);
            QCOMPARE(seam.messages.at(0).defaultButton, 1);
        }
        QCOMPARE(count(db, transTable()) + count(db, journalTable()), left);
        QCOMPARE(count(db, "HISTRANS"), 1);
        QCOMPARE(f->txt_no->text().isEmpty(), setup == "no sequence" || (answer == "Yes" && setup != "nothing"));
    }

    // The search and the picker: a number nothing holds leaves the list with a message; the
    // picker lists the kind's vouchers and opens the one picked; picking nothing changes
    // nothing.
    void searchAndPicker_data() { addBackendRows("search"); }
    void searchAndPicker()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        TARVIK_NO_DBERROR(KbVoucherTables(db, workMonth()).add({"BR" + mm() + "004", firstDay().addDays(3), "REC"},
                                                               {item("1102.0002.", "4101.0001.00", "D", "40", "SETORAN")}));
        ScriptedSeam seam;
        auto f = open("D");
        typeNumber(*f, "005");
        loadItems(*f, {item("1102.0001.", "4101.0001.00", "D", "100", "A")});
        press(f->btn_search);
        QCOMPARE(seam.texts(), QStringList{"Tidak ada data dengan No.Voucher 'BR" + mm() + "005'"});
        QCOMPARE(f->Data->model()->rowCount(), 1);

        seam.onDialog([](QDialog &d) { d.reject(); return int(QDialog::Rejected); });
        QTest::mouseDClick(f->txt_kode, Qt::LeftButton);
        QCOMPARE(f->txt_no->text(), QStringLiteral("005"));
        QStringList listed;
        seam.onDialog(pickFirst(&listed));
        QTest::mouseDClick(f->txt_no, Qt::LeftButton);
        settle();
        QCOMPARE(listed, QStringList{"BR" + mm() + "004"});
        QCOMPARE(f->txt_no->text(), QStringLiteral("004"));
        QCOMPARE(f->loadedNumber(), "BR" + mm() + "004");
        QCOMPARE(column(*f, KbItemsModel::Penjelasan), QStringList{"SETORAN"});
        QCOMPARE(f->txt_tgl->date(), firstDay().addDays(3));
        QVERIFY(f->opt_B->isChecked());
        QCOMPARE(seam.dialogTitles.size(), 2);
    }

    // Reopening took the kind from the first item's cash/bank type and rewrote the prefix
    // with it, so a cash receipt on a bank account came back as a bank number and its change
    // saved a second voucher. The boxes keep the number opened; the kind follows its prefix.
    void reopenKeepsNumber_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("kode");
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("byPicker");
        QTest::addColumn<bool>("retyped");
        const struct { const char *name; const char *kode; bool cash; const char *account; bool byPicker; bool retyped; } cases[] = {
            {"cash receipt on a bank account, search", "D", true, "1102.0001.", false, false},
            {"cash receipt on a bank account, picker", "D", true, "1102.0001.", true, false},
            {"bank disbursement on a cash account, search", "C", false, "1111.0101.", false, false},
            {"bank disbursement on a cash account, picker", "C", false, "1111.0101.", true, false},
            {"cash receipt on a cash account, search", "D", true, "1111.0101.", false, false},
            {"number typed anew after opening", "D", true, "1102.0001.", false, true},
        };
        for (const auto &c : cases)
            newBackendRows(c.name, [&](QTestData &r) {
                r << QString::fromLatin1(c.kode) << c.cash << QString::fromLatin1(c.account) << c.byPicker << c.retyped;
            });
    }
    void reopenKeepsNumber()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, kode);
        QFETCH(bool, cash);
        QFETCH(QString, account);
        QFETCH(bool, byPicker);
        QFETCH(bool, retyped);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        ScriptedSeam seam;
        auto f = open(kode);
        QRadioButton *kind = cash ? f->opt_K : f->opt_B;
        press(kind);
        const QString prefix = f->txt_kode->text();
        typeNumber(*f, "057");
        const QString number = prefix + "057";
        seam.onDialog(onDetail(typeItem(account, "4101.0001.00", kode, "100", "setoran")));
        press(f->btn_additem);
        press(f->btn_tambah);
        QCOMPARE(rows(db, "SELECT DISTINCT BT_NO FROM " + transTable()), QStringList{number});

        if (byPicker) {
            seam.onDialog(pickFirst());
            QTest::mouseDClick(f->txt_kode, Qt::LeftButton);
            settle();
        } else {
            typeNumber(*f, "057");
            press(f->btn_search);
        }
        QCOMPARE(seam.texts(), QStringList());
        QCOMPARE(f->txt_kode->text(), prefix);
        QCOMPARE(f->txt_no->text(), QStringLiteral("057"));
        QCOMPARE(f->loadedNumber(), number);
        QVERIFY(kind->isChecked());
        QCOMPARE(column(*f, KbItemsModel::Penjelasan), QStringList{"SETORAN"});

        if (retyped)
            typeNumber(*f, "058");
        seam.onDialog(onDetail(typeItem(account, "4102.0001.00", kode, "5", "admin")));
        press(f->btn_additem);
        press(f->btn_ubah);
        QCOMPARE(seam.texts(), QStringList());
        const QStringList saved = rows(db, "SELECT BT_NO, NOURUT, TRAMT FROM " + transTable() + " ORDER BY BT_NO, NOURUT", {}, {2});
        if (retyped)
            QCOMPARE(saved, (QStringList{number + "|001|100.00", prefix + "058|001|100.00", prefix + "058|002|5.00"}));
        else
            QCOMPARE(saved, (QStringList{number + "|001|100.00", number + "|002|5.00"}));
        QCOMPARE(count(db, journalTable()), retyped ? 6 : 4);

        press(kind);
        typeNumber(*f, "057");
        press(f->btn_search);
        QCOMPARE(f->txt_kode->text(), prefix);
        seam.answer(ui::Answer::Yes);
        press(f->btn_hapus);
        QCOMPARE(seam.texts(), QStringList{"Hapus No.Voucher '" + number + "' ?"});
        QCOMPARE(rows(db, "SELECT DISTINCT BT_NO FROM " + transTable()), retyped ? QStringList{prefix + "058"} : QStringList());
        QCOMPARE(count(db, journalTable()), retyped ? 4 : 0);
    }

    // A receipt and a disbursement typed into the screens as a user would land in the
    // month's tables, each with its source and prefix.
    void typedVouchersLand_data() { addBackendRows("receipt and disbursement"); }
    void typedVouchersLand()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        ScriptedSeam seam;
        for (const QString kode : {"D", "C"}) {
            auto f = open(kode);
            press(f->opt_K);
            typeNumber(*f, "1");
            seam.onDialog(onDetail(typeItem("", "4101.0001.00", kode, "150000", "setoran tunai")));
            press(f->btn_additem);
            press(f->btn_tambah);
        }
        QCOMPARE(seam.texts(), QStringList());
        QCOMPARE(rows(db, "SELECT BT_NO, NOURUT, KASBANK, LAWAN, DC, TRAMT, TRDESC, SRC, JENISKB FROM " + transTable()
                              + " ORDER BY BT_NO", {}, {5}),
                 (QStringList{"CD" + mm() + "1|001|1111.0101.|4101.0001.00|C|150000.00|SETORAN TUNAI|DNP|01",
                              "CR" + mm() + "1|001|1111.0101.|4101.0001.00|D|150000.00|SETORAN TUNAI|REC|01"}));
        QCOMPARE(rows(db, "SELECT REFNO, ACCNO, DC, TK FROM " + journalTable() + " ORDER BY NOTRX"),
                 (QStringList{"CR" + mm() + "1|1111.0101.|D|1", "CR" + mm() + "1|4101.0001.00|C|2",
                              "CD" + mm() + "1|1111.0101.|C|1", "CD" + mm() + "1|4101.0001.00|D|2"}));
        QCOMPARE(count(db, "HISTRANS"), 0);
    }

    // A quote typed into the sequence is part of the number: the item's work row, the save,
    // the search, the check and "Hapus Vcr" all find the voucher by it.
    void quoteInNumber_data() { addBackendRows("quote in the sequence"); }
    void quoteInNumber()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        ScriptedSeam seam;
        auto f = open("D");
        typeNumber(*f, "o'1");
        const QString number = "BR" + mm() + "O'1";
        seam.onDialog(onDetail(typeItem("1102.0001.", "4101.0001.00", "D", "75", "jual")));
        press(f->btn_additem);
        QCOMPARE(rows(db, "SELECT BT_NO FROM HISTRANS"), QStringList{number});
        press(f->btn_tambah);
        QCOMPARE(rows(db, "SELECT BT_NO, TRAMT FROM " + transTable(), {}, {1}), QStringList{number + "|75.00"});
        QCOMPARE(count(db, "HISTRANS"), 0);

        typeNumber(*f, "o'1");
        press(f->btn_search);
        QCOMPARE(f->loadedNumber(), number);
        QCOMPARE(column(*f, KbItemsModel::Penjelasan), QStringList{"JUAL"});
        press(f->btn_tambah);
        typeNumber(*f, "o'1");
        seam.answer(ui::Answer::Yes);
        press(f->btn_hapus);
        QCOMPARE(seam.texts(), (QStringList{"No. Voucher sudah ada, gunakan Nomor lain",
                                            "Hapus No.Voucher '" + number + "' ?"}));
        QCOMPARE(count(db, transTable()) + count(db, journalTable()), 0);
    }

    // Amounts up to the largest the line dialog takes, typed into a receipt of two items,
    // are saved, reopened and saved again as the one voucher, and posted to the cent.
    void exactTypedAmounts_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("amount");
        for (const char *a : {"0.01", "123456789012.34", "899999999999.99", "900000000000.00"})
            newBackendRows(QLatin1String(a), [&a](QTestData &r) { r << QString::fromLatin1(a); });
    }
    void exactTypedAmounts()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, amount);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        Database &db = t.db();
        const MoneyAmount a = *MoneyAmount::parse(amount);
        const QString plain = a.toPlainString();
        const QString twice = (a + a).toPlainString();
        ScriptedSeam seam;
        auto f = open("D");
        press(f->opt_K);
        typeNumber(*f, "071");
        const QString number = "CR" + mm() + "071";
        seam.onDialog(onDetail(typeItem("", "4101.0001.00", "D", amount, "bunga")));
        press(f->btn_additem);
        seam.onDialog(onDetail(typeItem("", "4102.0001.00", "D", amount, "admin")));
        press(f->btn_additem);
        QCOMPARE(f->txt_nilaiVoucher->text(), (a + a).toGroupedString());
        press(f->btn_tambah);
        QCOMPARE(seam.texts(), QStringList());
        const QString sql = "SELECT BT_NO, NOURUT, TRAMT, TRAVA FROM " + transTable() + " ORDER BY BT_NO, NOURUT";
        const QStringList saved{number + "|001|" + plain + "|" + plain, number + "|002|" + plain + "|" + plain};
        QCOMPARE(rows(db, sql, {}, {2, 3}), saved);

        typeNumber(*f, "071");
        press(f->btn_search);
        QCOMPARE(seam.texts(), QStringList());
        QCOMPARE(f->loadedNumber(), number);
        QCOMPARE(column(*f, KbItemsModel::Nilai), QStringList({a.toGroupedString(), a.toGroupedString()}));
        QCOMPARE(f->txt_nilaiVoucher->text(), (a + a).toGroupedString());
        press(f->btn_ubah);
        QCOMPARE(seam.texts(), QStringList());
        QCOMPARE(rows(db, sql, {}, {2, 3}), saved);
        QCOMPARE(rows(db, "SELECT ACCNO, DC, TRAMT FROM " + journalTable() + " ORDER BY NOTRX", {}, {2}),
                 (QStringList{"1111.0101.|D|" + plain, "4101.0001.00|C|" + plain, "1111.0101.|D|" + plain,
                              "4102.0001.00|C|" + plain}));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM " + transTable() + " WHERE TRAMT = ?", {a.toVariant()}).toInt(), 2);

        db.execute(QStringLiteral("INSERT INTO JENISTR (JENISTR, KETERANGAN, DARIACC, SDACC, JUDUL, [LEVEL], DC) "
                                  "VALUES ('11001', 'PENDAPATAN', '4100', '4199.9999.99', 'T', 2, 'D')"));
        TARVIK_NO_DBERROR({
            UntypedLegList(db).prepare();
            QVERIFY(CashBankPosting(db, workMonth(), "01").run());
        });
        QCOMPARE(rows(db, "SELECT S_" + mm() + " FROM KB WHERE ACCNO = '1111.0101.'", {}, {0}), QStringList{twice});
    }
};

QTEST_MAIN(TestFormPenerimaanKb)
#include "tst_formpenerimaankb.moc"
