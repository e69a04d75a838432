/*
 * Builds test DBF files laid out like the GL and KB folders. files() lists every relative path.
 * specsFor picks a field-spec list from the file name with its trailing digits dropped, and
 * DbfWriter::fieldsFrom turns those specs into fields. record() and value() derive each value only
 * from the field's position k and the record number n, so a test can recompute any expected value
 * without reading a file back. writeAll fills one VisualFoxPro writer per file with records
 * 1..records and writes it below the folder, creating directories as needed.
 */
#include "support/legacybooks.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace legacybooks {

namespace {

QString two(int n)
{
    // Zero-pads to two digits: 5 gives "05", and 12 stays "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Makes one spec per number from `from` to `to` inclusive, so series("CY", 1, 3, "N 18 2") gives
// "CY01 N 18 2", "CY02 N 18 2" and "CY03 N 18 2"; it gives nothing when from > to.
QStringList series(const QString &prefix, int from, int to, const QString &type)
{
    QStringList specs;
    for (int i = from; i <= to; ++i)
        specs << prefix + two(i) + QLatin1Char(' ') + type;
    return specs;
}

// "GT05.DBF" -> "GT", "TRANS12.DBF" -> "TRANS".
QString family(const QString &file)
{
    QString base = QFileInfo(file).completeBaseName().toUpper();
    // Only trailing digits are dropped, so names without digits ("KB", "JENISTR") stay whole and
    // are matched exactly below.
    while (!base.isEmpty() && base.back().isDigit())
        base.chop(1);
    return base;
}

QStringList specsFor(const QString &file)
{
    const QString amount = QStringLiteral("N 18 2");
    const QString f = family(file);
    if (f == QLatin1String("GM"))
        return QStringList{"ACCNO C 12", "DESC C 50", "LEVEL N 2 0", "VA_KODE C 1", "POSTING N 1 0",
                           "PY12 N 18 2"} + series("CY", 1, 12, amount);
    if (f == QLatin1String("DT"))
        return {"RPCODE C 2", "RPNO C 5", "DESC C 30", "LEVEL N 2 0", "JUDUL C 1", "STARTACC C 12",
                "ENDACC C 12", "SIGN C 1", "JUMLAH1 N 18 2", "JUMLAH2 N 18 2", "JUMLAH3 N 18 2"};
    if (f == QLatin1String("GT"))
        return {"REFNO C 15", "TRDATE D", "ACCNO C 12", "VA_KODE C 1", "RATE N 10 4", "DC C 1",
                "TRAMT N 18 2", "TRAVA N 18 2", "TRDESC C 60", "SEQNO N 5 0", "SRC C 3", "JENISKB C 2",
                "JENISTR C 5", "TK C 1", "UPDATE D", "USERID C 10"};
    if (f == QLatin1String("KB"))
        return QStringList{"ACCNO C 10", "NAME C 30", "VA_KODE C 1"} + series("S_", 0, 12, amount)
               + QStringList{"KB C 1", "FASILITAS N 18 2", "OPEN D", "CLOSE D", "JENISKB C 2", "JENISTR C 5"};
    if (f == QLatin1String("JENISTR"))
        return QStringList{"JENISTR C 5", "KET C 40", "DARIACC C 12", "SDACC C 12", "JUDUL C 1", "LEVEL N 2 0",
                           "DC C 1"}
               + series("S_", 0, 12, amount) + series("H_", 1, 31, amount) + series("B_", 0, 12, amount)
               + series("HB_", 1, 31, amount) + QStringList{"SUDAH C 10"};
    if (f == QLatin1String("JENISKB"))
        return {"JENISKB C 2", "KET C 30", "PAKAIGR C 1", "PAKAIRATE C 1", "PAKAIPERIO C 1"};
    if (f == QLatin1String("JR"))
        return {"REFNO C 15", "TRDATE D", "ACCNO C 12", "VA_KODE C 1", "RATE N 10 4", "DC C 1",
                "TRAMT N 18 2", "TRAVA N 18 2", "TRDESC C 50", "SRC C 3", "KD_CAB C 1", "TR_POST L",
                "JENISKB C 2", "JENISTR C 5", "TK C 1", "NOURUT C 3"};
    // Fallback list, reached by the TRANS files and by any family not matched above.
    return {"PU_NO C 5", "BT_NO C 11", "CEK_NO C 12", "ACCNO C 12", "TR_TYPE C 2", "TRDATE D", "DUE_DATE D",
            "DC C 1", "TRAVA N 18 2", "TRAMT N 18 2", "TRDESC C 50", "VA_KODE C 1", "RATE N 10 4",
            "BK_STAT C 5", "KB C 1", "CASH L", "SRC C 3", "TR_POST L", "KD_CAB C 1", "EOD L",
            "KASBANK C 12", "LAWAN C 12", "JENISTR C 3", "RATEBUNGA N 10 4", "PERIODE1 D", "PERIODE2 D",
            "JENISKB C 2", "NOURUT C 3"};
}

QVariant fieldValue(const DbfWriter::Field &f, int k, int n)
{
    switch (f.type) {
    // Example: k = 1, n = 3 and a field "DESC" of length 50 give "B3DESC". The letter repeats
    // after 26 columns.
    case 'C': {
        // First the column's letter, then the record number, then its name.
        const QString text = QChar(QLatin1Char('A' + k % 26)) + QString::number(n) + f.name;
        // Cut to the field's length, so a short field may keep only the letter and part of the
        // number.
        return text.left(f.length);
    }
    case 'N':
        // Whole numbers: a length-1 field gets 0 or 1, and any other field gets 0..89. For
        // example, k = 2 and n = 1 give 7.
        if (f.decimals == 0)
            return QString::number((k * 3 + n) % (f.length == 1 ? 2 : 90));
        // Decimals: an odd n adds a minus sign, and the cents are always odd (01..99). For
        // example, k = 3 and n = 1 give "-3001.07".
        return QStringLiteral("%1%2.%3").arg(n % 2 ? "-" : "").arg(k * 1000 + n).arg(k % 50 * 2 + 1, 2, 10, QLatin1Char('0'));
    case 'D':
        // For example, k = 0 and n = 1 give 2 January 2017; each later column moves 3 days on.
        return QDate(2017, 1, 1).addDays(k * 3 + n);
    case 'L':
        // Flips with k + n, so neighbouring columns and neighbouring records differ.
        return (k + n) % 2 == 0;
    default:
        // Field types other than C, N, D and L get a null value.
        return QVariant();
    }
}

} // namespace

QStringList files()
{
    QStringList names = {"GL/GM0.DBF", "GL/DT0.DBF"};
    for (int m = 1; m <= 12; ++m)
        names << "GL/GT" + two(m) + ".DBF";
    names << "KB/KB.DBF" << "KB/JENISTR.DBF" << "KB/JENISKB.DBF";
    for (int m = 1; m <= 12; ++m)
        names << "KB/JR" + two(m) + ".DBF";
    for (int m = 1; m <= 12; ++m)
        names << "KB/TRANS" + two(m) + ".DBF";
    return names;
}

QList<DbfWriter::Field> fields(const QString &file)
{
    return DbfWriter::fieldsFrom(specsFor(file));
}

QVariantList record(const QString &file, int n)
{
    QVariantList values;
    // The fields are rebuilt on each call from the file's name, so k matches the column order the
    // writer uses.
    const QList<DbfWriter::Field> all = fields(file);
    for (int k = 0; k < all.size(); ++k)
        values << fieldValue(all.at(k), k, n);
    return values;
}

QVariant value(const QString &file, const QString &field, int n)
{
    const QList<DbfWriter::Field> all = fields(file);
    for (int k = 0; k < all.size(); ++k)
        if (all.at(k).name.compare(field, Qt::CaseInsensitive) == 0)
            return fieldValue(all.at(k), k, n);
    return QVariant();
}

DbfWriter writerFor(const QString &file)
{
    return DbfWriter(fields(file), DbfWriter::Format::VisualFoxPro);
}

void write(const QString &folder, const QString &relativePath, const DbfWriter &writer)
{
    const QString path = folder + QLatin1Char('/') + relativePath;
    // Creates the whole folder chain first, so the writer can write into "GL", "gl" or nested
    // folders that do not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    writer.write(path);
}

void writeAll(const QString &folder, int records, bool withDeleted, bool lowerCase)
{
    for (const QString &file : files()) {
        DbfWriter w = writerFor(file);
        for (int n = 1; n <= records; ++n)
            w.addRecord(record(file, n), withDeleted && n == 2);
        // lowerCase lowers the whole relative path, folder included, so "GL/GT05.DBF" becomes
        // "gl/gt05.dbf".
        write(folder, lowerCase ? file.toLower() : file, w);
    }
}

} // namespace legacybooks
