// Opens the chart-of-accounts screen on 20,000 accounts and finds an account near the end
// by typing its number into the code search box, one key at a time; prints both times
// beside the bare engine reading the same rows.
//   bench_chartofaccounts [accounts]
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStandardPaths>
#include <cstdio>

#include "benchdatabase.h"

#include "data/appstate.h"
#include "tables/chartofaccounts.h"
#include "masterdata/formgl_perkiraan.h"
#include "platform/ui/listeditgrid.h"

namespace {

QString accountNumber(int i)
{
    return QStringLiteral("%1.%2.%3")
        .arg(1000 + i / 1000)
        .arg(i % 1000, 4, 10, QLatin1Char('0'))
        .arg(i % 7, 2, 10, QLatin1Char('0'));
}

// Inserts every account in one transaction through one prepared statement on GM0. Each row gets
// its number, a name, a value cycling 1 to 4, "1", 0 on every fourth account and 1 otherwise, an
// amount of i × 1013 cents, then twelve zero amounts.
void fill(Database &db, int accounts)
{
    TransactionGuard guard(db);
    PreparedStatement insert = db.prepareInsertRow(QStringLiteral("GM0"));
    for (int i = 0; i < accounts; ++i) {
        QVariantList v{accountNumber(i), QStringLiteral("PERKIRAAN NOMOR %1").arg(i), 1 + i % 4, QStringLiteral("1"),
                       i % 4 == 0 ? 0 : 1, MoneyAmount::fromCents(qint64(i) * 1013).toVariant()};
        for (int m = 1; m <= 12; ++m)
            v << MoneyAmount().toVariant();
        insert.run(v);
    }
    guard.commit();
}

// What the engine alone does for the grid: the same query, every value read as text.
qint64 bareQuery(Database &db)
{
    // The query is forward-only and every cell is turned into text, so the engine's whole read is
    // timed. The characters are counted so that an empty result is reported instead of passing
    // unnoticed.
    QElapsedTimer clock;
    clock.start();
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT ACCNO, \"DESC\", VA_KODE, \"LEVEL\", POSTING FROM GM0 ORDER BY ACCNO"));
    qsizetype characters = 0;
    while (q.next())
        for (int c = 0; c < 5; ++c)
            characters += q.value(c).toString().size();
    if (characters == 0)
        std::fprintf(stderr, "no rows read\n");
    return clock.elapsed();
}

// Sends only a key press for each character, with no release. sendEvent delivers it at once, so
// the field's handlers run inside this loop.
void typeKeys(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform so the screen can be shown without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int accounts = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;

    const ConnectionSettings where = benchdatabase::create(benchdatabase::embedded(QStringLiteral("tarvik_bench_chartofaccounts")));
    appState().connection = std::make_unique<Database>();
    appState().connection->open(where);
    appState().periodMonth = 1;
    fill(*appState().connection, accounts);

    const qint64 bare = bareQuery(*appState().connection);
    QElapsedTimer clock;
    clock.start();
    // restart() returns the time so far and restarts the clock. This reading through the chart's
    // class and the opening of the screen are each timed on their own.
    const qsizetype rows = ChartOfAccounts(*appState().connection).gridRows().size();
    const qint64 layerRead = clock.restart();
    formGL_PERKIRAAN screen;
    screen.show();
    // Lets the events queued by show() run so that they count toward the opening time.
    QCoreApplication::processEvents();
    const qint64 open = clock.restart();

    // With 20,000 accounts this is i = 19997, which gives "1019.0997.05" (19997 / 1000 = 19, 19997
    // % 1000 = 997, 19997 % 7 = 5), twelve keys.
    const QString wanted = accountNumber(accounts - 3);
    typeKeys(screen.txt_SrcKode, wanted);
    QCoreApplication::processEvents();
    const qint64 search = clock.elapsed();
    const int row = screen.FLEXI->selectedRow();
    // Counts as found only when the selected row's first cell is exactly the typed number.
    const bool found = row >= 0 && screen.FLEXI->text(row, 0) == wanted;

    std::printf("accounts: %d\n", accounts);
    std::printf("bare query of the grid's rows: %lld ms\n", static_cast<long long>(bare));
    std::printf("the same rows through the chart's data class: %lld ms (%lld rows)\n", static_cast<long long>(layerRead),
                static_cast<long long>(rows));
    std::printf("open the chart of accounts screen: %lld ms (goal < 300 ms)\n", static_cast<long long>(open));
    std::printf("find %s by typing its %d characters: %lld ms (goal < 300 ms)%s\n", qPrintable(wanted),
                int(wanted.size()), static_cast<long long>(search), found ? "" : " NOT FOUND");
    // Opening time over the bare query's time, or 0 when the bare query took 0 ms. The exit code
    // is 1 when the account was not found.
    std::printf("open chart of accounts: ratio %.2f\n", bare > 0 ? double(open) / double(bare) : 0.0);
    return found ? 0 : 1;
}
