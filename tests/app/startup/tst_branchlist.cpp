#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/startup/branchlist.h"

class TestBranchList : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("listed");     // name=key of each listed line
        QTest::addColumn<int>("defaultLine");
        QTest::addColumn<bool>("error");
        QTest::newRow("two lines, second marked") << QByteArray("North;N1\r\nSouth;S2;x\r\n")
                                                  << QStringList{"North=N1", "South=S2"} << 1 << false;
        QTest::newRow("LF line ends, no end on the last") << QByteArray("North;N1\nSouth;S2;x")
                                                          << QStringList{"North=N1", "South=S2"} << 1 << false;
        QTest::newRow("two marked: the later one") << QByteArray("A;a;1\r\nB;b;1\r\nC;c\r\n")
                                                   << QStringList{"A=a", "B=b", "C=c"} << 1 << false;
        QTest::newRow("nothing trimmed") << QByteArray(" North ; N1 ;\r\n")
                                         << QStringList{" North = N1 "} << -1 << false;
        QTest::newRow("empty third field is no mark") << QByteArray("A;a;\r\nB;b;;x\r\n")
                                                      << QStringList{"A=a", "B=b"} << -1 << false;
        QTest::newRow("no ; : a name without key") << QByteArray("Lonely\r\nB;b\r\n")
                                                   << QStringList{"Lonely=", "B=b"} << -1 << false;
        QTest::newRow("empty first line empties the list") << QByteArray("\r\nNorth;N1\r\n")
                                                           << QStringList{} << -1 << false;
        QTest::newRow("empty name not listed, others keep keys")
            << QByteArray("A;a\r\n;orphan;1\r\nC;c\r\n") << QStringList{"A=a", "C=c"} << 1 << false;
        QTest::newRow("0 bytes: reading error") << QByteArray() << QStringList{} << -1 << true;
        QByteArray seventyOne;
        for (int i = 0; i < 71; ++i)
            seventyOne += "B" + QByteArray::number(i) + ";k\r\n";
        QTest::newRow("72 lines: reading error") << seventyOne + "X;x\r\n" << QStringList{} << -1 << true;
    }
    void parse()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, listed);
        QFETCH(int, defaultLine);
        QFETCH(bool, error);
        const BranchList list = BranchList::parse(content, QStringLiteral("/tmp/CABANG.TXT"));
        QStringList got;
        for (int line : list.listedLines())
            got << list.name(line) + QLatin1Char('=') + list.key(line);
        QCOMPARE(got, listed);
        if (!error)
            QCOMPARE(list.defaultLine(), defaultLine);
        QCOMPARE(!list.error().isEmpty(), error);
        if (error)
            QVERIFY(list.error().contains(QLatin1String("/tmp/CABANG.TXT")));
    }

    void seventyOneLinesAreAccepted()
    {
        QByteArray content;
        for (int i = 0; i < 71; ++i)
            content += "B" + QByteArray::number(i) + ";k" + QByteArray::number(i) + "\r\n";
        const BranchList list = BranchList::parse(content, QString());
        QVERIFY(list.error().isEmpty());
        QCOMPARE(list.listedLines().size(), 71);
        QCOMPARE(list.key(70), QStringLiteral("k70"));
    }

    void lastLineNamedTakesTheLaterDuplicate()
    {
        const BranchList list = BranchList::parse("Same;first\r\nOther;o\r\nSame;second\r\n", QString());
        QCOMPARE(list.key(list.lastLineNamed(QStringLiteral("Same"))), QStringLiteral("second"));
        QCOMPARE(list.lastLineNamed(QStringLiteral("Nowhere")), -1);
        // The 71 lines beyond the file have empty names: the empty text finds the last.
        QCOMPARE(list.lastLineNamed(QString()), BranchList::maxLines - 1);
    }

    void readsFileOrNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("CABANG.TXT"));
        BranchList missing = BranchList::read(path);
        QVERIFY(missing.listedLines().isEmpty());
        QVERIFY(missing.error().isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Cabang Jakarta;TarvikJKT;1\r\n");
        file.close();
        const BranchList list = BranchList::read(path);
        QCOMPARE(list.listedLines(), QList<int>{0});
        QCOMPARE(list.key(0), QStringLiteral("TarvikJKT"));
        // A folder in the file's place exists and cannot be read as a file, even by root.
        QTemporaryDir other;
        const QString folder = other.filePath(QStringLiteral("CABANG.TXT"));
        QVERIFY(QDir().mkpath(folder));
        const BranchList unreadable = BranchList::read(folder);
        QVERIFY(unreadable.listedLines().isEmpty());
        QVERIFY(unreadable.error().startsWith(QStringLiteral("The branch list ")));
    }
};

QTEST_MAIN(TestBranchList)
#include "tst_branchlist.moc"
