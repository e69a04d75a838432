/*
 * Runs the code lookup functions against a seeded test database on each backend and scripts the
 * browse dialog they open. addCodes fills GM0, KB, JENISKB and VA0. Each test then connects the
 * app state, installs a ScriptedSeam dialog handler and calls a check function or browseCode. The
 * handler records what the dialog listed and then clicks or types on it. The handler from
 * lookAndAct captures a Seen by reference, so that Seen must outlive the call, and it returns the
 * dialog's own result, so the lookup sees whatever ending the test produced.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/appstate.h"
#include "app/lookup/codelookup.h"
#include "app/lookup/formbrowse.h"
#include "platform/ui/stripedgrid.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// GM0: three posting accounts under 1101 (one without a description), the non-posting
// heading 1101.0000.00, one account under 1102 and one under 2101; KB: two cash/bank
// accounts; JENISKB: three types; VA0: the local currency "1" and "U".
void addCodes(Database &db)
{
    // Rows go in out of code order, so any sorted listing the tests expect must come from the
    // lookup's ordering and not from insertion order. 1101.0003.00 has a null description, and
    // 1101.0000.00 is the only non-posting row.
    const struct { const char *accno; const char *desc; int posting; } accounts[] = {
        {"2101.0001.00", "HUTANG DAGANG", 1}, {"1101.0002.00", "KAS KECIL", 1},
        {"1101.0000.00", "KAS", 0},           {"1101.0003.00", nullptr, 1},
        {"1102.0001.00", "BANK MANDIRI", 1},  {"1101.0001.00", "KAS BESAR", 1}};
    for (const auto &a : accounts)
        db.execute(QStringLiteral("INSERT INTO GM0 (ACCNO, [DESC], POSTING) VALUES (?, ?, ?)"),
                   {QString::fromLatin1(a.accno), a.desc ? QVariant(QString::fromLatin1(a.desc)) : QVariant(), a.posting});
    // Cash/bank codes are ten characters ending in a dot, shorter than GM0's twelve, and the tests
    // expect them back exactly as stored.
    for (const char *kb : {"1102.0001.", "1101.0001."})
        db.execute(QStringLiteral("INSERT INTO KB (ACCNO, [NAME]) VALUES (?, ?)"),
                   {QString::fromLatin1(kb), QStringLiteral("KAS/BANK ") + QString::fromLatin1(kb)});
    for (const char *type : {"02", "01", "10"})
        db.execute(QStringLiteral("INSERT INTO JENISKB (JENISKB, KETERANGAN) VALUES (?, ?)"),
                   {QString::fromLatin1(type), QStringLiteral("JENIS ") + QString::fromLatin1(type)});
    // VA0 is emptied first, so the currency cases see only the two rows inserted below.
    db.execute(QStringLiteral("DELETE FROM VA0"));
    // Inserted as U then 1, yet every currency listing expects {"1", "U"}, which shows that the
    // lookup orders by code.
    for (const char *va : {"U", "1"})
        db.execute(QStringLiteral("INSERT INTO VA0 (va_kode, va_nama) VALUES (?, ?)"),
                   {QString::fromLatin1(va), QStringLiteral("VALUTA ") + QString::fromLatin1(va)});
}

// What the dialog showed when it opened.
struct Seen
{
    bool opened = false;
    QString title;
    QString caption;
    QStringList codes;
    QStringList descriptions;
    // -2 survives only if the dialog never opened. The tests expect 0 when the first row is
    // selected on opening and -1 after a header click clears the selection.
    int selectedRow = -2;
};

// Goes through the grid's own text() for every model row, so the lists hold what the grid
// displays, such as an empty cell for a null description.
QStringList column(const StripedGrid *grid, int col)
{
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->text(row, col);
    return texts;
}

using Act = std::function<void(formBROWSE &)>;

void clickOk(formBROWSE &d)
{
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
}

void clickHeader(formBROWSE &d, int section)
{
    QHeaderView *header = d.FLEXI->horizontalHeader();
    // The click lands 10 pixels right of the section's left edge in viewport coordinates and
    // halfway down the header, which keeps it inside the intended section whatever the column
    // widths.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
}

// Shows the dialog as the program would, records what it shows, acts on it, and answers
// with the dialog's own result.
ScriptedSeam::DialogHandler lookAndAct(Seen &seen, Act act)
{
    // seen is captured by reference and act by value, so the handler depends on the caller's Seen
    // still being alive when the dialog opens.
    return [&seen, act](QDialog &dialog) {
        // The cast assumes that every dialog reaching this handler is a formBROWSE.
        auto &d = static_cast<formBROWSE &>(dialog);
        seen.opened = true;
        seen.caption = d.windowTitle();
        seen.title = d.TITLE->text();
        seen.codes = column(d.FLEXI, 0);
        seen.descriptions = column(d.FLEXI, 1);
        // Read before act runs, so it records the selection the dialog opened with.
        seen.selectedRow = d.FLEXI->selectedRow();
        // A dialog that fails to become active only logs a warning; the test goes on and judges
        // the result.
        if (!showActive(d))
            qWarning("lookup dialog not active");
        act(d);
        // Pending events run first so that clicks and keys have taken effect; a dialog still
        // visible afterwards is closed, so the handler always ends it.
        settle();
        if (d.isVisible())
            d.close();
        // This is what the lookup receives, so the dialog's own handling of OK, close or escape
        // decides the returned code.
        return d.result();
    };
}

// Maps the data-table label to a check function. Any label it does not recognise falls through to
// checkCurrency, so "currency" relies on that default.
QString runCheck(const QString &which, const QString &code)
{
    if (which == QLatin1String("account"))
        return checkAccount(code);
    if (which == QLatin1String("cash/bank account"))
        return checkCashBankAccount(code);
    if (which == QLatin1String("cash/bank type"))
        return checkCashBankType(code);
    return checkCurrency(code);
}

} // namespace

class TestCodeLookup : public QObject
{
    Q_OBJECT
private:
    // Created once in initTestCase and kept for every test in the class.
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    // An existing code comes back as passed without a dialog; any other code opens the
    // dialog on the codes that begin with it, and OK right away takes the first one.
    void checks_data()
    {
        // The backend column is added first; newBackendRows is then given the remaining columns of
        // each case through its lambda.
        addBackendColumn();
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("result");
        const QStringList posting1101 = {"1101.0001.00", "1101.0002.00", "1101.0003.00"};
        const QStringList allPosting = posting1101 + QStringList{"1102.0001.00", "2101.0001.00"};
        // This is one empty code, not an empty list. When nothing matches, the grid still shows a
        // single row with an empty code cell, and OK on that row returns an empty string.
        const QStringList none = {""};
        // For example, "1101" is not an existing code, so the dialog opens on the three posting
        // accounts under it, leaves out the non-posting 1101.0000.00, and OK returns 1101.0001.00.
        // "%" and "1_01" expect no rows, so the prefix match must treat them as plain characters.
        // An existing code such as " 1 " comes back exactly as typed, blanks included.
        const struct { const char *name; const char *which; const char *typed; bool dialog; const char *title; QStringList listed; const char *result; } cases[] = {
            {"existing account", "account", "1101.0001.00", false, "", {}, "1101.0001.00"},
            {"existing non-posting account", "account", "1101.0000.00", false, "", {}, "1101.0000.00"},
            {"account typed in lower case with blanks after it", "account", "1101.0001.00  ", false, "", {}, "1101.0001.00  "},
            {"account prefix: posting accounts in account order", "account", "1101", true, "TABLE GM0", posting1101, "1101.0001.00"},
            {"no account typed: every posting account", "account", "", true, "TABLE GM0", allPosting, "1101.0001.00"},
            {"account nobody has", "account", "9", true, "TABLE GM0", none, ""},
            {"typed percent is only a character", "account", "%", true, "TABLE GM0", none, ""},
            {"typed underscore is only a character", "account", "1_01", true, "TABLE GM0", none, ""},
            {"a quote in the code", "account", "11'01", true, "TABLE GM0", none, ""},
            {"existing cash/bank account", "cash/bank account", "1101.0001.", false, "", {}, "1101.0001."},
            {"cash/bank account prefix", "cash/bank account", "110", true, "TABLE KB", {"1101.0001.", "1102.0001."}, "1101.0001."},
            {"no cash/bank account typed", "cash/bank account", "", true, "TABLE KB", {"1101.0001.", "1102.0001."}, "1101.0001."},
            {"existing cash/bank type", "cash/bank type", "10", false, "", {}, "10"},
            {"cash/bank type prefix", "cash/bank type", "0", true, "TABLE JENISKB", {"01", "02"}, "01"},
            {"no cash/bank type typed: every type", "cash/bank type", "", true, "TABLE JENISKB", {"01", "02", "10"}, "01"},
            {"currency with blanks around it: found trimmed, returned as typed", "currency", " 1 ", false, "", {}, " 1 "},
            {"currency in lower case", "currency", "u", false, "", {}, "u"},
            {"no currency typed: every currency", "currency", "", true, "TABLE VA0", {"1", "U"}, "1"},
            {"blanks only: every currency", "currency", "  ", true, "TABLE VA0", {"1", "U"}, "1"},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << QString::fromLatin1(c.which) << QString::fromLatin1(c.typed) << c.dialog
                    << QString::fromLatin1(c.title) << c.listed << QString::fromLatin1(c.result);
            });
    }
    void checks()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, which);
        QFETCH(QString, typed);
        QFETCH(bool, dialog);
        QFETCH(QString, title);
        QFETCH(QStringList, listed);
        QFETCH(QString, result);
        TARVIK_TEST_DATABASE(t, backend);
        addCodes(t.db());
        connectAppState(t.settings());
        // The seam is set up before the call so that any dialog the check opens goes to the
        // handler instead of waiting for a user.
        ScriptedSeam seam;
        Seen seen;
        seam.onDialog(lookAndAct(seen, clickOk));
        QString got;
        // got is assigned inside the macro so the call runs under its database-error checking.
        TARVIK_NO_DBERROR(got = runCheck(which, typed));
        QCOMPARE(got, result);
        // For existing codes this proves the check returned without ever showing the dialog.
        QCOMPARE(seen.opened, dialog);
        if (dialog) {
            QCOMPARE(seen.caption, QStringLiteral("::. appl KALMERA VURADOD"));
            QCOMPARE(seen.title, title);
            QCOMPARE(seen.codes, listed);
            // Every case that opens the dialog expects the first row to be selected at once, which
            // is why clickOk alone picks the first listed code.
            QCOMPARE(seen.selectedRow, 0);
        }
        // No message box is expected on any path, including the no-match case.
        QVERIFY(seam.messages.isEmpty());
    }

    // The nine kinds: each lists its table's codes in code order, with its title.
    void kinds_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("listed");
        // codeBeginsWith builds a condition for the named column, and kinds pairs it with one
        // value from beginsWithValue. An empty condition gets no values at all.
        const QString accno = Dialect::codeBeginsWith(QStringLiteral("accno"));
        // The kinds differ in filter and table: kind 2 with "1101" includes the non-posting
        // heading 1101.0000.00, while kind 6 with "11" lists only posting accounts. Kind 1 with
        // "u" finds U, so the currency match ignores case.
        const struct { const char *name; int kind; QString condition; const char *value; const char *title; QStringList listed; } cases[] = {
            {"1 currencies with a condition", 1, Dialect::codeBeginsWith(QStringLiteral("va_kode")), "u", "TABLE VA0", {"U"}},
            {"2 accounts with a condition, posting or not", 2, accno, "1101", "TABLE GM0",
             {"1101.0000.00", "1101.0001.00", "1101.0002.00", "1101.0003.00"}},
            {"3 every account", 3, "", "", "TABLE GM0",
             {"1101.0000.00", "1101.0001.00", "1101.0002.00", "1101.0003.00", "1102.0001.00", "2101.0001.00"}},
            {"4 cash/bank accounts with a condition", 4, accno, "1102", "TABLE KB", {"1102.0001."}},
            {"5 every cash/bank account", 5, "", "", "TABLE KB", {"1101.0001.", "1102.0001."}},
            {"6 posting accounts with a condition", 6, accno, "11", "TABLE GM0",
             {"1101.0001.00", "1101.0002.00", "1101.0003.00", "1102.0001.00"}},
            {"7 every posting account", 7, "", "", "TABLE GM0",
             {"1101.0001.00", "1101.0002.00", "1101.0003.00", "1102.0001.00", "2101.0001.00"}},
            {"8 cash/bank types with a condition", 8, Dialect::codeBeginsWith(QStringLiteral("jeniskb")), "1", "TABLE JENISKB", {"10"}},
            {"9 every cash/bank type", 9, "", "", "TABLE JENISKB", {"01", "02", "10"}},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << c.kind << c.condition << QString::fromLatin1(c.value) << QString::fromLatin1(c.title) << c.listed;
            });
    }
    void kinds()
    {
        QFETCH(Backend, backend);
        QFETCH(int, kind);
        QFETCH(QString, condition);
        QFETCH(QString, value);
        QFETCH(QString, title);
        QFETCH(QStringList, listed);
        TARVIK_TEST_DATABASE(t, backend);
        addCodes(t.db());
        connectAppState(t.settings());
        ScriptedSeam seam;
        Seen seen;
        // The dialog is closed without choosing anything, so browseCode must return an empty
        // string for every kind.
        seam.onDialog(lookAndAct(seen, [](formBROWSE &d) { d.close(); }));
        const QVariantList values = condition.isEmpty() ? QVariantList() : QVariantList{Dialect::beginsWithValue(value)};
        QString got;
        TARVIK_NO_DBERROR(got = browseCode(kind, condition, values));
        QCOMPARE(got, QString());
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.codes, listed);
    }

    // How the dialog ends: the code it gives for each way of closing it.
    void picking_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("result");
        const struct { const char *how; const char *result; } cases[] = {
            {"close box", ""},
            {"escape", ""},
            {"ok on the first row", "1101.0001.00"},
            {"double-click on the second row", "1101.0002.00"},
            {"enter on the third row", "1101.0003.00"},
            {"ok after a header click", ""},
            {"enter after a header click", ""},
            {"down arrow after a header click, then ok", "1101.0001.00"},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.how), [&](QTestData &row) {
                row << QString::fromLatin1(c.how) << QString::fromLatin1(c.result);
            });
    }
    void picking()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, how);
        QFETCH(QString, result);
        TARVIK_TEST_DATABASE(t, backend);
        addCodes(t.db());
        connectAppState(t.settings());
        ScriptedSeam seam;
        Seen seen;
        seam.onDialog(lookAndAct(seen, [how](formBROWSE &d) {
            StripedGrid *grid = d.FLEXI;
            // The centre of a row's code cell in viewport coordinates, where mouse events on the
            // grid are sent.
            const auto cellCentre = [grid](int row) { return grid->visualRect(grid->model()->index(row, 0)).center(); };
            if (how == QLatin1String("close box")) {
                d.close();
            } else if (how == QLatin1String("escape")) {
                QTest::keyClick(grid, Qt::Key_Escape);
            } else if (how == QLatin1String("ok on the first row")) {
                clickOk(d);
            } else if (how == QLatin1String("double-click on the second row")) {
                // As the platform sends it: press, release, double-click, release.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1));
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1));
                QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cellCentre(1));
            } else if (how == QLatin1String("enter on the third row")) {
                // This click selects the third row first, so Return picks 1101.0003.00.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(2));
                QTest::keyClick(grid, Qt::Key_Return);
            } else if (how == QLatin1String("ok after a header click")) {
                // A header click clears the selection, so the OK that follows returns an empty
                // string.
                clickHeader(d, 1);
                clickOk(d);
            } else if (how == QLatin1String("enter after a header click")) {
                clickHeader(d, 0);
                QTest::keyClick(grid, Qt::Key_Return);
            } else {
                // After the ascending sort on the code column the order is unchanged. With focus
                // on the grid, Down selects row 0 again, so OK returns 1101.0001.00.
                clickHeader(d, 0);
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_Down);
                clickOk(d);
            }
        }));
        QString got;
        // "1101" is a prefix and not an existing account, so every variant opens the dialog on the
        // three posting accounts under 1101.
        TARVIK_NO_DBERROR(got = checkAccount(QStringLiteral("1101")));
        QCOMPARE(got, result);
    }

    // Header clicks: ascending first, reversed by a second click on the same header, one
    // mark at a time; the header is then selected.
    void headerSort_data()
    {
        // This adds a single named row per backend, with no data columns beyond the backend.
        addBackendRows(QStringLiteral("posting accounts"));
    }
    void headerSort()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        addCodes(t.db());
        connectAppState(t.settings());
        ScriptedSeam seam;
        QList<QStringList> headers;
        QList<QStringList> descriptions;
        QList<int> selected;
        seam.onDialog([&](QDialog &dialog) {
            auto &d = static_cast<formBROWSE &>(dialog);
            if (!showActive(d))
                qWarning("lookup dialog not active");
            // Takes a snapshot of both header labels, the description column and the selection,
            // once after opening and once after each header click.
            const auto record = [&] {
                QAbstractItemModel *m = d.FLEXI->model();
                headers << QStringList{m->headerData(0, Qt::Horizontal).toString(), m->headerData(1, Qt::Horizontal).toString()};
                descriptions << column(d.FLEXI, 1);
                selected << d.FLEXI->selectedRow();
            };
            record();
            clickHeader(d, 0);
            record();
            clickHeader(d, 0);
            record();
            clickHeader(d, 1);
            record();
            d.close();
            return d.result();
        });
        // An empty code opens the dialog on all five posting accounts, which gives the sort its
        // most rows to order.
        TARVIK_NO_DBERROR(checkAccount(QString()));
        // "> " marks an ascending sort and "< " a descending one, and only the header sorted last
        // carries a mark.
        const QList<QStringList> expectedHeaders = {
            {"KODE", "KETERANGAN"}, {"> KODE", "KETERANGAN"}, {"< KODE", "KETERANGAN"}, {"KODE", "> KETERANGAN"}};
        QCOMPARE(headers, expectedHeaders);
        // On opening the rows are in code order: 1101.0001.00, 0002, 0003 (null description),
        // 1102.0001.00, 2101.0001.00. The snapshot after the first click is not compared.
        QCOMPARE(descriptions[0], (QStringList{"KAS BESAR", "KAS KECIL", "", "BANK MANDIRI", "HUTANG DAGANG"}));
        QCOMPARE(descriptions[2], (QStringList{"HUTANG DAGANG", "BANK MANDIRI", "", "KAS KECIL", "KAS BESAR"}));
        // Sorting on descriptions puts the empty description first and then the others in
        // alphabetical order.
        QCOMPARE(descriptions[3], (QStringList{"", "BANK MANDIRI", "HUTANG DAGANG", "KAS BESAR", "KAS KECIL"}));
        // Row 0 is selected on opening; each header click leaves no row selected (-1).
        QCOMPARE(selected, (QList<int>{0, -1, -1, -1}));

        // The next opening starts unsorted and unmarked.
        Seen seen;
        QStringList header;
        seam.onDialog(lookAndAct(seen, [&header](formBROWSE &d) {
            header << d.FLEXI->model()->headerData(1, Qt::Horizontal).toString();
            d.close();
        }));
        TARVIK_NO_DBERROR(checkAccount(QString()));
        // Only the unmarked header label is expected, so the mark from the earlier sort is gone.
        QCOMPARE(header, QStringList{"KETERANGAN"});
        // KAS BESAR first means the rows are back in code order and not sorted by description.
        QCOMPARE(seen.descriptions[0], QStringLiteral("KAS BESAR"));
    }

    // The search boxes upper-case what is typed and select the first row that begins with
    // it; a text no row begins with leaves the selection where it was.
    void search_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("row");
        const struct { const char *name; const char *box; const char *typed; const char *shown; int row; } cases[] = {
            {"code prefix", "code", "1102", "1102", 3},
            {"code pattern with a wildcard", "code", "1101.???2", "1101.???2", 1},
            {"code pattern with a digit", "code", "2#", "2#", 4},
            {"unclosed bracket is a character", "code", "[1", "[1", 0},
            {"no code begins with it", "code", "3", "3", 0},
            {"description in lower case", "description", "kas k", "KAS K", 1},
            {"description in the middle with a star", "description", "*mandiri", "*MANDIRI", 3},
            {"description list", "description", "[HB]", "[HB]", 3},
            {"no description begins with it", "description", "zz", "ZZ", 0},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << QString::fromLatin1(c.box) << QString::fromLatin1(c.typed) << QString::fromLatin1(c.shown) << c.row;
            });
    }
    void search()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, row);
        TARVIK_TEST_DATABASE(t, backend);
        addCodes(t.db());
        connectAppState(t.settings());
        ScriptedSeam seam;
        Seen seen;
        QString boxText;
        int selected = -2;
        seam.onDialog(lookAndAct(seen, [&](formBROWSE &d) {
            // txt_TARGET1 searches codes and txt_TARGET2 searches descriptions.
            QLineEdit *field = box == QLatin1String("code") ? d.txt_TARGET1 : d.txt_TARGET2;
            field->setFocus();
            QTest::keyClicks(field, typed);
            // Read after typing, so it holds whatever the box made of the keys, upper-cased in the
            // description cases.
            boxText = field->text();
            selected = d.FLEXI->selectedRow();
            d.close();
        }));
        TARVIK_NO_DBERROR(checkAccount(QString()));
        QCOMPARE(boxText, shown);
        QCOMPARE(selected, row);

        // The next opening starts with empty boxes.
        Seen again;
        QStringList boxes;
        seam.onDialog(lookAndAct(again, [&boxes](formBROWSE &d) {
            boxes << d.txt_TARGET1->text() << d.txt_TARGET2->text();
            d.close();
        }));
        TARVIK_NO_DBERROR(checkAccount(QString()));
        QCOMPARE(boxes, (QStringList{"", ""}));
    }

    // A failing lookup query reaches the caller; nothing is shown.
    void failingQueryReachesCaller_data()
    {
        addBackendRows(QStringLiteral("JENISKB missing"));
    }
    void failingQueryReachesCaller()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        // With JENISKB gone, any query against it fails inside the lookup.
        t.db().execute(QStringLiteral("DROP TABLE JENISKB"));
        ScriptedSeam seam;
        bool thrown = false;
        try {
            // "01" is a cash/bank type, so this call must query JENISKB before any dialog could
            // open, and the DbError escapes to this caller.
            checkCashBankType(QStringLiteral("01"));
        } catch (const DbError &) {
            thrown = true;
        }
        QVERIFY(thrown);
        // No dialog title was recorded, so the dialog never opened.
        QVERIFY(seam.dialogTitles.isEmpty());
        QVERIFY(seam.messages.isEmpty());
    }
};

QTEST_MAIN(TestCodeLookup)
#include "tst_codelookup.moc"
