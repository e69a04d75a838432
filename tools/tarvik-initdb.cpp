// tarvik-initdb: lays out a new branch database (base or earlier year) on the embedded
// engine or a PostgreSQL server, with the first ADMIN user and the fiscal-year start.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "data/databasesetup.h"
#include "data/settingsstore.h"
#include "platform/db/ownerfiles.h"
#include "program/demomonth.h"

namespace {

// Adds a line to the branch list and the branch's "Setup" settings, so the program finds it.
void registerBranch(const QString &line, const ConnectionSettings &conn, QTextStream &out)
{
    // The line must hold at least a name and a settings name: the name non-empty, the settings
    // name non-blank once trimmed. Any third field is written to the list unchanged and not read
    // here. For example, "KALMERA;KALMERA_GL" passes, while ";X" and "A; " throw before any file
    // is touched.
    const QStringList fields = line.split(QLatin1Char(';'));
    if (fields.size() < 2 || fields.at(0).isEmpty() || fields.at(1).trimmed().isEmpty())
        throw DbError(QStringLiteral("--register-branch needs \"NAME;SETTINGS-NAME[;DEFAULT]\"."));
    const QString listPath = settingsstore::branchListPath();
    // The list's folder is made first so the append below can create the file on the first
    // registration.
    QDir().mkpath(QFileInfo(listPath).absolutePath());
    // The list is its owner's only, as the settings files it leads to: made so, or narrowed.
    settingsstore::narrowBranchList();
    QFile list(listPath);
    // Append mode creates a missing file with the owner-only mode from ownerfiles. On failure it
    // throws before any settings are written, so no settings are left for a branch the list lacks.
    if (!list.open(QIODevice::Append, ownerfiles::fileMode()))
        throw DbError(QStringLiteral("Cannot write %1.").arg(listPath));
    // A last line without its line end would run into the new one.
    QByteArray text = (line + QLatin1String("\r\n")).toUtf8();
    // The size is that of the file as it already is, and a second handle reads its last byte. For
    // example, a list ending in "A;B" with no line end gets "\r\n" put before the new line, so the
    // two stay on separate lines.
    if (list.size() > 0) {
        QFile existing(listPath);
        if (existing.open(QIODevice::ReadOnly) && existing.seek(existing.size() - 1)
            && !existing.read(1).endsWith('\n'))
            text.prepend("\r\n");
    }
    list.write(text);
    // The program takes the fields as they stand, blanks included.
    const QString app = fields.at(1);
    // The settings are keyed by the second field exactly as typed, and hold the connection passed
    // in: the base database name, and empty login and password for the embedded engine.
    settingsstore::setValue(app, QStringLiteral("SERVER"), conn.server);
    settingsstore::setValue(app, QStringLiteral("DBGL"), conn.database);
    settingsstore::setValue(app, QStringLiteral("UID"), conn.login);
    settingsstore::setValue(app, QStringLiteral("PWD"), conn.password);
    settingsstore::setValue(app, QStringLiteral("COMPLETE"), QStringLiteral("1"));
    out << "Branch \"" << fields.at(0) << "\" added to " << listPath << "\n";
    out << "Settings of " << app << " written to " << settingsstore::filePath(app) << "\n";
}

} // namespace

// Parses the options, checks them and fills DatabaseSetupOptions. It then runs the setup, the
// optional demo month and the optional branch registration in that order. It returns 2 for a usage
// error, 1 for a DbError and 0 otherwise.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvik-initdb"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates a Tarvik branch database with every table and view the program needs, the\n"
        "local currency, a first ADMIN user and the fiscal-year start (X_TAHUN).\n"
        "The embedded database is the file ~/.local/share/Tarvik/<database>.sqlite."));
    parser.addHelpOption();
    const QCommandLineOption database({QStringLiteral("d"), QStringLiteral("database")},
        QStringLiteral("Base database name (required), e.g. KALMERA_GL."), QStringLiteral("NAME"));
    const QCommandLineOption year({QStringLiteral("y"), QStringLiteral("year")},
        QStringLiteral("Fiscal year whose 1 January goes into X_TAHUN (default: the current year)."),
        QStringLiteral("YYYY"));
    const QCommandLineOption earlier(QStringLiteral("earlier-year"),
        QStringLiteral("Create the earlier-year database <NAME><last two digits of --year> instead of the base one."));
    const QCommandLineOption server(QStringLiteral("server"),
        QStringLiteral("\"(local)\" for the embedded database (default) or a PostgreSQL host[:port]."),
        QStringLiteral("S"), QStringLiteral("(local)"));
    const QCommandLineOption login(QStringLiteral("login"),
        QStringLiteral("Database login (PostgreSQL; default: postgres)."), QStringLiteral("U"), QStringLiteral("postgres"));
    const QCommandLineOption password(QStringLiteral("password"),
        QStringLiteral("Database password (PostgreSQL; default: empty)."), QStringLiteral("P"));
    const QCommandLineOption adminUser(QStringLiteral("admin-user"),
        QStringLiteral("Name of the first user (default: ADMIN)."), QStringLiteral("NAME"), QStringLiteral("ADMIN"));
    const QCommandLineOption adminPassword(QStringLiteral("admin-password"),
        QStringLiteral("Password of the first user, 4 to 20 letters and digits (default: admin1)."),
        QStringLiteral("PASSWORD"), QStringLiteral("admin1"));
    const QCommandLineOption demo(QStringLiteral("demo"),
        QStringLiteral("Add a demo chart of accounts, cash/bank master data, layouts and company parameters, and\n"
                       "a posted January of sample receipts, disbursements and journal vouchers."));
    const QCommandLineOption force(QStringLiteral("force"),
        QStringLiteral("Replace the database when it exists (its data is lost)."));
    const QCommandLineOption branch(QStringLiteral("register-branch"),
        QStringLiteral("Also add the line \"NAME;SETTINGS-NAME[;DEFAULT]\" to the branch list and write that branch's settings for this database."),
        QStringLiteral("LINE"));
    parser.addOptions({database, year, earlier, server, login, password, adminUser, adminPassword, demo, force, branch});
    // process() handles --help and unknown options itself and ends the program there, so the code
    // below only sees parsed values.
    parser.process(app);

    if (!parser.isSet(database)) {
        err << "tarvik-initdb: --database is required (see --help)\n";
        return 2;
    }
    DatabaseSetupOptions options;
    // A year that is not a number converts to 0, which the range check rejects. A two-digit
    // "--year 24" is rejected too, since 24 is below 1000.
    options.fiscalYear = parser.isSet(year) ? parser.value(year).toInt() : QDate::currentDate().year();
    if (options.fiscalYear < 1000 || options.fiscalYear > 9999) {
        err << "tarvik-initdb: --year must be a four-digit year\n";
        return 2;
    }
    options.connection.server = parser.value(server);
    // With --earlier-year the database name comes from yearDatabaseName, built from the base name
    // and the fiscal year. The option's help describes this as the name plus the year's last two
    // digits.
    options.connection.database = parser.isSet(earlier)
        ? DatabaseSetup::yearDatabaseName(parser.value(database), options.fiscalYear)
        : parser.value(database);
    // The embedded engine takes no credentials, so any --login or --password given is dropped and
    // empty strings are stored instead.
    const bool embedded = Database::isEmbeddedServer(options.connection.server);
    options.connection.login = embedded ? QString() : parser.value(login);
    options.connection.password = embedded ? QString() : parser.value(password);
    options.adminName = parser.value(adminUser);
    options.adminPassword = parser.value(adminPassword);
    options.demo = parser.isSet(demo);
    options.overwrite = parser.isSet(force);

    // A DbError from any step ends the program with exit code 1. Earlier steps are not undone
    // here: a database already set up stays in place when registration fails.
    try {
        DatabaseSetup setup(options);
        setup.run();
        for (const QString &line : setup.report())
            out << line << "\n";
        // The demo month opens its own connection with the same settings, after the setup has
        // finished, and fills month 1 of the fiscal year.
        if (options.demo) {
            Database db;
            db.open(options.connection);
            DemoMonth month(db, options.fiscalYear, 1);
            month.run();
            for (const QString &line : month.report())
                out << line << "\n";
        }
        // This step runs last, so a branch is listed only after its database and any demo data
        // were made without error.
        if (parser.isSet(branch)) {
            // A branch's settings name its base database, also when an earlier year was made.
            ConnectionSettings base = options.connection;
            base.database = parser.value(database);
            registerBranch(parser.value(branch), base, out);
        }
        out << "Log in as " << options.adminName.toUpper() << " with the password " << options.adminPassword << ".\n";
    } catch (const DbError &e) {
        // Standard output is flushed first, so the reports already printed come out before the
        // error message on standard error.
        out.flush();
        err << "tarvik-initdb: " << e.description() << "\n";
        return 1;
    }
    return 0;
}
