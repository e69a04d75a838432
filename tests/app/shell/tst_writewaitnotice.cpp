#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include "app/shell/writewaitnotice.h"
#include "data/settingsstore.h"
#include "platform/db/writeturn.h"
#include "support/isolatedhome.h"
#include "support/widgethelpers.h"

// The program's notice of a waiting write apart from any database: the wait's limit taken
// from the program's settings, and a screen shown without the main window.
class TestWriteWaitNotice : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void cleanup()
    {
        writeturn::setObserver({});
        writeturn::setLimitSeconds(writeturn::defaultLimitSeconds);
        QFile::remove(settingsstore::programFilePath());
    }

    // [Database] WriteWaitSeconds of the program's settings file, whole seconds; anything
    // else leaves the default.
    void limitFromTheProgramSettings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("seconds");
        QTest::newRow("no settings file") << QByteArray() << writeturn::defaultLimitSeconds;
        QTest::newRow("other settings only") << QByteArray("[Security]\nScramblingKey=abc\n")
                                             << writeturn::defaultLimitSeconds;
        QTest::newRow("one second") << QByteArray("[Database]\nWriteWaitSeconds=1\n") << 1;
        QTest::newRow("ten minutes, blanks around") << QByteArray("[Database]\nWriteWaitSeconds = 600 \n") << 600;
        QTest::newRow("not a number") << QByteArray("[Database]\nWriteWaitSeconds=lama\n")
                                      << writeturn::defaultLimitSeconds;
        QTest::newRow("zero") << QByteArray("[Database]\nWriteWaitSeconds=0\n") << writeturn::defaultLimitSeconds;
    }
    void limitFromTheProgramSettings()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, seconds);
        writeturn::setLimitSeconds(7);
        if (!file.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(settingsstore::programFilePath()).absolutePath()));
            QFile settings(settingsstore::programFilePath());
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write(file);
        }
        writewaitnotice::install();
        QCOMPARE(writeturn::limitSeconds(), seconds);
        QVERIFY(writeturn::currentObserver());
    }

    // A screen shown on its own, as the screen tests show one: the busy cursor while the
    // write waits, the arrow again after it, and nothing else to change.
    void aScreenWithoutTheMainWindow()
    {
        QLineEdit screen;
        QVERIFY(showActive(screen));
        writewaitnotice::tell(writeturn::Waiting::Began);
        const QCursor *cursor = QApplication::overrideCursor();
        QVERIFY(cursor);
        QCOMPARE(cursor->shape(), Qt::WaitCursor);
        writewaitnotice::tell(writeturn::Waiting::Still);
        writewaitnotice::tell(writeturn::Waiting::Ended);
        QVERIFY(!QApplication::overrideCursor());
        // An end told twice takes away no cursor another part of the program set.
        QApplication::setOverrideCursor(Qt::CrossCursor);
        writewaitnotice::tell(writeturn::Waiting::Ended);
        QVERIFY(QApplication::overrideCursor());
        QApplication::restoreOverrideCursor();
    }
};

QTEST_MAIN(TestWriteWaitNotice)
#include "tst_writewaitnotice.moc"
