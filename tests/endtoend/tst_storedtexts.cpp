#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include "core/moneyamount.h"
#include "platform/db/dbvalue.h"
#include "platform/ui/stripedgrid.h"
#include "support/gridtesting.h"
#include "support/programdriver.h"
#include "support/sampledata.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "tables/users.h"

// The screens show a stored text whole in their boxes and write it back as it is stored,
// also where the column holds more than the box takes (books taken over from elsewhere);
// what is typed or pasted stays within the box's limit and holds no control character.

using namespace programdriver;

namespace {

constexpr int kYear = 2017;

QLineEdit *box(QWidget &screen, const char *name)
{
    return screen.findChild<QLineEdit *>(QLatin1String(name));
}

// Types into a box over what it holds, as a user who selects it first.
void retype(QWidget &screen, const char *name, const QString &text)
{
    QLineEdit *field = box(screen, name);
    field->setFocus();
    settle();
    field->selectAll();
    QTest::keyClicks(field, text);
}

void press(QWidget &screen, const char *button)
{
    clickButton(screen.findChild<QAbstractButton *>(QLatin1String(button)));
    settle();
}

// A click on an option's round mark.
void choose(QWidget &screen, const char *option)
{
    auto *o = screen.findChild<QRadioButton *>(QLatin1String(option));
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(o->height() / 2, o->height() / 2));
    settle();
}

// The screen's list; the shown row whose first cells are `cells`, -1 when none is.
StripedGrid *list(QWidget &screen)
{
    return screen.findChild<StripedGrid *>();
}

int rowOf(QWidget &screen, const QStringList &cells)
{
    StripedGrid *grid = list(screen);
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        bool same = true;
        for (int c = 0; c < cells.size(); ++c)
            same = same && grid->text(row, c) == cells.at(c);
        if (same)
            return row;
    }
    return -1;
}

void clickRow(QWidget &screen, const QStringList &cells)
{
    clickGridRow(list(screen), rowOf(screen, cells));
    settle();
}

void keyOnRow(QWidget &screen, const QStringList &cells, Qt::Key key)
{
    StripedGrid *grid = list(screen);
    grid->setFocus();
    grid->selectRow(rowOf(screen, cells));
    QTest::keyClick(grid, key);
    settle();
}

// A text of `length` characters, as long descriptions of books kept elsewhere read.
QString longText(int length)
{
    const QString words = QStringLiteral("SALDO PINDAHAN DARI PEMBUKUAN LAMA KANTOR CABANG UTAMA ");
    QString text;
    while (text.size() < length)
        text += words;
    return text.left(length).trimmed().leftJustified(length, QLatin1Char('X'));
}

// One box of a screen that shows a stored text: the column's value in the row `where`
// names (`key` bound in place of its "?"). `open` brings that row into the boxes,
// `changeAndSave` changes another field and saves; `otherSql` reads that field back.
struct StoredText
{
    const char *name;
    const char *menu;
    const char *item;
    const char *form;
    const char *box;
    int limit;
    const char *table;
    const char *column;
    const char *where;
    const char *key;
    const char *widened = nullptr;   // the column's type in a database laid out wider
    int length = 0;                  // characters of the value stored; 0 keeps the one there
    void (*prepare)(Database &db) = nullptr;
    void (*open)(QWidget &screen) = nullptr;
    void (*changeAndSave)(QWidget &screen, ScriptedSeam &seam) = nullptr;
    const char *otherSql = "";
    const char *otherValue = "";
    bool otherIsAmount = false;
    const char *messages = "";       // what the save says, "|" between the messages
    const char *shown = nullptr;     // what the box shows where it is not the stored text
    void (*beforeTyping)(QWidget &screen) = nullptr;   // makes the box take typing again
};

const char kKasir[] = "KASIR";
const char kKasirPassword[] = "PasswordPanjangSekali2017";   // 25 letters and digits

void addKasir(Database &db)
{
    Users(db).add(QString::fromLatin1(kKasir), QStringLiteral("rahasia1"), 4);
}

void addKasirWithLongPassword(Database &db)
{
    Users(db).add(QString::fromLatin1(kKasir), QString::fromLatin1(kKasirPassword), 4);
}

void addLongVoucher(Database &db)
{
    for (const auto &[dc, accno] : {std::pair{"D", "1201.0001.00"}, std::pair{"C", "4101.0001.00"}}) {
        QVariantList line = sample::ledgerLine(QStringLiteral("JV-LONG"), QLatin1String(dc), QStringLiteral("100.00"),
                                               QDate(kYear, 1, 10));
        line[2] = QLatin1String(accno);
        line[8] = QStringLiteral("ANGSURAN");
        db.insertRow(QStringLiteral("[01GT0]"), line);
    }
}

// Enter on the row of the user who is not ADMIN opens him for change.
void openUser(QWidget &screen)
{
    StripedGrid *grid = list(screen);
    const int row = grid->text(0, 0) == QLatin1String("ADMIN") ? 1 : 0;
    keyOnRow(screen, {grid->text(row, 0)}, Qt::Key_Return);
}

void changeUserLevel(QWidget &screen, ScriptedSeam &)
{
    choose(screen, "optLEVEL3");
    press(screen, "cmdSAVE");
}

// Insert on the list starts a new user, whose name box takes typing.
void startAddingUser(QWidget &screen)
{
    keyOnRow(screen, {QStringLiteral("ADMIN")}, Qt::Key_Insert);
}

void retypeTitleNote(QWidget &screen, ScriptedSeam &)
{
    retype(screen, "txt_cat2", QStringLiteral("CATATAN DUA"));
    press(screen, "btn_ubah");
}

const StoredText storedTexts[] = {
    {.name = "chart of accounts: description", .menu = "DATA", .item = "PERKIRAAN", .form = "formGL_PERKIRAAN",
     .box = "txt_keterangan", .limit = 25, .table = "GM0", .column = "[DESC]", .where = "ACCNO = ?",
     .key = "1201.0001.00",
     .open = [](QWidget &s) { clickRow(s, {QStringLiteral("1201.0001.00")}); },
     .changeAndSave =
         [](QWidget &s, ScriptedSeam &) {
             retype(s, "tdbSAWAL", QStringLiteral("1000"));
             press(s, "btn_ubah");
         },
     .otherSql = "SELECT PY12 FROM GM0 WHERE ACCNO = ?", .otherValue = "1000.00", .otherIsAmount = true},
    {.name = "cash/bank accounts: name", .menu = "&Data", .item = "Master Account Kas/Bank",
     .form = "formMASTERACCOUNT", .box = "txt_ket", .limit = 30, .table = "KB", .column = "NAME",
     .where = "ACCNO = ?", .key = "1102.0001.", .widened = "VARCHAR(60)", .length = 45,
     .open = [](QWidget &s) { clickRow(s, {QStringLiteral("1102.0001.")}); },
     .changeAndSave =
         [](QWidget &s, ScriptedSeam &) {
             retype(s, "txt_fasilitas", QStringLiteral("5000"));
             press(s, "btn_ubah");
         },
     .otherSql = "SELECT FASILITAS FROM KB WHERE ACCNO = ?", .otherValue = "5000"},
    {.name = "cash/bank types: description", .menu = "&Data", .item = "Table Jenis Kas/Bank", .form = "formJENISKB",
     .box = "txt_ket", .limit = 30, .table = "JENISKB", .column = "KETERANGAN", .where = "JENISKB = ?", .key = "02",
     .widened = "VARCHAR(60)", .length = 45,
     .open = [](QWidget &s) { clickRow(s, {QStringLiteral("02")}); },
     .changeAndSave =
         [](QWidget &s, ScriptedSeam &) {
             choose(s, "optG_tidak");
             press(s, "btn_ubah");
         },
     .otherSql = "SELECT PAKAIGIRO FROM JENISKB WHERE JENISKB = ?", .otherValue = "T"},
    {.name = "transaction types: description", .menu = "&Data", .item = "Jenis Transaksi Kas/Bank",
     .form = "formJENISTRANSAKSI", .box = "txt_ket", .limit = 40, .table = "JENISTR", .column = "KETERANGAN",
     .where = "JENISTR = ?", .key = "11001", .widened = "VARCHAR(80)", .length = 55,
     .open = [](QWidget &s) { clickRow(s, {QStringLiteral("11001")}); },
     .changeAndSave =
         [](QWidget &s, ScriptedSeam &) {
             retype(s, "txt_level", QStringLiteral("3"));
             press(s, "btn_ubah");
         },
     .otherSql = "SELECT [LEVEL] FROM JENISTR WHERE JENISTR = ?", .otherValue = "3"},
    {.name = "layout titles: title", .menu = "PERINCIAN", .item = "PEMASUKAN JUDUL && CATATAN",
     .form = "formPEMASUKAN_JUDULCATATAN", .box = "txt_judul", .limit = 30, .table = "TL0", .column = "title",
     .where = "rpcode = ?", .key = "NR", .widened = "VARCHAR(60)", .length = 45,
     .open = [](QWidget &s) { clickRow(s, {QStringLiteral("NR")}); }, .changeAndSave = retypeTitleNote,
     .otherSql = "SELECT tnote2 FROM TL0 WHERE rpcode = ?", .otherValue = "CATATAN DUA"},
    {.name = "layout titles: first note", .menu = "PERINCIAN", .item = "PEMASUKAN JUDUL && CATATAN",
     .form = "formPEMASUKAN_JUDULCATATAN", .box = "txt_cat1", .limit = 50, .table = "TL0", .column = "tnote1",
     .where = "rpcode = ?", .key = "RL", .widened = "VARCHAR(80)", .length = 65,
     .open = [](QWidget &s) { clickRow(s, {QStringLiteral("RL")}); }, .changeAndSave = retypeTitleNote,
     .otherSql = "SELECT tnote2 FROM TL0 WHERE rpcode = ?", .otherValue = "CATATAN DUA"},
    {.name = "layout lines: description", .menu = "PERINCIAN", .item = "PEMASUKAN PERINCIAN",
     .form = "formPEMASUKAN_PERINCIAN", .box = "txt_ket", .limit = 30, .table = "DT0", .column = "[DESC]",
     .where = "RPCODE = 'NR' AND RPNO = ?", .key = "00030", .widened = "VARCHAR(60)", .length = 45,
     .open = [](QWidget &s) { clickRow(s, {QStringLiteral("NR"), QStringLiteral("00030")}); },
     .changeAndSave =
         [](QWidget &s, ScriptedSeam &) {
             retype(s, "txt_level", QStringLiteral("4"));
             press(s, "btn_ubah");
         },
     .otherSql = "SELECT [LEVEL] FROM DT0 WHERE RPCODE = 'NR' AND RPNO = ?", .otherValue = "4"},
    {.name = "users: name", .menu = "SYSTEM", .item = "PASSWORD", .form = "formUSER", .box = "txtNMUSER",
     .limit = 30, .table = "TBLUSER", .column = "namauser", .where = "namauser <> ?", .key = "ADMIN",
     .widened = "VARCHAR(40)", .length = 35, .prepare = addKasir, .open = openUser, .changeAndSave = changeUserLevel,
     .otherSql = "SELECT level FROM TBLUSER WHERE namauser <> ?", .otherValue = "3",
     .beforeTyping = startAddingUser},
    {.name = "users: password", .menu = "SYSTEM", .item = "PASSWORD", .form = "formUSER", .box = "txtPASSWORD",
     .limit = 20, .table = "TBLUSER", .column = "password", .where = "namauser = ?", .key = kKasir,
     .widened = "VARCHAR(40)", .prepare = addKasirWithLongPassword, .open = openUser, .changeAndSave = changeUserLevel,
     .otherSql = "SELECT level FROM TBLUSER WHERE namauser = ?", .otherValue = "3", .shown = kKasirPassword},
    {.name = "company parameters: company name", .menu = "SYSTEM", .item = "PARAMETER", .form = "formPARAMETER",
     .box = "txtX_COMP", .limit = 100, .table = "TBLPARAMETER", .column = "type1", .where = "keterangan = ?",
     .key = "X_COMP", .widened = "VARCHAR(150)", .length = 120, .open = [](QWidget &) {},
     .changeAndSave =
         [](QWidget &s, ScriptedSeam &) {
             retype(s, "txtX_KODE", QStringLiteral("KB"));
             press(s, "cmdSAVE");
         },
     .otherSql = "SELECT type1 FROM TBLPARAMETER WHERE keterangan = 'X_KODE'", .otherValue = "KB",
     .messages = "Data telah disimpan"},
    {.name = "journal voucher: line description", .menu = "DATA", .item = "TRANSAKSI HARIAN",
     .form = "formDATA_TRANSAKSIHARIAN", .box = "txtKET", .limit = 50, .table = "[01GT0]", .column = "TRDESC",
     .where = "REFNO = 'JV-LONG' AND DC = ?", .key = "D", .length = 58, .prepare = addLongVoucher,
     .open =
         [](QWidget &s) {
             retype(s, "txtREF", QStringLiteral("JV-LONG"));
             QTest::keyClick(box(s, "txtREF"), Qt::Key_Tab);
             settle();
             keyOnRow(s, {QStringLiteral("1201.0001.00")}, Qt::Key_Return);
         },
     .changeAndSave =
         [](QWidget &s, ScriptedSeam &seam) {
             retype(s, "tdbTRAVA", QStringLiteral("150"));
             press(s, "cmdOK");
             seam.answer(ui::Answer::Ok);
             seam.answer(ui::Answer::Yes);
             press(s, "btnSAVE");
         },
     .otherSql = "SELECT TRAMT FROM [01GT0] WHERE REFNO = 'JV-LONG' AND DC = ?", .otherValue = "150.00",
     .otherIsAmount = true, .messages = "Belum balance ...|Simpan Data ? "},
};

QVariantList boundKey(const QString &sql, const char *key)
{
    return sql.contains(u'?') ? QVariantList{QLatin1String(key)} : QVariantList{};
}

QStringList storedValues(Database &db, const StoredText &c)
{
    auto q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                         .arg(QLatin1String(c.column), QLatin1String(c.table), QLatin1String(c.where)),
                     {QLatin1String(c.key)});
    QStringList values;
    while (q.next())
        values << dbvalue::toText(q.value(0));
    return values;
}

QString otherValue(Database &db, const StoredText &c)
{
    const QString sql = QLatin1String(c.otherSql);
    const QVariant value = db.scalar(sql, boundKey(sql, c.key));
    return c.otherIsAmount ? MoneyAmount::fromVariant(value).toPlainString() : dbvalue::toText(value);
}

// Writes what a case needs into the database: the wider column, its rows, the long value.
void prepareCase(Database &db, const StoredText &c)
{
    if (c.widened)
        db.alterColumnType(QLatin1String(c.table), QString::fromLatin1(c.column).remove(u'[').remove(u']'),
                           QLatin1String(c.widened));
    if (c.prepare)
        c.prepare(db);
    if (c.length > 0)
        db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                       .arg(QLatin1String(c.table), QLatin1String(c.column), QLatin1String(c.where)),
                   {longText(c.length), QLatin1String(c.key)});
}

// The program started on the database in January, its main window active, and the working
// screen opened from its menu; nullptr when one of them did not open.
QWidget *openScreen(const TestDatabase &t, ScriptedSeam &seam, QPointer<mdiTARVIK> &w, const char *menu,
                    const char *item, const char *form)
{
    prepareBranch(t.settings());
    w = startProgram(seam, 1, kYear);
    if (!w)
        return nullptr;
    seam.clear();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w) || !chooseMenu(*w, QLatin1String(menu), QLatin1String(item)))
        return nullptr;
    QMdiSubWindow *child = w->openScreen(QLatin1String(form));
    return child ? child->widget() : nullptr;
}

} // namespace

class TestStoredTexts : public QObject
{
    Q_OBJECT
    std::unique_ptr<programdriver::ProgramHome> m_home;

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<programdriver::ProgramHome>();
    }
    void cleanupTestCase() { m_home.reset(); }

    void storedTextKeptWhole_data();
    void storedTextKeptWhole();
    void pastedControlCharacters_data();
    void pastedControlCharacters();
};

void TestStoredTexts::storedTextKeptWhole_data()
{
    addBackendColumn();
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(storedTexts)); ++i)
        newBackendRows(QLatin1String(storedTexts[i].name), [i](QTestData &row) { row << i; });
}

// DATA > PERKIRAAN on the demo branch saved "PIUTANG PEMBIAYAAN KONSUMEN" as "PIUTANG
// PEMBIAYAAN KONSUM" when only the opening balance was changed: a box cut a stored value to
// its typing limit, and the screen wrote back what the box held.
void TestStoredTexts::storedTextKeptWhole()
{
    QFETCH(Backend, backend);
    QFETCH(int, index);
    const StoredText &c = storedTexts[index];
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo, QStringLiteral("tarvik_test_texts"), kYear);
    Database &db = t.db();
    TARVIK_NO_DBERROR(prepareCase(db, c));
    const QStringList stored = storedValues(db, c);
    QCOMPARE(stored.size(), 1);
    const QString shown = c.shown ? QString::fromLatin1(c.shown) : stored.first();
    QVERIFY2(shown.size() > c.limit, qPrintable(shown));

    ScriptedSeam seam;
    QPointer<mdiTARVIK> w;
    QWidget *screen = openScreen(t, seam, w, c.menu, c.item, c.form);
    QVERIFY2(screen, qPrintable(seam.texts().join(u'|')));
    c.open(*screen);
    QLineEdit *field = box(*screen, c.box);
    QVERIFY(field);
    const QString inBox = field->text();

    c.changeAndSave(*screen, seam);
    QCOMPARE(seam.texts().join(u'|'), QLatin1String(c.messages));
    QCOMPARE(otherValue(db, c), QLatin1String(c.otherValue));
    QCOMPARE(storedValues(db, c), stored);
    QCOMPARE(inBox, shown);

    // Typing into the box still stops at its limit.
    if (c.beforeTyping)
        c.beforeTyping(*screen);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString(c.limit + 5, QLatin1Char('K')));
    QCOMPARE(field->text(), QString(c.limit, QLatin1Char('K')));
    endProgram(w);
}

void TestStoredTexts::pastedControlCharacters_data()
{
    addBackendRows(QStringLiteral("chart of accounts: description"));
}

// On PostgreSQL a description pasted with a NUL ended in the driver's raw error; on SQLite it
// was stored whole and listed cut at the NUL. The box cleans the paste: what is stored is what
// the box shows, the same on both engines.
void TestStoredTexts::pastedControlCharacters()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo, QStringLiteral("tarvik_test_paste"), kYear);
    ScriptedSeam seam;
    QPointer<mdiTARVIK> w;
    QWidget *screen = openScreen(t, seam, w, "DATA", "PERKIRAAN", "formGL_PERKIRAAN");
    QVERIFY2(screen, qPrintable(seam.texts().join(u'|')));
    clickRow(*screen, {QStringLiteral("1201.0001.00")});
    QLineEdit *field = box(*screen, "txt_keterangan");
    field->setFocus();
    field->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("A\tB\nC") + QChar(0) + QStringLiteral("D"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    const QString shown = field->text();
    press(*screen, "btn_ubah");
    QCOMPARE(seam.texts(), QStringList());
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT [DESC] FROM GM0 WHERE ACCNO = ?"), {QStringLiteral("1201.0001.00")})
                 .toString(),
             shown);
    QCOMPARE(shown, QStringLiteral("A B CD"));
    endProgram(w);
}

QTEST_MAIN(TestStoredTexts)
#include "tst_storedtexts.moc"
