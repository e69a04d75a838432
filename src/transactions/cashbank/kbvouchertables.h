#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "transactions/cashbank/kbworktable.h"

class Database;
class WriteTransaction;

// How a write of a whole voucher ended. Each runs in one transaction: anything but Done
// wrote nothing.
enum class KbWrite {
    Done,
    NumberTaken,   // another saved voucher holds the number
    NotFound,      // no saved voucher holds the number
    TakenMeanwhile,   // an item's work row is gone: another program saved or deleted the item
    ChangedMeanwhile,   // the voucher is no longer stored as the screen read it: another program changed it
    DeletedMeanwhile,   // the voucher the screen read is gone: another program deleted it
};

// A saved voucher read back: the date and cash/bank type of its first row, its items in
// NOURUT order.
struct KbSavedVoucher
{
    QDate date;
    QString jeniskb;
    QList<DetailFields> items;
};

// The saved cash/bank vouchers of one month: one TRANSmm row per item and two JOURNALmm legs
// per item (leg 1 on the cash/bank account with the item's side, leg 2 on the counter
// account with the other side, same amount). A voucher number counts as saved when TRANSmm
// or JOURNALmm holds it. Numbers compare as codes. Database errors reach the caller as
// DbError, and the transaction around them is rolled back; a write throws FiscalYearMoved
// when the year was closed meanwhile.
class KbVoucherTables
{
public:
    KbVoucherTables(Database &db, int month) : m_db(db), m_month(month) {}

    // The number as the month's saved rows hold it; nullopt when none holds it.
    std::optional<QString> savedNumber(const QString &number) const;
    // The saved voucher's items; nullopt when TRANSmm has no row of the number.
    std::optional<KbSavedVoucher> load(const QString &number) const;

    // Saves a new voucher and deletes the number's work rows and the items' own ones
    // (`workRows`, their NOTRX, also when they stand under another number). NumberTaken when
    // the number is saved already; TakenMeanwhile when one of the items' work rows is gone.
    KbWrite add(const KbVoucherHeader &header, const QList<DetailFields> &items, const QList<qint64> &workRows = {});
    // Replaces the saved rows of the number by the items and deletes the work rows as add()
    // does; a number nothing holds yet is saved as new. NumberTaken when the number belongs
    // to a saved voucher other than `loadedNumber` (the one opened on the screen);
    // TakenMeanwhile as add(). With `asRead`, the voucher as the screen read it when it
    // opened the number, nothing is written unless the number's items are still stored so:
    // ChangedMeanwhile or DeletedMeanwhile.
    KbWrite change(const KbVoucherHeader &header, const QList<DetailFields> &items, const QString &loadedNumber,
                   const QList<qint64> &workRows = {}, const std::optional<KbSavedVoucher> &asRead = std::nullopt);
    // Deletes the number's rows and legs (its work rows stay). NotFound when none is saved;
    // with `asRead`, ChangedMeanwhile or DeletedMeanwhile as change().
    KbWrite remove(const QString &number, const std::optional<KbSavedVoucher> &asRead = std::nullopt);

    // Two items alike as the screen shows and writes them: codes as codes, amounts exactly.
    static bool sameItem(const DetailFields &a, const DetailFields &b);

private:
    QString transTable() const;
    QString journalTable() const;
    KbWrite checkAsRead(const QString &number, const KbSavedVoucher &asRead) const;
    void deleteRows(WriteTransaction &write, const QString &number);
    void insertRows(WriteTransaction &write, const KbVoucherHeader &header, const QList<DetailFields> &items);

    Database &m_db;
    int m_month;
};
