#pragma once

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "core/moneyamount.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "transactions/cashbank/detailfields.h"

// Accounts and items for the cash/bank voucher tests: a cash account of type "01" (also the
// one a new cash item starts with), two bank accounts of type "02", posting counter accounts,
// a heading that is not a posting account, and a KB account that GM0 lacks.
namespace kbtest {

inline QVariant money(const char *amount)
{
    return MoneyAmount::parse(QString::fromLatin1(amount)).value_or(MoneyAmount()).toVariant();
}

inline void account(Database &db, const QString &accno, const QString &desc, bool posting)
{
    QVariantList row{accno, desc, 3, QStringLiteral("1"), posting ? 1 : 0, money("0")};
    for (int m = 1; m <= 12; ++m)
        row << money("0");
    db.insertRow(QStringLiteral("GM0"), row);
}

inline void cashBankAccount(Database &db, const QString &accno, const QString &name, const QString &jeniskb)
{
    QVariantList row{accno, name, QStringLiteral("1")};
    for (int m = 0; m <= 12; ++m)
        row << money("0");
    row << QString() << 0.0 << QVariant() << QVariant() << jeniskb << QString();
    db.insertRow(QStringLiteral("KB"), row);
}

inline void fillAccounts(Database &db)
{
    account(db, "1100.0000.00", "KAS DAN BANK", false);
    account(db, "1111.0101.", "KAS BESAR 01", true);
    account(db, "1102.0001.", "BANK BCA GIRO", true);
    account(db, "1102.0002.", "BANK MANDIRI GIRO", true);
    account(db, "4101.0001.00", "PENDAPATAN BUNGA", true);
    account(db, "4102.0001.00", "PENDAPATAN ADMINISTRASI", true);
    account(db, "5101.0001.00", "BIAYA GAJI", true);
    account(db, "5000.0000.00", "BIAYA", false);
    cashBankAccount(db, "1111.0101.", "KAS BESAR 01", "01");
    cashBankAccount(db, "1102.0001.", "BANK BCA GIRO", "02");
    cashBankAccount(db, "1102.0002.", "BANK MANDIRI GIRO", "02");
    cashBankAccount(db, "1103.0001.", "BANK TANPA PERKIRAAN", "02");
}

inline DetailFields item(const char *kb, const char *lawan, const char *dc, const char *amount, const char *desc,
                         const char *giro = "", const QDate &tgl1 = QDate(), const QDate &tgl2 = QDate())
{
    DetailFields f;
    f.kb = QString::fromLatin1(kb);
    f.lawan = QString::fromLatin1(lawan);
    f.dc = QString::fromLatin1(dc);
    f.nilai = MoneyAmount::parse(QString::fromLatin1(amount)).value_or(MoneyAmount());
    f.keterangan = QString::fromLatin1(desc);
    f.giro = QString::fromLatin1(giro);
    f.tgl1 = tgl1;
    f.tgl2 = tgl2;
    return f;
}

// Each row of a query as its values' texts joined by "|": NULL reads "<null>", the date
// columns "dd/MM/yyyy", the amount columns with two decimals.
inline QStringList rows(Database &db, const QString &sql, const QList<int> &dateColumns = {},
                        const QList<int> &amountColumns = {}, const QVariantList &values = {})
{
    QStringList result;
    QueryRows q = db.exec(sql, values);
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c) {
            const QVariant v = q.value(c);
            if (v.isNull())
                cells << QStringLiteral("<null>");
            else if (dateColumns.contains(c))
                cells << dbvalue::toDate(v).toString(QStringLiteral("dd/MM/yyyy"));
            else if (amountColumns.contains(c))
                cells << MoneyAmount::fromVariant(v).toPlainString();
            else
                cells << dbvalue::toText(v);
        }
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

inline int count(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace kbtest
