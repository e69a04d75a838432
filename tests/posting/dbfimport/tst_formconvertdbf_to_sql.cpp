/*
 * Tests the DBF-to-SQL conversion screen end to end. Each test writes legacy DBF books into a
 * temporary folder, connects the app state to a test database, then drives the screen as a user
 * would: it ticks groups, types the folder and presses CONVERT. ScriptedSeam records every dialog
 * the screen raises and supplies the scripted answer to the replace question. Assertions then
 * check the message texts, icons and titles, the progress label, and row counts or full table
 * snapshots. init gives every test a fresh app state and folder, while initTestCase sets up one
 * isolated home for the whole run.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "data/appstate.h"
#include "app/shell/screenregistry.h"
#include "core/moneyamount.h"
#include "posting/dbfimport/dbfimport.h"
#include "posting/dbfimport/formconvertdbf_to_sql.h"
#include "support/appstatefixture.h"
#include "support/gridtesting.h"
#include "support/isolatedhome.h"
#include "support/legacybooks.h"
#include "support/refusingtrigger.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// QCOMPARE on failure returns from this helper, not from the calling test, which keeps running
// while QTest records the failure. Callers that only check icon and title pass message.text back
// as text.
void compareMessage(const ui::Message &message, const QString &text, ui::Icon icon, const QString &title)
{
    QCOMPARE(message.text, text);
    QCOMPARE(message.icon, icon);
    QCOMPARE(message.title, title);
}

// The question asked before anything is replaced, naming the database and the groups.
QString replaceQuestion(const QString &database, bool gl, bool kb)
{
    // Lines are added in GL-then-KB order after the database line, then the closing question; GL
    // alone gives three lines, both groups four.
    QString text = QStringLiteral("Isi tabel berikut di database %1 akan dihapus dan diganti dengan data dari file DBF :")
                       .arg(database);
    if (gl)
        text += QStringLiteral("\n- GL : perkiraan (GM0), susunan laporan (DT0), transaksi GL bulan 01 s/d 12 "
                               "([01GT0] .. [12GT0])");
    if (kb)
        text += QStringLiteral("\n- KAS & BANK : account kas/bank (KB), jenis transaksi (JENISTR), jenis kas/bank "
                               "(JENISKB), jurnal kas/bank bulan 01 s/d 12 (JOURNAL01 .. JOURNAL12, TRANS01 .. TRANS12)");
    return text + QStringLiteral("\nLanjutkan convert ?");
}

// Needs connectAppState first. The table name is pasted into the SQL unquoted, so month tables
// must be passed with their brackets, e.g. "[12GT0]".
int rows(const QString &table)
{
    return appState().connection->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// Every row of every table the import fills, table by table, to compare before and after.
QStringList importTables(Database &db)
{
    // One entry per import step, in the order legacyImportSteps yields them; rows are sorted so
    // the comparison does not depend on the order the database returns them.
    QStringList contents;
    for (LegacyGroup group : {LegacyGroup::GL, LegacyGroup::KB}) {
        for (const DbfImportStep &step : legacyImportSteps(group)) {
            QStringList table = queryRows(db, QStringLiteral("SELECT * FROM ") + step.table);
            table.sort();
            contents << step.table + QStringLiteral(": ") + table.join(QStringLiteral(" / "));
        }
    }
    return contents;
}

// Writes a legacy file of three records whose second record holds `value` in `field`
// (unless field is empty); fieldSpec ("TRAMT N 20 2") replaces the field of that name.
void writeFile(const QString &folder, const QString &file, const QString &fieldSpec, const QString &field,
               const QVariant &value)
{
    // file is "GROUP/NAME", e.g. "GL/GT05.DBF"; section 1 yields "GT05.DBF", the name legacybooks
    // knows the layout and records by.
    const QString name = file.section(QLatin1Char('/'), 1);
    QList<DbfWriter::Field> fields = legacybooks::fields(name);
    if (!fieldSpec.isEmpty()) {
        // The replacement is matched by name and keeps its slot, so record values still line up
        // with columns; a spec naming no existing field leaves the layout unchanged.
        const DbfWriter::Field wider = DbfWriter::fieldsFrom({fieldSpec}).first();
        for (DbfWriter::Field &f : fields)
            if (f.name == wider.name)
                f = wider;
    }
    DbfWriter writer(fields);
    // Records are numbered from 1 and only record 2 is altered, which is why the expected value
    // errors say "Record 2".
    for (int n = 1; n <= 3; ++n) {
        QVariantList record = legacybooks::record(name, n);
        if (n == 2 && !field.isEmpty())
            record[writer.fieldIndexOf(field)] = value;
        writer.addRecord(record);
    }
    legacybooks::write(folder, file, writer);
}

// Damages the bytes of a written file: "cut" ends it inside its last record, "count" has its
// header count 50 records, "length" gives it records of 65535 bytes, "memo" cuts its memo
// file down to the memo file's header.
bool damageBytes(const QString &path, const QString &damage)
{
    // An empty damage leaves the file as written and counts as success, for cases that only plant
    // a bad value.
    if (damage.isEmpty())
        return true;
    const bool memo = damage == QLatin1String("memo");
    // chopped(3) drops the "DBF" extension letters, so ".../GL/DT0.DBF" becomes ".../GL/DT0.FPT",
    // the memo file beside it.
    QFile file(memo ? path.chopped(3) + QStringLiteral("FPT") : path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // The whole file is read into memory, changed there, then written back in place.
    QByteArray bytes = file.readAll();
    // Dropping the last 20 bytes leaves the third record incomplete, reported as "record 3 dari
    // 3". In the dBase header the four bytes at offset 4 hold the record count and the two at
    // offset 10 the record length, so the count case fails at record 4 and the length case at
    // record 1.
    if (damage == QLatin1String("cut"))
        bytes.chop(20);
    else if (damage == QLatin1String("count"))
        bytes.replace(4, 4, QByteArray("\x32\x00\x00\x00", 4));
    else if (damage == QLatin1String("length"))
        bytes.replace(10, 2, "\xFF\xFF");
    else if (memo)
        bytes.truncate(512);
    // False if the truncation or the write fails or writes fewer bytes, so the caller's QVERIFY
    // stops the test.
    return file.resize(0) && file.write(bytes) == bytes.size();
}

} // namespace

class TestFormConvertDbf : public QObject
{
    Q_OBJECT
private:
    // Created once in initTestCase and kept until the test object is destroyed.
    std::unique_ptr<IsolatedHome> m_home;
    // Replaced in init for every test row; the previous QTemporaryDir is destroyed with its
    // contents, so no row sees another row's books.
    std::unique_ptr<QTemporaryDir> m_dir;

    // The books under test live in "lama"; damagedFileChangesNothing also writes an "earlier"
    // sibling.
    QString books() const { return m_dir->path() + QStringLiteral("/lama"); }

    // Ticks the groups, types the folder and presses CONVERT, as the user does.
    void convert(formCONVERTDBF_to_SQL &screen, bool gl, bool kb, const QString &folder)
    {
        // Clicks 4 pixels in from the left at mid-height of the box. The screen starts unticked,
        // so one call per screen is assumed; a second would untick.
        if (gl)
            QTest::mouseClick(screen.chk[0], Qt::LeftButton, {}, QPoint(4, screen.chk[0]->height() / 2));
        if (kb)
            QTest::mouseClick(screen.chk[1], Qt::LeftButton, {}, QPoint(4, screen.chk[1]->height() / 2));
        QCOMPARE(screen.chk[0]->isChecked(), gl);
        QCOMPARE(screen.chk[1]->isChecked(), kb);
        // An empty folder sends no keys, which leaves the path empty for emptyPathIsRefused.
        screen.txtPATH->setFocus();
        QTest::keyClicks(screen.txtPATH, folder);
        QTest::mouseClick(screen.cmdCONVERT, Qt::LeftButton);
        // Pending events are processed before the test reads the seam, the label or the tables.
        settle();
    }

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init()
    {
        // Reset both before and after each test so no connection or state carries over between
        // rows.
        resetAppState();
        // QTemporaryDir replaces the trailing XXXXXX with random characters, giving each row its
        // own folder.
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lgXXXXXX"));
    }
    void cleanup() { resetAppState(); }

    void opensEmpty()
    {
        QVERIFY(programScreens().contains(QStringLiteral("formCONVERTDBF_to_SQL")));
        formCONVERTDBF_to_SQL screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("::: Kalmera Vuradod"));
        QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Convert Dbf To Sql"));
        QCOMPARE(screen.chk[0]->text(), QStringLiteral("GL"));
        QCOMPARE(screen.chk[1]->text(), QStringLiteral("KAS && BANK"));
        QVERIFY(!screen.chk[0]->isChecked());
        QVERIFY(!screen.chk[1]->isChecked());
        // Sixty characters typed but fifty kept: the path field stops input at fifty.
        QTest::keyClicks(screen.txtPATH, QString(60, QLatin1Char('p')));
        QCOMPARE(screen.txtPATH->text(), QString(50, QLatin1Char('p')));
        screen.txtPATH->clear();
        QCOMPARE(screen.lblCONVERT->text(), QString());
        QCOMPARE(screen.cmdCONVERT->text(), QStringLiteral("CONVERT"));
    }

    void emptyPathIsRefused()
    {
        ScriptedSeam seam;
        formCONVERTDBF_to_SQL screen;
        QVERIFY(showActive(screen));
        convert(screen, true, true, QString());
        // Only the refusal is shown; no question is asked and nothing is converted.
        QCOMPARE(seam.messages.size(), 1);
        compareMessage(seam.messages[0], QStringLiteral("Path tidak boleh kosong.....!"), ui::Icon::Information,
                       QStringLiteral("Kalmera"));
        // Focus is returned to the path field after the refusal.
        QCOMPARE(QApplication::focusWidget(), screen.txtPATH);
        QCOMPARE(screen.lblCONVERT->text(), QString());
    }

    void nothingTickedDoesNothing_data() { addBackendRows(QStringLiteral("books in place")); }
    void nothingTickedDoesNothing()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        legacybooks::writeAll(books(), 2);
        ScriptedSeam seam;
        formCONVERTDBF_to_SQL screen;
        QVERIFY(showActive(screen));
        // With both groups unticked there is no question and no message, and GM0 stays empty
        // although the books exist.
        convert(screen, false, false, books());
        QVERIFY(seam.messages.isEmpty());
        QCOMPARE(screen.lblCONVERT->text(), QString());
        QCOMPARE(rows(QStringLiteral("GM0")), 0);
    }

    // GL runs first and says so, then KAS & BANK; the label keeps the last group's text.
    void groupsRunInOrder_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("gl");
        QTest::addColumn<bool>("kb");
        newBackendRows(QStringLiteral("both groups"), [](QTestData &r) { r << true << true; });
        newBackendRows(QStringLiteral("GL alone"), [](QTestData &r) { r << true << false; });
        newBackendRows(QStringLiteral("KAS & BANK alone"), [](QTestData &r) { r << false << true; });
    }
    void groupsRunInOrder()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, gl);
        QFETCH(bool, kb);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        legacybooks::writeAll(books(), 2);
        ScriptedSeam seam;
        seam.answer(ui::Answer::Yes);
        formCONVERTDBF_to_SQL screen;
        QVERIFY(showActive(screen));
        convert(screen, gl, kb, books());
        // Expected: the question, then one completion message per ticked group in GL-then-KB
        // order.
        QStringList expected{replaceQuestion(t.name(), gl, kb)};
        if (gl)
            expected << QStringLiteral("Convert GL selesai ....");
        if (kb)
            expected << QStringLiteral("Convert KB selesai ....");
        QCOMPARE(seam.texts(), expected);
        // mid(1) skips the question; every completion is Information titled "Convert".
        for (const ui::Message &m : seam.messages.mid(1))
            compareMessage(m, m.text, ui::Icon::Information, QStringLiteral("Convert"));
        QCOMPARE(screen.lblCONVERT->text(), kb ? QStringLiteral("Convert data Kb") : QStringLiteral("Convert data Gl"));
        // writeAll(…, 2) writes two records a file, so a replaced table holds 2 rows and an
        // unticked group's tables stay empty.
        QCOMPARE(rows(QStringLiteral("GM0")), gl ? 2 : 0);
        QCOMPARE(rows(QStringLiteral("[12GT0]")), gl ? 2 : 0);
        QCOMPARE(rows(QStringLiteral("KB")), kb ? 2 : 0);
        QCOMPARE(rows(QStringLiteral("TRANS12")), kb ? 2 : 0);
    }

    // CONVERT emptied the chart, the layout lines and every month of the open database at one
    // click, without a word. It asks first, naming the database and the groups, No by default;
    // on No nothing changes.
    void replacingIsAskedFirst_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("gl");
        QTest::addColumn<bool>("kb");
        QTest::addColumn<ui::Answer>("answer");
        newBackendRows(QStringLiteral("both groups, No"), [](QTestData &r) { r << true << true << ui::Answer::No; });
        newBackendRows(QStringLiteral("GL alone, No"), [](QTestData &r) { r << true << false << ui::Answer::No; });
        newBackendRows(QStringLiteral("KAS & BANK alone, No"), [](QTestData &r) { r << false << true << ui::Answer::No; });
        newBackendRows(QStringLiteral("GL alone, Yes"), [](QTestData &r) { r << true << false << ui::Answer::Yes; });
    }
    void replacingIsAskedFirst()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, gl);
        QFETCH(bool, kb);
        QFETCH(ui::Answer, answer);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        // Seeds one GM0 row and one KB row that the legacy files lack: GM0 ends with 2 rows after
        // Yes (legacy rows only) and 1 after No.
        appState().connection->execute(QStringLiteral("INSERT INTO GM0 (ACCNO, [DESC]) VALUES ('9999', 'TETAP')"));
        appState().connection->execute(QStringLiteral("INSERT INTO KB (ACCNO, NAME) VALUES ('1101.0009.', 'TETAP')"));
        legacybooks::writeAll(books(), 2);
        ScriptedSeam seam;
        seam.answer(answer);
        formCONVERTDBF_to_SQL screen;
        QVERIFY(showActive(screen));
        convert(screen, gl, kb, books());
        QVERIFY(!seam.messages.isEmpty());
        const ui::Message &question = seam.messages[0];
        compareMessage(question, replaceQuestion(t.name(), gl, kb), ui::Icon::Question, QStringLiteral("Convert"));
        QCOMPARE(question.buttons, ui::Buttons::YesNo);
        QCOMPARE(question.defaultButton, 1);
        const bool yes = answer == ui::Answer::Yes;
        // After Yes the question is followed by the GL completion; after No the question is the
        // only message.
        QCOMPARE(seam.messages.size(), yes ? 2 : 1);
        QCOMPARE(screen.lblCONVERT->text(), yes ? QStringLiteral("Convert data Gl") : QString());
        QCOMPARE(rows(QStringLiteral("GM0")), yes ? 2 : 1);
        // KB keeps its seeded row in every row of data: every row ticking KB answers No, and the
        // Yes row ticks GL alone.
        QCOMPARE(rows(QStringLiteral("KB")), 1);
        QCOMPARE(rows(QStringLiteral("[12GT0]")), yes ? 2 : 0);
    }

    // A file missing from the second group stops everything before the first step.
    void missingFileChangesNothing_data() { addBackendRows(QStringLiteral("KB/JR07.DBF missing")); }
    void missingFileChangesNothing()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        legacybooks::writeAll(books(), 2);
        // The GL files are all present and KB/JR07.DBF is the only gap, so the single Critical
        // message shows the files are checked before any question.
        QVERIFY(QFile::remove(books() + QStringLiteral("/KB/JR07.DBF")));
        ScriptedSeam seam;
        formCONVERTDBF_to_SQL screen;
        QVERIFY(showActive(screen));
        convert(screen, true, true, books());
        QCOMPARE(seam.messages.size(), 1);
        compareMessage(seam.messages[0],
                       QStringLiteral("Convert dibatalkan, tidak ada data yang diubah ....\nFile : %1/KB/JR07.DBF\n"
                                      "File tidak ada.").arg(books()),
                       ui::Icon::Critical, QStringLiteral("Convert"));
        QCOMPARE(screen.lblCONVERT->text(), QString());
        // GM0 empty proves GL was not imported either, although its files were complete.
        QCOMPARE(rows(QStringLiteral("GM0")), 0);
    }

    // A damaged file was found only at its own table's step, after the tables before it had
    // been replaced, leaving the books half legacy, half as they were. Every record of every
    // ticked file is read and converted before the question: a damaged one stops the import
    // with its message, nothing is asked and no table changes.
    void damagedFileChangesNothing_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fieldSpec");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("description");
        struct Case
        {
            const char *name, *file, *fieldSpec, *field;
            QVariant value;
            const char *damage, *description;
        };
        // Thirty-five characters; KET is widened to 40 so the DBF holds the text, and the expected
        // message is the database's truncation error.
        const QString tooLong = QStringLiteral("Setoran tunai melalui teller cabang");
        // Per case: target file, optional widened field spec, the field and value planted in
        // record 2, byte damage, and the expected description. Overflow and truncation texts come
        // from the database; the others come from the importer.
        const QList<Case> cases = {
            {"record cut short", "GL/GT05.DBF", "", "", {}, "cut",
             "File berakhir di tengah record 3 dari 3: file terpotong."},
            {"record cut short in the last file", "KB/TRANS12.DBF", "", "", {}, "cut",
             "File berakhir di tengah record 3 dari 3: file terpotong."},
            {"header counting records past the end", "KB/JR03.DBF", "", "", {}, "count",
             "File berakhir di tengah record 4 dari 50: file terpotong."},
            {"memo pointer past the memo file", "GL/DT0.DBF", "DESC M", "DESC", QStringLiteral("Aktiva lancar"), "memo",
             "Sebuah memo merujuk blok 8, di luar file memo."},
            {"record length of 65535", "KB/JENISTR.DBF", "", "", {}, "length",
             "File berakhir di tengah record 1 dari 3: file terpotong."},
            {"stars in an amount", "GL/GM0.DBF", "", "CY05", QStringLiteral("****"), "",
             "Record 2, field CY05: \"****\" bukan angka."},
            {"letter in an amount", "KB/KB.DBF", "", "S_03", QStringLiteral("12A.50"), "",
             "Record 2, field S_03: \"12A.50\" bukan angka."},
            {"amount past its column", "GL/GT12.DBF", "TRAMT N 20 2", "TRAMT", QStringLiteral("99999999999999999.99"), "",
             "Record 2, field TRAMT: Arithmetic overflow error converting numeric to data type numeric."},
            {"negative amount past its column", "GL/DT0.DBF", "JUMLAH3 N 21 2", "JUMLAH3",
             QStringLiteral("-99999999999999999.99"), "",
             "Record 2, field JUMLAH3: Arithmetic overflow error converting numeric to data type numeric."},
            {"exponent in an amount", "KB/TRANS09.DBF", "", "TRAVA", QStringLiteral("1e300"), "",
             "Record 2, field TRAVA: \"1e300\" bukan angka."},
            {"1e300 held as a double", "KB/JENISTR.DBF", "S_05 B", "S_05", 1e300, "",
             "Record 2, field S_05: Arithmetic overflow error converting numeric to data type numeric."},
            {"sequence number past its column", "GL/GT08.DBF", "SEQNO N 11 0", "SEQNO", QStringLiteral("99999999999"), "",
             "Record 2, field SEQNO: Arithmetic overflow error converting expression to data type int."},
            {"date that is no day", "KB/JR11.DBF", "", "TRDATE", QStringLiteral("20240231"), "",
             "Record 2, field TRDATE: \"20240231\" bukan tanggal."},
            {"date that is no day where an empty date becomes NULL", "KB/TRANS06.DBF", "", "DUE_DATE",
             QStringLiteral("20240231"), "", "Record 2, field DUE_DATE: \"20240231\" bukan tanggal."},
            {"text too long for its column", "KB/JENISKB.DBF", "KET C 40", "KET", tooLong, "",
             "Record 2, field KET: String or binary data would be truncated."},
            {"account number too long for its column", "GL/GT01.DBF", "ACCNO C 20", "ACCNO",
             QStringLiteral("1101.0001.001"), "", "Record 2, field ACCNO: String or binary data would be truncated."},
            {"text holding a NUL character", "GL/GT02.DBF", "", "TRDESC", QByteArray("kas\0bank", 8), "",
             "Record 2, field TRDESC: Teks memuat karakter NUL (0x00), yang tidak dapat disimpan."},
            {"date and time far past the year 9999", "GL/GT04.DBF", "UPDATE T", "UPDATE",
             QDateTime(QDate(300000, 1, 1), QTime(0, 0)), "",
             "Record 2, field UPDATE: The conversion of a date data type to a datetime data type resulted in an "
             "out-of-range value."},
        };
        for (const Case &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                // The description is read as UTF-8, the other strings as Latin-1.
                row << QString::fromLatin1(c.file) << QString::fromLatin1(c.fieldSpec) << QString::fromLatin1(c.field)
                    << c.value << QString::fromLatin1(c.damage) << QString::fromUtf8(c.description);
            });
    }
    void damagedFileChangesNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, file);
        QFETCH(QString, fieldSpec);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, damage);
        QFETCH(QString, description);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        Database &db = *appState().connection;
        // The books as they stand: an earlier import of two records a file.
        const QString earlier = m_dir->path() + QStringLiteral("/earlier");
        legacybooks::writeAll(earlier, 2);
        try {
            // DbfImport is called directly, bypassing the screen and its question; any
            // DbfImportError fails the test with its path and description.
            DbfImport(db, earlier).runGroup(LegacyGroup::GL);
            DbfImport(db, earlier).runGroup(LegacyGroup::KB);
        } catch (const DbfImportError &e) {
            QFAIL(qPrintable(e.path + QStringLiteral(": ") + e.description));
        }
        const QStringList before = importTables(db);
        // Every entry must contain ": A1", which an empty table's entry "NAME: " cannot, so every
        // import table has rows before the damaged run.
        QCOMPARE(before.filter(QStringLiteral(": A1")).size(), before.size());

        // Three records a file, unlike the earlier two, so any table replaced by mistake would
        // change the snapshot.
        legacybooks::writeAll(books(), 3);
        writeFile(books(), file, fieldSpec, field, value);
        QVERIFY(damageBytes(books() + QLatin1Char('/') + file, damage));
        ScriptedSeam seam;
        seam.answer(ui::Answer::Yes);
        formCONVERTDBF_to_SQL screen;
        QVERIFY(showActive(screen));
        convert(screen, true, true, books());
        // Exactly one message, the abort naming folder, file and description; its presence alone
        // shows the question was never asked.
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("Convert dibatalkan, tidak ada data yang diubah ....\nFile : %1/%2\n%3")
                                               .arg(books(), file, description)});
        compareMessage(seam.messages[0], seam.messages[0].text, ui::Icon::Critical, QStringLiteral("Convert"));
        QCOMPARE(screen.lblCONVERT->text(), QString());
        // Every row of every table is unchanged, for both groups.
        QCOMPARE(importTables(db), before);
    }

    // A step that fails ends its group with a message naming the table, the file and the
    // failure; no completion message, and the later group does not run.
    void failedStepIsReported_data() { addBackendRows(QStringLiteral("[05GT0] refuses its rows")); }
    void failedStepIsReported()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        legacybooks::writeAll(books(), 2);
        // Installs a refusal of INSERT on [05GT0] with the text "tabel penuh"; GL months run in
        // order, so months 01 to 04 finish first.
        refuseWrites(*appState().connection, QStringLiteral("[05GT0]"), QStringLiteral("INSERT"), QString(),
                     QStringLiteral("tabel penuh"));
        ScriptedSeam seam;
        seam.answer(ui::Answer::Yes);
        formCONVERTDBF_to_SQL screen;
        QVERIFY(showActive(screen));
        convert(screen, true, true, books());
        QCOMPARE(seam.messages.size(), 2);
        QCOMPARE(seam.messages[0].text, replaceQuestion(t.name(), true, true));
        const QString failure = seam.messages[1].text;
        const QString head = QStringLiteral("Convert GL gagal pada tabel [05GT0] ....\nFile : %1/GL/GT05.DBF\n").arg(books());
        const QString tail = QStringLiteral("\nTabel [05GT0] dan tabel sesudahnya tidak diubah.");
        QVERIFY2(failure.startsWith(head) && failure.endsWith(tail), qPrintable(failure));
        // The database's failure text lies between head and tail and must carry the refusal's
        // message.
        QVERIFY2(failure.mid(head.size()).contains(QStringLiteral("tabel penuh")), qPrintable(failure));
        compareMessage(seam.messages[1], failure, ui::Icon::Critical, QStringLiteral("Convert"));
        // The label still shows GL because the KB group never started.
        QCOMPARE(screen.lblCONVERT->text(), QStringLiteral("Convert data Gl"));
        // [04GT0], replaced before the failing step, keeps its 2 rows; [05GT0] and KB stay empty.
        QCOMPARE(rows(QStringLiteral("[04GT0]")), 2);
        QCOMPARE(rows(QStringLiteral("[05GT0]")), 0);
        QCOMPARE(rows(QStringLiteral("KB")), 0);
    }

    // A month's ledger file holding amounts over the whole range of the amount column is
    // imported to the cent; one beyond the column stops the import before the question,
    // naming the file, the record and the field, and nothing changes.
    void exactAmounts_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("amount");
        // 90071992547409.93 is 9007199254740993 cents, 2^53 + 1, which a double cannot hold
        // exactly. 9999999999999999.99 is the largest value imported; 10000000000000000.00 is one
        // cent more and takes the overflow branch.
        for (const char *a : {"0.01", "-0.01", "70368744177664.01", "90071992547409.93", "99999999999999.99",
                              "999999999999999.99", "9999999999999999.99", "-9999999999999999.99",
                              "10000000000000000.00"})
            newBackendRows(QLatin1String(a), [&a](QTestData &r) { r << QString::fromLatin1(a); });
    }
    void exactAmounts()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, amount);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        legacybooks::writeAll(books(), 2);
        const QString file = QStringLiteral("GT03.DBF");
        QList<DbfWriter::Field> fields = legacybooks::fields(file);
        for (DbfWriter::Field &field : fields)
            if (field.name.compare(QStringLiteral("TRAMT"), Qt::CaseInsensitive) == 0
                || field.name.compare(QStringLiteral("TRAVA"), Qt::CaseInsensitive) == 0)
                field.length = 20;
        DbfWriter writer(fields);
        // Two records, each carrying the amount in both TRAMT and TRAVA; the overflow message
        // names Record 1, the first read.
        for (int n = 0; n < 2; ++n) {
            QVariantList record = legacybooks::record(file, n);
            record[writer.fieldIndexOf(QStringLiteral("TRAMT"))] = amount;
            record[writer.fieldIndexOf(QStringLiteral("TRAVA"))] = amount;
            writer.addRecord(record);
        }
        legacybooks::write(books(), QStringLiteral("GL/") + file, writer);

        ScriptedSeam seam;
        seam.answer(ui::Answer::Yes);
        formCONVERTDBF_to_SQL screen;
        QVERIFY(showActive(screen));
        convert(screen, true, false, books());
        Database &db = *appState().connection;
        // Dereferenced without a check: every amount in the data rows parses.
        const MoneyAmount a = *MoneyAmount::parse(amount);
        // 999,999,999,999,999,999 cents is 9,999,999,999,999,999.99; e.g. 10000000000000000.00 is
        // 10^18 cents, past the limit, so the import must stop before the question.
        if (a.cents() > 999'999'999'999'999'999LL) {
            QCOMPARE(seam.texts(), QStringList{QStringLiteral("Convert dibatalkan, tidak ada data yang diubah ....\n"
                                                              "File : %1/GL/GT03.DBF\nRecord 1, field TRAMT: Arithmetic "
                                                              "overflow error converting numeric to data type numeric.")
                                                   .arg(books())});
            QCOMPARE(seam.messages[0].icon, ui::Icon::Critical);
            // GM0 and [02GT0] stay empty as well: the whole GL group is left unchanged, not just
            // the bad month.
            QCOMPARE(rows(QStringLiteral("GM0")), 0);
            QCOMPARE(rows(QStringLiteral("[02GT0]")), 0);
            QCOMPARE(rows(QStringLiteral("[03GT0]")), 0);
            return;
        }
        QCOMPARE(seam.messages.size(), 2);
        QCOMPARE(seam.messages[0].text, replaceQuestion(t.name(), true, false));
        compareMessage(seam.messages[1], QStringLiteral("Convert GL selesai ...."), ui::Icon::Information,
                       QStringLiteral("Convert"));
        // Only [03GT0] gets the new amounts; the other tables keep the standard books' values.
        QueryRows q = db.exec(QStringLiteral("SELECT TRAMT, TRAVA FROM [03GT0]"));
        int read = 0;
        while (q.next()) {
            // Compared as plain strings built from cents, so no floating-point rounding can hide a
            // lost cent.
            QCOMPARE(MoneyAmount::fromVariant(q.value(0)).toPlainString(), a.toPlainString());
            QCOMPARE(MoneyAmount::fromVariant(q.value(1)).toPlainString(), a.toPlainString());
            ++read;
        }
        QCOMPARE(read, 2);
        // Matching with bound parameters checks that the database's own equality agrees with the
        // value read back.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0] WHERE TRAMT = ? AND TRAVA = ?"),
                           {a.toVariant(), a.toVariant()}).toInt(), 2);
    }
};

// The .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFormConvertDbf)
#include "tst_formconvertdbf_to_sql.moc"
