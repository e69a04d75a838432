// Opens the code lookup on every posting account of a large chart (kind 7 lists them all)
// and searches it key by key, against the bare engine reading the same rows.
//   bench_lookup [accounts]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStandardPaths>
#include <cstdio>

#include "benchdatabase.h"

#include "data/appstate.h"
#include "app/lookup/codelookup.h"
#include "app/lookup/formbrowse.h"
#include "platform/ui/stripedgrid.h"

namespace {

QString accountNumber(int i)
{
    return QStringLiteral("%1.%2.%3").arg(1000 + i / 10000).arg(i % 10000, 4, 10, QLatin1Char('0')).arg(i % 100, 2, 10, QLatin1Char('0'));
}

void fill(Database &db, int accounts)
{
    TransactionGuard guard(db);
    PreparedStatement insert = db.prepare(QStringLiteral("INSERT INTO GM0 (ACCNO, [DESC], POSTING) VALUES (?, ?, 1)"));
    for (int i = 0; i < accounts; ++i)
        insert.run({accountNumber(i), QStringLiteral("PERKIRAAN NOMOR %1").arg(i)});
    guard.commit();
}

// The floor: the engine's own rows of the same query, read into memory.
qint64 bareRead(Database &db, const QString &sql)
{
    QElapsedTimer clock;
    clock.start();
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.exec(db.dialect().translate(sql));
    QList<QStringList> rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString()};
    return clock.nsecsElapsed() + (rows.isEmpty() ? 1 : 0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int accounts = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;

    const ConnectionSettings where = benchdatabase::create(benchdatabase::embedded(QStringLiteral("tarvik_bench_lookup")));
    appState().connection = std::make_unique<Database>();
    Database &db = *appState().connection;
    db.open(where);
    fill(db, accounts);

    const CodeLookup lookup = codeLookup(lookupkind::Posting, QString());
    // Best of three each, the first bare read bringing the file into the cache for both.
    qint64 bare = bareRead(db, lookup.sql);
    for (int i = 0; i < 3; ++i)
        bare = qMin(bare, bareRead(db, lookup.sql));
    formBROWSE &dialog = formBROWSE::instance();
    dialog.kategori = lookup.title;
    dialog.sql = lookup.sql;
    dialog.sqlValues.clear();
    QElapsedTimer clock;
    qint64 open = 0;
    for (int i = 0; i < 3; ++i) {
        clock.start();
        dialog.openLookup();
        open = i == 0 ? clock.nsecsElapsed() : qMin(open, clock.nsecsElapsed());
    }

    // The last account typed key by key: each key searches the whole list again.
    const QString last = accountNumber(accounts - 1);
    clock.restart();
    for (int n = 1; n <= last.size(); ++n)
        dialog.txt_TARGET1->setText(last.left(n));
    const qint64 search = clock.nsecsElapsed();
    const bool found = dialog.FLEXI->text(dialog.FLEXI->selectedRow(), 0) == last;

    std::printf("posting accounts listed: %d, last one found by typing: %s\n", dialog.FLEXI->model()->rowCount(),
                found ? "yes" : "no");
    std::printf("bare engine read: %.1f ms; lookup opened: %.1f ms; %lld keys searched: %.1f ms\n", bare / 1e6,
                open / 1e6, qlonglong(last.size()), search / 1e6);
    appState().connection.reset();
    QFile::remove(Database::embeddedPath(where.database));
    std::printf("code lookup of %d posting accounts against the bare read: ratio %.2f\n", accounts, double(open) / double(bare));
    return 0;
}
