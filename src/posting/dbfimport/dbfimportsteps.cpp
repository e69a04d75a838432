/*
 * Lists the import steps of each legacy group. Each step names the DBF file, the table it
 * replaces, the file's fields in the order of the table's columns, and the date fields whose zero
 * date becomes NULL. GL gives 14 steps and KB gives 27, in the order they run.
 */
#include "posting/dbfimport/dbfimportsteps.h"

#include "core/texthelpers.h"

namespace {

// The prefix plus each number from from to to inclusive, written by twoDigits: series("S_", 0, 12)
// gives 13 names, S_00 through S_12.
QStringList series(const QString &prefix, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << prefix + twoDigits(i);
    return names;
}

QStringList words(const char *text)
{
    // Splits on single spaces. Every list here has exactly one space between names, so no empty
    // name (which would mean the empty text) slips in.
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

QList<DbfImportStep> glSteps()
{
    QList<DbfImportStep> steps;
    steps << DbfImportStep{"GL", "GM0.DBF", "GM0",
                           words("ACCNO DESC LEVEL VA_KODE POSTING PY12") + series("CY", 1, 12), {}};
    steps << DbfImportStep{"GL", "DT0.DBF", "DT0",
                           words("RPCODE RPNO DESC LEVEL JUDUL STARTACC ENDACC SIGN JUMLAH1 JUMLAH2 JUMLAH3"), {}};
    // USERID arrives empty.
    const QStringList lines = words("REFNO TRDATE ACCNO VA_KODE RATE DC TRAMT TRAVA TRDESC SEQNO SRC JENISKB "
                                    "JENISTR TK UPDATE") << QString();
    for (int m = 1; m <= 12; ++m)
        steps << DbfImportStep{"GL", "GT" + twoDigits(m) + ".DBF", "[" + twoDigits(m) + "GT0]", lines, {}};
    return steps;
}

QList<DbfImportStep> kbSteps()
{
    QList<DbfImportStep> steps;
    // OPEN and CLOSE here, and DUE_DATE, PERIODE1 and PERIODE2 in the TRANS steps, are the fields
    // whose zero date is stored as NULL.
    steps << DbfImportStep{"KB", "KB.DBF", "KB",
                           words("ACCNO NAME VA_KODE") + series("S_", 0, 12)
                               + words("KB FASILITAS OPEN CLOSE JENISKB JENISTR"),
                           words("OPEN CLOSE")};
    steps << DbfImportStep{"KB", "JENISTR.DBF", "JENISTR",
                           words("JENISTR KET DARIACC SDACC JUDUL LEVEL DC") + series("S_", 0, 12)
                               + series("H_", 1, 31) + series("B_", 0, 12) + series("HB_", 1, 31)
                               + words("SUDAH"),
                           {}};
    steps << DbfImportStep{"KB", "JENISKB.DBF", "JENISKB", words("JENISKB KET PAKAIGR PAKAIRATE PAKAIPERIO"), {}};
    const QStringList legs = words("REFNO TRDATE ACCNO VA_KODE RATE DC TRAMT TRAVA TRDESC SRC KD_CAB TR_POST "
                                   "JENISKB JENISTR TK NOURUT");
    for (int m = 1; m <= 12; ++m)
        steps << DbfImportStep{"KB", "JR" + twoDigits(m) + ".DBF", "JOURNAL" + twoDigits(m), legs, {}};
    const QStringList items = words("PU_NO BT_NO CEK_NO ACCNO TR_TYPE TRDATE DUE_DATE DC TRAVA TRAMT TRDESC "
                                    "VA_KODE RATE BK_STAT KB CASH SRC TR_POST KD_CAB EOD KASBANK LAWAN JENISTR "
                                    "RATEBUNGA PERIODE1 PERIODE2 JENISKB NOURUT");
    for (int m = 1; m <= 12; ++m)
        steps << DbfImportStep{"KB", "TRANS" + twoDigits(m) + ".DBF", "TRANS" + twoDigits(m), items,
                               words("DUE_DATE PERIODE1 PERIODE2")};
    return steps;
}

} // namespace

QList<DbfImportStep> legacyImportSteps(LegacyGroup group)
{
    // Any group other than GL gives the KB steps.
    return group == LegacyGroup::GL ? glSteps() : kbSteps();
}
