#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

#include "platform/db/dberror.h"
#include "platform/db/partfile.h"
#include "support/filemode.h"
#include "support/folderfiles.h"

// A file another writer makes by its path (a backup) is made beside its target and takes
// the target's name only when whole. What other programs have in the folder counts: a part
// file another program is writing is never touched, one whose program is gone is cleared
// away, and a name taken meanwhile is never written over.
class TestPartFile : public QObject
{
    Q_OBJECT
    mode_t m_umask = 0;

private slots:
    void initTestCase() { m_umask = ::umask(022); }
    void cleanupTestCase() { ::umask(m_umask); }

    void partFileTakesTheNameWhenWhole_data()
    {
        QTest::addColumn<QStringList>("left");      // files in the folder before, of no program now
        QTest::addColumn<QString>("heldBy");        // the target of a part file another program writes
        QTest::addColumn<bool>("nameTaken");        // a file of the target's name appears meanwhile
        QTest::addColumn<QString>("error");         // %1: the target
        QTest::addColumn<QStringList>("after");
        const QString made = QStringLiteral("A.BAK");
        QTest::newRow("empty folder") << QStringList() << QString() << false << QString() << QStringList{made};
        QTest::newRow("part files and a journal left by programs gone; another program's file stays")
            << QStringList{".A.BAK.tarvik-part", ".A.BAK.tarvik-part-journal", ".Z.BAK.tarvik-part", "Z.BAK.part"}
            << QString() << false << QString() << QStringList{"A.BAK", "Z.BAK.part"};
        QTest::newRow("another backup being made in the folder")
            << QStringList() << QStringLiteral("B.BAK") << false << QString() << QStringList{".B.BAK.tarvik-part", made};
        QTest::newRow("the same backup being made by another program")
            << QStringList() << made << false << QStringLiteral("File %1 sedang dibuat oleh backup lain.")
            << QStringList{".A.BAK.tarvik-part"};
        QTest::newRow("the name taken while the part file is written")
            << QStringList() << QString() << true << QStringLiteral("File %1 sudah ada.") << QStringList{made};
    }
    void partFileTakesTheNameWhenWhole()
    {
        QFETCH(QStringList, left);
        QFETCH(QString, heldBy);
        QFETCH(bool, nameTaken);
        QFETCH(QString, error);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        for (const QString &name : left)
            QVERIFY(putFile(dir.filePath(name), "left"));
        std::unique_ptr<PartFile> other;
        if (!heldBy.isEmpty()) {
            other = std::make_unique<PartFile>(dir.filePath(heldBy));
            QFile writing(other->path());
            QVERIFY(writing.open(QIODevice::WriteOnly) && writing.write("written") == 7);
        }
        const QString target = dir.filePath(QStringLiteral("A.BAK"));
        QString thrown;
        try {
            PartFile part(target);
            QCOMPARE(octalMode(fileMode(part.path())), octalMode(0600));
            QVERIFY(QFileInfo(part.path()).isHidden());
            QCOMPARE(QFileInfo(part.path()).path(), dir.path());
            QFile writer(part.path());
            QVERIFY(writer.open(QIODevice::WriteOnly) && writer.write("backup") == 6);
            writer.close();
            if (nameTaken)
                QVERIFY(putFile(target, "taken"));
            part.complete();
        } catch (const DbError &e) {
            thrown = e.description();
        }
        QCOMPARE(thrown, error.isEmpty() ? QString() : error.arg(target));
        QCOMPARE(folderFiles(dir.path()), after);
        if (error.isEmpty()) {
            QCOMPARE(fileBytes(target), QByteArray("backup"));
            QCOMPARE(octalMode(fileMode(target)), octalMode(0600));
        }
        if (nameTaken)
            QCOMPARE(fileBytes(target), QByteArray("taken"));
        if (other)
            QCOMPARE(fileBytes(other->path()), QByteArray("written"));
    }
};

QTEST_GUILESS_MAIN(TestPartFile)
#include "tst_partfile.moc"
