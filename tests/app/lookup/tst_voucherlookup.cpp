/*
 * Runs browseVoucher, which lists one month's vouchers in the formBROWSETRX picker, against
 * vouchers seeded into the March and April tables. Each test installs ScriptedSeam handlers from
 * showAndAct. Each handler records the caption, title, grid rows and selection, then acts on the
 * picker and returns the dialog's result to browseVoucher. closeBox expects three handlers to
 * serve three successive calls in the order they were added.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "data/appstate.h"
#include "app/lookup/formbrowsetrx.h"
#include "app/lookup/voucherlookup.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/stripedgrid.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// March holds vouchers of every kind, one without an amount; April one cash receipt.
void addVouchers(Database &db)
{
    // Amounts are stored as text so the tests can check the display format: "1500000.00" shows as
    // "1,500,000.00", "250.5" as "250.50", "0" as "0.00" and a null amount as an empty cell.
    const struct { const char *table; const char *number; const char *amount; const char *desc; } rows[] = {
        {"TRANS03", "CR0001", "1500000.00", "Setoran kas"}, {"TRANS03", "BR0001", "250.5", "TRANSFER MASUK"},
        {"TRANS03", "CR0002", "0", "PENERIMAAN LAIN"},      {"TRANS03", "CD0001", "75.25", "BIAYA LISTRIK"},
        {"TRANS03", "BD0001", nullptr, "BAYAR HUTANG"},     {"TRANS04", "CR0003", "10", "APRIL"}};
    for (const auto &r : rows)
        db.execute(QStringLiteral("INSERT INTO %1 (BT_NO, TRAVA, TRDESC) VALUES (?, ?, ?)").arg(QLatin1String(r.table)),
                   {QString::fromLatin1(r.number), r.amount ? QVariant(QString::fromLatin1(r.amount)) : QVariant(),
                    QString::fromLatin1(r.desc)});
}

struct Shown
{
    bool opened = false;
    QString caption;
    QString title;
    QList<QStringList> rows;
    // -2 stays only if the picker never opened.
    int selected = -2;
};

QList<QStringList> gridRows(const StripedGrid *grid)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        rows << QStringList{grid->text(r, 0), grid->text(r, 1), grid->text(r, 2)};
    return rows;
}

using Act = std::function<void(formBROWSETRX &)>;

ScriptedSeam::DialogHandler showAndAct(Shown &shown, Act act)
{
    // shown is captured by reference, so it must outlive the call that opens the picker.
    return [&shown, act](QDialog &dialog) {
        auto &d = static_cast<formBROWSETRX &>(dialog);
        shown.opened = true;
        shown.caption = d.windowTitle();
        shown.title = d.title->text();
        shown.rows = gridRows(d.grdDataGrid);
        shown.selected = d.grdDataGrid->selectedRow();
        if (!showActive(d))
            qWarning("voucher picker not active");
        act(d);
        // Pending events run first, and a picker still visible afterwards is closed so that
        // d.result() reflects an ended dialog.
        settle();
        if (d.isVisible())
            d.close();
        return d.result();
    };
}

void clickOk(formBROWSETRX &d)
{
    QTest::mouseClick(d.btn_ok, Qt::LeftButton);
}

} // namespace

class TestVoucherLookup : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    // Each kind lists the month's vouchers whose numbers match it, highest number first,
    // with amounts in the program's format; OK takes the first.
    void kinds_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QList<QStringList>>("rows");
        const QStringList cr2 = {"CR0002", "0.00", "PENERIMAAN LAIN"};
        const QStringList cr1 = {"CR0001", "1,500,000.00", "Setoran kas"};
        const QStringList br1 = {"BR0001", "250.50", "TRANSFER MASUK"};
        const QStringList cd1 = {"CD0001", "75.25", "BIAYA LISTRIK"};
        const QStringList bd1 = {"BD0001", "", "BAYAR HUTANG"};
        // Numbers are listed in descending order: "R" matches CR and BR numbers anywhere in the
        // number and gives CR0002, CR0001, BR0001. April lists only its own table's voucher. The
        // last case leaves the list empty, so OK has no row to read.
        const struct { const char *name; const char *month; const char *prefix; QList<QStringList> rows; } cases[] = {
            {"cash receipts in March", "03", "CR", {cr2, cr1}},
            {"bank receipts", "03", "BR", {br1}},
            {"cash disbursements", "03", "CD", {cd1}},
            {"bank disbursements, one without an amount", "03", "BD", {bd1}},
            {"every number holding R", "03", "R", {cr2, cr1, br1}},
            {"every number holding D", "03", "D", {cd1, bd1}},
            {"cash receipts in April", "04", "CR", {{"CR0003", "10.00", "APRIL"}}},
            {"a month without vouchers of the kind", "04", "BD", {}},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << QString::fromLatin1(c.month) << QString::fromLatin1(c.prefix) << c.rows;
            });
    }
    void kinds()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, month);
        QFETCH(QString, prefix);
        QFETCH(QList<QStringList>, rows);
        TARVIK_TEST_DATABASE(t, backend);
        addVouchers(t.db());
        connectAppState(t.settings());
        ScriptedSeam seam;
        Shown shown;
        seam.onDialog(showAndAct(shown, clickOk));
        QString got;
        TARVIK_NO_DBERROR(got = browseVoucher(month, QStringLiteral("2017"), prefix));
        QVERIFY(shown.opened);
        QCOMPARE(shown.caption, QStringLiteral("::. appl KALMERA VURADOD"));
        QCOMPARE(shown.title, QStringLiteral("Daftar Voucher "));
        QCOMPARE(shown.rows, rows);
        // OK takes the first listed number, or returns an empty string when nothing is listed.
        QCOMPARE(got, rows.isEmpty() ? QString() : rows.first().first());
        if (rows.isEmpty()) {
            // OK on an empty list: nothing to read, the reason shown, nothing chosen.
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages[0].text,
                     QStringLiteral("3021 - Either BOF or EOF is True, or the current record has been deleted. "
                                    "Requested operation requires a current record."));
            QCOMPARE(seam.messages[0].icon, ui::Icon::Critical);
            QCOMPARE(seam.messages[0].title, QStringLiteral("::. appl KALMERA VURADOD"));
        } else {
            QVERIFY(seam.messages.isEmpty());
        }
    }

    // The search boxes upper-case what is typed and select the first listed voucher that
    // begins with it; a text no row begins with leaves the current row.
    void search_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("picked");
        // The list for "R" in March is CR0002, CR0001, BR0001. "cr" selects CR0002 because it is
        // listed first, "?R0001" selects CR0001 ahead of BR0001, and "x" leaves CR0002, which is
        // selected on opening. "setoran" finds "Setoran kas", so the description search ignores
        // case.
        const struct { const char *name; const char *box; const char *typed; const char *shown; const char *picked; } cases[] = {
            {"number typed in lower case", "number", "cr", "CR", "CR0002"},
            {"number prefix", "number", "cr0001", "CR0001", "CR0001"},
            {"number pattern", "number", "?R0001", "?R0001", "CR0001"},
            {"description stored in mixed case", "description", "setoran", "SETORAN", "CR0001"},
            {"description", "description", "transfer", "TRANSFER", "BR0001"},
            {"no number begins with it", "number", "x", "X", "CR0002"},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << QString::fromLatin1(c.box) << QString::fromLatin1(c.typed) << QString::fromLatin1(c.shown)
                    << QString::fromLatin1(c.picked);
            });
    }
    void search()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, picked);
        TARVIK_TEST_DATABASE(t, backend);
        addVouchers(t.db());
        connectAppState(t.settings());
        ScriptedSeam seam;
        Shown seen;
        QString boxText;
        seam.onDialog(showAndAct(seen, [&](formBROWSETRX &d) {
            // txt_target1 searches numbers and txt_target2 searches descriptions.
            QLineEdit *field = box == QLatin1String("number") ? d.txt_target1 : d.txt_target2;
            field->setFocus();
            QTest::keyClicks(field, typed);
            boxText = field->text();
            // OK is clicked after the search, so the number returned shows which row the search
            // selected.
            clickOk(d);
        }));
        QString got;
        TARVIK_NO_DBERROR(got = browseVoucher(QStringLiteral("03"), QStringLiteral("2017"), QStringLiteral("R")));
        QCOMPARE(boxText, shown);
        QCOMPARE(got, picked);
    }

    // Closing with the close box chooses nothing, also after a search selected a row and
    // after an earlier opening ended with OK.
    void closeBox_data()
    {
        addBackendRows(QStringLiteral("after OK, then after a search"));
    }
    void closeBox()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        addVouchers(t.db());
        connectAppState(t.settings());
        ScriptedSeam seam;
        Shown first;
        Shown second;
        Shown third;
        seam.onDialog(showAndAct(first, clickOk));
        seam.onDialog(showAndAct(second, [](formBROWSETRX &d) {
            QTest::keyClicks(d.txt_target1, QStringLiteral("CR0001"));
            d.close();
        }));
        seam.onDialog(showAndAct(third, [](formBROWSETRX &d) { QTest::keyClick(d.grdDataGrid, Qt::Key_Escape); }));
        QStringList got;
        // Expects CR0002 from the first opening, where OK took the top row. The second opening,
        // where a search selected CR0001 before the close box, and the third, where Escape was
        // pressed, both expect an empty string.
        TARVIK_NO_DBERROR(for (int i = 0; i < 3; ++i) got << browseVoucher(QStringLiteral("03"), QStringLiteral("2017"), QStringLiteral("CR")));
        QCOMPARE(got, (QStringList{"CR0002", "", ""}));
        QVERIFY(seam.messages.isEmpty());
    }

    // A missing month table, or a month that is none, reaches the caller; nothing is shown.
    void failures_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("month");
        newBackendRows(QStringLiteral("month table missing"), [](QTestData &row) { row << QStringLiteral("05"); });
        newBackendRows(QStringLiteral("month 13"), [](QTestData &row) { row << QStringLiteral("13"); });
    }
    void failures()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, month);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        // TRANS05 is dropped for both rows, so month 05 has no table; month 13 is expected to fail
        // as well.
        t.db().execute(QStringLiteral("DROP TABLE TRANS05"));
        ScriptedSeam seam;
        bool thrown = false;
        try {
            browseVoucher(month, QStringLiteral("2017"), QStringLiteral("CR"));
        } catch (const DbError &) {
            thrown = true;
        }
        QVERIFY(thrown);
        // No picker was shown, so the failure arose before the dialog opened.
        QVERIFY(seam.dialogTitles.isEmpty());
        QVERIFY(seam.messages.isEmpty());
    }
};

QTEST_MAIN(TestVoucherLookup)
#include "tst_voucherlookup.moc"
