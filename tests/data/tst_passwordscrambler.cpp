/*
 * Checks password scrambling. The rows expect encryptText to add to each character the upper-cased
 * key letter, taken cyclically from the key's second letter, and keep the low eight bits.
 * decryptText must subtract and wrap the same way. trimBlanks must strip only spaces, so scrambled
 * codes at either end survive. Further tests cover where the key comes from, a default or the
 * Security/ScramblingKey setting, and whether stored forms with codes up to 255 come back
 * unchanged from TBLUSER on each backend.
 */
#include <QStandardPaths>
#include <QSettings>
#include <QTest>

#include "data/datahelpers.h"
#include "data/passwordscrambler.h"
#include "core/texthelpers.h"
#include "support/testdatabase.h"

namespace {

// Builds a string from the given UTF-16 code units, one character each.
QString fromCodes(std::initializer_list<int> codes)
{
    QString s;
    for (int c : codes)
        s += QChar(c);
    return s;
}

// All codes from first to last inclusive; for example, codeRange('0', '9') gives the ten digits.
QString codeRange(int first, int last)
{
    QString s;
    for (int c = first; c <= last; ++c)
        s += QChar(c);
    return s;
}

} // namespace

class TestPasswordScrambler : public QObject
{
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths' writable locations at a test folder, so the settings file
    // written below is not the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void scrambles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("scrambled");
        // An empty key changes nothing, and an empty text stays empty whatever the key.
        QTest::newRow("empty key leaves the text") << "Secret1" << "" << "Secret1";
        QTest::newRow("empty text") << "" << "kalmera" << "";
        // With a one-letter key, the cycle's second letter is that letter itself: 'k' becomes 'K'
        // and is added to each character.
        QTest::newRow("one-letter key shifts by its capital")
            << "AB" << "k" << fromCodes({'A' + 'K', 'B' + 'K'});
        // 'a' is 97. The key cycle B, C, A, B adds 66, 67, 65 and 66, giving 163, 164, 162 and
        // 163.
        QTest::newRow("lower-case key is upper-cased") << "aaaa" << "abc" << fromCodes({163, 164, 162, 163});
        QTest::newRow("capital key gives the same") << "aaaa" << "ABC" << fromCodes({163, 164, 162, 163});
        // The first character takes the key's second letter; the cycle has the key's length.
        QTest::newRow("default key, first user's password")
            << "admin1" << "kalmera" << fromCodes({'a' + 'A', 'd' + 'L', 'm' + 'M', 'i' + 'E', 'n' + 'R', '1' + 'A'});
        // The key has seven letters, so the eighth character starts the cycle again: A, L, M, E,
        // R, A, K, then A.
        QTest::newRow("text longer than the key repeats it")
            << "00000000" << "kalmera"
            << fromCodes({48 + 'A', 48 + 'L', 48 + 'M', 48 + 'E', 48 + 'R', 48 + 'A', 48 + 'K', 48 + 'A'});
        // Key ZA starts at its second letter. 255 + 65 = 320 keeps 64, then 200 + 90 = 290 keeps
        // 34.
        QTest::newRow("sum above 255 wraps to the low eight bits") << fromCodes({255, 200}) << "zA"
                                                                   << fromCodes({(255 + 'A') & 0xFF, (200 + 'Z') & 0xFF});
    }
    // Each row is checked both ways, so decryptText must undo encryptText exactly, wrap included.
    void scrambles()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, scrambled);
        QCOMPARE(encryptText(text, key), scrambled);
        QCOMPARE(decryptText(scrambled, key), text);
    }

    void decryptWrapsBelowZero()
    {
        // 'A' (65) minus the key letter 'Z' (90) is negative: the low eight bits are kept.
        QCOMPARE(decryptText(QStringLiteral("A"), QStringLiteral("zz")), fromCodes({(65 - 90) & 0xFF}));
        // -25 keeps 231, and 231 + 90 = 321 keeps 65 again, so scrambling undoes the wrap.
        QCOMPARE(encryptText(decryptText(QStringLiteral("A"), QStringLiteral("zz")), QStringLiteral("zz")),
                 QStringLiteral("A"));
    }

    // Every character a password may hold, at every position of the key cycle, up to the
    // users screen's 20 characters: it comes back, and its scrambled form has no blank.
    void everyPasswordCharacterRoundTrips()
    {
        // The 62 digits and ASCII letters.
        const QString alphabet = codeRange('0', '9') + codeRange('A', 'Z') + codeRange('a', 'z');
        const QString key = scramblingKey();
        for (QChar c : alphabet) {
            // Twenty is more than the default key's seven letters, so each character meets every
            // key letter.
            for (int length = 1; length <= 20; ++length) {
                const QString password(length, c);
                const QString stored = encryptText(password, key);
                // One scrambled character per typed character.
                QCOMPARE(stored.size(), password.size());
                for (QChar s : stored) {
                    // The lowest sum is '0' (48) plus 'A' (65) = 113, and the highest is 'z' (122)
                    // plus 'Z' (90) = 212, so no character here wraps past 255.
                    QVERIFY(s.unicode() >= 113 && s.unicode() <= 212);
                }
                // Nothing is trimmed from either end, so the trim the login applies cannot shorten
                // a stored form.
                QCOMPARE(trimBlanks(stored), stored);
                QCOMPARE(decryptText(trimBlanks(stored), key), password);
            }
        }
    }

    // Fault: QString::trimmed() also strips codes 133 and 160, which scrambled passwords can
    // begin or end with ("D" first gives 133 with the default key), so the login failed.
    void trimmingKeepsScrambledCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        // Only spaces are stripped, at both ends; tabs and codes 133 and 160 stay.
        QTest::newRow("blanks around") << "  abc " << "abc";
        QTest::newRow("only blanks") << "   " << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("code 133 first") << fromCodes({133, 'x'}) << fromCodes({133, 'x'});
        QTest::newRow("code 160 last, blank after") << fromCodes({'x', 160, ' '}) << fromCodes({'x', 160});
        QTest::newRow("tab is not a blank") << "\tx" << "\tx";
    }
    void trimmingKeepsScrambledCodes()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(trimBlanks(text), trimmed);
        const QString key = scramblingKey();
        // Each password is scrambled, padded with two spaces, trimmed and unscrambled, and must
        // come back whole.
        for (const QString &password : {QStringLiteral("Dewi2017"), QStringLiteral("xT")}) {
            const QString stored = encryptText(password, key);
            QCOMPARE(decryptText(trimBlanks(stored + QStringLiteral("  ")), key), password);
        }
    }

    void keyIsSevenLowerCaseLettersAndASetting()
    {
        const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             + QStringLiteral("/Tarvik/Tarvik.ini");
        // Without the file the default key applies.
        QFile::remove(file);
        QCOMPARE(scramblingKey(), QStringLiteral("kalmera"));
        {
            // In its own block so that QSettings writes the file as it goes out of scope, before
            // scramblingKey reads it.
            QSettings s(file, QSettings::IniFormat);
            s.setValue(QStringLiteral("Security/ScramblingKey"), QStringLiteral("cabangx"));
        }
        // The setting is read on each call, not fixed at the first.
        QCOMPARE(scramblingKey(), QStringLiteral("cabangx"));
        // Removed so that later tests see the default key again.
        QFile::remove(file);
    }

    // The stored form holds codes up to 255, also 128..159; TBLUSER gives them back as written.
    void storedFormRoundTripsThroughTblUser_data()
    {
        // The backend column comes first, then the stored form. Each newBackendRows call adds one
        // row per backend.
        addBackendColumn();
        QTest::addColumn<QString>("stored");
        newBackendRows(QStringLiteral("scrambled first password"), [](QTestData &row) {
            // The first user's stored form under the default key.
            row << encryptText(QStringLiteral("admin1"), QStringLiteral("kalmera"));
        });
        newBackendRows(QStringLiteral("codes 128 to 147"), [](QTestData &row) { row << codeRange(128, 147); });
        newBackendRows(QStringLiteral("codes 236 to 255"), [](QTestData &row) { row << codeRange(236, 255); });
        newBackendRows(QStringLiteral("codes 133 and 160 at the ends"), [](QTestData &row) {
            row << fromCodes({133, 'x', 160});
        });
    }
    void storedFormRoundTripsThroughTblUser()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, stored);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        // Written as a bound parameter, so the codes reach the column without passing through SQL
        // text.
        t.db().execute(QStringLiteral("INSERT INTO TBLUSER (namauser, password, level) VALUES (?, ?, ?)"),
                       {QStringLiteral("BUDI"), stored, 4});
        const QVariant read = getFieldValue(t.db(), QStringLiteral("TBLUSER"), QStringLiteral("namauser = ?"),
                                            QStringLiteral("password"), {QStringLiteral("BUDI")});
        QCOMPARE(read.toString(), stored);
        // The login's comparison: trimmed stored form, unscrambled, equals the typed password.
        const QString typed = decryptText(stored, QStringLiteral("kalmera"));
        QCOMPARE(decryptText(trimBlanks(read.toString()), QStringLiteral("kalmera")), typed);
        // The stored form also matches as a WHERE parameter, so the engine compares these codes as
        // written.
        QVERIFY(recordExists(t.db(), QStringLiteral("TBLUSER"), QStringLiteral("password = ?"), {stored}));
    }
};

QTEST_GUILESS_MAIN(TestPasswordScrambler)
#include "tst_passwordscrambler.moc"
