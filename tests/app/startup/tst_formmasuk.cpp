/*
 * Tests the branch-choice dialog, which reads a branch list file when it is constructed and lists
 * its names in cboCABANG. Each usable line holds a name, a settings name and an optional third
 * field that marks the preselected entry. On a choice, the chosen line's settings name goes into
 * appState().settingsApp and its name into branchName. bERR2 ends true when the dialog is closed
 * without a branch taken. writeBranchList prepares or removes the file before each screen is
 * built, and messages raised while reading are captured by a ScriptedSeam created before the
 * screen. init puts text into settingsApp so each test can see that building the screen clears it.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "data/appstate.h"
#include "app/startup/formmasuk.h"
#include "data/settingsstore.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/widgethelpers.h"

namespace {

// A null pointer leaves no file at all, which missingFile relies on. Removing first ensures no
// earlier test's list remains. QVERIFY failing here only returns from this helper.
void writeBranchList(const QByteArray *content)
{
    const QString path = settingsstore::branchListPath();
    QFile::remove(path);
    if (!content)
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(*content);
}

// Texts are collected in list order with duplicates kept, so two equal names appear twice.
QStringList listed(const formMASUK &screen)
{
    QStringList names;
    for (int i = 0; i < screen.cboCABANG->count(); ++i)
        names << screen.cboCABANG->itemText(i);
    return names;
}

} // namespace

class TestFormMasuk : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init()
    {
        resetAppState();
        appState().settingsApp = QStringLiteral("left over");
    }

    // Picking an entry and pressing "OK" (the click leaves the list first).
    void choosing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("preselected");
        QTest::addColumn<int>("picked");           // -1: keep the preselection
        QTest::addColumn<bool>("bERR2");
        QTest::addColumn<QString>("settingsApp");
        QTest::addColumn<QString>("branchName");
        // A third field marks the preselected line: "South;S2;x" makes index 1 current. Picking
        // index 0 then gives settingsApp "N1" and branchName "North".
        QTest::newRow("pick North of North/South") << QByteArray("North;N1\r\nSouth;S2;x\r\n")
                                                   << QStringList{"North", "South"} << 1 << 0 << false << "N1" << "North";
        QTest::newRow("keep the default South") << QByteArray("North;N1\r\nSouth;S2;x\r\n")
                                                << QStringList{"North", "South"} << 1 << -1 << false << "S2" << "South";
        // When both lines carry a third field, the later one wins and index 1 is preselected.
        QTest::newRow("the later of two marked lines") << QByteArray("A;a;1\r\nB;b;1\r\n")
                                                       << QStringList{"A", "B"} << 1 << -1 << false << "b" << "B";
        // Both "Same" entries are listed, yet picking the first yields "second": a name maps to
        // the key of its last line.
        QTest::newRow("same name twice: the later line's key")
            << QByteArray("Same;first\r\nSame;second\r\n") << QStringList{"Same", "Same"} << -1 << 0 << false
            << "second" << "Same";
        // The line with an empty name is not listed, so "C" moves to index 1 and still brings its
        // own key "c".
        QTest::newRow("empty name skipped, keys kept") << QByteArray("A;a\r\n;orphan\r\nC;c\r\n")
                                                       << QStringList{"A", "C"} << -1 << 1 << false << "c" << "C";
        // An empty first line ends the reading, so "North" after it is never listed; "OK" then
        // reports that a branch must be chosen and bERR2 is set.
        QTest::newRow("empty first line: empty list") << QByteArray("\r\nNorth;N1\r\n") << QStringList{} << -1
                                                      << -1 << true << "" << "";
    }
    void choosing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, names);
        QFETCH(int, preselected);
        QFETCH(int, picked);
        QFETCH(bool, bERR2);
        QFETCH(QString, settingsApp);
        QFETCH(QString, branchName);
        writeBranchList(&content);
        ScriptedSeam seam;
        formMASUK screen;
        QCOMPARE(screen.windowTitle(), QString());
        // The constructor clears the value init put there, even before any choice is made.
        QCOMPARE(appState().settingsApp, QString());
        QCOMPARE(listed(screen), names);
        QCOMPARE(screen.cboCABANG->currentIndex(), preselected);
        QVERIFY(showActive(screen));
        screen.cboCABANG->setFocus();
        if (picked >= 0)
            screen.cboCABANG->setCurrentIndex(picked);
        QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
        // With nothing listed, "OK" raises the must-choose message and keeps the dialog open, so
        // the test closes it itself.
        if (names.isEmpty()) {
            QCOMPARE(seam.texts(), QStringList{QStringLiteral("Error, Nama Cabang harus dipilih ...!!")});
            QCOMPARE(seam.messages[0].icon, ui::Icon::Information);
            QCOMPARE(seam.messages[0].title, QStringLiteral("Info"));
            QVERIFY(screen.isVisible());
            screen.close();
        } else {
            QCOMPARE(seam.texts(), QStringList());
            QVERIFY(!screen.isVisible());
        }
        QCOMPARE(screen.bERR2, bERR2);
        QCOMPARE(appState().settingsApp, settingsApp);
        QCOMPARE(appState().branchName, branchName);
    }

    // A line without a settings name was listed and ended the start-up silently when
    // chosen; one naming a path wrote a settings file outside the settings folder; a line
    // of binary data widened the window past the screen. Such lines are refused, once, by
    // name, and the others can still be chosen.
    void refusedLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no settings name") << QByteArray("Lonely\r\nNorth;N1;x\r\n")
                                          << "line 1 \"Lonely\": the branch has no settings name (name;settings-name)";
        QTest::newRow("settings name is a path") << QByteArray("Evil;../../x\r\nNorth;N1;x\r\n")
                                                 << "line 1 \"Evil;../../x\": the settings name \"../../x\" is not a plain file name";
        // Since 37 and 256 share no factor, i * 37 + 11 modulo 256 runs through every byte value
        // within each 256 steps. The 3000 bytes therefore hold every byte value; the newline and
        // carriage return bytes are replaced below so the data stays on one line.
        QByteArray garbage;
        for (int i = 0; i < 3000; ++i)
            garbage += char((i * 37 + 11) % 256);
        QTest::newRow("binary data") << garbage.replace('\n', 'x').replace('\r', 'x') + "\r\nNorth;N1;x\r\n"
                                     << "line 1 is not text";
    }
    void refusedLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, refusal);
        writeBranchList(&content);
        ScriptedSeam seam;
        formMASUK screen;
        // All refused lines are reported together in one message, naming the file path and each
        // line with its reason; nothing is raised when "OK" is pressed later.
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text, QStringLiteral("The branch list %1 has lines that cannot be used; they are left out:\n%2")
                                            .arg(settingsstore::branchListPath(), refusal));
        QCOMPARE(seam.messages[0].icon, ui::Icon::None);
        // Only the valid line is listed, and its third field makes it current at index 0.
        QCOMPARE(listed(screen), QStringList{"North"});
        QCOMPARE(screen.cboCABANG->currentIndex(), 0);
        QVERIFY(showActive(screen));
        // Even with a refused binary line in the file, the window stays under 600 pixels wide.
        QVERIFY(screen.width() < 600);
        screen.cboCABANG->setFocus();
        QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
        QVERIFY(!screen.bERR2);
        QCOMPARE(appState().settingsApp, QStringLiteral("N1"));
    }

    // A name longer than the screen is wide does not widen the window; the list shows it.
    void longNameKeepsTheWindowNarrow()
    {
        // The name is 407 characters: seven of "Cabang " plus 400 W's.
        const QByteArray content = "Cabang " + QByteArray(400, 'W') + ";long\r\n";
        writeBranchList(&content);
        ScriptedSeam seam;
        formMASUK screen;
        QVERIFY(showActive(screen));
        QVERIFY(screen.width() < 600);
        // The list keeps the whole name; only the window width is held down.
        QCOMPARE(screen.cboCABANG->itemText(0), QStringLiteral("Cabang ") + QString(400, QLatin1Char('W')));
    }

    // A reading error is shown once; the list stays empty and closing ends the start-up.
    void readingErrors_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QByteArray tooMany;
        // Each of these 72 lines is well formed, so the count alone makes the file fail to read.
        for (int i = 0; i < 72; ++i)
            tooMany += "Cabang " + QByteArray::number(i) + ";C" + QByteArray::number(i) + "\r\n";
        QTest::newRow("72 lines") << tooMany;
    }
    void readingErrors()
    {
        QFETCH(QByteArray, content);
        writeBranchList(&content);
        ScriptedSeam seam;
        formMASUK screen;
        QCOMPARE(seam.messages.size(), 1);
        // Only the start of the message is checked, because the reason differs between rows.
        QVERIFY(seam.messages[0].text.startsWith(QStringLiteral("The branch list ")));
        QCOMPARE(seam.messages[0].title, QString());
        QCOMPARE(seam.messages[0].icon, ui::Icon::None);
        // After a reading error nothing is listed, not even the lines that were valid.
        QCOMPARE(screen.cboCABANG->count(), 0);
        QVERIFY(showActive(screen));
        screen.close();
        QVERIFY(screen.bERR2);
    }

    void missingFile()
    {
        writeBranchList(nullptr);
        ScriptedSeam seam;
        formMASUK screen;
        QCOMPARE(screen.cboCABANG->count(), 0);
        // A missing file raises no message while the screen is built; the messages come only when
        // "OK" is pressed.
        QCOMPARE(seam.texts(), QStringList());
        QVERIFY(showActive(screen));
        QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
        QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
        // Each click on "OK" with an empty list raises its own message, so two clicks give two.
        QCOMPARE(seam.messages.size(), 2);
        QVERIFY(screen.isVisible());
        screen.close();
        QVERIFY(screen.bERR2);
    }

    void placedAtTheUpperThird()
    {
        const QByteArray content("North;N1\r\n");
        writeBranchList(&content);
        formMASUK screen;
        QVERIFY(showActive(screen));
        const QRect free = screen.screen()->availableGeometry();
        const QRect frame = screen.frameGeometry();
        // The frame is centred across the free screen width.
        QCOMPARE(frame.left(), free.left() + (free.width() - frame.width()) / 2);
        // The frame sits a third of the spare height down: with 900 free pixels and a 300 pixel
        // frame, its top is 200 below the free area's top.
        QCOMPARE(frame.top(), free.top() + (free.height() - frame.height()) / 3);
    }

    // The close box counts as a choice only once the list has been left.
    void closeBox_data()
    {
        QTest::addColumn<bool>("leftTheList");
        QTest::newRow("list left before closing") << true;
        QTest::newRow("closed from the list") << false;
    }
    void closeBox()
    {
        QFETCH(bool, leftTheList);
        const QByteArray content("North;N1\r\nSouth;S2\r\n");
        writeBranchList(&content);
        formMASUK screen;
        QVERIFY(showActive(screen));
        screen.cboCABANG->setFocus();
        screen.cboCABANG->setCurrentIndex(1);
        if (leftTheList)
            QTest::keyClick(screen.cboCABANG, Qt::Key_Tab);
        QCOMPARE(screen.cmdOK->hasFocus(), leftTheList);
        screen.close();
        // Closing after leaving the list takes the current entry as chosen (S2) and clears bERR2.
        // Closing from the list stores nothing and sets bERR2.
        QCOMPARE(screen.bERR2, !leftTheList);
        QCOMPARE(appState().settingsApp, leftTheList ? QStringLiteral("S2") : QString());
    }

    // Enter on the branch list did nothing: only Tab, then Enter on "OK" went on. Enter
    // leaves the list as Tab does, then presses "OK"; in the open drop-down it only picks.
    void enterOnTheList_data()
    {
        QTest::addColumn<bool>("dropDownOpen");
        QTest::newRow("list closed: leaves the list and goes on") << false;
        QTest::newRow("drop-down open: Enter picks, a second Enter goes on") << true;
    }
    void enterOnTheList()
    {
        QFETCH(bool, dropDownOpen);
        const QByteArray content("North;N1\r\nSouth;S2;x\r\n");
        writeBranchList(&content);
        ScriptedSeam seam;
        formMASUK screen;
        QVERIFY(showActive(screen));
        screen.cboCABANG->setFocus();
        if (dropDownOpen) {
            screen.cboCABANG->showPopup();
            QWidget *list = screen.cboCABANG->view();
            QTRY_VERIFY(list->isVisible());
            // Up moves from the preselected "South" to "North" inside the open list.
            QTest::keyClick(list, Qt::Key_Up);
            QTest::keyClick(list, Qt::Key_Return);
            QTRY_VERIFY(!list->isVisible());
            QVERIFY(screen.isVisible());
            QCOMPARE(screen.cboCABANG->currentText(), QStringLiteral("North"));
            // Picking in the open list only changes the current entry; nothing is stored until the
            // dialog goes on.
            QCOMPARE(appState().settingsApp, QString());
        }
        // Return on the closed list accepts at once, storing the current entry: "North" after the
        // pick, or the preselected "South" otherwise.
        QTest::keyClick(screen.cboCABANG, Qt::Key_Return);
        QCOMPARE(seam.texts(), QStringList());
        QVERIFY(!screen.isVisible());
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        QCOMPARE(screen.bERR2, false);
        QCOMPARE(appState().settingsApp, dropDownOpen ? QStringLiteral("N1") : QStringLiteral("S2"));
        QCOMPARE(appState().branchName, dropDownOpen ? QStringLiteral("North") : QStringLiteral("South"));
    }
};

QTEST_MAIN(TestFormMasuk)
#include "tst_formmasuk.moc"
