#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "app/lookup/formbrowse.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/stripedgrid.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "transactions/cashbank/formdetailtransaksi.h"
#include "transactions/kbvouchertesting.h"

using namespace kbtest;

namespace {

const QString kRefused = QStringLiteral("Perkiraan ini tidak bisa di posting!\r\nSilahkan pilih perkiraan lain");

// Types into a field as a user does: click into it, type, and leave it with Tab.
void typeInto(QWidget *field, const QString &text, bool leave = true)
{
    field->setFocus();
    QTest::keyClicks(field, text);
    if (leave)
        QTest::keyClick(field, Qt::Key_Tab);
    settle();
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

QString focusName(const QWidget &dialog)
{
    QWidget *focus = dialog.focusWidget();
    return focus ? focus->objectName() : QString();
}

DetailFields editedItem(bool withPeriod, bool secondDate)
{
    DetailFields f = item("1102.0001.", "4101.0001.00", "D", "1250000.5", "  gaji maret  ", " gr-2 ",
                          withPeriod ? QDate(2017, 3, 1) : QDate(), secondDate ? QDate(2017, 5, 31) : QDate());
    f.jenisTrx = QStringLiteral("11001");
    f.rate = MoneyAmount::fromCents(150);
    return f;
}

} // namespace

class TestFormDetailTransaksi : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;

    void connect(const TestDatabase &t)
    {
        resetAppState();
        connectAppState(t.settings());
        fillAccounts(*appState().connection);
    }

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    // An add opens with the caller's account and side, the rest cleared: rate 0.00, no
    // period and both pickers on the server's date. Leaving the cash/bank box names the
    // account from KB; "Tambah" hands back the typed item, letters upper-cased, no type
    // text, rate zero and no period.
    // The rate box showed a new item's rate as "0,00" where every other amount shows "0.00":
    // the rate was text written in another locale's form, not an amount shown in the
    // program's format.
    void addMode_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("kb");
        QTest::addColumn<QString>("dc");
        QTest::addColumn<QString>("typedKb");
        QTest::addColumn<QString>("name");
        newBackendRows("cash voucher", [](QTestData &r) { r << "1111.0101." << "D" << "" << "KAS BESAR 01"; });
        newBackendRows("bank voucher", [](QTestData &r) { r << "" << "D" << "1102.0002." << "BANK MANDIRI GIRO"; });
        newBackendRows("bank voucher, C preselected", [](QTestData &r) { r << "" << "C" << "1102.0001." << "BANK BCA GIRO"; });
    }
    void addMode()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, kb);
        QFETCH(QString, dc);
        QFETCH(QString, typedKb);
        QFETCH(QString, name);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        ScriptedSeam seam;
        formDETAILTRANSAKSI d;
        d.fields = editedItem(true, true);   // what an earlier showing left
        d.fields.kb = kb;
        d.fields.dc = dc;
        d.for_edit = false;
        d.add_ok = true;
        const QDate before = getServerDate().date();
        TARVIK_NO_DBERROR(d.openDetail());
        const QDate after = getServerDate().date();
        QVERIFY(showActive(d));
        QCOMPARE(d.windowTitle(), QStringLiteral("::: Detail Transaksi"));
        QVERIFY(!d.add_ok);
        QCOMPARE(d.txt_kb->value(), kb);
        QCOMPARE(d.lbl_kb->text(), QString());
        QCOMPARE(d.txt_lawan->value(), QString());
        QCOMPARE(d.opt_c->isChecked(), dc == "C");
        QCOMPARE(d.opt_d->isChecked(), dc != "C");
        QCOMPARE(d.txt_nilai->text(), QString());
        QCOMPARE(d.txt_rate->text(), QStringLiteral("0.00"));
        QVERIFY(!d.txt_rate->isEnabled() && !d.txt_jenisTrx->isEnabled());
        QVERIFY(!d.Chk_Aktif->isChecked());
        QVERIFY(!d.txt_tgl1->isEnabled() && !d.txt_tgl2->isEnabled());
        QVERIFY(d.txt_tgl1->date() == before || d.txt_tgl1->date() == after);
        QCOMPARE(d.txt_tgl2->date(), d.txt_tgl1->date());
        QCOMPARE(focusName(d), QStringLiteral("txt_kb"));

        typeInto(d.txt_kb, typedKb);
        QCOMPARE(d.lbl_kb->text(), name);
        typeInto(d.txt_lawan, QStringLiteral("4101.0001.00"));
        QCOMPARE(d.lbl_lawan->text(), QStringLiteral("PENDAPATAN BUNGA"));
        typeInto(d.txt_nilai, QStringLiteral("2500000"));
        QCOMPARE(d.txt_nilai->text(), QStringLiteral("2,500,000.00"));
        typeInto(d.txt_keterangan, QStringLiteral("bunga maret"));
        typeInto(d.txt_giro, QStringLiteral("gr-01"));
        click(d.btn_tambah);

        QCOMPARE(seam.texts(), QStringList());
        QVERIFY(d.add_ok);
        QVERIFY(!d.isVisible());
        DetailFields expected = item(qPrintable(kb.isEmpty() ? typedKb : kb), "4101.0001.00", qPrintable(dc),
                                     "2500000", "BUNGA MARET", "GR-01");
        QCOMPARE(d.fields, expected);
    }

    // An edit shows the caller's item: names of both accounts, texts trimmed, type and rate
    // as passed, the period ticked only when both dates are there. "Tambah" hands back the
    // side changed to C, type and rate as passed, the period or none.
    void editMode_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("secondDate");
        newBackendRows("with both period dates", [](QTestData &r) { r << true; });
        newBackendRows("with only the first date", [](QTestData &r) { r << false; });
    }
    void editMode()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, secondDate);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        ScriptedSeam seam;
        formDETAILTRANSAKSI d;
        d.for_edit = true;
        d.fields = editedItem(true, secondDate);
        TARVIK_NO_DBERROR(d.openDetail());
        QVERIFY(showActive(d));
        QCOMPARE(d.lbl_kb->text(), QStringLiteral("BANK BCA GIRO"));
        QCOMPARE(d.lbl_lawan->text(), QStringLiteral("PENDAPATAN BUNGA"));
        QCOMPARE(d.txt_jenisTrx->text(), QStringLiteral("11001"));
        QCOMPARE(d.txt_nilai->text(), QStringLiteral("1,250,000.50"));
        QCOMPARE(d.txt_keterangan->text(), QStringLiteral("gaji maret"));
        QCOMPARE(d.txt_giro->text(), QStringLiteral("gr-2"));
        QCOMPARE(d.txt_rate->text(), QStringLiteral("1.50"));
        QVERIFY(d.opt_d->isChecked());
        QCOMPARE(d.Chk_Aktif->isChecked(), secondDate);
        QCOMPARE(d.txt_tgl1->isEnabled(), secondDate);
        if (secondDate) {
            QCOMPARE(d.txt_tgl1->date(), QDate(2017, 3, 1));
            QCOMPARE(d.txt_tgl2->date(), QDate(2017, 5, 31));
        }

        click(d.opt_c);
        click(d.btn_tambah);
        QCOMPARE(seam.texts(), QStringList());
        QVERIFY(d.add_ok);
        DetailFields expected = editedItem(secondDate, secondDate);
        expected.dc = QStringLiteral("C");
        expected.keterangan = QStringLiteral("gaji maret");
        expected.giro = QStringLiteral("gr-2");
        QCOMPARE(d.fields, expected);
    }

    // An item stored with DC "c" (an imported voucher) opened on the debit side, and saving
    // it turned a disbursement into a receipt: the stored side is read as a code.
    void editModeShowsTheStoredSide_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("dc");
        QTest::addColumn<bool>("credit");
        for (const char *dc : {"D", "d", "D "})
            newBackendRows(QStringLiteral("stored %1").arg(dc), [&](QTestData &r) { r << QString::fromLatin1(dc) << false; });
        for (const char *dc : {"C", "c", "c "})
            newBackendRows(QStringLiteral("stored %1").arg(dc), [&](QTestData &r) { r << QString::fromLatin1(dc) << true; });
    }
    void editModeShowsTheStoredSide()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, dc);
        QFETCH(bool, credit);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        ScriptedSeam seam;
        formDETAILTRANSAKSI d;
        d.for_edit = true;
        d.fields = editedItem(true, true);
        d.fields.dc = dc;
        TARVIK_NO_DBERROR(d.openDetail());
        QVERIFY(showActive(d));
        QCOMPARE(d.opt_c->isChecked(), credit);
        QCOMPARE(d.opt_d->isChecked(), !credit);
    }

    // "Cancel", the close box and Escape leave add_ok false and the caller's item as it was,
    // whatever was changed in the fields; unticking the period disables the pickers.
    void cancelKeepsCallerItem_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("how");
        for (const char *how : {"Cancel", "close box", "Escape"})
            newBackendRows(how, [how](QTestData &r) { r << QString::fromLatin1(how); });
    }
    void cancelKeepsCallerItem()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, how);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        ScriptedSeam seam;
        formDETAILTRANSAKSI d;
        d.for_edit = true;
        d.fields = editedItem(true, true);
        TARVIK_NO_DBERROR(d.openDetail());
        QVERIFY(showActive(d));
        click(d.Chk_Aktif);
        QVERIFY(!d.txt_tgl1->isEnabled() && !d.txt_tgl2->isEnabled());
        click(d.opt_c);
        d.txt_keterangan->setText(QStringLiteral("LAIN"));
        if (how == "Cancel")
            click(d.cmdTUTUP);
        else if (how == "Escape")
            QTest::keyClick(d.txt_keterangan, Qt::Key_Escape);
        else
            d.close();
        QVERIFY(!d.isVisible());
        QVERIFY(!d.add_ok);
        QCOMPARE(d.fields, editedItem(true, true));
        QCOMPARE(seam.texts(), QStringList());
    }

    // "Tambah" checks the fields in order and stops at the first fault with its message
    // (exclamation, "Detil Transaksi"), the focus on the field named; the dialog stays open.
    void completenessChecks_data()
    {
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QStringList all{"kb", "lawan", "side", "amount", "desc"};
        QTest::newRow("nothing filled") << QStringList{} << "Kas/Bank masih kosong !" << "txt_kb";
        QTest::newRow("counter account empty") << QStringList{"kb", "side", "amount", "desc"} << "Lawan masih kosong !" << "txt_lawan";
        QTest::newRow("no side chosen") << QStringList{"kb", "lawan", "amount", "desc"} << "Debet / Credit belum dipilih !" << "txt_giro";
        QTest::newRow("amount empty") << QStringList{"kb", "lawan", "side", "desc"} << "Nilai transaksi masih kosong !" << "txt_nilai";
        QTest::newRow("amount 0") << QStringList{"kb", "lawan", "side", "zero", "desc"} << "Nilai transaksi masih kosong !" << "txt_nilai";
        QTest::newRow("description empty") << QStringList{"kb", "lawan", "side", "amount"} << "Keterangan masih kosong !" << "txt_keterangan";
    }
    void completenessChecks()
    {
        QFETCH(QStringList, filled);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        ScriptedSeam seam;
        formDETAILTRANSAKSI d;
        d.CLEAR_DETAIL();
        if (filled.contains("kb"))
            d.txt_kb->setValue(QStringLiteral("1111.0101."));
        if (filled.contains("lawan"))
            d.txt_lawan->setValue(QStringLiteral("4101.0001.00"));
        if (filled.contains("side"))
            d.opt_d->setChecked(true);
        if (filled.contains("amount"))
            d.txt_nilai->setValue(MoneyAmount::fromCents(1));
        if (filled.contains("zero"))
            d.txt_nilai->setText(QStringLiteral("0"));
        if (filled.contains("desc"))
            d.txt_keterangan->setText(QStringLiteral("X"));
        // No database here: the focus never leaves an account box.
        d.txt_giro->setFocus();
        QVERIFY(showActive(d));
        click(d.btn_tambah);
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.at(0).text, message);
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
        QCOMPARE(seam.messages.at(0).title, QStringLiteral("Detil Transaksi"));
        QVERIFY(!d.add_ok);
        QVERIFY(d.isVisible());
        if (focus != "txt_giro")
            QCOMPARE(focusName(d), focus);
    }

    // The amount box dropped a typed ".", so "1234.56" went on as 123,456.00; and an amount
    // over its limit came back as the last one without a word, after which "Tambah" said
    // the amount was empty. "." is the decimal point, "-" stays out with a beep (it went
    // unheard, so "-1234.5" read as 1,234.50 without a word), a third decimal beeps; an
    // amount too large is said, kept with the focus, and "Tambah" waits for it.
    void typedAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("refused");
        QTest::newRow("decimal point") << "1234.56" << "1,234.56" << qint64(123456) << 0 << false;
        QTest::newRow("minus dropped") << "-1234.5" << "1,234.50" << qint64(123450) << 1 << false;
        QTest::newRow("third decimal") << "1234.567" << "1,234.56" << qint64(123456) << 1 << false;
        QTest::newRow("over the limit") << "900000000000.01" << "900000000000.01" << qint64(0) << 0 << true;
    }
    void typedAmount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(qint64, cents);
        QFETCH(int, beeps);
        QFETCH(bool, refused);
        ScriptedSeam seam;
        formDETAILTRANSAKSI d;
        d.CLEAR_DETAIL();
        d.txt_kb->setValue(QStringLiteral("1111.0101."));
        d.txt_lawan->setValue(QStringLiteral("4101.0001.00"));
        d.opt_d->setChecked(true);
        d.txt_keterangan->setText(QStringLiteral("X"));
        // No database here: the focus never leaves an account box.
        d.txt_nilai->setFocus();
        QVERIFY(showActive(d));
        typeInto(d.txt_nilai, typed, false);
        QCOMPARE(seam.beeps, beeps);
        click(d.btn_tambah);
        QCOMPARE(d.txt_nilai->text(), shown);
        if (refused) {
            QVERIFY2(seam.texts().size() == 1, qPrintable(seam.texts().join("|")));
            QCOMPARE(seam.texts(), QStringList{"Nilai terlalu besar !\r\nNilai harus diantara : "
                                               "-900,000,000,000.00 s/d 900,000,000,000.00"});
            QCOMPARE(seam.messages.at(0).title, QStringLiteral("Detil Transaksi"));
            QVERIFY(!d.add_ok);
            QVERIFY(d.isVisible());
            QCOMPARE(focusName(d), QStringLiteral("txt_nilai"));
            return;
        }
        QCOMPARE(seam.texts(), QStringList());
        QVERIFY(d.add_ok);
        QCOMPARE(d.fields.nilai, MoneyAmount::fromCents(cents));
    }

    // A box whose account is not a posting account of GM0 (a heading typed exactly, or a
    // cash/bank account GM0 lacks) is refused on leaving it or on F5: two-line message,
    // box and name emptied, the focus kept.
    void refusesNonPostingAccount_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byF5");
        newBackendRows("heading as counter account", [](QTestData &r) { r << "txt_lawan" << "5000.0000.00" << false; });
        newBackendRows("KB account missing from GM0", [](QTestData &r) { r << "txt_kb" << "1103.0001." << false; });
        newBackendRows("heading, checked by F5", [](QTestData &r) { r << "txt_lawan" << "5000.0000.00" << true; });
    }
    void refusesNonPostingAccount()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, byF5);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        ScriptedSeam seam;
        formDETAILTRANSAKSI d;
        d.fields.kb = box == "txt_kb" ? QString() : QStringLiteral("1111.0101.");
        TARVIK_NO_DBERROR(d.openDetail());
        QVERIFY(showActive(d));
        auto *field = d.findChild<AccountBox *>(box);
        typeInto(field, typed, false);
        if (byF5)
            QTest::keyClick(field, Qt::Key_F5);
        else
            QTest::keyClick(field, Qt::Key_Tab);
        settle();
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.at(0).text, kRefused);
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
        QCOMPARE(seam.messages.at(0).title, QStringLiteral("Detil Transaksi"));
        QCOMPARE(field->value(), QString());
        QCOMPARE((box == "txt_kb" ? d.lbl_kb : d.lbl_lawan)->text(), QString());
        QCOMPARE(focusName(d), box);
        QVERIFY(seam.dialogTitles.isEmpty());
    }

    // A counter account typed in part opens the lookup on the posting accounts that begin
    // with it: cancelled, the box empties without a message; picked, it takes the account.
    void partialCounterAccountOpensLookup_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("pick");
        newBackendRows("lookup cancelled", [](QTestData &r) { r << false; });
        newBackendRows("account picked", [](QTestData &r) { r << true; });
    }
    void partialCounterAccountOpensLookup()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, pick);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(connect(t));
        ScriptedSeam seam;
        QStringList listed;
        seam.onDialog([&](QDialog &dialog) {
            auto &lookup = static_cast<formBROWSE &>(dialog);
            for (int row = 0; row < lookup.FLEXI->model()->rowCount(); ++row)
                listed << lookup.FLEXI->text(row, 0);
            if (pick) {
                lookup.FLEXI->selectRow(0);
                lookup.cmdOK->click();
            } else {
                lookup.reject();
            }
            return lookup.result();
        });
        formDETAILTRANSAKSI d;
        d.fields.kb = QStringLiteral("1111.0101.");
        TARVIK_NO_DBERROR(d.openDetail());
        QVERIFY(showActive(d));
        typeInto(d.txt_lawan, QStringLiteral("5"));
        QCOMPARE(listed, QStringList{"5101.0001.00"});
        QCOMPARE(seam.texts(), QStringList());
        QCOMPARE(d.txt_lawan->value(), pick ? QStringLiteral("5101.0001.00") : QString());
        QCOMPARE(d.lbl_lawan->text(), pick ? QStringLiteral("BIAYA GAJI") : QString());
    }

    // Keys: the amount box takes digits and the decimal point ("-" is dropped) and shows its
    // plain number when entered; descriptions, giro numbers and accounts arrive upper-cased;
    // Enter moves on to the next field; a cash/bank account typed up to its second dot in
    // the counter box keeps that dot.
    void keys()
    {
        formDETAILTRANSAKSI d;
        d.CLEAR_DETAIL();
        // No database here: the focus never leaves an account box.
        d.txt_nilai->setFocus();
        QVERIFY(showActive(d));
        typeInto(d.txt_nilai, QStringLiteral("-12.5"), false);
        QCOMPARE(d.txt_nilai->text(), QStringLiteral("12.5"));
        QTest::keyClick(d.txt_nilai, Qt::Key_Return);
        settle();
        QCOMPARE(focusName(d), QStringLiteral("txt_keterangan"));
        QCOMPARE(d.txt_nilai->text(), QStringLiteral("12.50"));
        d.txt_nilai->setValue(MoneyAmount::fromCents(250000050));
        d.txt_nilai->setFocus();
        QCOMPARE(d.txt_nilai->text(), QStringLiteral("2500000.5"));
        typeInto(d.txt_keterangan, QStringLiteral("setoran kas"), false);
        QCOMPARE(d.txt_keterangan->text(), QStringLiteral("SETORAN KAS"));
        typeInto(d.txt_giro, QStringLiteral("bca-0012345678"), false);
        QCOMPARE(d.txt_giro->text(), QStringLiteral("BCA-00123456"));
        d.txt_keterangan->setFocus();
        QTest::keyClicks(d.txt_keterangan, QString(50, QLatin1Char('x')));
        QCOMPARE(d.txt_keterangan->text().size(), 50);
        {
            // A longer paste was refused whole without a word: it is cut to the box, heard,
            // and upper-cased as typing it would be.
            ScriptedSeam seam;
            d.txt_keterangan->selectAll();
            QGuiApplication::clipboard()->setText(QString(300, QLatin1Char('k')));
            QTest::keyClick(d.txt_keterangan, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(d.txt_keterangan->text(), QString(50, QLatin1Char('K')));
            QCOMPARE(seam.beeps, 1);
        }
        QTest::keyClick(d.txt_keterangan, Qt::Key_Enter);
        settle();
        QCOMPARE(focusName(d), QStringLiteral("txt_giro"));
        // Typed, not set: a number the program puts in is kept as it stands.
        typeInto(d.txt_lawan, QStringLiteral("11020001"), false);
        QCOMPARE(d.txt_lawan->value(), QStringLiteral("1102.0001."));
    }
};

QTEST_MAIN(TestFormDetailTransaksi)
#include "tst_formdetailtransaksi.moc"
