#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "app/shell/reportrequest.h"
#include "app/shell/screenregistry.h"

class QAction;
class QIcon;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

// The main window: menus and the toolbar tblMAIN open every working screen as a child
// window with a single instance; the status bar shows the product, the user and the
// working period; two prints of its own. Caption, status texts and the items disabled for
// the user's level and the working month are set from AppState when it opens and stay so.
class mdiTARVIK : public QMainWindow
{
    Q_OBJECT
public:
    explicit mdiTARVIK(QWidget *parent = nullptr);
    // With another set of screens than the program's (tests).
    explicit mdiTARVIK(const ScreenRegistry &screens, QWidget *parent = nullptr);
    ~mdiTARVIK() override;

    QMdiArea *mdiArea() const { return m_area; }
    QToolBar *toolBar() const { return m_toolbar; }
    // The caption set when it opened: "PT. KALMERA VURADOD INDONESIA - " and the branch.
    // The title shown differs while a maximised child window adds its own to it.
    QString caption() const { return m_caption; }
    // Text of status panel 1, 2 or 3.
    QString statusText(int panel) const;

    // Shows the screen's one instance, bringing it to the front when it is open already;
    // prepare runs on the screen before every showing. nullptr when the screen is not built.
    QMdiSubWindow *showScreen(const QString &formName,
                              const std::function<void(QWidget *)> &prepare = {});
    // The open instance of the screen, or nullptr.
    QMdiSubWindow *openScreen(const QString &formName) const;
    // After a year-end closing: closes the voucher entry and posting screens and turns off
    // the items that open them and the closing.
    void lockClosedYear();

    // The main window's own prints: the layout titles and the account-check errors.
    void lapPEMASUKANJUDUL_CATATAN();
    void cetakERRTRANSAKSI();
    static ReportRequest judulCatatanRequest();
    static ReportRequest errTransaksiRequest();
    // Stands in for showReport in the two prints (tests).
    void setReportPrinter(std::function<void(const ReportRequest &)> printer);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void addMenuBarKey();
    void addCloseChildKey();
    void paintBackgroundToSize();
    void yieldKeysToChild();
    void applyAppState();
    // A menu item that opens the screen (or runs open); disabled while it is not built.
    QAction *screenItem(QMenu *menu, const QString &text, const QString &formName,
                        std::function<void()> open = {});
    QMenu *dropDownButton(const QString &text, const QIcon &icon);
    void showCashBankVoucher(const QString &kode);
    void placeChild(QMdiSubWindow *child, const QString &formName) const;
    void print(const ReportRequest &request);
    void updateStructure();
    void exitProgram();

    ScreenRegistry m_screens;
    QString m_caption;
    QMdiArea *m_area = nullptr;
    QToolBar *m_toolbar = nullptr;
    QLabel *m_panels[3] = {};
    QAction *m_password = nullptr;
    QAction *m_backup = nullptr;
    QMenu *m_closing = nullptr;
    // The main window's keys that a focused child window's own keys take over.
    QList<QAction *> m_yieldingKeys;
    QHash<QString, QPointer<QMdiSubWindow>> m_open;
    std::function<void(const ReportRequest &)> m_printer;
};
