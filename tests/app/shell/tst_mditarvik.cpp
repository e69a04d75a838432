/*
 * Tests the main MDI window mdiTARVIK: its caption and status fields, how menus and toolbar are
 * gated by user level, month and registered screens, how screens open, come back, are placed and
 * close, and how its prints and failures are shown. Every screen comes from a ScreenRegistry of
 * DummyScreen factories, which count each creation in created. Each test first writes the session
 * into the shared application state with setSession, then builds the window. Entries are found by
 * their shown texts through entry and usable, and results are read back through openScreen,
 * shownForm and a ScriptedSeam that records message boxes instead of showing them. Tests that
 * print or update the structure also open a test database per backend and put its connection into
 * the application state, resetting it afterwards.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "data/appstate.h"
#include "app/shell/mditarvik.h"
#include "app/shell/reportprinting.h"
#include "platform/report/reportpreview.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"

namespace {

// The forms registered by default. dummyScreens gives each of them a factory, so no entry is
// disabled for want of a screen unless a test passes a shorter list.
const QStringList allForms = {
    "formGL_PERKIRAAN", "formDATA_TRANSAKSIHARIAN", "formLAPORAN_KODEPERKIRAAN",
    "formLAPORAN_TRANSAKSIHARIAN", "formCHECKUNBALANCE2", "formCHECKDATATRX", "formPOSTING",
    "formLAPORAN_NERACASALDO", "formLAPORAN_BUKUBESAR_BLN", "formLAPORAN_BUKUBESAR_THN",
    "formLAPORAN_RUGILABA1", "formLAPORAN_NERACA1", "formPEMASUKAN_JUDULCATATAN",
    "formPEMASUKAN_PERINCIAN", "formLAPORANPEMASUKAN_PERINCIAN", "formPARAMETER", "formUSER",
    "formBACKUPDATA", "formCONVERTDBF_to_SQL", "formTUTUPTAHUN", "formJENISKB",
    "formMASTERACCOUNT", "formJENISTRANSAKSI", "formPENERIMAANKB", "formPOSTING_KB", "formUNBALANCE"};

// A screen of fixed size with one field; it may refuse to close.
class DummyScreen : public QWidget
{
public:
    // The fixed size keeps the child window's size, and so the placement arithmetic, the same on
    // each run. The single line edit is where the keyboard tests put the focus.
    explicit DummyScreen(bool refuseClose) : m_refuseClose(refuseClose)
    {
        setFixedSize(320, 200);
        new QLineEdit(this);
    }
    QLineEdit *field() const { return findChild<QLineEdit *>(); }

protected:
    // Refusing leaves the event unaccepted, so the sub-window stays open, and in
    // exitClosesEverything the closing stops there.
    void closeEvent(QCloseEvent *event) override { event->setAccepted(!m_refuseClose); }

private:
    bool m_refuseClose;
};

// Counts how many times each form's factory ran. dummyScreens clears it, so it covers only the
// registry built last.
QHash<QString, int> created;

// The lambdas copy form and refusing because they run long after this loop, each time the window
// creates the screen. Only the form named by refusing gets a screen that refuses to close.
ScreenRegistry dummyScreens(const QStringList &forms = allForms, const QString &refusing = QString())
{
    created.clear();
    ScreenRegistry r;
    for (const QString &form : forms)
        r.add(form, [form, refusing] {
            ++created[form];
            return new DummyScreen(form == refusing);
        });
    return r;
}

// Writes straight into the shared application state, which outlives each test, so every test calls
// this first. The company name and branch title are reset each time, undoing any test that changed
// them.
void setSession(int level, int month, const QString &branch = "KALMERA", const QString &user = "ADMIN",
                int year = 2017)
{
    AppState &s = appState();
    s.userLevel = level;
    s.periodMonth = month;
    s.periodYear = year;
    s.branchName = branch;
    s.userName = user;
    s.companyName = "PT. KALMERA";
    s.branchTitle = "CABANG JAKARTA";
}

// Menu entries by their shown texts ({"PERINCIAN", "CETAK", "DAFTAR JUDUL"}); a path that
// starts with "tblMAIN" names a toolbar button and an item of its list.
QAction *entry(mdiTARVIK &w, const QStringList &path)
{
    // A toolbar path's first item only says where to look; the rest name the button and an item of
    // its list.
    const bool tool = path.first() == QLatin1String("tblMAIN");
    QList<QAction *> actions = tool ? w.toolBar()->actions() : w.menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &text : path.mid(tool ? 1 : 0)) {
        found = nullptr;
        for (QAction *a : actions)
            if (!a->isSeparator() && QString(a->text()).replace("&&", "&") == text)
                found = a;
        if (!found)
            return nullptr;
        // An item without a menu leaves nothing to search, so a longer path ends in nullptr.
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

// Enabled itself and inside enabled menus.
bool usable(mdiTARVIK &w, const QStringList &path)
{
    // Every prefix of the path must exist and be enabled, so {"SYSTEM", "PASSWORD"} checks SYSTEM
    // and then PASSWORD. For a toolbar path the lone "tblMAIN" prefix is skipped, since it names
    // no action.
    for (int n = 1; n <= path.size(); ++n) {
        if (path.first() == QLatin1String("tblMAIN") && n == 1)
            continue;
        QAction *a = entry(w, path.mid(0, n));
        if (!a || !a->isEnabled())
            return false;
    }
    return true;
}

// The texts of a menu's items, "-" for a separator, a submenu's items after "name >".
QStringList itemTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            texts << "-";
        else if (a->menu())
            texts << a->text() + " > " + itemTexts(a->menu()).join(" | ");
        else
            texts << a->text();
    }
    return texts;
}

QString shownForm(mdiTARVIK &w)
{
    QMdiSubWindow *active = w.mdiArea()->activeSubWindow();
    // Empty when no child is active. The tests expect the active child's widget to carry its form
    // name as its object name.
    return active ? active->widget()->objectName() : QString();
}

// Shows the main window active, opens the chart of accounts from its menu and puts the
// focus in its field; nullptr when the platform did not let it.
QLineEdit *typingInChartOfAccounts(mdiTARVIK &w)
{
    w.show();
    w.activateWindow();
    // Activation may be refused by the platform, and the caller's QVERIFY then fails on nullptr.
    if (!QTest::qWaitForWindowActive(&w))
        return nullptr;
    entry(w, {"DATA", "PERKIRAAN"})->trigger();
    // The screen is opened through the menu and then fetched with openScreen. The cast holds
    // because every factory registered in this file makes a DummyScreen.
    QLineEdit *field = static_cast<DummyScreen *>(w.openScreen("formGL_PERKIRAAN")->widget())->field();
    field->setFocus();
    // Returns the field only when it really holds the focus, so key clicks sent to it arrive where
    // the application would send them.
    return QApplication::focusWidget() == field ? field : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(QList<QStringList>)

class TestMdiTarvik : public QObject
{
    Q_OBJECT
private slots:
    void captionAndStatus_data();
    void captionAndStatus();
    void levelGating_data();
    void levelGating();
    void monthGating_data();
    void monthGating();
    void menusAndToolbarInOrder();
    void unbuiltScreensAreDisabled();
    void singleInstance_data();
    void singleInstance();
    void cashBankVoucherKode();
    void childWindowPlacement_data();
    void childWindowPlacement();
    void exitClosesEverything_data();
    void exitClosesEverything();
    void ownPrints_data();
    void ownPrints();
    void updateStructureEntry_data();
    void updateStructureEntry();
    void screenFailingToOpen_data();
    void screenFailingToOpen();
    void previewInsideMainWindow_data();
    void previewInsideMainWindow();
    void errorBoxesKeepTheCaption_data();
    void errorBoxesKeepTheCaption();
    void menuBarFromTheKeyboard_data();
    void menuBarFromTheKeyboard();
    void toolbarListsFromTheKeyboard_data();
    void toolbarListsFromTheKeyboard();
    void ctrlF4ClosesTheFrontWindow_data();
    void ctrlF4ClosesTheFrontWindow();
    void backgroundWholeWhereverRepainted();
};

void TestMdiTarvik::captionAndStatus_data()
{
    QTest::addColumn<QString>("branch");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("period");
    // Only the spaces around the branch are trimmed, so a tab stays. The period is the month in
    // two digits, then " /  ", then the year.
    QTest::newRow("blanks around the branch") << "  KALMERA GL  " << 3 << 2017
                                              << "PT. KALMERA VURADOD INDONESIA - KALMERA GL" << "03 /  2017";
    QTest::newRow("December") << "JAKARTA" << 12 << 2016 << "PT. KALMERA VURADOD INDONESIA - JAKARTA"
                              << "12 /  2016";
    QTest::newRow("only blanks are trimmed, a tab stays") << " \tBOGOR " << 7 << 2017
                                                       << "PT. KALMERA VURADOD INDONESIA - \tBOGOR" << "07 /  2017";
    QTest::newRow("no branch name") << "" << 1 << 2018 << "PT. KALMERA VURADOD INDONESIA - " << "01 /  2018";
}

void TestMdiTarvik::captionAndStatus()
{
    QFETCH(QString, branch);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QString, caption);
    QFETCH(QString, period);
    // Level 0, so no entry is gated. The user name comes back in status field 2.
    setSession(0, month, branch, "BUDI", year);
    mdiTARVIK w(dummyScreens());

    QCOMPARE(w.windowTitle(), caption);
    QVERIFY(!w.statusText(1).isEmpty());
    QCOMPARE(w.statusText(2), QStringLiteral("BUDI"));
    QCOMPARE(w.statusText(3), period);
    // The window comes up maximised, and after construction reportMainWindow() points at it.
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    QCOMPARE(reportMainWindow(), &w);
}

void TestMdiTarvik::levelGating_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("adminItems");
    // Levels 0 to 2 get the admin items; levels 3 and 4 do not.
    for (int level = 0; level <= 4; ++level)
        QTest::newRow(qPrintable(QStringLiteral("level %1").arg(level))) << level << (level <= 2);
}

// PASSWORD and BACKUP DATA are for levels 0 to 2; everything else, the toolbar included,
// stays available to every level.
void TestMdiTarvik::levelGating()
{
    QFETCH(int, level);
    QFETCH(bool, adminItems);
    setSession(level, 12);
    mdiTARVIK w(dummyScreens());

    QCOMPARE(usable(w, {"SYSTEM", "PASSWORD"}), adminItems);
    QCOMPARE(usable(w, {"SYSTEM", "BACKUP DATA"}), adminItems);
    // "POSTING " keeps the trailing space the menu text has, and toolbar paths use the button
    // texts with their "&".
    const QList<QStringList> always = {
        {"SYSTEM", "PARAMETER"}, {"SYSTEM", "UPDATE STRUCTURE"}, {"SYSTEM", "Convert Dbf TO Sql"},
        {"POSTING", "POSTING "}, {"CLOSING", "TUTUP TAHUN"}, {"tblMAIN", "&Data", "Table Jenis Kas/Bank"},
        {"tblMAIN", "&Transaksi", "Pengeluaran Kas/Bank"}, {"tblMAIN", "&Sistem", "Posting Data"},
        {"tblMAIN", "&Keluar"}};
    for (const QStringList &path : always)
        QVERIFY2(usable(w, path), qPrintable(path.join(" > ")));
}

void TestMdiTarvik::monthGating_data()
{
    QTest::addColumn<int>("month");
    for (int month = 1; month <= 12; ++month)
        QTest::newRow(qPrintable(QStringLiteral("month %1").arg(month))) << month;
}

// CLOSING is greyed as a whole except in month 12, where TUTUP TAHUN opens the closing
// screen and PINDAHKAN DATA does nothing; the toolbar is not gated.
void TestMdiTarvik::monthGating()
{
    QFETCH(int, month);
    // Level 4 is used, so the month alone decides, and only CLOSING follows it.
    setSession(4, month);
    mdiTARVIK w(dummyScreens());

    QCOMPARE(entry(w, {"CLOSING"})->isEnabled(), month == 12);
    QVERIFY(usable(w, {"tblMAIN", "&Sistem", "Check Unbalance"}));
    QVERIFY(usable(w, {"LAPORAN", "NERACA"}));
    if (month != 12)
        return;
    // In month 12, PINDAHKAN DATA is enabled but opens no sub-window.
    entry(w, {"CLOSING", "PINDAHKAN DATA"})->trigger();
    QVERIFY(w.mdiArea()->subWindowList().isEmpty());
    entry(w, {"CLOSING", "TUTUP TAHUN"})->trigger();
    QCOMPARE(shownForm(w), QStringLiteral("formTUTUPTAHUN"));
}

void TestMdiTarvik::menusAndToolbarInOrder()
{
    setSession(0, 12);
    mdiTARVIK w(dummyScreens());

    QStringList menus;
    for (QAction *a : w.menuBar()->actions())
        menus << a->text() + ": " + itemTexts(a->menu()).join(" | ");
    QCOMPARE(menus, QStringList({
        "DATA: PERKIRAAN | TRANSAKSI HARIAN",
        "LISTING: PERKIRAAN | TRANSAKSI HARIAN",
        "POSTING: CEK UNBALANCE | CEK DATA TRANSAKSI | CETAK ERROR TRANSAKSI | - | POSTING ",
        "LAPORAN: NERACA SALDO | BUKU BESAR (Bulanan) | BUKU BESAR (Tahunan) | RUGI LABA | NERACA",
        "PERINCIAN: PEMASUKAN JUDUL && CATATAN | PEMASUKAN PERINCIAN | - | CETAK > DAFTAR JUDUL | PERINCIAN",
        "SYSTEM: PARAMETER | - | PASSWORD | - | BACKUP DATA | - | UPDATE STRUCTURE | Convert Dbf TO Sql",
        "CLOSING: PINDAHKAN DATA | - | TUTUP TAHUN"}));

    QStringList buttons;
    for (QAction *a : w.toolBar()->actions()) {
        if (a->isSeparator()) {
            buttons << "-";
            continue;
        }
        auto *button = qobject_cast<QToolButton *>(w.toolBar()->widgetForAction(a));
        QVERIFY(button);
        // A button counts as a list only when it pops a menu from its arrow and its action has
        // one. The others, Report and Keluar, show only their text.
        const bool dropDown = button->popupMode() == QToolButton::MenuButtonPopup && a->menu();
        buttons << a->text() + (dropDown ? ": " + itemTexts(a->menu()).join(" | ") : QString());
    }
    // The bar begins with a separator before the first button.
    QCOMPARE(buttons, QStringList({
        "-",
        "&Data: Table Jenis Kas/Bank | Master Account Kas/Bank | Jenis Transaksi Kas/Bank",
        "&Transaksi: Penerimaan Kas/Bank | Pengeluaran Kas/Bank",
        "&Report",
        "&Sistem: Posting Data | Check Unbalance",
        "-",
        "&Keluar"}));
}

// Entries of screens not built yet stay in place, disabled, with a tooltip saying so;
// registering a screen enables its entry.
void TestMdiTarvik::unbuiltScreensAreDisabled()
{
    setSession(0, 12);
    // Only formPOSTING is registered, so every screen entry but its own is disabled. The entries
    // in own do their work without a screen from the registry and stay usable.
    mdiTARVIK w(dummyScreens({"formPOSTING"}));

    const QList<QStringList> own = {{"POSTING", "CETAK ERROR TRANSAKSI"}, {"PERINCIAN", "CETAK", "DAFTAR JUDUL"},
                                    {"SYSTEM", "UPDATE STRUCTURE"}, {"CLOSING", "PINDAHKAN DATA"},
                                    {"POSTING", "POSTING "}, {"tblMAIN", "&Report"}, {"tblMAIN", "&Keluar"}};
    for (const QStringList &path : own)
        QVERIFY2(usable(w, path), qPrintable(path.join(" > ")));
    const QList<QStringList> notBuilt = {
        {"DATA", "PERKIRAAN"}, {"DATA", "TRANSAKSI HARIAN"}, {"LISTING", "PERKIRAAN"},
        {"LISTING", "TRANSAKSI HARIAN"}, {"POSTING", "CEK UNBALANCE"}, {"POSTING", "CEK DATA TRANSAKSI"},
        {"LAPORAN", "NERACA SALDO"}, {"LAPORAN", "BUKU BESAR (Bulanan)"}, {"LAPORAN", "BUKU BESAR (Tahunan)"},
        {"LAPORAN", "RUGI LABA"}, {"LAPORAN", "NERACA"}, {"PERINCIAN", "PEMASUKAN JUDUL & CATATAN"},
        {"PERINCIAN", "PEMASUKAN PERINCIAN"}, {"PERINCIAN", "CETAK", "PERINCIAN"}, {"SYSTEM", "PARAMETER"},
        {"SYSTEM", "PASSWORD"}, {"SYSTEM", "BACKUP DATA"}, {"SYSTEM", "Convert Dbf TO Sql"},
        {"CLOSING", "TUTUP TAHUN"}, {"tblMAIN", "&Data", "Table Jenis Kas/Bank"},
        {"tblMAIN", "&Data", "Master Account Kas/Bank"}, {"tblMAIN", "&Data", "Jenis Transaksi Kas/Bank"},
        {"tblMAIN", "&Transaksi", "Penerimaan Kas/Bank"}, {"tblMAIN", "&Transaksi", "Pengeluaran Kas/Bank"},
        {"tblMAIN", "&Sistem", "Posting Data"}, {"tblMAIN", "&Sistem", "Check Unbalance"}};
    for (const QStringList &path : notBuilt) {
        QAction *a = entry(w, path);
        QVERIFY2(a && !a->isEnabled(), qPrintable(path.join(" > ")));
        QCOMPARE(a->toolTip(), QStringLiteral("Not available yet"));
    }
    // The one registered screen's entry opens it.
    entry(w, {"POSTING", "POSTING "})->trigger();
    QCOMPARE(shownForm(w), QStringLiteral("formPOSTING"));
}

void TestMdiTarvik::singleInstance_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("form");
    QTest::newRow("menu item") << QStringList{"POSTING", "CEK DATA TRANSAKSI"} << "formCHECKDATATRX";
    QTest::newRow("submenu item") << QStringList{"PERINCIAN", "CETAK", "PERINCIAN"}
                                  << "formLAPORANPEMASUKAN_PERINCIAN";
    QTest::newRow("toolbar list item") << QStringList{"tblMAIN", "&Data", "Master Account Kas/Bank"}
                                       << "formMASTERACCOUNT";
}

// Choosing the entry of an open screen brings that screen to the front with its contents;
// it is not opened a second time.
void TestMdiTarvik::singleInstance()
{
    QFETCH(QStringList, path);
    QFETCH(QString, form);
    setSession(0, 5);
    mdiTARVIK w(dummyScreens());
    w.show();

    // The first opening. The text typed into it later shows whether the same screen came back.
    entry(w, path)->trigger();
    QMdiSubWindow *first = w.openScreen(form);
    QVERIFY(first);
    auto *screen = static_cast<DummyScreen *>(first->widget());
    screen->field()->setText("typed");
    // Another screen goes to the front, so the second trigger has to bring this one forward from
    // behind.
    entry(w, {"DATA", "PERKIRAAN"})->trigger();
    QCOMPARE(shownForm(w), QStringLiteral("formGL_PERKIRAAN"));

    entry(w, path)->trigger();

    QCOMPARE(shownForm(w), form);
    QCOMPARE(w.openScreen(form), first);
    QCOMPARE(created.value(form), 1);
    // Two sub-windows remain, this screen and the chart of accounts, with no duplicate.
    QCOMPARE(w.mdiArea()->subWindowList().size(), 2);
    QCOMPARE(screen->field()->text(), QStringLiteral("typed"));

    // Closed, it opens anew.
    first->close();
    // Once closed, the next trigger runs the form's factory again, raising the count to 2.
    entry(w, path)->trigger();
    QCOMPARE(created.value(form), 2);
    QCOMPARE(shownForm(w), form);
}

// The cash/bank voucher screen is told the kind before each showing, also when it is open.
void TestMdiTarvik::cashBankVoucherKode()
{
    setSession(3, 5);
    mdiTARVIK w(dummyScreens());

    // Both toolbar entries open the one form formPENERIMAANKB. The receiving entry sets its sKODE
    // property to "D". The paying entry sets it to "C" on the screen already open, which is not
    // created again.
    entry(w, {"tblMAIN", "&Transaksi", "Penerimaan Kas/Bank"})->trigger();
    QMdiSubWindow *child = w.openScreen("formPENERIMAANKB");
    QVERIFY(child);
    QCOMPARE(child->widget()->property("sKODE").toString(), QStringLiteral("D"));

    entry(w, {"tblMAIN", "&Transaksi", "Pengeluaran Kas/Bank"})->trigger();
    QCOMPARE(w.openScreen("formPENERIMAANKB"), child);
    QCOMPARE(child->widget()->property("sKODE").toString(), QStringLiteral("C"));
    QCOMPARE(created.value("formPENERIMAANKB"), 1);
}

void TestMdiTarvik::childWindowPlacement_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("heightDivisor");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("a third of the free height") << QStringList{"LAPORAN", "RUGI LABA"} << 3 << true;
    // Only the legacy import is centred vertically as well, with the free height halved; the
    // others go to a third of it.
    QTest::newRow("legacy import centred both ways") << QStringList{"SYSTEM", "Convert Dbf TO Sql"} << 2 << true;
    QTest::newRow("layout titles without close box") << QStringList{"PERINCIAN", "PEMASUKAN JUDUL & CATATAN"}
                                                     << 3 << false;
    QTest::newRow("chart of accounts without close box") << QStringList{"DATA", "PERKIRAAN"} << 3 << false;
    QTest::newRow("cash/bank accounts without close box")
        << QStringList{"tblMAIN", "&Data", "Master Account Kas/Bank"} << 3 << false;
    QTest::newRow("cash/bank voucher without close box")
        << QStringList{"tblMAIN", "&Transaksi", "Pengeluaran Kas/Bank"} << 3 << false;
}

void TestMdiTarvik::childWindowPlacement()
{
    QFETCH(QStringList, path);
    QFETCH(int, heightDivisor);
    QFETCH(bool, closeBox);
    setSession(0, 5);
    mdiTARVIK w(dummyScreens());
    // Un-maximised and resized so that the MDI area's viewport has a known size before the child
    // is placed.
    w.setWindowState(Qt::WindowNoState);
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    entry(w, path)->trigger();

    QMdiSubWindow *child = w.mdiArea()->activeSubWindow();
    QVERIFY(child);
    const QSize area = w.mdiArea()->viewport()->size();
    // The child is centred across, and vertically the free height is divided by the row's divisor.
    // For example, a viewport of 960 by 600 and a child of 340 by 230 give x = 310 and, with
    // divisor 3, y = 123 (370 / 3 in integer division).
    QCOMPARE(child->pos(), QPoint((area.width() - child->width()) / 2, (area.height() - child->height()) / heightDivisor));
    // Screens listed without a close box must lack the close-button hint.
    QCOMPARE(bool(child->windowFlags() & Qt::WindowCloseButtonHint), closeBox);
}

void TestMdiTarvik::exitClosesEverything_data()
{
    QTest::addColumn<QString>("refusing");
    QTest::newRow("three screens open") << QString();
    QTest::newRow("a screen refuses to close") << "formCHECKDATATRX";
}

// "&Keluar" closes every window; a window that refuses ends the closing there, silently,
// and the main window stays.
void TestMdiTarvik::exitClosesEverything()
{
    QFETCH(QString, refusing);
    setSession(0, 5);
    mdiTARVIK w(dummyScreens(allForms, refusing));
    w.show();
    // Records message boxes, so that a silent stop can be checked: none may appear.
    ScriptedSeam seam;
    entry(w, {"DATA", "PERKIRAAN"})->trigger();
    entry(w, {"POSTING", "CEK DATA TRANSAKSI"})->trigger();
    entry(w, {"tblMAIN", "&Sistem", "Posting Data"})->trigger();

    // With formCHECKDATATRX refusing, the expected outcome is this: the chart of accounts opened
    // before it is gone, the posting screen opened after it is still open, and the main window
    // stays visible.
    entry(w, {"tblMAIN", "&Keluar"})->trigger();

    QVERIFY(seam.messages.isEmpty());
    QCOMPARE(w.isVisible(), !refusing.isEmpty());
    QVERIFY(!w.openScreen("formGL_PERKIRAAN"));
    QCOMPARE(w.openScreen("formCHECKDATATRX") != nullptr, !refusing.isEmpty());
    QCOMPARE(w.openScreen("formPOSTING_KB") != nullptr, !refusing.isEmpty());
}

void TestMdiTarvik::ownPrints_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("reportFile");
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<bool>("fails");
    const QStringList titles = {"PERINCIAN", "CETAK", "DAFTAR JUDUL"};
    const QStringList errors = {"POSTING", "CETAK ERROR TRANSAKSI"};
    QTest::newRow("layout titles") << titles << "PemasukanJudul_Catatan.RPT" << "TL0" << "Pemasukan Judul & Catatan" << false;
    QTest::newRow("layout titles, engine fails") << titles << "PemasukanJudul_Catatan.RPT" << "TL0" << "Pemasukan Judul & Catatan" << true;
    QTest::newRow("account-check errors") << errors << "ERRORTRANSAKSI.RPT" << "ERROR" << "Kesalahan pada Transaksi" << false;
    QTest::newRow("account-check errors, engine fails") << errors << "ERRORTRANSAKSI.RPT" << "ERROR" << "Kesalahan pada Transaksi" << true;
}

// The two prints hand their request to the report engine; a failure shows the engine's
// number and description under the main window's caption, and the window stays usable.
void TestMdiTarvik::ownPrints()
{
    QFETCH(QStringList, path);
    QFETCH(QString, reportFile);
    QFETCH(QString, dataFile);
    QFETCH(QString, windowTitle);
    QFETCH(bool, fails);
    // Level 4 and its own branch name, which shows up in the error box title, while the formulas
    // use the branch title.
    setSession(4, 5, "BANDUNG");
    appState().companyName = "PT. O'NEIL";
    mdiTARVIK w(dummyScreens());
    ScriptedSeam seam;
    QList<ReportRequest> printed;
    // Replaces the report engine with a recorder. For a failing row it throws the engine's error
    // after recording, so the request is checked either way.
    w.setReportPrinter([&](const ReportRequest &r) {
        printed << r;
        if (fails)
            throw ReportError(20535, "Unable to connect: incorrect log on parameters.");
    });

    entry(w, path)->trigger();

    QCOMPARE(printed.size(), 1);
    const ReportRequest &r = printed.first();
    QCOMPARE(r.reportFile, reportFile);
    QCOMPARE(r.dataFiles, QStringList{dataFile});
    QCOMPARE(r.windowTitle, windowTitle);
    // The company name and the branch title go into the formulas between single quotes as they
    // stand.
    QCOMPARE(r.formulas, QStringList({"Company = 'PT. O'NEIL'", "Cabang = 'CABANG JAKARTA'"}));
    // insideMainWindow asks for the preview as a child window of the main window.
    QVERIFY(r.insideMainWindow);
    QVERIFY(!r.extraViewerOption);
    QVERIFY(r.groupCondition.isEmpty() && r.sortFields.isEmpty() && r.selectionFormula.isEmpty());
    QCOMPARE(seam.messages.size(), fails ? 1 : 0);
    if (fails) {
        const ui::Message &m = seam.messages.first();
        QCOMPARE(m.text, QStringLiteral("20535 - Unable to connect: incorrect log on parameters."));
        QCOMPARE(m.icon, ui::Icon::Critical);
        QCOMPARE(m.buttons, ui::Buttons::Ok);
        // The title is the caption built from the branch name, not the branch title used in the
        // formulas.
        QCOMPARE(m.title, QStringLiteral("PT. KALMERA VURADOD INDONESIA - BANDUNG"));
    }
}

void TestMdiTarvik::updateStructureEntry_data()
{
    // One row per database backend, with no other columns.
    addBackendColumn();
    newBackendRows(QStringLiteral("database already up to date"), [](QTestData &) {});
}

// SYSTEM > UPDATE STRUCTURE runs the upgrade at once, on the program's connection.
void TestMdiTarvik::updateStructureEntry()
{
    QFETCH(Backend, backend);
    // Opens a test database with the schema for this backend, and the window works on a second
    // connection to it placed in the application state.
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    setSession(4, 5);
    appState().connection = t.openAnother();
    mdiTARVIK w(dummyScreens());
    ScriptedSeam seam;

    entry(w, {"SYSTEM", "UPDATE STRUCTURE"})->trigger();
    // Dropped at once, so no later test finds this connection in the shared state.
    appState().connection.reset();

    QCOMPARE(seam.texts(), QStringList{"CREATE/UPDATE STRUCTURE FIELD TELAH SELESAI"});
}

void TestMdiTarvik::screenFailingToOpen_data()
{
    QTest::addColumn<bool>("reportError");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // Each row's expected text is the error's message, and a report error's text also carries its
    // number.
    QTest::newRow("database error") << false << "Invalid object name 'tmpERRKB'." << "";
    QTest::newRow("report error") << true << "20504 - Unable to open the report file."
                                  << "PT. KALMERA VURADOD INDONESIA - KALMERA";
}

// An error a screen does not trap while it opens escaped the menu's slot and ended the
// program; it ends the opening only, and the main window stays usable.
void TestMdiTarvik::screenFailingToOpen()
{
    QFETCH(bool, reportError);
    QFETCH(QString, text);
    QFETCH(QString, title);
    setSession(0, 5);
    ScreenRegistry screens = dummyScreens();
    // Replaces the dummy factory for formPOSTING_KB with one that throws while the screen is being
    // made.
    screens.add("formPOSTING_KB", [reportError]() -> QWidget * {
        if (reportError)
            throw ReportError(ReportError::CannotOpenLayout, "Unable to open the report file.");
        throw DbError("Invalid object name 'tmpERRKB'.");
    });
    mdiTARVIK w(screens);
    w.show();
    ScriptedSeam seam;

    entry(w, {"tblMAIN", "&Sistem", "Posting Data"})->trigger();

    QCOMPARE(seam.messages.size(), 1);
    const ui::Message &m = seam.messages.first();
    QCOMPARE(m.text, text);
    QCOMPARE(m.icon, ui::Icon::Critical);
    QCOMPARE(m.buttons, ui::Buttons::Ok);
    // A database error's box has an empty title, and a report error's box has the caption as its
    // title.
    QCOMPARE(m.title, title);
    QVERIFY(!w.openScreen("formPOSTING_KB"));
    QVERIFY(w.mdiArea()->subWindowList().isEmpty());
    // The window still opens another screen after the failure.
    entry(w, {"tblMAIN", "&Sistem", "Check Unbalance"})->trigger();
    QCOMPARE(shownForm(w), QStringLiteral("formUNBALANCE"));
}

void TestMdiTarvik::previewInsideMainWindow_data()
{
    addBackendColumn();
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("title");
    newBackendRows("layout titles", [](QTestData &row) {
        row << QStringList{"PERINCIAN", "CETAK", "DAFTAR JUDUL"} << "Pemasukan Judul & Catatan";
    });
    newBackendRows("account-check errors", [](QTestData &row) {
        row << QStringList{"POSTING", "CETAK ERROR TRANSAKSI"} << "Kesalahan pada Transaksi";
    });
}

// The main window's prints open their preview maximised as a child window of the main
// window; a screen chosen afterwards keeps its own size and place, and the preview stays
// maximised behind it (a maximised child used to maximise every child activated after it).
void TestMdiTarvik::previewInsideMainWindow()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, path);
    QFETCH(QString, title);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    setSession(0, 5);
    appState().connection = t.openAnother();
    // The prints load their layouts from under the source tree.
    setReportProgramFolder(sourceTree());
    mdiTARVIK w(dummyScreens());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ScriptedSeam seam;
    // The chart of accounts is opened first, so the preview is not the only child.
    entry(w, {"DATA", "PERKIRAAN"})->trigger();

    entry(w, path)->trigger();

    QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join(" | ")));
    QMdiSubWindow *preview = w.mdiArea()->activeSubWindow();
    // The active child must really be a ReportPreview, not a screen.
    QVERIFY(preview && qobject_cast<ReportPreview *>(preview->widget()));
    QCOMPARE(preview->windowTitle(), title);
    QVERIFY(preview->isMaximized());
    // Maximised, the preview fills the viewport.
    QCOMPARE(preview->size(), w.mdiArea()->viewport()->size());

    entry(w, {"LAPORAN", "NERACA"})->trigger();
    QMdiSubWindow *screen = w.openScreen("formLAPORAN_NERACA1");
    QCOMPARE(w.mdiArea()->activeSubWindow(), screen);
    QVERIFY(!screen->isMaximized());
    const QSize area = w.mdiArea()->viewport()->size();
    // The later screen gets the normal placement at a third of the free height, as in
    // childWindowPlacement.
    QCOMPARE(screen->pos(), QPoint((area.width() - screen->width()) / 2, (area.height() - screen->height()) / 3));
    QVERIFY(preview->isMaximized());
    // The preview is deleted here, before the connection is reset.
    delete preview;
    appState().connection.reset();
}

void TestMdiTarvik::errorBoxesKeepTheCaption_data()
{
    addBackendColumn();
    newBackendRows("behind a maximised preview", [](QTestData &) {});
}

// While a maximised preview is open Qt shows "<caption> - [<preview>]" as the main window's
// title; the error boxes of its prints and entries took that title instead of its caption.
void TestMdiTarvik::errorBoxesKeepTheCaption()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    setSession(0, 5, "KALMERA");
    appState().connection = t.openAnother();
    setReportProgramFolder(sourceTree());
    ScreenRegistry screens = dummyScreens();
    screens.add("formPOSTING_KB", []() -> QWidget * {
        throw ReportError(ReportError::CannotOpenLayout, "Unable to open the report file.");
    });
    mdiTARVIK w(screens);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ScriptedSeam seam;
    // The maximised preview makes Qt add its title in brackets to the window title. The next line
    // confirms that state is in place before the errors happen.
    entry(w, {"POSTING", "CETAK ERROR TRANSAKSI"})->trigger();
    QVERIFY(w.mdiArea()->activeSubWindow() && w.mdiArea()->activeSubWindow()->isMaximized());
    QVERIFY2(w.windowTitle().contains("[Kesalahan pada Transaksi]"), qPrintable(w.windowTitle()));

    // A folder that cannot exist makes the next print fail, and the posting-data entry fails
    // through its throwing factory, giving two error boxes.
    setReportProgramFolder(QStringLiteral("/nonexistent"));
    entry(w, {"PERINCIAN", "CETAK", "DAFTAR JUDUL"})->trigger();
    entry(w, {"tblMAIN", "&Sistem", "Posting Data"})->trigger();
    appState().connection.reset();

    QCOMPARE(seam.messages.size(), 2);
    for (const ui::Message &m : seam.messages)
        QCOMPARE(m.title, QStringLiteral("PT. KALMERA VURADOD INDONESIA - KALMERA"));
    // caption() keeps the plain caption while the window title carries the preview's.
    QCOMPARE(w.caption(), QStringLiteral("PT. KALMERA VURADOD INDONESIA - KALMERA"));
    // Put back for the tests that follow.
    setReportProgramFolder(sourceTree());
}

void TestMdiTarvik::menuBarFromTheKeyboard_data()
{
    QTest::addColumn<bool>("f10");
    QTest::newRow("F10") << true;
    QTest::newRow("Alt") << false;
}

// The menu bar could not be reached from the keyboard with F10.
void TestMdiTarvik::menuBarFromTheKeyboard()
{
    QFETCH(bool, f10);
    setSession(0, 5);
    mdiTARVIK w(dummyScreens());
    QLineEdit *field = typingInChartOfAccounts(w);
    QVERIFY(field);
    if (f10) {
        QTest::keyClick(field, Qt::Key_F10);
    } else {
        // Alt alone is pressed with its own modifier and released without any, as a real keyboard
        // reports it.
        QTest::keyPress(field, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(field, Qt::Key_Alt, Qt::NoModifier);
    }
    QVERIFY(w.menuBar()->activeAction());
    // Either key puts the menu bar in keyboard mode with its first menu, DATA, active.
    QCOMPARE(w.menuBar()->activeAction()->text(), QStringLiteral("DATA"));
    // The two Escapes step back out of the menu bar's keyboard mode.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

void TestMdiTarvik::toolbarListsFromTheKeyboard_data()
{
    QTest::addColumn<Qt::Key>("letter");
    QTest::addColumn<bool>("childHasTheKey");
    QTest::addColumn<QString>("form");
    QTest::newRow("Alt+D: Data") << Qt::Key_D << false << "formJENISKB";
    QTest::newRow("Alt+T: Transaksi") << Qt::Key_T << false << "formPENERIMAANKB";
    QTest::newRow("Alt+S: Sistem") << Qt::Key_S << false << "formPOSTING_KB";
    QTest::newRow("Alt+S: the child's own Save wins") << Qt::Key_S << true << "formGL_PERKIRAAN";
    QTest::newRow("Alt+K: Keluar has none") << Qt::Key_K << false << "formGL_PERKIRAAN";
    QTest::newRow("Alt+R: Report has none") << Qt::Key_R << false << "formGL_PERKIRAAN";
}

// The toolbar's Data, Transaksi and Sistem lists could only be opened with the mouse: the
// screens in them were out of reach of the keyboard. Alt and the underlined letter open
// a list, Down and Enter open its first screen.
void TestMdiTarvik::toolbarListsFromTheKeyboard()
{
    QFETCH(Qt::Key, letter);
    QFETCH(bool, childHasTheKey);
    QFETCH(QString, form);
    setSession(0, 5);
    ScreenRegistry screens = dummyScreens();
    int saved = 0;
    // Replaces the chart-of-accounts screen. With childHasTheKey it carries a "&Save" button, so
    // Alt+S belongs to the child as well as to the toolbar's Sistem.
    screens.add("formGL_PERKIRAAN", [&saved, childHasTheKey] {
        auto *screen = new DummyScreen(false);
        if (childHasTheKey) {
            auto *save = new QPushButton(QStringLiteral("&Save"), screen);
            save->move(0, 40);
            QObject::connect(save, &QPushButton::clicked, [&saved] { ++saved; });
        }
        return screen;
    });
    mdiTARVIK w(screens);
    QLineEdit *field = typingInChartOfAccounts(w);
    QVERIFY(field);

    QString opened;
    // Queued before the key click so that it runs once events are processed with any list open. It
    // notes the list's first item and picks it with Down and Return. With no popup open it does
    // nothing, and opened stays empty.
    QTimer::singleShot(0, [&opened] {
        if (auto *list = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            opened = list->actions().constFirst()->text();
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }
    });
    QTest::keyClick(field, letter, Qt::AltModifier);
    // Gives the queued timer and the key's handling time to run.
    QTest::qWait(20);

    QCOMPARE(shownForm(w), form);
    // QTRY_COMPARE waits, because the button's click may arrive after the short wait.
    QTRY_COMPARE(saved, childHasTheKey ? 1 : 0);
    // Only rows that open a list pick a screen from it; the others leave the chart of accounts in
    // front.
    QCOMPARE(opened.isEmpty(), form == QLatin1String("formGL_PERKIRAAN"));
}

void TestMdiTarvik::ctrlF4ClosesTheFrontWindow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("x11Keys");
    QTest::addColumn<bool>("closes");
    // Rows marked with X11 keys have their window menu's Ctrl+F4 moved to Ctrl+W below, so the
    // application itself must answer Ctrl+F4.
    QTest::newRow("window with a close box, X11 keys") << "formPOSTING" << true << true;
    QTest::newRow("window with a close box, Windows keys") << "formPOSTING" << false << true;
    QTest::newRow("check unbalance, X11 keys") << "formUNBALANCE" << true << true;
    QTest::newRow("cash/bank voucher without a close box") << "formPENERIMAANKB" << false << false;
    QTest::newRow("master screen without a close box") << "formGL_PERKIRAAN" << true << false;
    QTest::newRow("title screen without a close box") << "formPEMASUKAN_JUDULCATATAN" << false << false;
}

// Ctrl+F4 left the child window in front open where the desktop's keys close a window with
// Ctrl+W (X11): it closes it as its close box would, and leaves a window that has no close
// box.
void TestMdiTarvik::ctrlF4ClosesTheFrontWindow()
{
    QFETCH(QString, form);
    QFETCH(bool, x11Keys);
    QFETCH(bool, closes);
    setSession(0, 5);
    mdiTARVIK w(dummyScreens());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A second screen is shown first, so closing the front one can be told apart from closing
    // everything.
    w.showScreen("formLAPORAN_NERACA1");
    QMdiSubWindow *front = w.showScreen(form);
    // The window's own menu takes its keys from the platform; the offscreen one has Windows'.
    if (x11Keys && front->systemMenu())
        for (QAction *a : front->systemMenu()->actions())
            if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4))
                a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    // The focus sits in the front screen's field, where a user's Ctrl+F4 would start.
    auto *field = static_cast<DummyScreen *>(front->widget())->field();
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);

    QTest::keyClick(field, Qt::Key_F4, Qt::ControlModifier);
    QTest::qWait(20);

    // Screens without a close box stay open. The screen behind stays open in every row.
    QCOMPARE(!w.openScreen(form), closes);
    QVERIFY(w.openScreen("formLAPORAN_NERACA1"));
}

// Closing a child window left bands in the background until something repainted it all:
// each repainted part was filled with the whole gradient.
void TestMdiTarvik::backgroundWholeWhereverRepainted()
{
    setSession(0, 5);
    mdiTARVIK w(dummyScreens());
    w.resize(800, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget *background = w.mdiArea()->viewport();
    const QImage whole = background->grab().toImage();
    const int middle = background->height() / 2;
    // A band 40 pixels high from the middle down stands for a part repainted on its own.
    const QRect part(0, middle, background->width(), 40);
    QImage repainted(background->size(), QImage::Format_ARGB32);
    repainted.fill(Qt::black);
    // Rendering only that region into a black image paints what a partial repaint would.
    background->render(&repainted, QPoint(), QRegion(part));
    // The part lands at the image's top.
    for (int y : {part.top(), part.bottom()})
        QCOMPARE(repainted.pixelColor(10, y - part.top()), whole.pixelColor(10, y));
    // Each band row must equal the same row of the whole background, which holds only if the
    // gradient spans the whole viewport. The top and bottom rows must differ, or a plain fill
    // would pass too.
    QVERIFY(whole.pixelColor(10, 0) != whole.pixelColor(10, whole.height() - 1));
}

// QTEST_MAIN supplies main(), and the moc include serves the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TestMdiTarvik)
#include "tst_mditarvik.moc"
