/*
 * Creates a new database on the embedded engine or on a PostgreSQL server and fills it with its
 * starting rows. run checks the options before anything is touched, and createEmbedded or
 * createPostgres brings the empty database into being, replacing an earlier one only when
 * overwrite is set. run then opens a fresh connection and passes it to fill, which writes the
 * schema and base rows, and the demo rows when demo is set, under one WriteTransaction committed
 * at the end. Each finished step adds a line to m_report.
 */
#include "data/databasesetup.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include "data/datahelpers.h"
#include "core/moneyamount.h"
#include "data/passwordscrambler.h"
#include "data/schema.h"
#include "data/writetransaction.h"

bool DatabaseSetup::isValidDatabaseName(const QString &name)
{
    // A letter or underscore followed by at most 62 letters, digits or underscores: 1 to 63
    // characters, within PostgreSQL's identifier limit. "KALMERA_GL16" passes, while "16GL" and
    // "GL-16" fail.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return valid.match(name).hasMatch();
}

QString DatabaseSetup::yearDatabaseName(const QString &base, int year)
{
    // Only the last two digits of the year are kept, so 2009 gives "09".
    return base + QString::number(year).right(2);
}

void DatabaseSetup::run()
{
    const QString name = m_options.connection.database;
    if (!isValidDatabaseName(name))
        throw DbError(QStringLiteral("\"%1\" is not a valid database name (letters, digits and _).").arg(name));
    static const QRegularExpression password(QStringLiteral("^[A-Za-z0-9]{4,20}$"));
    if (!password.match(m_options.adminPassword).hasMatch())
        throw DbError(QStringLiteral("The first user's password must be 4 to 20 letters and digits."));
    // The lower bound counts the name without surrounding blanks and the upper bound counts it
    // with them. " AB " fails as 2 characters, and 31 characters fail even if some of them are
    // blanks.
    if (m_options.adminName.trimmed().size() < 3 || m_options.adminName.size() > 30)
        throw DbError(QStringLiteral("The first user's name must be 3 to 30 characters."));

    // Each create function works through its own local connection. The database is filled only
    // through the connection opened below with the caller's settings.
    if (Database::isEmbeddedServer(m_options.connection.server))
        createEmbedded();
    else
        createPostgres();

    Database db;
    db.open(m_options.connection);
    fill(db);
}

void DatabaseSetup::createEmbedded()
{
    const QString path = Database::embeddedPath(m_options.connection.database);
    if (QFile::exists(path)) {
        if (!m_options.overwrite)
            throw DbError(QStringLiteral("The database %1 already exists (%2). Use --force to replace it.")
                              .arg(m_options.connection.database, path));
        // The main file goes together with its "-wal" and "-shm" companions, so the new database
        // does not start beside files left by the old one.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        m_report << QStringLiteral("Removed the earlier database file %1").arg(path);
    }
    Database db;
    db.open(m_options.connection, true);
    m_report << QStringLiteral("Created the embedded database %1").arg(path);
}

void DatabaseSetup::createPostgres()
{
    // The target may not exist yet, and a database cannot be dropped from a session connected to
    // it, so this connection goes to the server's "postgres" database.
    ConnectionSettings admin = m_options.connection;
    admin.database = QStringLiteral("postgres");
    Database server;
    server.open(admin);
    const QString name = m_options.connection.database;
    // The name is bound as a value and datname is compared exactly. Because the create below
    // quotes the name, its case is kept, and "Gl" and "GL" are two different databases.
    const bool exists = server.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"),
                                      {name}).toInt() > 0;
    // A database name is an identifier, not a value: it was checked against
    // isValidDatabaseName and is quoted here.
    const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
    if (exists) {
        if (!m_options.overwrite)
            throw DbError(QStringLiteral("The database %1 already exists on %2. Use --force to replace it.")
                              .arg(name, m_options.connection.server));
        // WITH (FORCE) ends other sessions on the old database, so connections still open
        // elsewhere do not make the drop fail.
        server.execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(quoted));
        m_report << QStringLiteral("Dropped the earlier database %1").arg(name);
    }
    // template0 accepts an encoding and collation that differ from template1's. With collation
    // 'C', text sorts and compares by byte value on every server.
    server.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                  "LC_COLLATE 'C' LC_CTYPE 'C'").arg(quoted));
    m_report << QStringLiteral("Created the PostgreSQL database %1 on %2").arg(name, m_options.connection.server);
}

void DatabaseSetup::fill(Database &db)
{
    // Everything from the schema to the demo rows is written under this guard. A DbError from any
    // insert leaves commit unreached.
    WriteTransaction guard(db);
    schema::createAll(db);
    m_report << QStringLiteral("Created %1 tables and the views VIEW_GLALL, VIEW_GLJOURNAL, VIEW_LISTUNBAL")
                    .arg(schema::tables().size());

    // The currency row is code "1", then the name, then twelve monthly values, each
    // MoneyAmount::fromCents(100), which the report line calls rate 1.
    QVariantList va0 = {QStringLiteral("1"), QStringLiteral("RUPIAH")};
    for (int m = 1; m <= 12; ++m)
        va0 << MoneyAmount::fromCents(100).toVariant();
    db.insertRow(QStringLiteral("VA0"), va0);
    m_report << QStringLiteral("Currency 1 RUPIAH (rate 1) in VA0");

    // The name is upper-cased both in the row and in the report. The password is stored scrambled
    // with the installation's key, so decryptText with that key gives it back.
    db.execute(QStringLiteral("INSERT INTO TBLUSER (namauser, password, level) VALUES (?, ?, ?)"),
               {m_options.adminName.toUpper(), encryptText(m_options.adminPassword, scramblingKey()), 0});
    m_report << QStringLiteral("First user %1 (level 0 ADMIN), password %2")
                    .arg(m_options.adminName.toUpper(), m_options.adminPassword);

    // Any fiscalYear above 0 is used as given. A value of 0 (the default) or a negative value
    // takes the current year of the machine.
    const int year = m_options.fiscalYear > 0 ? m_options.fiscalYear : QDate::currentDate().year();
    saveParameter(db, QStringLiteral("X_TAHUN"), QString(), MoneyAmount(), QDate(year, 1, 1), QStringLiteral("3"));
    m_report << QStringLiteral("Fiscal year starts %1 (X_TAHUN)").arg(QDate(year, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));

    if (m_options.demo)
        fillDemo(db);
    guard.commit();
}

// Account numbers tie the demo tables together. KB rows reuse numbers from the GM0 chart,
// transaction types and statement lines name ranges of it, and three company parameters point at
// its accounts, so changing a number in the chart means changing it in all of these.
void DatabaseSetup::fillDemo(Database &db)
{
    struct Account { const char *accno; const char *desc; int level; bool posting; };
    static const Account accounts[] = {
        {"1000.0000.00", "AKTIVA", 1, false},
        {"1100.0000.00", "KAS DAN BANK", 2, false},
        {"1102.0001.", "BANK BCA GIRO", 3, true},
        {"1102.0002.", "BANK MANDIRI GIRO", 3, true},
        {"1111.0101.", "KAS BESAR 01", 3, true},
        {"1200.0000.00", "PIUTANG", 2, false},
        {"1201.0001.00", "PIUTANG PEMBIAYAAN KONSUMEN", 3, true},
        {"1202.0001.00", "PIUTANG KARYAWAN", 3, true},
        {"1300.0000.00", "AKTIVA TETAP", 2, false},
        {"1301.0001.00", "INVENTARIS KANTOR", 3, true},
        {"1400.0000.00", "REKENING ANTAR KANTOR", 2, false},
        {"1401.0001.00", "R/K KANTOR PUSAT", 3, true},
        {"2000.0000.00", "KEWAJIBAN", 1, false},
        {"2101.0001.00", "HUTANG USAHA", 3, true},
        {"2102.0001.00", "HUTANG PAJAK", 3, true},
        {"3000.0000.00", "MODAL", 1, false},
        {"3101.0001.00", "MODAL DISETOR", 3, true},
        {"3201.0001.00", "LABA DITAHAN", 3, true},
        {"3301.0001.00", "LABA TAHUN BERJALAN", 3, true},
        {"4000.0000.00", "PENDAPATAN", 1, false},
        {"4101.0001.00", "PENDAPATAN BUNGA", 3, true},
        {"4102.0001.00", "PENDAPATAN ADMINISTRASI", 3, true},
        {"5000.0000.00", "BIAYA", 1, false},
        {"5101.0001.00", "BIAYA GAJI", 3, true},
        {"5102.0001.00", "BIAYA SEWA KANTOR", 3, true},
        {"5103.0001.00", "BIAYA LISTRIK & TELEPON", 3, true},
        {"5104.0001.00", "BIAYA ALAT TULIS KANTOR", 3, true},
    };
    PreparedStatement gm0 = db.prepareInsertRow(QStringLiteral("GM0"));
    for (const Account &a : accounts) {
        // The row holds the account number, description, level (1 heading, 2 group, 3 posting),
        // the same "1" code given to the VA0 currency, and the posting flag as 1 or 0. Thirteen
        // zero amounts follow: one here and twelve from the loop.
        QVariantList row = {QString::fromLatin1(a.accno), QString::fromLatin1(a.desc), a.level,
                            QStringLiteral("1"), a.posting ? 1 : 0, MoneyAmount().toVariant()};
        for (int m = 1; m <= 12; ++m)
            row << MoneyAmount().toVariant();
        gm0.run(row);
    }
    m_report << QStringLiteral("Demo chart of accounts: %1 accounts in GM0").arg(std::size(accounts));

    // These are three cash/bank kinds. The KB rows below use "01" and "02", and no demo account
    // has "03".
    db.execute(QStringLiteral("INSERT INTO JENISKB (JENISKB, KETERANGAN, PAKAIGIRO, PAKAIRATE, PAKAIPERIODE) "
                              "VALUES ('01','KAS','T','T','T'), ('02','BANK','Y','T','T'), "
                              "('03','DEPOSITO','T','Y','Y')"));

    struct CashBank { const char *accno; const char *name; const char *type; };
    static const CashBank cashBanks[] = {{"1111.0101.", "KAS BESAR 01", "01"},
                                         {"1102.0001.", "BANK BCA GIRO", "02"},
                                         {"1102.0002.", "BANK MANDIRI GIRO", "02"}};
    PreparedStatement kb = db.prepareInsertRow(QStringLiteral("KB"));
    for (const CashBank &c : cashBanks) {
        // The numbers are written exactly as in GM0, including the shorter "1102.0001." forms, so
        // each cash/bank account matches its chart entry as text.
        QVariantList row = {QString::fromLatin1(c.accno), QString::fromLatin1(c.name), QStringLiteral("1")};
        for (int m = 0; m <= 12; ++m)
            row << MoneyAmount().toVariant();
        row << QString() << 0.0 << QVariant() << QVariant() << QString::fromLatin1(c.type) << QString();
        kb.run(row);
    }

    struct TrType { const char *code; const char *desc; const char *from; const char *to; const char *judul; int level; const char *dc; };
    // Heading types (judul "Y", level 1) have no range. Level-2 types carry a from/to range and a
    // side: "D" for the 1xxxx receipts and "C" for the 2xxxx payments. For example, "4100.0000.00"
    // to "4199.9999.99" takes in both 4101.0001.00 and 4102.0001.00.
    static const TrType types[] = {
        {"11000", "PENERIMAAN", "", "", "Y", 1, "D"},
        {"11001", "PENERIMAAN ANGSURAN", "1201.0001.00", "1201.9999.99", "T", 2, "D"},
        {"11002", "PENDAPATAN BUNGA & ADMINISTRASI", "4100.0000.00", "4199.9999.99", "T", 2, "D"},
        {"11003", "SETORAN MODAL", "3100.0000.00", "3199.9999.99", "T", 2, "D"},
        {"12001", "TRANSFER ANTAR KAS/BANK (KREDIT)", "", "", "T", 2, "D"},
        {"21000", "PENGELUARAN", "", "", "Y", 1, "C"},
        {"21001", "BIAYA OPERASIONAL", "5100.0000.00", "5199.9999.99", "T", 2, "C"},
        {"21002", "PEMBAYARAN HUTANG", "2100.0000.00", "2199.9999.99", "T", 2, "C"},
        {"21003", "PEMBELIAN INVENTARIS", "1300.0000.00", "1399.9999.99", "T", 2, "C"},
        {"22101", "TRANSFER ANTAR KAS/BANK (DEBET)", "", "", "T", 2, "C"},
    };
    PreparedStatement jenistr = db.prepareInsertRow(QStringLiteral("JENISTR"));
    for (const TrType &t : types) {
        QVariantList row = {QString::fromLatin1(t.code), QString::fromLatin1(t.desc), QString::fromLatin1(t.from),
                            QString::fromLatin1(t.to), QString::fromLatin1(t.judul), t.level, QString::fromLatin1(t.dc)};
        for (int i = 0; i < 88; ++i)
            row << MoneyAmount().toVariant();
        row << QString();
        jenistr.run(row);
    }
    m_report << QStringLiteral("Demo cash/bank master data: 3 types, %1 accounts, %2 transaction types")
                    .arg(std::size(cashBanks)).arg(std::size(types));

    db.execute(QStringLiteral("INSERT INTO TL0 (rpcode, title, tnote1, tnote2, tnote3, dkode) VALUES "
                              "('NR', 'NERACA', '', '', '', 'N'), ('RL', 'RUGI LABA', '', '', '', 'L')"));
    struct Line { const char *code; const char *no; const char *desc; int level; const char *judul; const char *from; const char *to; const char *sign; };
    // The balance sheet covers every posting account of the demo chart: assets, and on the
    // other side liabilities, equity and the year's earnings (equity 3301 with every income
    // and expense account), so its two sides are equal whenever the books balance.
    static const Line lines[] = {
        {"NR", "00010", "AKTIVA", 1, "Y", "", "", "+"},
        {"NR", "00020", "AKTIVA LANCAR", 2, "Y", "", "", "+"},
        {"NR", "00030", "KAS DAN BANK", 3, "B", "1100.0000.00", "1199.9999.99", "+"},
        {"NR", "00040", "PIUTANG", 3, "B", "1200.0000.00", "1299.9999.99", "+"},
        {"NR", "00050", "AKTIVA TETAP", 2, "Y", "", "", "+"},
        {"NR", "00060", "INVENTARIS KANTOR", 3, "B", "1300.0000.00", "1399.9999.99", "+"},
        {"NR", "00070", "REKENING ANTAR KANTOR", 2, "Y", "", "", "+"},
        {"NR", "00080", "R/K KANTOR PUSAT", 3, "B", "1400.0000.00", "1499.9999.99", "+"},
        {"NR", "00090", "KEWAJIBAN DAN MODAL", 1, "Y", "", "", "-"},
        {"NR", "00100", "KEWAJIBAN", 2, "Y", "", "", "-"},
        {"NR", "00110", "HUTANG USAHA", 3, "B", "2101.0000.00", "2101.9999.99", "-"},
        {"NR", "00120", "HUTANG PAJAK", 3, "B", "2102.0000.00", "2102.9999.99", "-"},
        {"NR", "00130", "MODAL", 2, "Y", "", "", "-"},
        {"NR", "00140", "MODAL DISETOR", 3, "B", "3101.0000.00", "3101.9999.99", "-"},
        {"NR", "00150", "LABA DITAHAN", 3, "B", "3201.0000.00", "3201.9999.99", "-"},
        {"NR", "00160", "LABA TAHUN BERJALAN", 3, "B", "3301.0000.00", "5999.9999.99", "-"},
        {"RL", "00010", "PENDAPATAN", 1, "Y", "", "", "-"},
        {"RL", "00020", "PENDAPATAN BUNGA", 2, "B", "4101.0000.00", "4101.9999.99", "-"},
        {"RL", "00030", "PENDAPATAN ADMINISTRASI", 2, "B", "4102.0000.00", "4102.9999.99", "-"},
        {"RL", "00040", "BIAYA", 1, "Y", "", "", "+"},
        {"RL", "00050", "BIAYA GAJI", 2, "B", "5101.0000.00", "5101.9999.99", "+"},
        {"RL", "00060", "BIAYA SEWA KANTOR", 2, "B", "5102.0000.00", "5102.9999.99", "+"},
        {"RL", "00070", "BIAYA LISTRIK & TELEPON", 2, "B", "5103.0000.00", "5103.9999.99", "+"},
        {"RL", "00080", "BIAYA ALAT TULIS KANTOR", 2, "B", "5104.0000.00", "5104.9999.99", "+"},
        {"RL", "00090", "LABA (RUGI) BERSIH", 1, "T", "", "", "-"},
    };
    // Judul "Y" marks a heading without a range, "B" a line with an account range, and "T" the
    // closing line of RL. Assets and expenses carry "+" and the other side "-".
    PreparedStatement dt0 = db.prepareInsertRow(QStringLiteral("DT0"));
    for (const Line &l : lines)
        dt0.run({QString::fromLatin1(l.code), QString::fromLatin1(l.no), QString::fromLatin1(l.desc), l.level,
                 QString::fromLatin1(l.judul), QString::fromLatin1(l.from), QString::fromLatin1(l.to),
                 QString::fromLatin1(l.sign), MoneyAmount().toVariant(), MoneyAmount().toVariant(),
                 MoneyAmount().toVariant()});
    m_report << QStringLiteral("Demo statement layouts NR (balance sheet) and RL (profit and loss)");

    // X_PLACC, X_RETAIN and X_REVACC name demo accounts 3301.0001.00, 3201.0001.00 and
    // 4101.0001.00. X_COMP, X_COMPANY and X_KODE are the keys loadCompanyParameters reads.
    const struct { const char *key; const char *value; } params[] = {
        {"X_COMP", "PT TARVIK MULTI FINANCE"}, {"X_COMPANY", "CABANG DEMO"}, {"X_KODE", "01"},
        {"X_PLACC", "3301.0001.00"}, {"X_RETAIN", "3201.0001.00"}, {"X_REVACC", "4101.0001.00"}};
    // saveParameter joins the transaction opened in fill, so these rows commit with the rest.
    for (const auto &p : params)
        saveParameter(db, QString::fromLatin1(p.key), QString::fromLatin1(p.value), MoneyAmount(), QDate(),
                      QStringLiteral("1"));
    m_report << QStringLiteral("Company parameters X_COMP, X_COMPANY, X_KODE, X_PLACC, X_RETAIN, X_REVACC");
}
