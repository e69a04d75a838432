#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "data/appstate.h"
#include "app/shell/screenregistry.h"
#include "core/moneyamount.h"
#include "posting/dbfimport/formconvertdbf_to_sql.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/legacybooks.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

void compareMessage(const ui::Message &message, const QString &text, ui::Icon icon, const QString &title)
{
    QCOMPARE(message.text, text);
    QCOMPARE(message.icon, icon);
    QCOMPARE(message.title, title);
}

// The question asked before anything is replaced, naming the database and the groups.
QString replaceQuestion(const QString &database, bool gl, bool kb)
{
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

int rows(const QString &table)
{
    return appState().connection->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

} // namespace

class TestFormConvertDbf : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString books() const { return m_dir->path() + QStringLiteral("/lama"); }

    // Ticks the groups, types the folder and presses CONVERT, as the user does.
    void convert(formCONVERTDBF_to_SQL &screen, bool gl, bool kb, const QString &folder)
    {
        if (gl)
            QTest::mouseClick(screen.chk[0], Qt::LeftButton, {}, QPoint(4, screen.chk[0]->height() / 2));
        if (kb)
            QTest::mouseClick(screen.chk[1], Qt::LeftButton, {}, QPoint(4, screen.chk[1]->height() / 2));
        QCOMPARE(screen.chk[0]->isChecked(), gl);
        QCOMPARE(screen.chk[1]->isChecked(), kb);
        screen.txtPATH->setFocus();
        QTest::keyClicks(screen.txtPATH, folder);
        QTest::mouseClick(screen.cmdCONVERT, Qt::LeftButton);
        settle();
    }

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init()
    {
        resetAppState();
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
        QCOMPARE(seam.messages.size(), 1);
        compareMessage(seam.messages[0], QStringLiteral("Path tidak boleh kosong.....!"), ui::Icon::Information,
                       QStringLiteral("Kalmera"));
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
        QStringList expected{replaceQuestion(t.name(), gl, kb)};
        if (gl)
            expected << QStringLiteral("Convert GL selesai ....");
        if (kb)
            expected << QStringLiteral("Convert KB selesai ....");
        QCOMPARE(seam.texts(), expected);
        for (const ui::Message &m : seam.messages.mid(1))
            compareMessage(m, m.text, ui::Icon::Information, QStringLiteral("Convert"));
        QCOMPARE(screen.lblCONVERT->text(), kb ? QStringLiteral("Convert data Kb") : QStringLiteral("Convert data Gl"));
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
        QCOMPARE(seam.messages.size(), yes ? 2 : 1);
        QCOMPARE(screen.lblCONVERT->text(), yes ? QStringLiteral("Convert data Gl") : QString());
        QCOMPARE(rows(QStringLiteral("GM0")), yes ? 2 : 1);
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
        QCOMPARE(rows(QStringLiteral("GM0")), 0);
    }

    // A step that fails ends its group with a message naming the table, the file and the
    // failure; no completion message, and the later group does not run.
    void failedStepIsReported_data() { addBackendRows(QStringLiteral("GT05.DBF truncated")); }
    void failedStepIsReported()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        legacybooks::writeAll(books(), 2);
        QFile file(books() + QStringLiteral("/GL/GT05.DBF"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() - 10));
        file.close();
        ScriptedSeam seam;
        seam.answer(ui::Answer::Yes);
        formCONVERTDBF_to_SQL screen;
        QVERIFY(showActive(screen));
        convert(screen, true, true, books());
        QCOMPARE(seam.messages.size(), 2);
        QCOMPARE(seam.messages[0].text, replaceQuestion(t.name(), true, true));
        compareMessage(seam.messages[1],
                       QStringLiteral("Convert GL gagal pada tabel [05GT0] ....\nFile : %1/GL/GT05.DBF\n"
                                      "File berakhir di tengah record 2 dari 2: file terpotong.\n"
                                      "Tabel [05GT0] dan tabel sesudahnya tidak diubah.").arg(books()),
                       ui::Icon::Critical, QStringLiteral("Convert"));
        QCOMPARE(screen.lblCONVERT->text(), QStringLiteral("Convert data Gl"));
        QCOMPARE(rows(QStringLiteral("[04GT0]")), 2);
        QCOMPARE(rows(QStringLiteral("[05GT0]")), 0);
        QCOMPARE(rows(QStringLiteral("KB")), 0);
    }

    // A month's ledger file holding amounts over the whole range of the amount column is
    // imported to the cent; one beyond the column ends the group with its table named, and
    // that month is left as it was.
    void exactAmounts_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("amount");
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
        QCOMPARE(seam.messages.size(), 2);
        QCOMPARE(seam.messages[0].text, replaceQuestion(t.name(), true, false));
        Database &db = *appState().connection;
        const MoneyAmount a = *MoneyAmount::parse(amount);
        if (a.cents() > 999'999'999'999'999'999LL) {
            QCOMPARE(seam.messages[1].icon, ui::Icon::Critical);
            QVERIFY2(seam.messages[1].text.startsWith(QStringLiteral("Convert GL gagal pada tabel [03GT0] ....\nFile : %1/GL/GT03.DBF\n")
                                                          .arg(books())),
                     qPrintable(seam.messages[1].text));
            QCOMPARE(rows(QStringLiteral("[02GT0]")), 2);
            QCOMPARE(rows(QStringLiteral("[03GT0]")), 0);
            return;
        }
        compareMessage(seam.messages[1], QStringLiteral("Convert GL selesai ...."), ui::Icon::Information,
                       QStringLiteral("Convert"));
        QSqlQuery q = db.exec(QStringLiteral("SELECT TRAMT, TRAVA FROM [03GT0]"));
        int read = 0;
        while (q.next()) {
            QCOMPARE(MoneyAmount::fromVariant(q.value(0)).toPlainString(), a.toPlainString());
            QCOMPARE(MoneyAmount::fromVariant(q.value(1)).toPlainString(), a.toPlainString());
            ++read;
        }
        QCOMPARE(read, 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0] WHERE TRAMT = ? AND TRAVA = ?"),
                           {a.toVariant(), a.toVariant()}).toInt(), 2);
    }
};

QTEST_MAIN(TestFormConvertDbf)
#include "tst_formconvertdbf_to_sql.moc"
