#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "support/sourcetree.h"

// Lower floors never include from higher ones: core <- platform <- app <- the subsystems.
// The button control (controls/) stands on Qt alone, so every floor may use it.
class TestSourceLayers : public QObject
{
    Q_OBJECT
private slots:
    void includesStayBelow_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("allowed");
        QTest::newRow("core") << "core" << QStringList{"core"};
        QTest::newRow("platform") << "platform" << QStringList{"core", "platform"};
        QTest::newRow("controls") << "controls" << QStringList{"core", "platform", "controls"};
        QTest::newRow("app") << "app" << QStringList{"core", "platform", "controls", "app", "tables"};
        QTest::newRow("tables") << "tables" << QStringList{"core", "platform", "app", "tables"};
    }
    void includesStayBelow()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, allowed);
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^/\"]+)/"),
                                                QRegularExpression::MultilineOption);
        const QString root = QDir(sourceTree()).filePath(QStringLiteral("src/") + folder);
        QVERIFY(QDir(root).exists());
        QStringList wrong;
        QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto it = include.globalMatch(text); it.hasNext();) {
                const QString top = it.next().captured(1);
                if (!allowed.contains(top))
                    wrong << QDir(sourceTree()).relativeFilePath(file.fileName()) + QStringLiteral(" includes ") + top;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestSourceLayers)
#include "tst_sourcelayers.moc"
