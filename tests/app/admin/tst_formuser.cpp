/*
 * Drives the users screen formUSER with simulated keys and mouse clicks against a test database on
 * each backend, and checks what it stores, shows and asks. Each test builds a fresh database with
 * TARVIK_TEST_DATABASE and usually seeds it with addUsers. It then connects the app state to that
 * database's settings and sets the own level before constructing the screen. A ScriptedSeam
 * collects every message box the screen raises and gives scripted answers, so tests compare
 * message texts instead of clicking dialogs. The helpers in the anonymous namespace read the grid
 * and the TBLUSER table, so each test can compare what is shown with what is stored.
 */
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/admin/formuser.h"
#include "data/passwordscrambler.h"
#include "data/appstate.h"
#include "app/shell/keyfilters.h"
#include "app/shell/mditarvik.h"
#include "app/startup/formlogin.h"
#include "platform/ui/stripedgrid.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/meanwhiletesting.h"
#include "support/refusingtrigger.h"
#include "support/sampledata.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// USER0 .. USER4 of levels 0 .. 4 beside the first ADMIN; each password is "pass" + level.
void addUsers(Database &db)
{
    // Passwords are encrypted with scramblingKey, as the screen stores them, so opening USER3
    // shows "pass3" in the password box. Together with the ADMIN row already present, this gives
    // the six rows the tests count.
    for (int level = 0; level < 5; ++level)
        db.execute(QStringLiteral("INSERT INTO TBLUSER (namauser, password, [level]) VALUES (?, ?, ?)"),
                   {QStringLiteral("USER%1").arg(level), encryptText(QStringLiteral("pass%1").arg(level), scramblingKey()), level});
}

// Returns the encrypted text as stored, not the password. Callers either decrypt it with
// decryptText or compare ciphertexts directly, as changeUser does to prove an untouched save
// rewrote the same value.
QString storedPassword(Database &db, const QString &name)
{
    return db.scalar(QStringLiteral("SELECT password FROM TBLUSER WHERE namauser = ?"), {name}).toString();
}

int rowsNamed(Database &db, const QString &name)
{
    // The match is on UPPER(RTRIM(namauser)), so a row inserted as 'budi ' counts for "BUDI". The
    // argument must therefore be given in upper case with no trailing blanks.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE UPPER(RTRIM(namauser)) = ?"), {name}).toInt();
}

// Each entry joins column 0 (the name) and column 1 (the level name) with a bar, for example
// "USER3|SUPERVISOR", so one list comparison covers both columns of every row in grid order.
QStringList gridNames(const formUSER &screen)
{
    QStringList names;
    for (int row = 0; row < screen.FLEX_GRID->model()->rowCount(); ++row)
        names << screen.FLEX_GRID->text(row, 0) + QLatin1Char('|') + screen.FLEX_GRID->text(row, 1);
    return names;
}

// The search is linear and matches column 0 exactly, so trailing blanks count. The -1 result for a
// missing name is what tests use to check that a deleted user left the grid.
int rowOf(const formUSER &screen, const QString &name)
{
    for (int row = 0; row < screen.FLEX_GRID->model()->rowCount(); ++row)
        if (screen.FLEX_GRID->text(row, 0) == name)
            return row;
    return -1;
}

void gridKey(formUSER &screen, const QString &name, Qt::Key key)
{
    // Focus goes to the grid first so the key is handled by the grid itself and not by whatever
    // widget held focus before.
    screen.FLEX_GRID->setFocus();
    screen.FLEX_GRID->selectRow(rowOf(screen, name));
    QTest::keyClick(screen.FLEX_GRID, key);
    // Lets the events started by the key run, so the caller's checks see the screen after the key
    // has taken effect.
    settle();
}

QList<int> enabledLevels(const formUSER &screen)
{
    QList<int> levels;
    // Collects the indexes of the enabled level buttons in ascending order. For example, an own
    // level of 1 after Insert gives [2, 3, 4].
    for (int level = 0; level < 5; ++level)
        if (screen.optLEVEL[level]->isEnabled())
            levels << level;
    return levels;
}

void compareInfoMessages(const ScriptedSeam &seam, const QStringList &texts)
{
    // Texts are compared in order, so an empty list passes only when the screen showed no message
    // at all. Every message must also carry the Information icon and the "Info" title.
    QCOMPARE(seam.texts(), texts);
    for (const ui::Message &m : seam.messages) {
        QCOMPARE(m.icon, ui::Icon::Information);
        QCOMPARE(m.title, QStringLiteral("Info"));
    }
}

// Types text key by key, letters beyond ASCII included.
void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        // ASCII characters go through keyClick. Any other character is sent as Key_unknown
        // carrying its text, so a field still receives letters such as the é in "josé" as typed
        // text.
        if (c.unicode() < 128)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types a new user as the screen's user would: Insert, name, Enter, password, a click on
// the level, a click on "Save". Stops where a field keeps the focus after Enter.
void addOnScreen(formUSER &screen, const QString &name, const QString &password, int level)
{
    screen.FLEX_GRID->setFocus();
    // Insert on the focused grid starts add mode with an empty name box.
    QTest::keyClick(screen.FLEX_GRID, Qt::Key_Insert);
    settle();
    QTest::keyClicks(screen.txtNMUSER, name);
    QTest::keyClick(screen.txtNMUSER, Qt::Key_Return);
    settle();
    if (!screen.txtPASSWORD->hasFocus())
        return;
    // typeText rather than keyClicks, so that passwords with letters beyond ASCII reach the field
    // and meet the screen's own character check.
    typeText(screen.txtPASSWORD, password);
    // A level of -1 clicks no level button; the "no level chosen" case uses this to reach the
    // level check on Save.
    if (level >= 0)
        QTest::mouseClick(screen.optLEVEL[level], Qt::LeftButton);
    QTest::mouseClick(screen.cmdSAVE, Qt::LeftButton);
    settle();
}

} // namespace

class TestFormUser : public QObject
{
    Q_OBJECT
private:
    // Created once in initTestCase and held for the whole run, so every test writes its settings
    // under the same isolated home.
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    // The app state is reset both before and after each row, so a level, login or user name set by
    // one row never reaches the next.
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    // For every own level and every target level: who may open a row (Enter), which levels
    // he may give, and whom he may delete.
    void rankTable_data()
    {
        // One row per backend for each own level from 0 to 4, so every rank is checked on every
        // database engine.
        addBackendColumn();
        QTest::addColumn<int>("own");
        for (int own = 0; own < 5; ++own)
            newBackendRows(QStringLiteral("own level %1").arg(own), [own](QTestData &row) { row << own; });
    }
    void rankTable()
    {
        QFETCH(Backend, backend);
        QFETCH(int, own);
        TARVIK_TEST_DATABASE(t, backend);
        addUsers(t.db());
        connectAppState(t.settings());
        appState().userLevel = own;
        formUSER screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        QList<int> lowerThanOwn;
        // Lower ranks have higher numbers. Own level 2 gives [3, 4], and own level 4 gives an
        // empty list, since no rank lies below it.
        for (int level = own + 1; level < 5; ++level)
            lowerThanOwn << level;

        // Insert opens the add frame; its enabled level buttons show which levels this user may
        // give to a new user. Cancel then closes the frame before the per-target checks.
        QTest::keyClick(screen.FLEX_GRID, Qt::Key_Insert);
        QCOMPARE(enabledLevels(screen), lowerThanOwn);
        QTest::mouseClick(screen.cmdCANCEL, Qt::LeftButton);
        settle();

        for (int target = 0; target < 5; ++target) {
            const QString name = QStringLiteral("USER%1").arg(target);
            gridKey(screen, name, Qt::Key_Return);
            // A row may be opened when the target's level number is at least the own one. Own
            // level 2 opens USER2, USER3 and USER4, but not USER0 or USER1.
            const bool mayOpen = target >= own;
            QCOMPARE(screen.frmUSER->isVisible(), mayOpen);
            QCOMPARE(screen.isChanging(), mayOpen);
            if (mayOpen) {
                // For a peer (target equal to own) no level button is enabled, so his level cannot
                // change. A lower-ranked target gets the same choice as a new user.
                QCOMPARE(enabledLevels(screen), target > own ? lowerThanOwn : QList<int>());
                QVERIFY(screen.optLEVEL[target]->isChecked());
                QCOMPARE(screen.txtNMUSER->text(), name);
                QVERIFY(screen.txtNMUSER->isReadOnly());
                // The password box shows the decrypted password under Password echo, with the
                // focus placed in it.
                QCOMPARE(screen.txtPASSWORD->text(), QStringLiteral("pass%1").arg(target));
                QCOMPARE(screen.txtPASSWORD->echoMode(), QLineEdit::Password);
                QVERIFY(screen.txtPASSWORD->hasFocus());
                QTest::mouseClick(screen.cmdCANCEL, Qt::LeftButton);
                settle();
                QVERIFY(!screen.frmUSER->isVisible());
            }
            seam.clear();
            // Every question is answered No, so no user is really deleted. Only targets strictly
            // below the own rank are asked about at all; peers and higher ranks get no message.
            seam.answer(ui::Answer::No);
            gridKey(screen, name, Qt::Key_Delete);
            QCOMPARE(seam.texts(), target > own ? QStringList{QStringLiteral("Hapus data user : %1?").arg(name)} : QStringList());
            seam.clear();
        }
        // Exactly one USER4 row remains, which confirms that the No answers deleted nothing.
        QCOMPARE(rowsNamed(t.db(), QStringLiteral("USER4")), 1);
    }

    // Adding a user: the checks on leaving a field and on "Save", in their order; what is stored.
    void addUser_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedPassword");
        // An empty storedName marks a row where nothing may be stored. Such rows must show the
        // listed messages in that order and leave the frame open. The "user2 " row shows that the
        // name is upper-cased and keeps its blank in the message while still matching USER2. The
        // three-character password gives two messages, first the length one and then the empty
        // one.
        const struct { const char *row; const char *name; const char *password; int level; QStringList messages; const char *storedName; const char *storedPassword; } cases[] = {
            {"new supervisor", "BUDI", "Rahasia1", 3, {}, "BUDI", "Rahasia1"},
            {"lower-case name is upper-cased", "siti", "abcd", 4, {}, "SITI", "abcd"},
            {"quote and semicolon in the name", "O'BRIEN;X", "abcd", 4, {}, "O'BRIEN;X", "abcd"},
            {"blanks around the password are not stored", "BUDI", "  abcd1 ", 2, {}, "BUDI", "abcd1"},
            {"name of two characters", "ab", "", 4, {"Minimum 3 character ...!"}, "", ""},
            {"existing name", "USER2", "", 4, {"Error, Nama User : USER2 ...sudah ada !!!"}, "", ""},
            {"existing name typed in lower case with a blank", "user2 ", "", 4, {"Error, Nama User : USER2  ...sudah ada !!!"}, "", ""},
            {"password of three characters", "BUDI", "abc", 4, {"Minimun 4 character ....!", "Password tidak boleh kosong ....!"}, "", ""},
            {"no password", "BUDI", "", 4, {"Password tidak boleh kosong ....!"}, "", ""},
            {"blank inside the password", "BUDI", "ab cd", 4, {"Invalid character in password!"}, "", ""},
            {"quote in the password", "BUDI", "ab'cd", 4, {"Invalid character in password!"}, "", ""},
            {"semicolon in the password", "BUDI", "abcd;", 4, {"Invalid character in password!"}, "", ""},
            {"letter outside A to Z in the password", "BUDI", "abcd\u00e9", 4, {"Invalid character in password!"}, "", ""},
            {"no level chosen", "BUDI", "abcd", -1, {"Level tidak boleh kosong ....!"}, "", ""},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.row), [&](QTestData &row) {
                row << QString::fromUtf8(c.name) << QString::fromUtf8(c.password) << c.level << c.messages
                    << QString::fromUtf8(c.storedName) << QString::fromUtf8(c.storedPassword);
            });
    }
    void addUser()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, level);
        QFETCH(QStringList, messages);
        QFETCH(QString, storedName);
        QFETCH(QString, storedPassword);
        TARVIK_TEST_DATABASE(t, backend);
        addUsers(t.db());
        connectAppState(t.settings());
        // Own level 1 allows levels 2 to 4, which covers every level the cases choose.
        appState().userLevel = 1;
        formUSER screen;
        QVERIFY(showActive(screen));
        const QStringList before = gridNames(screen);
        ScriptedSeam seam;
        addOnScreen(screen, name, password, level);
        compareInfoMessages(seam, messages);
        // Six rows means ADMIN plus the five from addUsers, that is, no insert happened.
        const int users = t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER")).toInt();
        if (storedName.isEmpty()) {
            QCOMPARE(users, 6);
            QCOMPARE(gridNames(screen), before);
            QVERIFY(screen.frmUSER->isVisible());
            return;
        }
        QCOMPARE(users, 7);
        // The global helper is reached with :: because the local QString storedPassword from
        // QFETCH hides it.
        QCOMPARE(storedPassword, decryptText(::storedPassword(t.db(), storedName), scramblingKey()));
        // The new user is appended as the last grid row, showing its level name. Row 6 is that
        // seventh row, after ADMIN and USER0 to USER4, and it becomes the selected row.
        QCOMPARE(gridNames(screen).last(), storedName + QLatin1Char('|') + levelName(level));
        QCOMPARE(screen.FLEX_GRID->selectedRow(), 6);
        QVERIFY(!screen.frmUSER->isVisible());
        QVERIFY(screen.frmGRID->isEnabled());
    }

    // A user added on the screen logs in through the login screen, typing in lower case the
    // name the grid shows. Faults mended: a name pasted (or dropped) in lower case went around the
    // key filter and was stored so, and the login, which upper-cases what is typed, could not
    // find one with a letter beyond ASCII; the login box took 15 characters of the 30 the
    // users screen takes ("Nama user : KASIR CABANG JA tidak terdaftar !!!").
    void addedUserLogsIn_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("how");       // "typed", or a way of putting text in
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        const struct { const char *row, *how, *name, *stored; } cases[] = {
            {"typed in lower case", "typed", "budi", "BUDI"},
            {"pasted in lower case with a blank after it", "Ctrl+V", "budi ", "BUDI "},
            {"pasted from the menu with a letter beyond ASCII", "menu paste", "jos\u00e9", "JOS\u00c9"},
            {"dropped in lower case", "drop", "siti", "SITI"},
            {"a name of 20 characters", "typed", "KASIR CABANG JAKARTA", "KASIR CABANG JAKARTA"},
            {"a name of 30 characters, the longest", "typed", "KASIR CABANG JAKARTA SELATAN 1", "KASIR CABANG JAKARTA SELATAN 1"},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.row), [&](QTestData &row) {
                row << QString::fromLatin1(c.how) << QString::fromUtf8(c.name) << QString::fromUtf8(c.stored);
            });
    }
    void addedUserLogsIn()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, how);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        TARVIK_TEST_DATABASE(t, backend);
        // No addUsers here, so ADMIN is the only user before the new one. That lets the check
        // below read the new name as the single non-ADMIN row.
        connectAppState(t.settings());
        ScriptedSeam seam;
        {
            formUSER screen;
            QVERIFY(showActive(screen));
            screen.FLEX_GRID->setFocus();
            QTest::keyClick(screen.FLEX_GRID, Qt::Key_Insert);
            settle();
            if (how == QLatin1String("typed")) {
                typeText(screen.txtNMUSER, name);
            } else {
                // Picks the PutIn whose putInName equals the how column and puts the name in that
                // way, instead of typing it through the key filter.
                for (const PutIn way : {PutIn::CtrlV, PutIn::MenuPaste, PutIn::Drop})
                    if (putInName(way) == how)
                        putInto(screen.txtNMUSER, way, name);
            }
            QTest::keyClick(screen.txtNMUSER, Qt::Key_Return);
            settle();
            // The focus moving to the password box shows the name passed its checks on Enter.
            QVERIFY(screen.txtPASSWORD->hasFocus());
            typeText(screen.txtPASSWORD, QStringLiteral("Rahasia1"));
            QTest::mouseClick(screen.optLEVEL[3], Qt::LeftButton);
            QTest::mouseClick(screen.cmdSAVE, Qt::LeftButton);
            settle();
            QCOMPARE(gridNames(screen).last(), stored + QStringLiteral("|SUPERVISOR"));
        }
        QVERIFY(seam.messages.isEmpty());
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT namauser FROM TBLUSER WHERE namauser <> 'ADMIN'")).toString(), stored);
        formLOGIN login;
        QVERIFY(showActive(login));
        login.txtUSERID->setFocus();
        // The login gets the name trimmed and in lower case. For "BUDI ", the user types "budi",
        // so the login's own upper-casing must find the stored row.
        typeText(login.txtUSERID, stored.trimmed().toLower());
        typeText(login.txtPASSWORD, QStringLiteral("Rahasia1"));
        QTest::mouseClick(login.cmdOK, Qt::LeftButton);
        QCOMPARE(seam.texts(), QStringList());
        QVERIFY(appState().loginOK);
        // The logged-in name is the stored one without its trailing blank, for example "BUDI" for
        // a stored "BUDI ".
        QCOMPARE(appState().userName, stored.trimmed());
    }

    // Changing a user: untouched, his password is stored again as it was; a new level and
    // password are stored and shown.
    void changeUser_data()
    {
        addBackendRows(QStringLiteral("ADMIN changes USER3"));
    }
    void changeUser()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        addUsers(t.db());
        connectAppState(t.settings());
        formUSER screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        const QString stored = storedPassword(t.db(), QStringLiteral("USER3"));
        // Opening USER3 and saving at once must write back the identical ciphertext, so the
        // comparison is between encrypted values.
        gridKey(screen, QStringLiteral("USER3"), Qt::Key_Return);
        QTest::mouseClick(screen.cmdSAVE, Qt::LeftButton);
        settle();
        QCOMPARE(storedPassword(t.db(), QStringLiteral("USER3")), stored);

        gridKey(screen, QStringLiteral("USER3"), Qt::Key_Return);
        // Clearing first replaces the decrypted "pass3" shown in the box instead of appending to
        // it.
        screen.txtPASSWORD->clear();
        QTest::keyClicks(screen.txtPASSWORD, QStringLiteral("Baru99"));
        QTest::mouseClick(screen.optLEVEL[4], Qt::LeftButton);
        QTest::mouseClick(screen.cmdSAVE, Qt::LeftButton);
        settle();
        QVERIFY(seam.messages.isEmpty());
        QCOMPARE(decryptText(storedPassword(t.db(), QStringLiteral("USER3")), scramblingKey()), QStringLiteral("Baru99"));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT [level] FROM TBLUSER WHERE namauser = 'USER3'")).toInt(), 4);
        // The grid's level column changes to level 4's name without the user being opened again.
        QCOMPARE(screen.FLEX_GRID->text(rowOf(screen, QStringLiteral("USER3")), 1), QStringLiteral("STAF"));
        // Still six rows: a change updates the existing row and never inserts one.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER")).toInt(), 6);
    }

    // Fault mended: a save in add mode overwrote a user of the same name added meanwhile.
    void addingNeverOverwrites_data()
    {
        addBackendRows(QStringLiteral("BUDI added by another user meanwhile"));
    }
    void addingNeverOverwrites()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        formUSER screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        // The name check on Enter passes here, because BUDI does not exist yet.
        QTest::keyClick(screen.FLEX_GRID, Qt::Key_Insert);
        QTest::keyClicks(screen.txtNMUSER, QStringLiteral("BUDI"));
        QTest::keyClick(screen.txtNMUSER, Qt::Key_Return);
        settle();
        const QString theirs = encryptText(QStringLiteral("theirs1"), scramblingKey());
        // The other row is lower case with a trailing blank and is inserted after that check, so
        // only the check on Save can notice it.
        t.db().execute(QStringLiteral("INSERT INTO TBLUSER (namauser, password, [level]) VALUES ('budi ', ?, 4)"), {theirs});
        QTest::keyClicks(screen.txtPASSWORD, QStringLiteral("mine1"));
        QTest::mouseClick(screen.optLEVEL[1], Qt::LeftButton);
        QTest::mouseClick(screen.cmdSAVE, Qt::LeftButton);
        settle();
        compareInfoMessages(seam, {QStringLiteral("Error, Nama User : BUDI ...sudah ada !!!")});
        // rowsNamed matches 'budi ' as BUDI, so a count of one shows Save inserted nothing. The
        // other row's ciphertext stays as written, and the focus returns to the name box.
        QCOMPARE(rowsNamed(t.db(), QStringLiteral("BUDI")), 1);
        QCOMPARE(storedPassword(t.db(), QStringLiteral("budi ")), theirs);
        QVERIFY(screen.txtNMUSER->hasFocus());
    }

    // Deleting: asked first (Yes the default); Yes deletes row and grid line; a failing
    // delete leaves both and tells why.
    void deleteUser_data()
    {
        addBackendColumn();
        QTest::addColumn<ui::Answer>("answer");
        QTest::addColumn<bool>("refused");
        newBackendRows(QStringLiteral("yes"), [](QTestData &row) { row << ui::Answer::Yes << false; });
        newBackendRows(QStringLiteral("no"), [](QTestData &row) { row << ui::Answer::No << false; });
        newBackendRows(QStringLiteral("yes, the engine refuses"), [](QTestData &row) { row << ui::Answer::Yes << true; });
    }
    void deleteUser()
    {
        QFETCH(Backend, backend);
        QFETCH(ui::Answer, answer);
        QFETCH(bool, refused);
        TARVIK_TEST_DATABASE(t, backend);
        addUsers(t.db());
        // refuseWrites makes DELETE on TBLUSER fail. The engine's text then has to reach the
        // second message, which is checked by "refused by the test".
        if (refused)
            refuseWrites(t.db(), QStringLiteral("TBLUSER"), QStringLiteral("DELETE"), QString());
        connectAppState(t.settings());
        // Own level 2 puts USER3 (level 3) below the own rank, so the delete is asked about.
        appState().userLevel = 2;
        formUSER screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        seam.answer(answer);
        gridKey(screen, QStringLiteral("USER3"), Qt::Key_Delete);
        QVERIFY(seam.messages.size() >= 1);
        const ui::Message &ask = seam.messages[0];
        QCOMPARE(ask.text, QStringLiteral("Hapus data user : USER3?"));
        QCOMPARE(ask.icon, ui::Icon::Question);
        QCOMPARE(ask.title, QStringLiteral("Hapus"));
        QCOMPARE(ask.buttons, ui::Buttons::YesNo);
        // Button index 0 is the first of the Yes/No pair.
        QCOMPARE(ask.defaultButton, 0);
        const bool deleted = answer == ui::Answer::Yes && !refused;
        QCOMPARE(rowsNamed(t.db(), QStringLiteral("USER3")), deleted ? 0 : 1);
        QCOMPARE(rowOf(screen, QStringLiteral("USER3")) < 0, deleted);
        if (deleted)
            QCOMPARE(screen.FLEX_GRID->text(screen.FLEX_GRID->selectedRow(), 0), QStringLiteral("USER4"));
        // A second message appears only when the engine refused the delete; a plain Yes or No
        // shows only the question.
        QCOMPARE(seam.messages.size(), refused ? 2 : 1);
        if (refused) {
            QVERIFY(seam.messages[1].text.startsWith(QStringLiteral("Proses hapus data gagal !\n")));
            QVERIFY(seam.messages[1].text.contains(QStringLiteral("refused by the test")));
            QCOMPARE(seam.messages[1].icon, ui::Icon::Critical);
            QCOMPARE(seam.messages[1].title, QStringLiteral("Error"));
        }
    }

    // A delete from the grid put the deleted user's name into the name box and his row into
    // the row of the user open for change, so Save wrote that user's password and level onto
    // the other one. A delete leaves the user open for change alone, or, deleting him, closes
    // the frame as Cancel does.
    void deleteWhileChanging_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("target");
        QTest::addColumn<ui::Answer>("answer");
        // USER3 is opened and edited in every case. The target is a user below it, a user above
        // it, or USER3 itself, and the question is answered either way.
        const struct { const char *name; const char *target; ui::Answer answer; } cases[] = {
            {"user below, answered No", "USER4", ui::Answer::No},
            {"user below, answered Yes", "USER4", ui::Answer::Yes},
            {"user above, answered Yes", "USER2", ui::Answer::Yes},
            {"the user open, answered No", "USER3", ui::Answer::No},
            {"the user open, answered Yes", "USER3", ui::Answer::Yes},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) { row << QString::fromLatin1(c.target) << c.answer; });
    }
    void deleteWhileChanging()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, target);
        QFETCH(ui::Answer, answer);
        TARVIK_TEST_DATABASE(t, backend);
        addUsers(t.db());
        connectAppState(t.settings());
        formUSER screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        const QString targetPassword = storedPassword(t.db(), target);
        gridKey(screen, QStringLiteral("USER3"), Qt::Key_Return);
        screen.txtPASSWORD->clear();
        QTest::keyClicks(screen.txtPASSWORD, QStringLiteral("Baru99"));
        // The new password and level 4 stay unsaved while the delete is answered, so Save
        // afterwards shows whether they went to the right user.
        QTest::mouseClick(screen.optLEVEL[4], Qt::LeftButton);
        seam.answer(answer);
        gridKey(screen, target, Qt::Key_Delete);
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("Hapus data user : %1?").arg(target)});
        const bool deleted = answer == ui::Answer::Yes;
        QCOMPARE(rowsNamed(t.db(), target), deleted ? 0 : 1);

        // Only deleting the user who is open closes the frame. Any other answer leaves USER3 in
        // the name box and his edits in place.
        const bool openOneGone = deleted && target == QLatin1String("USER3");
        QCOMPARE(screen.frmUSER->isVisible(), !openOneGone);
        if (openOneGone) {
            QVERIFY(screen.FLEX_GRID->hasFocus());
            QVERIFY(screen.FLEX_GRID->isEnabled());
            QCOMPARE(rowOf(screen, QStringLiteral("USER3")), -1);
            return;
        }
        QCOMPARE(screen.txtNMUSER->text(), QStringLiteral("USER3"));
        QTest::mouseClick(screen.cmdSAVE, Qt::LeftButton);
        settle();
        // The only message is the delete question; the later Save shows nothing.
        QCOMPARE(seam.texts().size(), 1);
        QCOMPARE(decryptText(storedPassword(t.db(), QStringLiteral("USER3")), scramblingKey()), QStringLiteral("Baru99"));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT [level] FROM TBLUSER WHERE namauser = 'USER3'")).toInt(), 4);
        QCOMPARE(rowsNamed(t.db(), QStringLiteral("USER3")), 1);
        // The other user keeps his row and his old ciphertext unless he was deleted; Save wrote
        // nothing onto him.
        if (target != QLatin1String("USER3")) {
            QCOMPARE(rowsNamed(t.db(), target), deleted ? 0 : 1);
            if (!deleted)
                QCOMPARE(storedPassword(t.db(), target), targetPassword);
        }
        QCOMPARE(rowOf(screen, target) < 0, deleted);
        QCOMPARE(screen.FLEX_GRID->text(rowOf(screen, QStringLiteral("USER3")), 1), QStringLiteral("STAF"));
        // The grid's row count must equal the table's, so no row was left behind or duplicated by
        // the delete and the save.
        QCOMPARE(screen.FLEX_GRID->model()->rowCount(), t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER")).toInt());
    }

    // Another clerk's change was lost: Save wrote the password and level over a user changed
    // since Enter read him, and added again a user deleted meanwhile; a delete went on over a
    // user promoted meanwhile; the grid kept its copy of the level. Enter and Delete read the
    // user; Save and the delete write nothing over a user changed or deleted since, say so
    // and show him as stored now.
    void userChangedMeanwhile_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("stillOpen");
        // These statements are run through a second connection. "before" runs one before Enter,
        // "open" between Enter and Save, and "asked" while the delete question is on screen.
        const QString level = QStringLiteral("UPDATE TBLUSER SET [level] = ? WHERE namauser = ?");
        const QString password = QStringLiteral("UPDATE TBLUSER SET password = ? WHERE namauser = ?");
        const QString gone = QStringLiteral("DELETE FROM TBLUSER WHERE namauser = ?");
        const QVariant theirs = encryptText(QStringLiteral("theirs1"), scramblingKey());
        const struct { const char *name, *user, *when; QString theirs; QVariantList values; QStringList messages;
                       QStringList stored; bool stillOpen; } cases[] = {
            {"level changed before Enter", "USER3", "before", level, {4, "USER3"}, {}, {"USER3|Baru99|4"}, false},
            {"deleted before Enter", "USER3", "before", gone, {"USER3"}, {deletedMeanwhileText("USER3")}, {}, false},
            {"password changed while open", "USER3", "open", password, {theirs, "USER3"},
             {changedMeanwhileText("USER3")}, {"USER3|theirs1|3"}, true},
            {"promoted above the own rank while open", "USER3", "open", level, {1, "USER3"},
             {changedMeanwhileText("USER3")}, {"USER3|pass3|1"}, false},
            {"deleted while open", "USER3", "open", gone, {"USER3"}, {deletedMeanwhileText("USER3")}, {}, false},
            {"promoted above the own rank while asked", "USER4", "asked", level, {1, "USER4"},
             {changedMeanwhileText("USER4")}, {"USER4|pass4|1"}, false},
            {"deleted while asked", "USER4", "asked", gone, {"USER4"}, {deletedMeanwhileText("USER4")}, {}, false},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << QString(c.user) << QString(c.when) << c.theirs << c.values << c.messages << c.stored << c.stillOpen;
            });
    }
    void userChangedMeanwhile()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, user);
        QFETCH(QString, when);
        QFETCH(QString, theirs);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        QFETCH(bool, stillOpen);
        TARVIK_TEST_DATABASE(t, backend);
        addUsers(t.db());
        connectAppState(t.settings());
        appState().userLevel = 2;
        formUSER screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        // A separate connection makes the write come from outside the screen's own database link.
        std::unique_ptr<Database> other = t.openAnother();
        const auto write = [&] { other->execute(theirs, values); };
        if (when == "before")
            write();
        if (when == "asked") {
            // whileShown runs the write while the question is displayed, that is, after Delete has
            // read the user and before the Yes answer is acted on.
            seam.whileShown(write);
            seam.answer(ui::Answer::Yes);
            gridKey(screen, user, Qt::Key_Delete);
            QVERIFY(!seam.messages.isEmpty());
            // takeFirst removes the question, so only the messages after it are compared with the
            // expected list.
            QCOMPARE(seam.messages.takeFirst().text, QStringLiteral("Hapus data user : %1?").arg(user));
        } else {
            gridKey(screen, user, Qt::Key_Return);
            if (when == "open")
                write();
            // The frame may not open, for instance when the user was deleted before Enter, so the
            // edit and Save only run when it is visible.
            if (screen.frmUSER->isVisible()) {
                // The index of the checked level button is the level the frame shows. The grid row
                // must show the same level name, so both read the stored user; in the "before"
                // case both show level 4.
                const int shown = int(std::find_if(std::begin(screen.optLEVEL), std::end(screen.optLEVEL),
                                                   [](QRadioButton *o) { return o->isChecked(); })
                                      - std::begin(screen.optLEVEL));
                QCOMPARE(screen.FLEX_GRID->text(rowOf(screen, user), 1), levelName(shown));
                screen.txtPASSWORD->clear();
                QTest::keyClicks(screen.txtPASSWORD, QStringLiteral("Baru99"));
                QTest::mouseClick(screen.cmdSAVE, Qt::LeftButton);
                settle();
            }
        }
        compareInfoMessages(seam, messages);
        QStringList now;
        QueryRows q = t.db().exec(QStringLiteral("SELECT namauser, password, [level] FROM TBLUSER WHERE namauser = ?"), {user});
        // Builds "name|password|level" from the stored row, for example "USER3|theirs1|3". No row
        // gives an empty list, which matches the deleted cases.
        while (q.next())
            now << q.value(0).toString() + '|' + decryptText(q.value(1).toString(), scramblingKey()) + '|'
                       + q.value(2).toString();
        QCOMPARE(now, stored);
        // The grid shows the user as stored; one still open shows what is stored of him.
        QCOMPARE(rowOf(screen, user) >= 0, !stored.isEmpty());
        if (!stored.isEmpty())
            QCOMPARE(screen.FLEX_GRID->text(rowOf(screen, user), 1), levelName(stored.first().section('|', 2).toInt()));
        QCOMPARE(screen.frmUSER->isVisible(), stillOpen);
        if (stillOpen) {
            QCOMPARE(screen.txtNMUSER->text(), user);
            // A frame left open shows the stored password (field 1) and level, not what was typed
            // into it.
            QCOMPARE(screen.txtPASSWORD->text(), stored.first().section('|', 1, 1));
            QVERIFY(screen.optLEVEL[stored.first().section('|', 2).toInt()]->isChecked());
        }
    }

    void validatePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("valid");
        QTest::newRow("letters and digits") << "Abc123xyZ" << true;
        // The empty password passes this check; emptiness is reported by a separate message in
        // addUser. The accented letter and the Arabic-Indic digit fail, so only ASCII letters and
        // digits are accepted.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blank") << "ab c" << false;
        QTest::newRow("punctuation") << "abc!" << false;
        QTest::newRow("letter with an accent") << "caf\u00e9" << false;
        QTest::newRow("digit of another script") << "abc\u0661" << false;
    }
    void validatePassword()
    {
        QFETCH(QString, password);
        QFETCH(bool, valid);
        QCOMPARE(formUSER::ValidatePassword(password), valid);
    }

    // SYSTEM > PASSWORD opens the screen for levels 0 to 2.
    void opensFromTheMenu_data()
    {
        addBackendRows(QStringLiteral("MANAGER"));
    }
    void opensFromTheMenu()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        addUsers(t.db());
        connectAppState(t.settings());
        appState().userLevel = 2;
        appState().periodMonth = 3;
        mdiTARVIK w;
        QAction *password = nullptr;
        // Walks the menu bar for the SYSTEM menu and its PASSWORD item. If several matched, the
        // last one found would be used.
        for (QAction *menu : w.menuBar()->actions())
            if (menu->text() == QLatin1String("SYSTEM"))
                for (QAction *item : menu->menu()->actions())
                    if (item->text() == QLatin1String("PASSWORD"))
                        password = item;
        QVERIFY(password && password->isEnabled());
        password->trigger();
        QMdiSubWindow *child = w.mdiArea()->activeSubWindow();
        QVERIFY(child);
        QCOMPARE(child->widget()->objectName(), QStringLiteral("formUSER"));
        QCOMPARE(child->windowTitle(), QStringLiteral("KALMERA VURADOD"));
        // Six grid rows: ADMIN and the five users from addUsers.
        QCOMPARE(static_cast<formUSER *>(child->widget())->FLEX_GRID->model()->rowCount(), 6);
    }

    // Alt+S is the users screen's own "&Save" while its fields are in front, though the
    // main window's toolbar list "&Sistem" has the same letter; with the list of users in
    // front, Alt+S opens "&Sistem".
    void altSOnTheUsersScreen_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("editing");
        newBackendRows(QStringLiteral("new user typed: Save"), [](QTestData &row) { row << true; });
        newBackendRows(QStringLiteral("list of users: Sistem"), [](QTestData &row) { row << false; });
    }
    void altSOnTheUsersScreen()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, editing);
        TARVIK_TEST_DATABASE(t, backend);
        addUsers(t.db());
        connectAppState(t.settings());
        appState().userLevel = 1;
        appState().periodMonth = 3;
        mdiTARVIK w;
        w.show();
        QVERIFY(showActive(w));
        // showScreen opens the users screen inside the main window, so the window's own Alt
        // shortcuts compete with the screen's.
        auto &screen = *static_cast<formUSER *>(w.showScreen(QStringLiteral("formUSER"))->widget());
        ScriptedSeam seam;
        screen.FLEX_GRID->setFocus();
        QWidget *typing = screen.FLEX_GRID;
        if (editing) {
            QTest::keyClick(screen.FLEX_GRID, Qt::Key_Insert);
            settle();
            QTest::keyClicks(screen.txtNMUSER, QStringLiteral("BUDI"));
            QTest::keyClick(screen.txtNMUSER, Qt::Key_Return);
            settle();
            QTest::keyClicks(screen.txtPASSWORD, QStringLiteral("abcd1"));
            QTest::mouseClick(screen.optLEVEL[4], Qt::LeftButton);
            // The focus goes back to the password box after the level click, so Alt+S is sent
            // while the fields are in front.
            screen.txtPASSWORD->setFocus();
            typing = screen.txtPASSWORD;
        }
        QString listOpened;
        // A zero-delay timer fires once the next event loop runs, which is inside the popup list's
        // loop when Alt+S opens a list. It records the list's first item and closes the list with
        // Escape; if no popup opened, nothing is recorded.
        QTimer::singleShot(0, [&listOpened] {
            if (auto *list = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                listOpened = list->actions().constFirst()->text();
                QTest::keyClick(list, Qt::Key_Escape);
            }
        });
        QTest::keyClick(typing, Qt::Key_S, Qt::AltModifier);
        settle();
        // QTRY_COMPARE retries until the row count matches, allowing for a save that completes
        // after the key's events.
        QTRY_COMPARE(rowsNamed(t.db(), QStringLiteral("BUDI")), editing ? 1 : 0);
        QCOMPARE(listOpened, editing ? QString() : QStringLiteral("Posting Data"));
        QCOMPARE(seam.texts(), QStringList());
    }
};

// QTEST_MAIN supplies main with a QApplication, which the widget tests need. The moc include after
// it is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFormUser)
#include "tst_formuser.moc"
