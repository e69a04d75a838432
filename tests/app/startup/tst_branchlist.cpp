/*
 * Checks how BranchList turns the bytes of a branch list into listed lines of name and settings
 * key, a default line, a reading error and a refusal text. The data-driven parse cases cover line
 * ends, the mark in the third field, lines refused for a missing or non-plain settings name or for
 * content that is not text, and the size limits. Separate tests cover the 71-line boundary,
 * lastLineNamed with duplicate names, and read() on a missing file, a real file and a folder.
 */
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
        // Each row gives the content, the expected name=key pairs in listed order, the expected
        // default line (checked only when no reading error is expected), whether error() must be
        // non-empty, and a fragment the refusal text must contain.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("listed");     // name=key of each listed line
        QTest::addColumn<int>("defaultLine");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("refused");      // what the refusal says; empty: nothing refused
        // The second line has a non-empty third field, so the default is its zero-based index, 1.
        QTest::newRow("two lines, second marked") << QByteArray("North;N1\r\nSouth;S2;x\r\n")
                                                  << QStringList{"North=N1", "South=S2"} << 1 << false << QString();
        QTest::newRow("LF line ends, no end on the last") << QByteArray("North;N1\nSouth;S2;x")
                                                          << QStringList{"North=N1", "South=S2"} << 1 << false << QString();
        // A and B both carry a mark and the later one wins, giving index 1; C has no mark.
        QTest::newRow("two marked: the later one") << QByteArray("A;a;1\r\nB;b;1\r\nC;c\r\n")
                                                   << QStringList{"A=a", "B=b", "C=c"} << 1 << false << QString();
        // The fields keep their blanks, and the third field is empty, so there is no default and
        // the result is -1.
        QTest::newRow("nothing trimmed") << QByteArray(" North ; N1 ;\r\n")
                                         << QStringList{" North = N1 "} << -1 << false << QString();
        // On B's line the third field is empty; the "x" in the fourth field does not count as a
        // mark.
        QTest::newRow("empty third field is no mark") << QByteArray("A;a;\r\nB;b;;x\r\n")
                                                      << QStringList{"A=a", "B=b"} << -1 << false << QString();
        // Fault: such a line was listed, and choosing it ended the start-up without a word.
        QTest::newRow("no ; : refused") << QByteArray("Lonely\r\nB;b\r\n") << QStringList{"B=b"} << -1 << false
                                        << "line 1 \"Lonely\": the branch has no settings name (name;settings-name)";
        // A refused line drops out of the listing while the other lines stay listed, and error()
        // stays empty: a refusal is kept apart from a reading error.
        QTest::newRow("empty settings name: refused") << QByteArray("B;b\r\nNone;;1\r\n") << QStringList{"B=b"} << -1
                                                      << false << "line 2 \"None;;1\": the branch has no settings name";
        // Fault: the settings name became a path outside the settings folder.
        QTest::newRow("settings name climbing out: refused")
            << QByteArray("Evil;../../.profile;1\r\nB;b\r\n") << QStringList{"B=b"} << -1 << false
            << "line 1 \"Evil;../../.profile;1\": the settings name \"../../.profile\" is not a plain file name";
        // Only the fragment is matched here, so the line prefix is left unchecked for this row.
        QTest::newRow("settings name with a folder: refused") << QByteArray("B;b\r\nSub;etc/x\r\n")
                                                              << QStringList{"B=b"} << -1 << false
                                                              << "\"etc/x\" is not a plain file name";
        // Fault: a line of binary data was listed as a name wider than the screen.
        QTest::newRow("binary data: refused") << QByteArray("B;b\r\n\xff\xfe\x00\x81;\x01x\r\n") << QStringList{"B=b"}
                                              << -1 << false << "line 2 is not text";
        // A single control character makes an otherwise ASCII line count as not text.
        QTest::newRow("control character: refused") << QByteArray("B;b\r\nC\x07;c;1\r\n") << QStringList{"B=b"}
                                                    << -1 << false << "line 2 is not text";
        // UTF-8 bytes beyond ASCII are read as text, and the name is compared after decoding as
        // UTF-8.
        QTest::newRow("non-ASCII text is text") << QByteArray("Cabang S\xc3\xa9rang;srg\r\n")
                                                << QStringList{QString::fromUtf8("Cabang S\xc3\xa9rang=srg")} << -1
                                                << false << QString();
        // An empty first line gives an empty list, with neither a reading error nor a refusal.
        QTest::newRow("empty first line empties the list") << QByteArray("\r\nNorth;N1\r\n")
                                                           << QStringList{} << -1 << false << QString();
        // The nameless line is not listed but still takes index 1, and its mark makes 1 the
        // default; C keeps index 2.
        QTest::newRow("empty name not listed, others keep keys")
            << QByteArray("A;a\r\n;orphan;1\r\nC;c\r\n") << QStringList{"A=a", "C=c"} << 1 << false << QString();
        // Zero bytes count as a reading error, not as an empty list.
        QTest::newRow("0 bytes: reading error") << QByteArray() << QStringList{} << -1 << true << QString();
        // Lines B0 to B70 make 71 lines; adding X gives 72, one beyond what
        // seventyOneLinesAreAccepted shows is allowed.
        QByteArray seventyOne;
        for (int i = 0; i < 71; ++i)
            seventyOne += "B" + QByteArray::number(i) + ";k\r\n";
        QTest::newRow("72 lines: reading error") << seventyOne + "X;x\r\n" << QStringList{} << -1 << true << QString();
    }
    void parse()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, listed);
        QFETCH(int, defaultLine);
        QFETCH(bool, error);
        QFETCH(QString, refused);
        // The path is used only in messages, and the error and the refusal both have to name it.
        const BranchList list = BranchList::parse(content, QStringLiteral("/tmp/CABANG.TXT"));
        QStringList got;
        // listedLines yields line indices, and name and key are looked up by those indices, so got
        // follows the listed order.
        for (int line : list.listedLines())
            got << list.name(line) + QLatin1Char('=') + list.key(line);
        QCOMPARE(got, listed);
        if (!error)
            QCOMPARE(list.defaultLine(), defaultLine);
        QCOMPARE(!list.error().isEmpty(), error);
        if (error)
            QVERIFY(list.error().contains(QLatin1String("/tmp/CABANG.TXT")));
        QCOMPARE(list.refused().isEmpty(), refused.isEmpty());
        if (!refused.isEmpty()) {
            // Every refusal opens with a fixed heading that names the file, followed by the
            // details for each refused line.
            QVERIFY2(list.refused().startsWith(QStringLiteral("The branch list /tmp/CABANG.TXT has lines that cannot be used")),
                     qPrintable(list.refused()));
            QVERIFY2(list.refused().contains(refused), qPrintable(list.refused()));
        }
    }

    // At exactly 71 lines there is no error and every line is listed; key(70) is the last line's
    // key because indices start at 0.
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
        // Same appears at indices 0 and 2, so the lookup has to return 2, whose key is second.
        const BranchList list = BranchList::parse("Same;first\r\nOther;o\r\nSame;second\r\n", QString());
        QCOMPARE(list.key(list.lastLineNamed(QStringLiteral("Same"))), QStringLiteral("second"));
        QCOMPARE(list.lastLineNamed(QStringLiteral("Nowhere")), -1);
        // The 71 lines beyond the file have empty names: the empty text finds the last.
        QCOMPARE(list.lastLineNamed(QString()), BranchList::maxLines - 1);
    }

    void readsFileOrNothing()
    {
        // read() on a path that does not exist gives an empty list and no error, so a fresh
        // machine starts without a message.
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
        // A folder at the path is not treated as missing: it yields no lines and an error that
        // starts with the standard heading.
        const BranchList unreadable = BranchList::read(folder);
        QVERIFY(unreadable.listedLines().isEmpty());
        QVERIFY(unreadable.error().startsWith(QStringLiteral("The branch list ")));
    }
};

QTEST_MAIN(TestBranchList)
#include "tst_branchlist.moc"
