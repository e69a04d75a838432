// bench_statements: the trial balance and the balance sheet over 1,000,000 ledger lines of
// one month on 5,000 posting accounts (one embedded database file): the trial-balance
// procedure and its PDF, the balance sheet (procedure, build, PDF), against the bare
// engine's single GROUP BY ACCNO over the same lines.
// Usage: bench_statements [lines] [accounts]   (default 1,000,000 and 5,000)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <random>

#include "data/databasesetup.h"
#include "data/schema.h"
#include "core/moneyamount.h"
#include "platform/db/procedurecommand.h"
#include "platform/report/reportcontrol.h"
#include "platform/report/reportrenderer.h"
#include "reports/procedures/reportprocedures.h"
#include "reports/statements/statementbuilder.h"

namespace {

// The benchmarked month, June 2017: the ledger and journal tables are named for it, the money
// columns of GM0 before it get random values, and the procedure and the statement builder are run
// for it.
constexpr int kMonth = 6;

QString accountNumber(int i)
{
    // Accounts come in runs of five that share n = i / 5 and differ only in the first digit, 1 to
    // 5; n / 10 fills three digits and n % 10 + 1 fills four. For example, i = 7 gives n = 1 and
    // "3000.0002.00", and i = 4999 gives n = 999 and "5099.0010.00". Each i maps to its own
    // number, so the accounts are distinct.
    const int n = i / 5;
    return QStringLiteral("%1%2.%3.00").arg(i % 5 + 1).arg(n / 10, 3, 10, QLatin1Char('0')).arg(n % 10 + 1, 4, 10, QLatin1Char('0'));
}

// Seeds GM0 with the accounts and a balance-sheet layout 'NR' (a TL0 header and its DT0 lines),
// all in one transaction.
void seedAccountsAndLayout(Database &db, int accounts, std::mt19937_64 &random)
{
    TransactionGuard guard(db);
    PreparedStatement gm0 = db.prepareInsertRow(QStringLiteral("GM0"));
    for (int i = 0; i < accounts; ++i) {
        QVariantList row = {accountNumber(i), QStringLiteral("PERKIRAAN %1").arg(i), 3, QStringLiteral("1"), 1};
        // Each account gets thirteen money values: those before kMonth get random cents in
        // [-1,000,000,000, 999,999,999], and the rest are zero, so every column from the
        // benchmarked month on starts empty.
        for (int m = 0; m <= 12; ++m)
            row << (m < kMonth ? MoneyAmount::fromCents(qint64(random() % 2000000000) - 1000000000).toVariant()
                               : MoneyAmount().toVariant());
        gm0.run(row);
    }
    db.execute(QStringLiteral("INSERT INTO TL0 (rpcode, title, tnote1, tnote2, tnote3, dkode) VALUES "
                              "('NR', 'NERACA', '', '', '', 'N')"));
    PreparedStatement dt0 = db.prepareInsertRow(QStringLiteral("DT0"));
    // rpno steps by ten and is zero-padded to five digits, so the 55 lines run from "00010" to
    // "00550" and sort in the order they were written.
    int rpno = 0;
    const auto line = [&](const QString &desc, int level, const char *judul, const QString &from, const QString &to) {
        dt0.run({QStringLiteral("NR"), QStringLiteral("%1").arg(rpno += 10, 5, 10, QLatin1Char('0')), desc, level,
                 QString::fromLatin1(judul), from, to, QStringLiteral("+"), QStringLiteral("0"), QStringLiteral("0"),
                 QStringLiteral("0")});
    };
    // Five level-1 headings "Y" with no range, each followed by ten level-2 lines "B" whose ranges
    // cover the first four digits c000 to c099 in blocks of ten. With the default 5,000 accounts,
    // n / 10 runs from 0 to 99, so every account falls in exactly one block; with more accounts,
    // the excess lie beyond every block.
    for (int c = 1; c <= 5; ++c) {
        line(QStringLiteral("GOLONGAN %1").arg(c), 1, "Y", QString(), QString());
        for (int g = 0; g < 10; ++g)
            line(QStringLiteral("KELOMPOK %1-%2").arg(c).arg(g), 2, "B",
                 QStringLiteral("%1%2.0000.00").arg(c).arg(g * 10, 3, 10, QLatin1Char('0')),
                 QStringLiteral("%1%2.9999.99").arg(c).arg(g * 10 + 9, 3, 10, QLatin1Char('0')));
    }
    guard.commit();
}

// Writes the month's lines in one transaction: seven in ten (i % 10 below 7) go to the ledger
// table and the other three to the journal table, so the GROUP BY floor must read both.
void seedLines(Database &db, int lines, int accounts, std::mt19937_64 &random)
{
    TransactionGuard guard(db);
    PreparedStatement gl = db.prepareInsertRow(schema::ledgerTableName(kMonth));
    PreparedStatement legs = db.prepareInsertRow(schema::journalTableName(kMonth));
    for (int i = 0; i < lines; ++i) {
        const QDate day(2017, kMonth, 1 + i % 28);
        // Amounts run from 0.01 to 1,000,000.00 (1 to 100,000,000 cents). The amount is drawn
        // before the account, and seedAccountsAndLayout draws first, so seed 2017 gives the same
        // data for the same lines and accounts.
        const QString amount = MoneyAmount::fromCents(qint64(random() % 100000000) + 1).toPlainString();
        const QString dc = i % 2 ? QStringLiteral("C") : QStringLiteral("D");
        const QString accno = accountNumber(int(random() % accounts));
        const QString ref = QStringLiteral("V%1").arg(i / 2);
        if (i % 10 < 7)
            gl.run({ref, day, accno, QStringLiteral("1"), QStringLiteral("1"), dc, amount, amount, QStringLiteral("line"), 0,
                    QStringLiteral("GL "), QString(), QString(), QString(), day, QStringLiteral("ADMIN")});
        else
            legs.run({ref, day, accno, QStringLiteral("1"), QStringLiteral("1"), dc, amount, amount, QStringLiteral("leg"),
                      QStringLiteral("REC"), QString(), 0, QStringLiteral("01"), QString(), QStringLiteral("1"),
                      QStringLiteral("001")});
    }
    guard.commit();
}

// The best of three runs, in milliseconds.
qint64 bestOf3(const std::function<void()> &work)
{
    // -1 marks that no run has finished yet, so the first time is taken as it is. Only the best
    // time is returned; later lines see whatever the last run left behind (groups, trialPages, the
    // filled tables).
    qint64 best = -1;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        work();
        const qint64 ms = clock.elapsed();
        best = best < 0 ? ms : qMin(best, ms);
    }
    return best;
}

QString reportFolder()
{
    // TARVIK_REPORTGL wins; otherwise a ReportGL folder one level above the executable, tried
    // first, or one beside it; otherwise a bare "ReportGL", resolved against the working
    // directory.
    const QString env = qEnvironmentVariable("TARVIK_REPORTGL");
    if (!env.isEmpty())
        return env;
    for (const QString &candidate : {QCoreApplication::applicationDirPath() + QStringLiteral("/../ReportGL"),
                                     QCoreApplication::applicationDirPath() + QStringLiteral("/ReportGL")})
        if (QDir(candidate).exists())
            return QDir(candidate).absolutePath();
    return QStringLiteral("ReportGL");
}

// Reads the table into the layout and writes its PDF; the number of pages.
int writePdf(Database &db, const QString &layout, const QString &table, const QString &path)
{
    // The control reads its data through this lambda from the same connection, so the table it is
    // given must already have been filled by the procedure or the builder.
    ReportControl control([&db] { return &db; });
    control.setDataFile(0, table);
    control.setReportFileName(reportFolder() + QLatin1Char('/') + layout);
    // Formulas 0 to 2 fill the layout's company, branch and period fields with fixed text.
    control.setFormula(0, QStringLiteral("Company = 'PT TARVIK'"));
    control.setFormula(1, QStringLiteral("Cabang = 'BENCH'"));
    control.setFormula(2, QStringLiteral("Periode = 'Juni 2017'"));
    const auto document = control.buildDocument();
    ReportRenderer(*document).writePdf(path);
    return document->pageCount();
}

} // namespace

int main(int argc, char *argv[])
{
    // XDG_DATA_HOME points at a fresh temporary folder for the run; the two PDFs are written there
    // too and are removed with it at exit.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    // Offscreen unless the caller chose a platform, so QApplication starts without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int accounts = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5000;
    QTextStream out(stdout);

    DatabaseSetupOptions options;
    options.connection = ConnectionSettings{QStringLiteral("(local)"), QStringLiteral("BENCH_GL"), QString(), QString()};
    options.fiscalYear = 2017;
    // Creates the embedded database BENCH_GL for fiscal year 2017 before it is opened and seeded.
    DatabaseSetup(options).run();
    Database db;
    db.open(options.connection);
    registerReportProcedures();
    // A fixed seed makes the seeded figures the same on every run.
    std::mt19937_64 random(2017);
    QElapsedTimer clock;
    clock.start();
    seedAccountsAndLayout(db, accounts, random);
    seedLines(db, lines, accounts, random);
    out << "Seeded " << accounts << " posting accounts and " << lines << " lines of month " << kMonth << " in "
        << clock.elapsed() << " ms on " << Database::embeddedPath(QStringLiteral("BENCH_GL")) << "\n";
    out.flush();

    int groups = 0;
    const qint64 bareMs = bestOf3([&] {
        QSqlQuery q(db.handle());
        // The floor is one GROUP BY over both tables, summing TRAMT as stored without the D/C sign
        // and reading every result row; groups counts the accounts that have at least one line.
        q.exec(QStringLiteral("SELECT ACCNO, SUM(TRAMT) FROM (SELECT ACCNO, TRAMT FROM \"06GT0\" UNION ALL "
                              "SELECT ACCNO, TRAMT FROM JOURNAL06) GROUP BY ACCNO"));
        groups = 0;
        while (q.next())
            ++groups;
    });
    // One command serves both the procedure runs and the statement builder.
    ProcedureCommand command(&db);
    const qint64 trialMs = bestOf3([&] {
        // Parameters are set again in each run: @BLN is the month, the account bounds are left
        // empty, and the timeout is 300.
        command.setCommandText(QStringLiteral("prDAFTAR_NRSALDO"));
        command.setCommandType(ProcedureCommand::CommandType::StoredProcedure);
        command.setParameter(QStringLiteral("@BLN"), kMonth);
        command.setParameter(QStringLiteral("@KODE"), 0);
        command.setParameter(QStringLiteral("@sACCNO"), QString());
        command.setParameter(QStringLiteral("@eACCNO"), QString());
        command.setCommandTimeout(300);
        command.execute();
    });
    // Counted after the third run; the trial-balance PDF below reads the same tmpNRSALDO, so it
    // must follow the procedure.
    const int trialRows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tmpNRSALDO")).toInt();
    int trialPages = 0;
    const qint64 trialPdfMs = bestOf3([&] {
        trialPages = writePdf(db, QStringLiteral("NERACASALDO.RPT"), QStringLiteral("tmpNRSALDO"), home.filePath("trial.pdf"));
    });
    StatementState state;
    // Timed as "procedure and build", with the shared command and state; the balance-sheet PDF
    // below reads TEMP_NERACA, so it must follow this step.
    const qint64 buildMs = bestOf3([&] { StatementBuilder(StatementBuilder::Kind::Neraca, db, command, state).build(kMonth); });
    int sheetPages = 0;
    const qint64 sheetPdfMs = bestOf3([&] {
        sheetPages = writePdf(db, QStringLiteral("NERACA.RPT"), QStringLiteral("TEMP_NERACA"), home.filePath("neraca.pdf"));
    });

    out << "bare engine, one GROUP BY ACCNO over the lines: " << bareMs << " ms (" << groups << " accounts)\n";
    out << "trial-balance procedure: " << trialMs << " ms (" << trialRows << " rows)\n";
    out << "trial-balance PDF: " << trialPdfMs << " ms (" << trialPages << " pages)\n";
    out << "trial balance, procedure and PDF: " << trialMs + trialPdfMs << " ms\n";
    out << "balance sheet, procedure and build: " << buildMs << " ms\n";
    out << "balance sheet PDF: " << sheetPdfMs << " ms (" << sheetPages << " pages)\n";
    out << "balance sheet, procedure, build and PDF: " << buildMs + sheetPdfMs << " ms\n";
    out << "(best of three runs each)\n";
    // Ratios are taken against the bare GROUP BY, and a floor of 0 ms yields 0 rather than a
    // division by zero. Only the trial balance gets ratio lines; the balance-sheet times are
    // printed alone.
    const auto ratio = [bareMs](qint64 ms) { return bareMs > 0 ? double(ms) / double(bareMs) : 0.0; };
    out << QStringLiteral("trial balance with its PDF: ratio %1\n").arg(ratio(trialMs + trialPdfMs), 0, 'f', 2);
    out << QStringLiteral("trial balance: ratio %1\n").arg(ratio(trialMs), 0, 'f', 2);
    return 0;
}
