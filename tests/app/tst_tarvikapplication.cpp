/*
 * Checks that an exception escaping a button's slot, on a screen inside the main window's MDI
 * area, is reported as one critical OK message and ends only that click. Each data row gives the
 * action that throws, plus the message text and title expected. The test runs under a
 * TarvikApplication built in main before qExec. A ScriptedSeam records the messages in place of
 * showing them, and two clicks show that the button and its screen keep working after the first
 * error.
 */
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/appstate.h"
#include "app/reportprinting.h"
#include "app/tarvikapplication.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"

namespace {

// A print as the master-data and posting screens make it: no error box of its own.
void untrappedPrint()
{
    // The report file does not exist under the report folder, so showReport fails with the open
    // error that the first data row expects.
    ReportRequest r;
    r.reportFile = QStringLiteral("KB/NOPE.RPT");
    r.dataFiles = {QStringLiteral("JenisKb")};
    r.windowTitle = QStringLiteral("Tabel Jenis Kas/Bank");
    r.formulas = reportCompanyFormulas();
    showReport(r);
}

} // namespace

class TestTarvikApplication : public QObject
{
    Q_OBJECT
private slots:
    void untrappedErrorEndsTheActionOnly_data();
    void untrappedErrorEndsTheActionOnly();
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

// An error thrown from a button's slot of a screen inside the main window went through the
// event loop and ended the program; it is shown, and the button works again afterwards.
void TestTarvikApplication::untrappedErrorEndsTheActionOnly()
{
    QFETCH(std::function<void()>, action);
    QFETCH(QString, text);
    QFETCH(QString, title);
    // The expected open-error text begins with this same folder, followed by the ReportGL
    // subfolder.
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
        action();
    });
    area->addSubWindow(screen)->show();
    main.show();
    // Made after both windows are shown, so it records only the messages from the two clicks.
    ScriptedSeam seam;

    QTest::mouseClick(button, Qt::LeftButton);
    // The second click reaches the slot only if the first error left the event loop and the button
    // running; clicks reaching 2 proves that.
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

int main(int argc, char *argv[])
{
    TarvikApplication app(argc, argv);
    TestTarvikApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tarvikapplication.moc"
