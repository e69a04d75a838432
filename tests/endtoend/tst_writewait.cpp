#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QSemaphore>
#include <QStatusBar>
#include <QTest>
#include <functional>

#include "app/shell/writewaitnotice.h"
#include "controls/sorvelbutton.h"
#include "data/settingsstore.h"
#include "masterdata/formgl_perkiraan.h"
#include "platform/db/writeturn.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/stripedgrid.h"
#include "support/gridtesting.h"
#include "support/otherprogram.h"
#include "support/programdriver.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "transactions/journal/formdata_transaksiharian.h"
#include "transactions/journal/journallinesmodel.h"

using namespace programdriver;

// A save while another program held the book's write turn waited with no sign and no way
// out: the window froze, unpainted, for as long as the other program wrote. The wait now
// shows the busy cursor and a line in the status bar while the window repaints, and a wait
// past the program's limit ends with the message, nothing saved and the screen as typed.

namespace {

constexpr int kYear = 2017;
constexpr int kMonth = 3;
// The other program holds the turn at most this long, so a save that waits without a limit
// still ends and the test with it.
constexpr int kHoldMs = 60000;

// Types into a field as a user does: into it, over what it holds.
void type(QWidget *field, const QString &text)
{
    field->setFocus();
    settle();
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    QTest::keyClicks(field, text);
}

void key(QWidget *field, Qt::Key k)
{
    QTest::keyClick(field, k);
    settle();
}

// One working screen, from its menu to its save.
struct SavingScreen
{
    const char *name;
    const char *menu;
    const char *item;
    const char *form;
    // Types an entry (the journal's lines go to their work table as they are confirmed).
    std::function<void(QWidget &)> typeEntry;
    // Presses Save (for the journal: the question answered Yes).
    std::function<void(QWidget &, ScriptedSeam &)> save;
    // The messages of a save that goes through.
    QStringList asked;
    // What the entry writes, as stored.
    std::function<QStringList(Database &)> stored;
    QStringList saved;
    // What the screen shows of the entry.
    std::function<QStringList(QWidget &)> shown;
};

formDATA_TRANSAKSIHARIAN &journal(QWidget &w)
{
    return dynamic_cast<formDATA_TRANSAKSIHARIAN &>(w);
}

formGL_PERKIRAAN &chart(QWidget &w)
{
    return dynamic_cast<formGL_PERKIRAAN &>(w);
}

QStringList column(Database &db, const QString &sql)
{
    QStringList out;
    QueryRows q = db.exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

const SavingScreen screens[] = {
    {"journal voucher", "DATA", "TRANSAKSI HARIAN", "formDATA_TRANSAKSIHARIAN",
     [](QWidget &w) {
         formDATA_TRANSAKSIHARIAN &f = journal(w);
         type(f.txtREF, QStringLiteral("JV0399"));
         key(f.txtREF, Qt::Key_Tab);
         f.dtpTANGGAL->setFocus();
         QTest::keyClick(f.dtpTANGGAL, Qt::Key_Home);
         QTest::keyClicks(f.dtpTANGGAL, QStringLiteral("20032017"));
         key(f.dtpTANGGAL, Qt::Key_Tab);
         for (const char *dc : {"D", "C"}) {
             f.FLEX_GRID->setFocus();
             key(f.FLEX_GRID, Qt::Key_Insert);
             type(f.txtACCNO, QLatin1String(*dc == 'D' ? "120100010000" : "210100010000"));
             key(f.txtACCNO, Qt::Key_Return);
             type(f.txtKET, QStringLiteral("SEWA GUDANG"));
             key(f.txtKET, Qt::Key_Return);
             type(f.txtDC, QLatin1String(dc));
             key(f.txtDC, Qt::Key_Return);
             type(f.tdbTRAVA, QStringLiteral("750000"));
             clickButton(f.cmdOK);
             settle();
         }
     },
     [](QWidget &w, ScriptedSeam &seam) {
         seam.answer(ui::Answer::Yes);
         clickButton(journal(w).btnSAVE);
     },
     {QStringLiteral("Simpan Data ? ")},
     [](Database &db) {
         return column(db, QStringLiteral("SELECT ACCNO FROM [03GT0] WHERE REFNO = 'JV0399' ORDER BY NOTRX"));
     },
     {QStringLiteral("1201.0001.00"), QStringLiteral("2101.0001.00")},
     [](QWidget &w) {
         formDATA_TRANSAKSIHARIAN &f = journal(w);
         QStringList out{f.txtREF->text(), f.lblTOTAL->text()};
         for (int r = 0; r < f.FLEX_GRID->model()->rowCount(); ++r)
             out << f.FLEX_GRID->text(r, JournalLinesModel::AccNo) + QLatin1Char('|')
                        + f.FLEX_GRID->text(r, JournalLinesModel::Dc) + QLatin1Char('|')
                        + f.FLEX_GRID->text(r, JournalLinesModel::JumlahRp);
         return out;
     }},
    {"chart of accounts", "DATA", "PERKIRAAN", "formGL_PERKIRAAN",
     [](QWidget &w) {
         formGL_PERKIRAAN &f = chart(w);
         type(f.txt_kode, QStringLiteral("5104000900"));
         type(f.txt_keterangan, QStringLiteral("BIAYA CADANGAN"));
         type(f.txt_curr, QStringLiteral("1"));
         type(f.txt_level, QStringLiteral("3"));
         f.opt_y->click();
         settle();
     },
     [](QWidget &w, ScriptedSeam &) { clickButton(chart(w).btn_tambah); },
     {},
     [](Database &db) { return column(db, QStringLiteral("SELECT [DESC] FROM GM0 WHERE ACCNO = '5104.0009.00'")); },
     {QStringLiteral("BIAYA CADANGAN")},
     [](QWidget &w) {
         formGL_PERKIRAAN &f = chart(w);
         return QStringList{f.txt_kode->value(), f.txt_keterangan->text(), f.txt_curr->text(), f.txt_level->text(),
                            f.opt_y->isChecked() ? QStringLiteral("posting") : QStringLiteral("heading")};
     }},
};

// The program's settings file with the wait's limit, or without one (the default).
void writeProgramSettings(int limitSeconds)
{
    QFile file(settingsstore::programFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (limitSeconds > 0)
        file.write("[Database]\nWriteWaitSeconds=" + QByteArray::number(limitSeconds) + "\n");
}

// The main window as the program's observer leaves it at each report of a waiting write.
struct Seen
{
    QString statusLine;
    bool busyCursor = false;
    bool operator==(const Seen &o) const { return statusLine == o.statusLine && busyCursor == o.busyCursor; }
};

// Counts the paintings of a widget while it is watched.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *widget) : m_widget(widget) {}
    int paints = 0;
    bool watched = false;

    void watch(bool on)
    {
        watched = on;
        if (on)
            m_widget->installEventFilter(this);
        else
            m_widget->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget *m_widget;
};

} // namespace

QT_BEGIN_NAMESPACE
inline char *toString(const Seen &s)
{
    return QTest::toString(s.statusLine + (s.busyCursor ? QStringLiteral(" [busy]") : QStringLiteral(" [arrow]")));
}
QT_END_NAMESPACE

class TestWriteWait : public QObject
{
    Q_OBJECT
    std::unique_ptr<ProgramHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<ProgramHome>(); }
    void cleanupTestCase() { m_home.reset(); }
    void cleanup() { writeturn::setLimitSeconds(writeturn::defaultLimitSeconds); }

    void aSaveWaitsVisiblyAndAtMostTheLimit_data();
    void aSaveWaitsVisiblyAndAtMostTheLimit();
};

void TestWriteWait::aSaveWaitsVisiblyAndAtMostTheLimit_data()
{
    addBackendColumn();
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("releasedMeanwhile");
    for (int i = 0; i < int(std::size(screens)); ++i) {
        const QString name = QLatin1String(screens[i].name);
        newBackendRows(name + QStringLiteral(": the other program writes past the limit of 1 s"),
                       [i](QTestData &row) { row << i << false; });
        newBackendRows(name + QStringLiteral(": the other program ends its write while the save waits"),
                       [i](QTestData &row) { row << i << true; });
    }
}

// The program started on the branch (the limit from its settings file), an entry typed on
// the screen from its menu, then another program takes the write turn and the user presses
// Save. While the save waits the status bar says so, the cursor is the busy one and the
// window repaints; after it, both are as before. Past the limit the user reads why nothing
// was saved and the screen keeps the entry; a turn let go meanwhile lets the save through.
void TestWriteWait::aSaveWaitsVisiblyAndAtMostTheLimit()
{
    QFETCH(Backend, backend);
    QFETCH(int, screen);
    QFETCH(bool, releasedMeanwhile);
    const SavingScreen &s = screens[screen];
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo, QStringLiteral("tarvik_test_writewait"), kYear);
    prepareBranch(t.settings());
    writeProgramSettings(releasedMeanwhile ? 0 : 1);
    ScriptedSeam seam;
    QPointer<mdiTARVIK> w = startProgram(seam, kMonth, kYear);
    QVERIFY2(w, qPrintable(seam.texts().join(QLatin1Char('|'))));
    const auto end = qScopeGuard([&w] { endProgram(w); });
    QCOMPARE(writeturn::limitSeconds(), releasedMeanwhile ? writeturn::defaultLimitSeconds : 1);
    seam.clear();
    QVERIFY(chooseMenu(*w, QLatin1String(s.menu), QLatin1String(s.item)));
    QWidget *form = w->openScreen(QLatin1String(s.form))->widget();
    s.typeEntry(*form);
    QCOMPARE(seam.texts(), QStringList());
    const QStringList typed = s.shown(*form);
    const QString idleStatus = w->statusText(1);

    QSemaphore holding, release;
    OtherProgram other(t.settings(), [&](Database &db) {
        TransactionGuard turn(db);
        holding.release();
        release.tryAcquire(1, kHoldMs);
        turn.commit();
    });
    other.start();
    QVERIFY2(holding.tryAcquire(1, kHoldMs), qPrintable(other.error));

    const writeturn::Observer program = writeturn::currentObserver();
    QVERIFY(program);
    QList<Seen> seen;
    PaintCount statusPaints(w->statusBar()), screenPaints(form);
    writeturn::setObserver([&](writeturn::Waiting what) {
        if (what == writeturn::Waiting::Began)
            statusPaints.watch(true);
        program(what);
        if (what == writeturn::Waiting::Ended) {
            statusPaints.watch(false);
            screenPaints.watch(false);
            return;
        }
        const QCursor *cursor = QApplication::overrideCursor();
        seen << Seen{w->statusBar()->currentMessage(), cursor && cursor->shape() == Qt::WaitCursor};
        if (what != writeturn::Waiting::Still)
            return;
        if (!screenPaints.watched) {
            // As when the window is uncovered while the save waits.
            screenPaints.watch(true);
            form->update();
        } else if (releasedMeanwhile && screenPaints.paints > 0 && release.available() == 0) {
            release.release();
        }
    });
    s.save(*form, seam);
    writeturn::setObserver(program);
    release.release();
    QVERIFY(other.wait(QDeadlineTimer(kHoldMs)));
    QCOMPARE(other.error, QString());

    QVERIFY2(seen.size() >= 2, "the save did not wait");
    QCOMPARE(seen.first(), (Seen{writewaitnotice::waitingText(), true}));
    QCOMPARE(seen.last(), (Seen{writewaitnotice::waitingText(), true}));
    QVERIFY2(statusPaints.paints > 0, "the status bar's line was never painted");
    QVERIFY2(screenPaints.paints > 0, "the screen was not repainted while the save waited");
    QCOMPARE(w->statusBar()->currentMessage(), QString());
    QCOMPARE(w->statusText(1), idleStatus);
    QVERIFY(!QApplication::overrideCursor());
    if (releasedMeanwhile) {
        QCOMPARE(seam.texts(), s.asked);
        QCOMPARE(s.stored(t.db()), s.saved);
    } else {
        QCOMPARE(seam.texts(), s.asked + QStringList{writeturn::busyText()});
        QCOMPARE(s.stored(t.db()), QStringList());
        QCOMPARE(s.shown(*form), typed);
    }
}

QTEST_MAIN(TestWriteWait)
#include "tst_writewait.moc"
