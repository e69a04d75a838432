/*
 * Acts as the program's main window: it builds the menu bar, the toolbar and a three-panel status
 * bar. It opens each child screen at most once, through a screen registry. Every menu and toolbar
 * item made by screenItem runs its opening inside trapActionError. screenItem also disables items
 * for forms the registry lacks. showScreen reuses a visible child it tracks in m_open by form
 * name, or creates, places and focuses a new one. appState() supplies the caption, the status
 * panels, the level and month rules and the closed-year lock. Keys in m_yieldingKeys step aside
 * whenever the focused child uses the same key.
 */
#include "app/shell/mditarvik.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "app/shell/actiontrap.h"
#include "app/shell/closedyear.h"
#include "data/appstate.h"
#include "data/connection.h"
#include "app/shell/reportprinting.h"
#include "data/schemaupgrade.h"
#include "core/texthelpers.h"

namespace {

// The tooltip on items whose form the registry cannot create.
const QString notBuiltYet = QStringLiteral("Not available yet");

// The product text of status panel 1.
const QString productText = QStringLiteral("Tarvik - General Ledger");

// showScreen opens these screens without a close box or system menu, so Ctrl+F4 leaves them open
// too.
bool hasNoCloseBox(const QString &formName)
{
    static const QStringList names = {"formPEMASUKAN_JUDULCATATAN", "formPEMASUKAN_PERINCIAN", "formGL_PERKIRAAN",
                                      "formJENISKB", "formMASTERACCOUNT", "formJENISTRANSAKSI",
                                      "formPENERIMAANKB"};
    return names.contains(formName);
}

// A list without rows, where typing does nothing.
bool isEmptyList(const QWidget *w)
{
    const auto *list = qobject_cast<const QAbstractItemView *>(w);
    // A view with no model counts as empty, the same as one with zero rows.
    return list && (!list->model() || list->model()->rowCount() == 0);
}

// Where typing can start: a control Tab stops at that is enabled and shown, neither an
// empty list nor the unchosen option of a choice.
bool takesFirstFocus(const QWidget *w, const QWidget *screen)
{
    // isVisibleTo(screen) judges visibility relative to the screen, so this works before the
    // screen itself is shown.
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(screen) || isEmptyList(w))
        return false;
    const auto *option = qobject_cast<const QRadioButton *>(w);
    // An unchecked radio button is skipped, so the focus lands on the chosen option of a group;
    // any other widget passes.
    return !option || option->isChecked();
}

// A new screen starts in the field it chose itself; where that is nowhere, a disabled field
// or an empty list, in its first field in Tab order.
void startInFirstField(QWidget *screen)
{
    // A focus the screen set itself is kept when it can take typing.
    if (const QWidget *chosen = screen->focusWidget(); chosen && chosen != screen && takesFirstFocus(chosen, screen))
        return;
    // The walk follows the focus chain from the screen and stops when it loops back or leaves the
    // screen's descendants. If nothing qualifies, the focus is left as it was.
    for (QWidget *w = screen->nextInFocusChain(); w != screen && screen->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (takesFirstFocus(w, screen)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

ReportRequest mainWindowRequest(const QString &file, const QString &table, const QString &title)
{
    ReportRequest r;
    r.reportFile = file;
    r.dataFiles = {table};
    r.windowTitle = title;
    r.formulas = reportCompanyFormulas();
    // These previews open inside the main window, unlike masterform::printList.
    r.insideMainWindow = true;
    return r;
}

} // namespace

// Uses the program's screen registry.
mdiTARVIK::mdiTARVIK(QWidget *parent) : mdiTARVIK(programScreens(), parent)
{
}

mdiTARVIK::mdiTARVIK(const ScreenRegistry &screens, QWidget *parent)
    : QMainWindow(parent), m_screens(screens), m_area(new QMdiArea(this)), m_printer(&showReport)
{
    // The filter catches the viewport's resizes so the gradient is rebuilt at the new height.
    m_area->viewport()->installEventFilter(this);
    paintBackgroundToSize();
    // A maximised report preview leaves the fixed-size screens chosen after it at their own
    // size and place.
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(m_area);
    // Order matters: applyAppState writes to m_password, m_backup, m_closing and m_panels, so the
    // menus, toolbar and status bar must exist first.
    buildMenus();
    buildToolBar();
    buildStatusBar();
    applyAppState();
    addMenuBarKey();
    addCloseChildKey();
    setWindowState(Qt::WindowMaximized);
    // The destructor clears this registration only while it still points here, so a later window's
    // registration is not undone.
    setReportMainWindow(this);
}

mdiTARVIK::~mdiTARVIK()
{
    if (reportMainWindow() == this)
        setReportMainWindow(nullptr);
}

QAction *mdiTARVIK::screenItem(QMenu *menu, const QString &text, const QString &formName,
                               std::function<void()> open)
{
    // An empty open falls back to showScreen, with formName captured by value.
    if (!open)
        open = [this, formName] { showScreen(formName); };
    // A screen that fails while it opens ends the opening, never the program.
    QAction *action = menu->addAction(text, this, [this, open] { trapActionError(open, m_caption); });
    // The form name stored as data is what lockClosedYear matches against.
    action->setData(formName);
    // A custom open lambda is disabled too when its form is missing, as the two voucher items are
    // without formPENERIMAANKB.
    if (!m_screens.contains(formName)) {
        action->setEnabled(false);
        action->setToolTip(notBuiltYet);
    }
    // Qt menus hide action tooltips unless this is set.
    menu->setToolTipsVisible(true);
    return action;
}

void mdiTARVIK::buildMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *data = bar->addMenu(QStringLiteral("DATA"));
    screenItem(data, QStringLiteral("PERKIRAAN"), QStringLiteral("formGL_PERKIRAAN"));
    screenItem(data, QStringLiteral("TRANSAKSI HARIAN"), QStringLiteral("formDATA_TRANSAKSIHARIAN"));

    QMenu *listing = bar->addMenu(QStringLiteral("LISTING"));
    screenItem(listing, QStringLiteral("PERKIRAAN"), QStringLiteral("formLAPORAN_KODEPERKIRAAN"));
    screenItem(listing, QStringLiteral("TRANSAKSI HARIAN"), QStringLiteral("formLAPORAN_TRANSAKSIHARIAN"));

    QMenu *posting = bar->addMenu(QStringLiteral("POSTING"));
    screenItem(posting, QStringLiteral("CEK UNBALANCE"), QStringLiteral("formCHECKUNBALANCE2"));
    screenItem(posting, QStringLiteral("CEK DATA TRANSAKSI"), QStringLiteral("formCHECKDATATRX"));
    // Direct actions carry no form name, so the registry check and the closed-year lock never
    // disable them.
    posting->addAction(QStringLiteral("CETAK ERROR TRANSAKSI"), this, &mdiTARVIK::cetakERRTRANSAKSI);
    posting->addSeparator();
    screenItem(posting, QStringLiteral("POSTING "), QStringLiteral("formPOSTING"));

    QMenu *laporan = bar->addMenu(QStringLiteral("LAPORAN"));
    screenItem(laporan, QStringLiteral("NERACA SALDO"), QStringLiteral("formLAPORAN_NERACASALDO"));
    screenItem(laporan, QStringLiteral("BUKU BESAR (Bulanan)"), QStringLiteral("formLAPORAN_BUKUBESAR_BLN"));
    screenItem(laporan, QStringLiteral("BUKU BESAR (Tahunan)"), QStringLiteral("formLAPORAN_BUKUBESAR_THN"));
    screenItem(laporan, QStringLiteral("RUGI LABA"), QStringLiteral("formLAPORAN_RUGILABA1"));
    screenItem(laporan, QStringLiteral("NERACA"), QStringLiteral("formLAPORAN_NERACA1"));

    // "&&" shows the ampersand itself.
    QMenu *perincian = bar->addMenu(QStringLiteral("PERINCIAN"));
    screenItem(perincian, QStringLiteral("PEMASUKAN JUDUL && CATATAN"), QStringLiteral("formPEMASUKAN_JUDULCATATAN"));
    screenItem(perincian, QStringLiteral("PEMASUKAN PERINCIAN"), QStringLiteral("formPEMASUKAN_PERINCIAN"));
    perincian->addSeparator();
    QMenu *cetak = perincian->addMenu(QStringLiteral("CETAK"));
    cetak->addAction(QStringLiteral("DAFTAR JUDUL"), this, &mdiTARVIK::lapPEMASUKANJUDUL_CATATAN);
    screenItem(cetak, QStringLiteral("PERINCIAN"), QStringLiteral("formLAPORANPEMASUKAN_PERINCIAN"));

    QMenu *system = bar->addMenu(QStringLiteral("SYSTEM"));
    screenItem(system, QStringLiteral("PARAMETER"), QStringLiteral("formPARAMETER"));
    system->addSeparator();
    // Kept so that applyAppState can disable it for users above level 2.
    m_password = screenItem(system, QStringLiteral("PASSWORD"), QStringLiteral("formUSER"));
    system->addSeparator();
    m_backup = screenItem(system, QStringLiteral("BACKUP DATA"), QStringLiteral("formBACKUPDATA"));
    system->addSeparator();
    system->addAction(QStringLiteral("UPDATE STRUCTURE"), this, &mdiTARVIK::updateStructure);
    screenItem(system, QStringLiteral("Convert Dbf TO Sql"), QStringLiteral("formCONVERTDBF_to_SQL"));

    // What "PINDAHKAN DATA" would do is not settled: it is shown and does nothing.
    m_closing = bar->addMenu(QStringLiteral("CLOSING"));
    m_closing->addAction(QStringLiteral("PINDAHKAN DATA"));
    m_closing->addSeparator();
    // The whole CLOSING menu is enabled only in month 12, per applyAppState.
    screenItem(m_closing, QStringLiteral("TUTUP TAHUN"), QStringLiteral("formTUTUPTAHUN"));
}

// A button whose list opens from its arrow; a click on its face does nothing. The Alt
// letter of its text opens the list too.
QMenu *mdiTARVIK::dropDownButton(const QString &text, const QIcon &icon)
{
    QAction *action = m_toolbar->addAction(icon, text);
    auto *list = new QMenu(this);
    list->setToolTipsVisible(true);
    action->setMenu(list);
    // widgetForAction gives the tool button the toolbar made for the action.
    auto *button = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(action));
    // The arrow opens the list. The face triggers the action, which has no slot.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    auto *key = new QAction(this);
    // QKeySequence::mnemonic turns "&Data" into Alt+D. The key is listed in m_yieldingKeys so that
    // a child using the same Alt key wins.
    key->setShortcut(QKeySequence::mnemonic(text));
    connect(key, &QAction::triggered, button, &QToolButton::showMenu);
    addAction(key);
    m_yieldingKeys << key;
    return list;
}

void mdiTARVIK::buildToolBar()
{
    m_toolbar = addToolBar(QStringLiteral("tblMAIN"));
    m_toolbar->setObjectName(QStringLiteral("tblMAIN"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QStyle *s = style();
    m_toolbar->addSeparator();

    QMenu *data = dropDownButton(QStringLiteral("&Data"), s->standardIcon(QStyle::SP_FileDialogDetailedView));
    screenItem(data, QStringLiteral("Table Jenis Kas/Bank"), QStringLiteral("formJENISKB"));
    screenItem(data, QStringLiteral("Master Account Kas/Bank"), QStringLiteral("formMASTERACCOUNT"));
    screenItem(data, QStringLiteral("Jenis Transaksi Kas/Bank"), QStringLiteral("formJENISTRANSAKSI"));

    QMenu *transaksi = dropDownButton(QStringLiteral("&Transaksi"), s->standardIcon(QStyle::SP_FileDialogContentsView));
    // Both items open the same form and differ only in the "sKODE" property, "D" or "C". An
    // already open voucher screen is switched by the same property.
    screenItem(transaksi, QStringLiteral("Penerimaan Kas/Bank"), QStringLiteral("formPENERIMAANKB"),
               [this] { showCashBankVoucher(QStringLiteral("D")); });
    screenItem(transaksi, QStringLiteral("Pengeluaran Kas/Bank"), QStringLiteral("formPENERIMAANKB"),
               [this] { showCashBankVoucher(QStringLiteral("C")); });

    // What "&Report" would do is not settled: it is shown and does nothing.
    m_toolbar->addAction(s->standardIcon(QStyle::SP_FileIcon), QStringLiteral("&Report"));

    QMenu *sistem = dropDownButton(QStringLiteral("&Sistem"), s->standardIcon(QStyle::SP_ComputerIcon));
    screenItem(sistem, QStringLiteral("Posting Data"), QStringLiteral("formPOSTING_KB"));
    screenItem(sistem, QStringLiteral("Check Unbalance"), QStringLiteral("formUNBALANCE"));

    m_toolbar->addSeparator();
    // Keluar closes the windows through exitProgram rather than closing the main window.
    m_toolbar->addAction(s->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Keluar"), this,
                         &mdiTARVIK::exitProgram);
}

// F10 opens the first menu, as on the branches' PCs; Alt reaches the menu bar as the
// style lets it.
void mdiTARVIK::addMenuBarKey()
{
    auto *f10 = new QAction(this);
    f10->setShortcut(Qt::Key_F10);
    // buildMenus ran first, so the first action, DATA, exists.
    connect(f10, &QAction::triggered, this, [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
    addAction(f10);
}

// Ctrl+F4 closes the child window in front as its close box does; a window without a
// close box stays.
void mdiTARVIK::addCloseChildKey()
{
    auto *key = new QAction(this);
    key->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(key, &QAction::triggered, this, [this] {
        QMdiSubWindow *child = m_area->activeSubWindow();
        // Only children opened with a close box carry this hint.
        if (child && (child->windowFlags() & Qt::WindowCloseButtonHint))
            child->close();
    });
    addAction(key);
    m_yieldingKeys << key;
}

// The gradient spans the whole background, whatever part of it is repainted.
void mdiTARVIK::paintBackgroundToSize()
{
    // The gradient runs down the viewport's full height. qMax(1, …) keeps it non-zero before the
    // viewport has a size.
    QLinearGradient background(0, 0, 0, qMax(1, m_area->viewport()->height()));
    background.setColorAt(0, QColor(0x2f, 0x4f, 0x6f));
    background.setColorAt(1, QColor(0x12, 0x24, 0x36));
    m_area->setBackground(background);
}

// The focused child window's own keys (access keys of buttons, labels of fields and group
// boxes; shortcuts, its window menu's among them) win over the main window's.
void mdiTARVIK::yieldKeysToChild()
{
    QWidget *focus = QApplication::focusWidget();
    QMdiSubWindow *child = nullptr;
    // Walks up from the focus widget to its subwindow. With the focus outside every child, no
    // child keys are collected and every yielding key is re-enabled.
    for (QWidget *w = focus; w && !child; w = w->parentWidget())
        child = qobject_cast<QMdiSubWindow *>(w);
    QList<QKeySequence> childKeys;
    const auto addShortcuts = [&childKeys](const QList<QAction *> &actions) {
        for (QAction *a : actions)
            if (a->isEnabled())
                childKeys << a->shortcuts();
    };
    if (child) {
        addShortcuts(child->actions());
        // A subwindow may have no system menu.
        if (child->systemMenu())
            addShortcuts(child->systemMenu()->actions());
        for (QWidget *w : child->findChildren<QWidget *>()) {
            if (!w->isVisible() || !w->isEnabled())
                continue;
            // A button "&Save" claims Alt+S.
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                childKeys << QKeySequence::mnemonic(b->text());
            else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
                childKeys << QKeySequence::mnemonic(l->text());
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                childKeys << QKeySequence::mnemonic(g->title());
            addShortcuts(w->actions());
        }
    }
    for (QAction *key : std::as_const(m_yieldingKeys))
        key->setEnabled(!childKeys.contains(key->shortcut()));
}

bool mdiTARVIK::event(QEvent *event)
{
    // Sent before a key is matched against the shortcuts.
    if (event->type() == QEvent::ShortcutOverride)
        yieldKeysToChild();
    // Other events pass through unchanged.
    return QMainWindow::event(event);
}

bool mdiTARVIK::eventFilter(QObject *watched, QEvent *event)
{
    // Only the viewport's resizes repaint; every event is still passed on.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        paintBackgroundToSize();
    return QMainWindow::eventFilter(watched, event);
}

void mdiTARVIK::buildStatusBar()
{
    // Three panels; the first takes the spare width (stretch 1).
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panels[i]->setObjectName(QStringLiteral("StatusBar1_panel%1").arg(i + 1));
        statusBar()->addWidget(m_panels[i], i == 0 ? 1 : 0);
    }
    m_panels[0]->setText(productText);
}

void mdiTARVIK::applyAppState()
{
    const AppState &state = appState();
    // trimBlanks strips only code 32 from the branch name.
    m_caption = QStringLiteral("PT. KALMERA VURADOD INDONESIA - ") + trimBlanks(state.branchName);
    setWindowTitle(m_caption);
    m_panels[1]->setText(state.userName);
    // The year with the blank that stands for its sign: "03 /  2017".
    m_panels[2]->setText(QStringLiteral("%1 /  %2").arg(state.periodMonth, 2, 10, QLatin1Char('0')).arg(state.periodYear));
    // Levels 3 and 4 lose PASSWORD and BACKUP DATA.
    if (state.userLevel > 2) {
        m_password->setEnabled(false);
        m_backup->setEnabled(false);
    }
    // For any month but 12, the CLOSING menu stays disabled for the window's life.
    if (state.periodMonth != 12)
        m_closing->menuAction()->setEnabled(false);
}

QString mdiTARVIK::statusText(int panel) const
{
    // Panels are numbered from 1: statusText(3) gives the period, and 0 or 4 give "".
    return panel >= 1 && panel <= 3 ? m_panels[panel - 1]->text() : QString();
}

QMdiSubWindow *mdiTARVIK::openScreen(const QString &formName) const
{
    QMdiSubWindow *child = m_open.value(formName);
    // A child that is missing or hidden counts as not open, so showScreen creates a new one.
    return child && !child->isHidden() ? child : nullptr;
}

void mdiTARVIK::lockClosedYear()
{
    // findChildren searches recursively, so it reaches the menu and toolbar items. Both voucher
    // items share formPENERIMAANKB and are disabled together.
    for (QAction *action : findChildren<QAction *>())
        if (closedyear::locksScreen(action->data().toString()))
            action->setEnabled(false);
    const QStringList names = m_open.keys();
    for (const QString &name : names) {
        QMdiSubWindow *child = openScreen(name);
        // Only screens that closesScreen names are closed; the closing screen stays.
        if (child && closedyear::closesScreen(name))
            child->close();
    }
}

QMdiSubWindow *mdiTARVIK::showScreen(const QString &formName, const std::function<void(QWidget *)> &prepare)
{
    // The refusal comes before the open-child lookup, so even an open locked screen is not brought
    // forward.
    if (appState().yearClosed && closedyear::locksScreen(formName)) {
        closedyear::tellRestart();
        return nullptr;
    }
    if (QMdiSubWindow *child = openScreen(formName)) {
        // prepare runs again on a reused screen, so the voucher's kode follows the item chosen.
        if (prepare)
            prepare(child->widget());
        if (child->isMinimized())
            child->showNormal();
        m_area->setActiveSubWindow(child);
        return child;
    }
    QWidget *screen = m_screens.create(formName);
    // An unknown form name shows nothing and returns null.
    if (!screen)
        return nullptr;
    if (screen->objectName().isEmpty())
        screen->setObjectName(formName);
    if (prepare)
        prepare(screen);
    // CustomizeWindowHint with only the title hint leaves out the minimise and maximise buttons.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (!hasNoCloseBox(formName))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    QMdiSubWindow *child = m_area->addSubWindow(screen, flags);
    // The subwindow is deleted when it closes.
    child->setAttribute(Qt::WA_DeleteOnClose);
    // Sized before placing, because placeChild centres by the child's size.
    child->adjustSize();
    placeChild(child, formName);
    m_open.insert(formName, child);
    child->show();
    m_area->setActiveSubWindow(child);
    // Focus is chosen after show and activation, when the widgets are visible.
    startInFirstField(screen);
    return child;
}

// Centred horizontally, at a third of the free height; the legacy import centred both ways.
void mdiTARVIK::placeChild(QMdiSubWindow *child, const QString &formName) const
{
    const QSize area = m_area->viewport()->size();
    // A child taller than the area gets free height 0, so top is 0.
    const int freeHeight = qMax(0, area.height() - child->height());
    // An area 900 high with a child 300 high leaves 600 free: top is 200, or 300 for the convert
    // screen.
    const int top = formName == QLatin1String("formCONVERTDBF_to_SQL") ? freeHeight / 2 : freeHeight / 3;
    // An area 1200 wide with a child 600 wide gives x = 300.
    child->move(qMax(0, (area.width() - child->width()) / 2), top);
}

void mdiTARVIK::showCashBankVoucher(const QString &kode)
{
    // kode is captured by value and set before a new screen is shown.
    showScreen(QStringLiteral("formPENERIMAANKB"), [kode](QWidget *screen) { screen->setProperty("sKODE", kode); });
}

ReportRequest mdiTARVIK::judulCatatanRequest()
{
    return mainWindowRequest(QStringLiteral("PemasukanJudul_Catatan.RPT"), QStringLiteral("TL0"),
                             QStringLiteral("Pemasukan Judul & Catatan"));
}

ReportRequest mdiTARVIK::errTransaksiRequest()
{
    return mainWindowRequest(QStringLiteral("ERRORTRANSAKSI.RPT"), QStringLiteral("ERROR"),
                             QStringLiteral("Kesalahan pada Transaksi"));
}

void mdiTARVIK::lapPEMASUKANJUDUL_CATATAN()
{
    print(judulCatatanRequest());
}

void mdiTARVIK::cetakERRTRANSAKSI()
{
    print(errTransaksiRequest());
}

void mdiTARVIK::setReportPrinter(std::function<void(const ReportRequest &)> printer)
{
    m_printer = std::move(printer);
}

// A failed print shows the engine's number and description under the main window's caption.
void mdiTARVIK::print(const ReportRequest &request)
{
    // m_printer is showReport unless setReportPrinter replaced it.
    trapPrintError([&] { m_printer(request); }, m_caption);
}

void mdiTARVIK::updateStructure()
{
    // Without a connection, the item does nothing and shows no message.
    if (appState().connection)
        trapActionError([] { SchemaUpgrade(*appState().connection).updateStructure(); }, m_caption);
}

// Closes every window; a window that refuses to close, or fails while closing, ends the
// closing there, silently.
void mdiTARVIK::exitProgram()
{
    // The guard lasts until the function returns, so trapped errors inside unloadAllForms show
    // nothing, and the catch swallows anything else.
    const SilentActionErrors silent;
    try {
        unloadAllForms();
    } catch (...) {
    }
}

void mdiTARVIK::closeEvent(QCloseEvent *event)
{
    for (QMdiSubWindow *child : m_area->subWindowList()) {
        // The first child that refuses keeps the main window open. Children closed before it stay
        // closed.
        if (!child->isHidden() && !child->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
