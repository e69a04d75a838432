#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "data/appstate.h"
#include "support/programdriver.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

// Every working screen opens from its menu or toolbar entry with the keyboard alone, and
// starts with the focus in a field of its own, never in an empty list.

using namespace programdriver;

namespace {

constexpr int kYear = 2017;

// In the open list (and its sub-lists), moves down to each item of the path in turn and
// opens it: Right for a sub-list, Enter for the last item. False when an item is never
// reached.
bool walkOpenList(const QStringList &items)
{
    for (int n = 0; n < items.size(); ++n) {
        auto *list = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!list)
            return false;
        for (int presses = 0; !list->activeAction() || list->activeAction()->text() != items.at(n); ++presses) {
            if (presses > list->actions().size())
                return false;
            QTest::keyClick(list, Qt::Key_Down);
        }
        QTest::keyClick(list, n + 1 < items.size() ? Qt::Key_Right : Qt::Key_Return);
    }
    return true;
}

// F10, Right to the menu, down its items: the way through the menu bar.
bool throughMenuBar(mdiTARVIK &w, const QString &menu, const QStringList &items)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_F10);
    for (int presses = 0; !w.menuBar()->activeAction() || w.menuBar()->activeAction()->text() != menu; ++presses) {
        if (presses > w.menuBar()->actions().size())
            return false;
        QWidget *target = QApplication::activePopupWidget();
        QTest::keyClick(target ? target : w.menuBar(), Qt::Key_Right);
    }
    if (!QApplication::activePopupWidget())
        QTest::keyClick(w.menuBar(), Qt::Key_Down);
    return walkOpenList(items);
}

// Alt and the toolbar list's letter, then down its items. The list runs its own event loop
// while it is open: it is walked from inside that loop.
bool throughToolbar(QWidget *focus, Qt::Key letter, const QStringList &items)
{
    bool walked = false;
    QTimer::singleShot(0, [&walked, items] { walked = walkOpenList(items); });
    QTest::keyClick(focus, letter, Qt::AltModifier);
    settle();
    return walked;
}

bool isEmptyList(QWidget *w)
{
    auto *view = qobject_cast<QAbstractItemView *>(w);
    return view && (!view->model() || view->model()->rowCount() == 0);
}

} // namespace

class TestKeyboardReach : public QObject
{
    Q_OBJECT
    std::unique_ptr<programdriver::ProgramHome> m_home;

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<programdriver::ProgramHome>();
    }
    void cleanupTestCase() { m_home.reset(); }

    void everyScreenByKeyboard_data();
    void everyScreenByKeyboard();
};

void TestKeyboardReach::everyScreenByKeyboard_data()
{
    addBackendColumn();
    QTest::addColumn<QStringList>("path");   // a menu and its items, or "Alt+X" and the list's items
    QTest::addColumn<QString>("form");
    const struct { QStringList path; const char *form; } entries[] = {
        {{"DATA", "PERKIRAAN"}, "formGL_PERKIRAAN"},
        {{"DATA", "TRANSAKSI HARIAN"}, "formDATA_TRANSAKSIHARIAN"},
        {{"LISTING", "PERKIRAAN"}, "formLAPORAN_KODEPERKIRAAN"},
        {{"LISTING", "TRANSAKSI HARIAN"}, "formLAPORAN_TRANSAKSIHARIAN"},
        {{"POSTING", "CEK UNBALANCE"}, "formCHECKUNBALANCE2"},
        {{"POSTING", "CEK DATA TRANSAKSI"}, "formCHECKDATATRX"},
        {{"POSTING", "POSTING "}, "formPOSTING"},
        {{"LAPORAN", "NERACA SALDO"}, "formLAPORAN_NERACASALDO"},
        {{"LAPORAN", "BUKU BESAR (Bulanan)"}, "formLAPORAN_BUKUBESAR_BLN"},
        {{"LAPORAN", "BUKU BESAR (Tahunan)"}, "formLAPORAN_BUKUBESAR_THN"},
        {{"LAPORAN", "RUGI LABA"}, "formLAPORAN_RUGILABA1"},
        {{"LAPORAN", "NERACA"}, "formLAPORAN_NERACA1"},
        {{"PERINCIAN", "PEMASUKAN JUDUL && CATATAN"}, "formPEMASUKAN_JUDULCATATAN"},
        {{"PERINCIAN", "PEMASUKAN PERINCIAN"}, "formPEMASUKAN_PERINCIAN"},
        {{"PERINCIAN", "CETAK", "PERINCIAN"}, "formLAPORANPEMASUKAN_PERINCIAN"},
        {{"SYSTEM", "PARAMETER"}, "formPARAMETER"},
        {{"SYSTEM", "PASSWORD"}, "formUSER"},
        {{"SYSTEM", "BACKUP DATA"}, "formBACKUPDATA"},
        {{"SYSTEM", "Convert Dbf TO Sql"}, "formCONVERTDBF_to_SQL"},
        {{"CLOSING", "TUTUP TAHUN"}, "formTUTUPTAHUN"},
        {{"Alt+D", "Table Jenis Kas/Bank"}, "formJENISKB"},
        {{"Alt+D", "Master Account Kas/Bank"}, "formMASTERACCOUNT"},
        {{"Alt+D", "Jenis Transaksi Kas/Bank"}, "formJENISTRANSAKSI"},
        {{"Alt+T", "Penerimaan Kas/Bank"}, "formPENERIMAANKB"},
        {{"Alt+T", "Pengeluaran Kas/Bank"}, "formPENERIMAANKB"},
        {{"Alt+S", "Posting Data"}, "formPOSTING_KB"},
        {{"Alt+S", "Check Unbalance"}, "formUNBALANCE"},
    };
    for (const auto &e : entries)
        newBackendRows(e.path.join(QStringLiteral(" > ")), [&e](QTestData &row) {
            row << e.path << QString::fromLatin1(e.form);
        });
}

// The toolbar's lists could be opened only with the mouse, and the cash/bank vouchers and
// the unbalance check started in their empty lists, where typing does nothing.
void TestKeyboardReach::everyScreenByKeyboard()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, path);
    QFETCH(QString, form);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo, QStringLiteral("tarvik_test_keys"), kYear);
    prepareBranch(t.settings());
    ScriptedSeam seam;
    QPointer<mdiTARVIK> w = startProgram(seam, 12, kYear);
    QVERIFY2(w, qPrintable(seam.texts().join(QLatin1Char('|'))));
    seam.clear();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    const QStringList items = path.mid(1);
    bool walked = false;
    if (path.first().startsWith(QLatin1String("Alt+"))) {
        const auto letter = Qt::Key(Qt::Key_A + path.first().back().unicode() - 'A');
        walked = throughToolbar(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), letter, items);
    } else {
        walked = throughMenuBar(*w, path.first(), items);
    }
    settle();
    QVERIFY2(walked, "an item was never reached");

    QMdiSubWindow *child = w->openScreen(form);
    QVERIFY(child);
    QCOMPARE(w->mdiArea()->activeSubWindow(), child);
    // The field that has the focus within the window (the whole program's focus when the
    // platform keeps the main window active).
    QWidget *focus = child->focusWidget();
    QVERIFY2(focus && child->isAncestorOf(focus), "no field of the screen has the focus");
    if (QApplication::activeWindow() == w)
        QCOMPARE(QApplication::focusWidget(), focus);
    QVERIFY2(!isEmptyList(focus), qPrintable(focus->objectName()));
    QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join(QLatin1Char('|'))));
    endProgram(w);
}

QTEST_MAIN(TestKeyboardReach)
#include "tst_keyboardreach.moc"
