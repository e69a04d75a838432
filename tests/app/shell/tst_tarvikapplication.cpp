#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "data/appstate.h"
#include "app/shell/actiontrap.h"
#include "app/shell/mditarvik.h"
#include "app/shell/reportprinting.h"
#include "app/shell/tarvikapplication.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"

namespace {

// A print as the master-data and posting screens make it: no error box of its own.
void untrappedPrint()
{
    ReportRequest r;
    r.reportFile = QStringLiteral("KB/NOPE.RPT");
    r.dataFiles = {QStringLiteral("JenisKb")};
    r.windowTitle = QStringLiteral("Tabel Jenis Kas/Bank");
    r.formulas = reportCompanyFormulas();
    showReport(r);
}

// A screen whose closing work fails with a database error while failing is set; it traps
// the error in its handler, as every screen does, and stays open.
class FailingCloseScreen : public QWidget
{
public:
    explicit FailingCloseScreen(const bool &failing) : m_failing(failing) { setFixedSize(300, 200); }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        const bool closed = trapActionError([this] {
            if (m_failing)
                throw DbError(QStringLiteral("Invalid object name 'HISGT0'."));
        }, windowTitle());
        if (!closed)
            event->ignore();
    }

private:
    const bool &m_failing;
};

// An object whose event handler lets an error escape, as a screen that forgot its trap.
class Escaping : public QWidget
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw DbError(QStringLiteral("Invalid column name 'NOPE'."));
        if (event->type() == QEvent::Close)
            throw ReportError(ReportError::CannotOpenLayout, QStringLiteral("Unable to open the report file."));
        return QWidget::event(event);
    }
};

bool closingFails = true;

ScreenRegistry screens()
{
    ScreenRegistry r;
    r.add(QStringLiteral("formGL_PERKIRAAN"), [] { return new FailingCloseScreen(closingFails); });
    r.add(QStringLiteral("formCHECKDATATRX"), [] { return new QWidget; });
    return r;
}

QAction *toolbarButton(mdiTARVIK &w, const QString &text)
{
    for (QAction *a : w.toolBar()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

class TestTarvikApplication : public QObject
{
    Q_OBJECT
private slots:
    void untrappedErrorEndsTheActionOnly_data();
    void untrappedErrorEndsTheActionOnly();
    void lastResortForAnEscapedError();
    void failedClosingKeepsTheScreen();
    void exitIgnoresClosingErrors();
};

void TestTarvikApplication::untrappedErrorEndsTheActionOnly_data()
{
    QTest::addColumn<std::function<void()>>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("print without an error box")
        << std::function<void()>(untrappedPrint)
        << QStringLiteral("20504 - Unable to open the report file %1/ReportGL/KB/NOPE.RPT.").arg(sourceTree())
        << "Tabel Jenis Kas/Bank ";
    QTest::newRow("database error a screen does not trap")
        << std::function<void()>([] { throw DbError(QStringLiteral("Invalid column name 'NOPE'.")); })
        << "Invalid column name 'NOPE'." << "";
}

// An error thrown in a button's slot of a screen inside the main window went through the
// event loop (which Qt does not allow, and which leaked its events); the slot traps it: it
// is shown, and the button works again afterwards.
void TestTarvikApplication::untrappedErrorEndsTheActionOnly()
{
    QFETCH(std::function<void()>, action);
    QFETCH(QString, text);
    QFETCH(QString, title);
    setReportProgramFolder(sourceTree());
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    auto *screen = new QWidget;
    screen->setWindowTitle(QStringLiteral("Tabel Jenis Kas/Bank "));
    auto *button = new QPushButton(QStringLiteral("Cetak"), screen);
    int clicks = 0;
    connect(button, &QPushButton::clicked, screen, [&] {
        ++clicks;
        trapActionError(action, screen->windowTitle());
    });
    area->addSubWindow(screen)->show();
    main.show();
    ScriptedSeam seam;

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(clicks, 2);
    QCOMPARE(seam.messages.size(), 2);
    for (const ui::Message &m : seam.messages) {
        QCOMPARE(m.text, text);
        QCOMPARE(m.icon, ui::Icon::Critical);
        QCOMPARE(m.buttons, ui::Buttons::Ok);
        QCOMPARE(m.title, title);
    }
    QVERIFY(screen->isVisible());
}

// An error that escapes a handler all the same reaches the application object, which shows
// it and ends the action; a window whose closing failed so stays open.
void TestTarvikApplication::lastResortForAnEscapedError()
{
    Escaping object;
    object.setWindowTitle(QStringLiteral("Tabel Jenis Kas/Bank"));
    object.show();
    ScriptedSeam seam;
    QEvent user(QEvent::User);
    QVERIFY(!QCoreApplication::sendEvent(&object, &user));
    QVERIFY(!object.close());
    QCOMPARE(seam.texts(), (QStringList{QStringLiteral("Invalid column name 'NOPE'."),
                                        QStringLiteral("20504 - Unable to open the report file.")}));
    QCOMPARE(seam.messages.at(0).title, QString());
    QCOMPARE(seam.messages.at(1).title, QStringLiteral("Tabel Jenis Kas/Bank"));
    QVERIFY(object.isVisible());
    {
        const SilentActionErrors silent;
        QVERIFY(!QCoreApplication::sendEvent(&object, &user));
    }
    QCOMPARE(seam.messages.size(), 2);
}

// A screen whose closing fails stays open, with the error shown; before, the closing went
// on regardless or the window could never be closed again.
void TestTarvikApplication::failedClosingKeepsTheScreen()
{
    mdiTARVIK w(screens());
    w.show();
    ScriptedSeam seam;
    closingFails = true;
    QMdiSubWindow *child = w.showScreen(QStringLiteral("formGL_PERKIRAAN"));
    QVERIFY(child);

    QVERIFY(!child->close());

    QCOMPARE(seam.texts(), QStringList{QStringLiteral("Invalid object name 'HISGT0'.")});
    QCOMPARE(seam.messages.first().icon, ui::Icon::Critical);
    QCOMPARE(w.openScreen(QStringLiteral("formGL_PERKIRAAN")), child);
    closingFails = false;
    QVERIFY(child->close());
    QVERIFY(!w.openScreen(QStringLiteral("formGL_PERKIRAAN")));
}

// "&Keluar" closes the windows with errors ignored: a failing screen ends the closing there,
// without a message; once it closes, the exit closes everything.
void TestTarvikApplication::exitIgnoresClosingErrors()
{
    appState().branchName = QStringLiteral("KALMERA");
    mdiTARVIK w(screens());
    w.show();
    ScriptedSeam seam;
    closingFails = true;
    w.showScreen(QStringLiteral("formGL_PERKIRAAN"));
    w.showScreen(QStringLiteral("formCHECKDATATRX"));
    QWidget *exitButton = w.toolBar()->widgetForAction(toolbarButton(w, QStringLiteral("&Keluar")));
    QVERIFY(exitButton);

    QTest::mouseClick(exitButton, Qt::LeftButton);

    QVERIFY(seam.messages.isEmpty());
    QVERIFY(w.isVisible());
    QVERIFY(w.openScreen(QStringLiteral("formGL_PERKIRAAN")));
    QVERIFY(w.openScreen(QStringLiteral("formCHECKDATATRX")));

    closingFails = false;
    QTest::mouseClick(exitButton, Qt::LeftButton);
    QVERIFY(seam.messages.isEmpty());
    QVERIFY(!w.isVisible());
    QVERIFY(w.mdiArea()->subWindowList().isEmpty());
}

int main(int argc, char *argv[])
{
    TarvikApplication app(argc, argv);
    TestTarvikApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tarvikapplication.moc"
