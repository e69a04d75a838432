/*
 * Checks the key filters from keyfilters.h in two ways: one code at a time, and through real
 * widgets, including the ways text reaches an entry box other than typing. Each filter takes a key
 * code by reference and returns what it lets through. It writes the same value back into the code,
 * with 0 meaning the key is refused. Fields and entryBox build small dialogs whose boxes run a
 * filter through KeyPressFilter, and a ScriptedSeam made before the dialog counts the beeps and
 * messages the boxes produce. initTestCase installs a KeySender as the shell in the application
 * state once, before the first test function. The file ends with the level names and the folder
 * chooser of clsDlg, which is driven through the same seam.
 */
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/keyfilters.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/clsdlg.h"
#include "platform/ui/datebox.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/screenparts.h"
#include "support/scriptedseam.h"
#include "support/widgethelpers.h"

namespace {

using Filter = int (*)(int &);

// Maps a row's filter name to its function. Any name not listed, "keyAlpha" included, yields
// keyAlpha, so entryBox also falls back to keyAlpha for a kind it does not know.
Filter filterNamed(const QString &name)
{
    if (name == QLatin1String("keyNumeric"))
        return keyNumeric;
    if (name == QLatin1String("keyUpper"))
        return keyUpper;
    if (name == QLatin1String("keyNextField"))
        return keyNextField;
    if (name == QLatin1String("keyUpperOnly"))
        return keyUpperOnly;
    return keyAlpha;
}

// Three fields in a row, the first two running the filter.
struct Fields
{
    // Must stay the first member: members are initialised in declaration order, and the three line
    // edits below are created with this window as parent, which deletes them when the struct goes.
    QDialog window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *second = new QLineEdit(&window);
    QLineEdit *third = new QLineEdit(&window);

    // Only first and second get the filter, while third stays plain, so a Return on the second
    // field has a field to move to. The lambda passes its own copy of the code, so only the
    // filter's return value reaches KeyPressFilter.
    explicit Fields(Filter filter)
    {
        auto *layout = new QVBoxLayout(&window);
        for (QLineEdit *f : {first, second, third})
            layout->addWidget(f);
        for (QLineEdit *f : {first, second})
            KeyPressFilter::install(f, [filter](int code) { return filter(code); });
    }
};

// An entry box of the kind named, with the key filter the screens give it.
QLineEdit *entryBox(const QString &kind, QWidget *parent)
{
    // The limit is 90'000'000'000'000 cents, and both amount boxes take the range from its
    // negative to it. They differ only in the filter: keyUnsignedAmount refuses the "-" that
    // keyNextField lets through.
    const MoneyAmount limit = MoneyAmount::fromCents(90'000'000'000'000);
    if (kind == QLatin1String("amount box")) {
        auto *box = new AmountBox(-limit, limit, parent);
        KeyPressFilter::install(box, [](int code) { return keyNextField(code); });
        return box;
    }
    if (kind == QLatin1String("unsigned amount box")) {
        auto *box = new AmountBox(-limit, limit, parent);
        KeyPressFilter::install(box, [](int code) { return keyUnsignedAmount(code); });
        return box;
    }
    if (kind == QLatin1String("date box")) {
        auto *box = new DateBox(parent);
        KeyPressFilter::install(box, [](int code) { return keyNextField(code); });
        return box;
    }
    if (kind == QLatin1String("account box")) {
        auto *box = new AccountBox(AccountBox::Kind::Ledger, parent);
        KeyPressFilter::install(box, [](int code) { return keyUpper(code); });
        return box;
    }
    if (kind == QLatin1String("code box")) {
        QLineEdit *box = screenparts::textBox(QStringLiteral("txt_kode"), 5, parent);
        KeyPressFilter::install(box, [](int code) { return keyNumeric(code); });
        return box;
    }
    if (kind == QLatin1String("name box")) {
        QLineEdit *box = screenparts::textBox(QStringLiteral("txtNMUSER"), 30, parent);
        KeyPressFilter::install(box, [](int code) { return keyUpper(code); });
        return box;
    }
    // A one-character box whose filter is a plain function installed directly, like keyDigitsOnly
    // below. The refusal cases show it takes d or c upper-cased and refuses any other letter or a
    // second letter.
    if (kind == QLatin1String("D/C box")) {
        QLineEdit *box = screenparts::textBox(QStringLiteral("txtDC"), 1, parent);
        KeyPressFilter::install(box, keyDebitCredit);
        return box;
    }
    // Any other kind is a plain line edit whose filter is looked up by name on each key, so a kind
    // may also be a filter name such as "keyNumeric".
    auto *box = new QLineEdit(parent);
    if (kind == QLatin1String("digits-only box"))
        KeyPressFilter::install(box, keyDigitsOnly);
    else
        KeyPressFilter::install(box, [kind](int code) { return filterNamed(kind)(code); });
    return box;
}

} // namespace

// Lets PutIn be a column type for QTest::addColumn and QFETCH in putInAsTyped.
Q_DECLARE_METATYPE(PutIn)

class TestKeyFilters : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test function, so the shell in the application state is a
    // KeySender for the whole run.
    void initTestCase() { appState().shell = std::make_unique<KeySender>(); }

    void filterResult_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("result");
        // Codes below 32 are control keys: 8 is Backspace, 27 Escape, 3 Ctrl+C and 13 Enter.
        // keyNumeric and keyUpper pass 8 and 27, while keyAlpha passes 8 but refuses 27.
        // keyNumeric refuses a code above the ASCII range, and keyUpper raises 0xE9 to 0xC9.
        const struct { const char *filter; int code; int result; } cases[] = {
            {"keyNumeric", '7', '7'}, {"keyNumeric", 'a', 0}, {"keyNumeric", '.', 0},
            {"keyNumeric", '-', 0}, {"keyNumeric", 8, 8}, {"keyNumeric", 27, 27},
            {"keyNumeric", 3, 3}, {"keyNumeric", 0x0663, 0},
            {"keyUpper", 'b', 'B'}, {"keyUpper", '5', '5'}, {"keyUpper", 0xE9, 0xC9},
            {"keyUpper", ' ', ' '}, {"keyUpper", 8, 8},
            {"keyAlpha", 'b', 'B'}, {"keyAlpha", 'Z', 'Z'}, {"keyAlpha", '5', 0},
            {"keyAlpha", ' ', ' '}, {"keyAlpha", 8, 8}, {"keyAlpha", 27, 0}, {"keyAlpha", 0xE9, 0},
            {"keyAlpha", '-', 0},
            {"keyNextField", 'b', 'b'}, {"keyNextField", ';', ';'}, {"keyNextField", 8, 8},
            {"keyUpperOnly", 'b', 'B'}, {"keyUpperOnly", '*', '*'}, {"keyUpperOnly", 13, 13},
        };
        // Row names print the code as a number, so {"keyNumeric", '7', '7'} becomes the row
        // "keyNumeric of 55".
        for (const auto &c : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1 of %2").arg(QLatin1String(c.filter)).arg(c.code)))
                << QString::fromLatin1(c.filter) << c.code << c.result;
    }
    void filterResult()
    {
        QFETCH(QString, filter);
        QFETCH(int, code);
        QFETCH(int, result);
        // A copy goes in so that both the return value and the code written back can be compared
        // with the expected result. A refused key must leave 0 in both.
        int keyCode = code;
        QCOMPARE(filterNamed(filter)(keyCode), result);
        QCOMPARE(keyCode, result);
    }

    // Enter reaches no field: one Tab keystroke moves the focus to the next field.
    void enterMovesToTheNextField_data()
    {
        QTest::addColumn<QString>("filter");
        for (const char *f : {"keyNumeric", "keyUpper", "keyAlpha", "keyNextField"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void enterMovesToTheNextField()
    {
        QFETCH(QString, filter);
        Fields f(filterNamed(filter));
        QVERIFY(showActive(f.window));
        f.first->setFocus();
        // The filter is called directly with 13 while the first field has focus, not through a key
        // event. It returns 0 and still moves the focus, which settle lets take effect.
        int keyCode = 13;
        QCOMPARE(filterNamed(filter)(keyCode), 0);
        settle();
        QVERIFY(f.second->hasFocus());
        // A real Return on the filtered second field then moves on to the third field and leaves
        // the second one empty.
        QTest::keyClick(f.second, Qt::Key_Return);
        settle();
        QVERIFY(f.third->hasFocus());
        QCOMPARE(f.second->text(), QString());
    }

    void fieldReceivesWhatTheFilterGives_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("keyNumeric keeps digits") << "keyNumeric" << "7a.-12" << "712";
        QTest::newRow("keyUpper upper-cases") << "keyUpper" << "b5 x;" << "B5 X;";
        QTest::newRow("keyAlpha letters and blanks") << "keyAlpha" << "ab 5c-d" << "AB CD";
    }
    void fieldReceivesWhatTheFilterGives()
    {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fields f(filterNamed(filter));
        QVERIFY(showActive(f.window));
        f.first->setFocus();
        // keyClicks sends one key per character, so "7a.-12" reaches the field as 7, 1 and 2 and
        // shows "712".
        QTest::keyClicks(f.first, typed);
        QCOMPARE(f.first->text(), shown);
        // Backspace (8) passes every filter here, so it removes the last accepted character.
        QTest::keyClick(f.first, Qt::Key_Backspace);
        QCOMPARE(f.first->text(), shown.chopped(1));
    }

    // The Delete key reached the filters as the character 127 on X11 and was refused, so
    // it deleted nothing in numeric and letter fields; it is an editing key, never filtered.
    void deleteKeyEdits_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("text");
        QTest::newRow("keyNumeric") << "keyNumeric" << "712";
        QTest::newRow("keyUpper") << "keyUpper" << "AB5";
        QTest::newRow("keyAlpha") << "keyAlpha" << "AB C";
    }
    void deleteKeyEdits()
    {
        QFETCH(QString, filter);
        QFETCH(QString, text);
        Fields f(filterNamed(filter));
        QVERIFY(showActive(f.window));
        f.first->setFocus();
        // The cursor is at the start, so a Delete that works removes the first character: "712"
        // becomes "12".
        f.first->setText(text);
        f.first->setCursorPosition(0);
        pressDeleteAsX11Does(f.first);
        QCOMPARE(f.first->text(), text.mid(1));
    }

    // A refused key went unheard in most boxes: "-" typed into an unsigned amount box was
    // dropped without a sound, so "-100" read as 100, and the digits-only boxes beeped past
    // the message seam. Every key a box refuses now beeps once through the seam; a key it
    // takes, and Enter moving on, make no sound.
    void refusedKeyBeepsOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // Each typed string is sent one key per character, and "\r" is Enter, which moves on
        // without a beep. Date and account boxes show their masks in displayText, with "_" in each
        // empty place, for example "05x" leaving "05/__/____" after one beep.
        const struct { const char *kind, *typed, *shown; int beeps; } cases[] = {
            {"unsigned amount box", "-100", "100", 1},
            {"unsigned amount box", "1x", "1", 1},
            {"unsigned amount box", "12.5", "12.5", 0},
            {"amount box", "1x", "1", 1},
            {"amount box", "1.234", "1.23", 1},
            {"amount box", "-12.5", "-12.5", 0},
            {"keyNumeric", "1.2", "12", 1},
            {"keyNumeric", "12\r", "12", 0},
            {"digits-only box", "1a2", "12", 1},
            {"keyAlpha", "a1", "A", 1},
            {"keyUpper", "a-1", "A-1", 0},
            {"date box", "05x", "05/__/____", 1},
            {"date box", "5/3/26", "5_/3_/26__", 0},
            {"date box", "05/03/2026", "05/03/2026", 0},
            {"date box", "050320261", "05/03/2026", 1},
            {"account box", "11 0", "110_.____.__", 1},
            // Mended: the dot typed after a full group, which the mask had stepped over
            // already, beeped though the README has it move on.
            {"account box", "1101.0001.00", "1101.0001.00", 0},
            {"account box", "11.01", "1101.____.__", 1},
            // Mended: the journal line's D/C showed a typed "x" without a sound and emptied
            // itself without a word when it was left.
            {"D/C box", "x", "", 1},
            {"D/C box", "c", "C", 0},
            {"D/C box", "xd", "D", 1},
            {"D/C box", "dc", "D", 1},
        };
        for (const auto &c : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.kind), QLatin1String(c.typed))))
                << QString::fromLatin1(c.kind) << QString::fromLatin1(c.typed) << QString::fromLatin1(c.shown) << c.beeps;
    }
    void refusedKeyBeepsOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        // Made before the dialog so that every beep and message from the box is counted. No row
        // expects a message, only beeps.
        ScriptedSeam seam;
        QDialog window;
        auto *layout = new QVBoxLayout(&window);
        QLineEdit *box = entryBox(kind, &window);
        layout->addWidget(box);
        // A second field gives Enter and the focus somewhere to go.
        layout->addWidget(new QLineEdit(&window));
        QVERIFY(showActive(window));
        box->setFocus();
        QTest::keyClicks(box, typed);
        settle();
        // displayText, not text, so the mask's placeholders take part in the comparison.
        QCOMPARE(box->displayText(), shown);
        QCOMPARE(seam.beeps, beeps);
        QVERIFY(seam.messages.isEmpty());
    }

    // What was pasted (Ctrl+V, Shift+Insert, the context menu), dropped or committed by an
    // input method went around the key filters, which saw only keys: a name pasted in lower
    // case was stored so, a pasted "x" stood in the D/C box, "-100" in an unsigned amount.
    // It now passes the filter character by character, as typing it would, with one beep for
    // what the filter refuses; when nothing of it passes, a selection it would replace stays.
    void putInAsTyped_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("selected");   // in the box, selected, before the text is put in
        QTest::addColumn<PutIn>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // The last field, selected, defaults to empty, and only the last three rows fill the box
        // first. The box holding "C" keeps it when the pasted "x" is refused, while the box
        // holding "12" gets "a3" through as "3", replacing the selection.
        const struct { const char *kind; PutIn how; const char *text, *shown; int beeps; const char *selected = ""; } cases[] = {
            {"name box", PutIn::CtrlV, "budi ", "BUDI ", 0},
            {"name box", PutIn::ShiftInsert, "budi ", "BUDI ", 0},
            {"name box", PutIn::MenuPaste, "kasir cabang jakarta", "KASIR CABANG JAKARTA", 0},
            {"name box", PutIn::Drop, "budi ", "BUDI ", 0},
            {"name box", PutIn::InputMethod, "\u00e9", "\u00c9", 0},
            {"D/C box", PutIn::CtrlV, "x", "", 1},
            {"D/C box", PutIn::MenuPaste, "x", "", 1},
            {"D/C box", PutIn::Drop, "c", "C", 0},
            {"D/C box", PutIn::InputMethod, "x", "", 1},
            {"keyNumeric", PutIn::CtrlV, "1a2.3", "123", 1},
            {"code box", PutIn::CtrlV, "1\t2", "12", 1},
            {"keyAlpha", PutIn::MenuPaste, "ab 5c", "AB C", 1},
            {"digits-only box", PutIn::Drop, "1a2", "12", 1},
            {"unsigned amount box", PutIn::CtrlV, "-100", "100", 1},
            {"amount box", PutIn::CtrlV, "-100", "-100", 0},
            {"keyNextField", PutIn::CtrlV, "b;", "b;", 0},
            {"account box", PutIn::CtrlV, "ab.cd", "ABCD.____.__", 1},
            {"account box", PutIn::InputMethod, "a", "A___.____.__", 0},
            {"D/C box", PutIn::CtrlV, "x", "C", 1, "C"},
            {"D/C box", PutIn::MenuPaste, "d", "D", 0, "C"},
            {"keyNumeric", PutIn::CtrlV, "a3", "3", 1, "12"},
        };
        // The row name adds " holding" and the selection only when one is given. Text and shown go
        // through fromUtf8 so the input-method row's non-ASCII letters survive, while kinds and
        // selections are ASCII.
        for (const auto &c : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1%2, %3: %4")
                                         .arg(QLatin1String(c.kind),
                                              *c.selected ? QStringLiteral(" holding %1").arg(QLatin1String(c.selected)) : QString(),
                                              putInName(c.how), QString::fromUtf8(c.text))))
                << QString::fromLatin1(c.kind) << QString::fromLatin1(c.selected) << c.how << QString::fromUtf8(c.text)
                << QString::fromUtf8(c.shown) << c.beeps;
    }
    void putInAsTyped()
    {
        QFETCH(QString, kind);
        QFETCH(QString, selected);
        QFETCH(PutIn, how);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        ScriptedSeam seam;
        QDialog window;
        auto *layout = new QVBoxLayout(&window);
        QLineEdit *box = entryBox(kind, &window);
        layout->addWidget(box);
        layout->addWidget(new QLineEdit(&window));
        QVERIFY(showActive(window));
        box->setFocus();
        // The preset text is selected in full, so whatever putInto lets through replaces it. If
        // the filter refuses every character, the selection stays.
        box->setText(selected);
        box->selectAll();
        putInto(box, how, text);
        settle();
        QCOMPARE(box->displayText(), shown);
        QCOMPARE(seam.beeps, beeps);
        QVERIFY(seam.messages.isEmpty());
    }

    void levelNames_data()
    {
        // Levels 0 to 4 each have a name, and any level outside that range, above or below, gives
        // an empty string.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "ADMIN";
        QTest::newRow("1") << 1 << "REGIONAL";
        QTest::newRow("2") << 2 << "MANAGER";
        QTest::newRow("3") << 3 << "SUPERVISOR";
        QTest::newRow("4") << 4 << "STAF";
        QTest::newRow("5") << 5 << "";
        QTest::newRow("-1") << -1 << "";
    }
    void levelNames()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QCOMPARE(levelName(level), name);
    }

    void folderBrowser_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("cancelled") << false;
        QTest::newRow("folder chosen") << true;
    }
    void folderBrowser()
    {
        QFETCH(bool, choose);
        QTemporaryDir dir;
        ScriptedSeam seam;
        bool foldersOnly = false;
        // The seam hands the dialog to this callback instead of showing it, and the cast holds
        // only while Folder opens a QFileDialog. The callback records whether it asks for folders
        // only, points it at the temporary folder and answers as the row says.
        seam.onDialog([&](QDialog &d) {
            auto &browser = static_cast<QFileDialog &>(d);
            foldersOnly = browser.fileMode() == QFileDialog::Directory
                          && browser.testOption(QFileDialog::ShowDirsOnly);
            browser.setDirectory(dir.path());
            return choose ? QDialog::Accepted : QDialog::Rejected;
        });
        const QString folder = clsDlg().Folder(nullptr);
        // Exactly one dialog was opened, and it had that title.
        QCOMPARE(seam.dialogTitles, QStringList{QStringLiteral("Pilih lokasi foldernya")});
        QVERIFY(foldersOnly);
        // Accepting returns the folder the dialog was pointed at, and cancelling returns an empty
        // string.
        QCOMPARE(folder, choose ? dir.path() : QString());
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT test class is
// declared in this .cpp.
QTEST_MAIN(TestKeyFilters)
#include "tst_keyfilters.moc"
