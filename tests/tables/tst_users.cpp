#include <QTest>

#include "data/passwordscrambler.h"
#include "core/texthelpers.h"
#include "support/isolatedhome.h"
#include "support/testdatabase.h"
#include "tables/users.h"

// The one password check of the login and the posting screen: the typed text against the
// user's stored, scrambled password. Each caller keeps its own rule for blanks typed around
// the password: the login trims them away, the posting screen takes the text as typed.
class TestUsers : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }

    void passwordMatches_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("trimTyped");
        QTest::addColumn<bool>("matches");
        const auto row = [](const char *what, const char *name, const char *typed, bool trimTyped, bool matches) {
            newBackendRows(QString::fromLatin1(what), [=](QTestData &r) {
                r << QString::fromLatin1(name) << QString::fromLatin1(typed) << trimTyped << matches;
            });
        };
        row("right password", "BUDI", "MiXed9", false, true);
        row("right password, trimmed", "BUDI", "MiXed9", true, true);
        row("other case", "BUDI", "mixed9", false, false);
        row("other case, trimmed", "BUDI", "MIXED9", true, false);
        row("wrong password", "BUDI", "MiXed8", false, false);
        row("nothing typed", "BUDI", "", false, false);
        row("blanks around, as typed", "BUDI", " MiXed9 ", false, false);
        row("blanks around, trimmed", "BUDI", " MiXed9 ", true, true);
        row("trailing blank, as typed", "BUDI", "MiXed9 ", false, false);
        row("user id in lower case", "budi", "MiXed9", false, true);
        row("user id with a trailing blank", "BUDI ", "MiXed9", false, true);
        row("another user's password", "ADMIN", "MiXed9", false, false);
        row("unknown user", "ANI", "MiXed9", false, false);
        // A user without a row was read as one with an empty password, so nothing typed let
        // a user the database does not know in. Such a user has no password to match.
        row("unknown user, nothing typed", "ANI", "", false, false);
        row("unknown user, blanks typed and trimmed", "ANI", " ", true, false);
    }
    void passwordMatches()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, trimTyped);
        QFETCH(bool, matches);
        TARVIK_TEST_DATABASE(t, backend);
        // Stored scrambled with blanks after it, as a fixed-width column may keep them.
        t.db().execute(QStringLiteral("INSERT INTO TBLUSER (namauser, password, [level]) VALUES (?, ?, ?)"),
                       {QStringLiteral("BUDI"), encryptText(QStringLiteral("MiXed9"), scramblingKey()) + QStringLiteral("  "), 3});
        const Users users(t.db());
        QCOMPARE(users.passwordMatches(name, trimTyped ? trimBlanks(typed) : typed), matches);
    }
};

QTEST_GUILESS_MAIN(TestUsers)
#include "tst_users.moc"
