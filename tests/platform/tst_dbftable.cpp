/*
 * Tests the DbfTable reader against tables built in memory by DbfWriter and written into one
 * temporary directory that all test slots share. One group of tests reads each field type, null
 * bits, code pages, and file and field names given in another case. Another group damages headers,
 * records and files on purpose and checks the exact DbfError description, which the reader
 * produces in Indonesian. Failures surface either from the DbfTable constructor, from next() or
 * from value(), and firstRecord catches all three. A seeded fuzz loop requires every damaged copy
 * to either read to its end or throw DbfError.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <random>

#include "platform/dbf/dbferror.h"
#include "platform/dbf/dbfpath.h"
#include "platform/dbf/dbftable.h"
#include "support/dbfwriter.h"

// Registers Format with the meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(DbfWriter::Format)

namespace {

using Format = DbfWriter::Format;

// Every value of the table's first record; the DbfError's description when reading fails.
QVariantList firstRecord(const QString &path, QString *error = nullptr)
{
    // The try spans the constructor as well as next() and value(), so header damage and record
    // damage both end up in *error.
    try {
        DbfTable table(path);
        QVariantList values;
        // A table with no live record also yields an empty list, the same as a failure; callers
        // tell the two apart by the error text.
        if (table.next())
            for (int i = 0; i < table.fields().size(); ++i)
                values << table.value(i);
        return values;
    } catch (const DbfError &e) {
        // The error pointer is optional; with a null pointer the description is simply dropped.
        if (error)
            *error = e.description();
        return {};
    }
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // On failure QVERIFY returns only from this helper; the failure is recorded, but the calling
    // test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A table of every type this reader reads, three records, one of them deleted.
DbfWriter everyType(Format format)
{
    QStringList specs = {"NAME C 20", "AMOUNT N 18 2", "RATE F 12 4", "DAY D", "FLAG L", "SEQ I",
                         "PRICE Y", "STAMP T", "RATIO B", "NOTE M"};
    // dBase III gets only six of the ten types, and its memo is given an explicit length of 10; I,
    // Y, T and B are written only for Visual FoxPro.
    if (format == Format::DBase3)
        specs = {"NAME C 20", "AMOUNT N 18 2", "RATE F 12 4", "DAY D", "FLAG L", "NOTE M 10"};
    DbfWriter w(DbfWriter::fieldsFrom(specs), format);
    const QDateTime stamp(QDate(2017, 3, 15), QTime(13, 45, 30, 250));
    // Values follow the spec order, and the Visual FoxPro extras are appended before the note, so
    // NOTE stays last in both formats.
    QVariantList first = {"Kas besar", "-1234.56", "1.2500", QDate(2017, 3, 15), true};
    QVariantList second = {"Bank", "99.00", "0.0000", QDate(2017, 3, 16), false};
    if (format == Format::VisualFoxPro) {
        first << -7 << "12.3456" << stamp << 0.1;
        // A default QDateTime gives the second record an empty timestamp, which readsEveryType
        // expects to read back as invalid.
        second << 8 << "0.0001" << QDateTime() << 2.5;
    }
    first << "catatan pertama";
    second << "";
    w.addRecord(first);
    // The true argument marks the second record as deleted; the third record repeats its values as
    // a live record.
    w.addRecord(second, true);
    w.addRecord(second);
    return w;
}

} // namespace

class TestDbfTable : public QObject
{
    Q_OBJECT
private:
    // The directory and every file in it are removed when the fixture is destroyed; slots reuse
    // file names and overwrite each other's files.
    QTemporaryDir m_dir;

    QString file(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void readsEveryType_data()
    {
        QTest::addColumn<Format>("format");
        QTest::newRow("Visual FoxPro") << Format::VisualFoxPro;
        QTest::newRow("dBase III") << Format::DBase3;
    }
    void readsEveryType()
    {
        QFETCH(Format, format);
        // Each data row writes its own file name, so the two formats never share a path.
        const QString path = file(format == Format::DBase3 ? QStringLiteral("every3.dbf") : QStringLiteral("everyfox.dbf"));
        everyType(format).write(path);
        DbfTable table(path);
        // recordCount includes the deleted record: the count is 3 even though next() returns only
        // two rows.
        QCOMPARE(table.recordCount(), 3u);
        QCOMPARE(table.codePage(), 1252);
        QVERIFY(table.next());
        // fieldIndex ignores case, so "name" finds NAME.
        QCOMPARE(table.value(table.fieldIndex("name")), QVariant("Kas besar"));
        // N and F values come back as strings holding the written digits, not as doubles.
        QCOMPARE(table.value(table.fieldIndex("AMOUNT")), QVariant("-1234.56"));
        QCOMPARE(table.value(table.fieldIndex("RATE")), QVariant("1.2500"));
        QCOMPARE(table.value(table.fieldIndex("DAY")), QVariant(QDate(2017, 3, 15)));
        QCOMPARE(table.value(table.fieldIndex("FLAG")), QVariant(true));
        QCOMPARE(table.value(table.fieldIndex("NOTE")), QVariant("catatan pertama"));
        if (format == Format::VisualFoxPro) {
            QCOMPARE(table.value(table.fieldIndex("SEQ")), QVariant(-7));
            QCOMPARE(table.value(table.fieldIndex("PRICE")), QVariant("12.3456"));
            QCOMPARE(table.value(table.fieldIndex("STAMP")),
                     QVariant(QDateTime(QDate(2017, 3, 15), QTime(13, 45, 30, 250))));
            // The B value is compared exactly with 0.1, so the double must round-trip bit for bit.
            QCOMPARE(table.value(table.fieldIndex("RATIO")), QVariant(0.1));
        }
        // The second record is deleted: the third comes next.
        QVERIFY(table.next());
        // recordNumber is the 1-based physical position, so the skipped deleted record still
        // counts: 3, not 2.
        QCOMPARE(table.recordNumber(), 3u);
        QCOMPARE(table.value(0), QVariant("Bank"));
        QCOMPARE(table.value(table.fieldIndex("FLAG")), QVariant(false));
        QCOMPARE(table.value(table.fieldIndex("NOTE")), QVariant(""));
        if (format == Format::VisualFoxPro) {
            QCOMPARE(table.value(table.fieldIndex("PRICE")), QVariant("0.0001"));
            QVERIFY(!table.value(table.fieldIndex("STAMP")).toDateTime().isValid());
        }
        // A second next() after the end must still return false rather than restart.
        QVERIFY(!table.next());
        QVERIFY(!table.next());
    }

    void fieldValues_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QVariant>("expected");
        // The writer pads the value to 10 characters; only the trailing padding is dropped, and
        // the leading blanks are kept.
        QTest::newRow("text loses the blanks that pad it") << "X C 10" << QVariant("  A B") << QVariant("  A B");
        // The explicit length of 6 keeps the NULs, which a plain char* constructor would cut at
        // the first NUL.
        QTest::newRow("text padded with NULs") << "X C 6" << QVariant(QByteArray("AB\0\0\0\0", 6)) << QVariant("AB");
        QTest::newRow("text with a quote") << "X C 10" << QVariant("O'Neil") << QVariant("O'Neil");
        QTest::newRow("blank text") << "X C 10" << QVariant("") << QVariant("");
        // Numbers are normalised but keep their decimal places: "-.50" becomes "-0.50", "+7"
        // becomes "7", "00012.30" becomes "12.30", and a blank field becomes "0".
        QTest::newRow("number without a leading zero") << "X N 6 2" << QVariant("  -.50") << QVariant("-0.50");
        QTest::newRow("number with a plus sign") << "X N 6 0" << QVariant("    +7") << QVariant("7");
        QTest::newRow("number with leading zeros") << "X N 8 2" << QVariant("00012.30") << QVariant("12.30");
        QTest::newRow("blank number reads as zero") << "X N 10 2" << QVariant("") << QVariant("0");
        QTest::newRow("whole number") << "X N 12 0" << QVariant("123456789012") << QVariant("123456789012");
        // Nineteen significant digits are more than a double holds, so only a string result passes
        // this row.
        QTest::newRow("large amount keeps every digit") << "X N 20 2" << QVariant("12345678901234567.89")
                                                        << QVariant("12345678901234567.89");
        QTest::newRow("blank date") << "X D" << QVariant(QDate()) << QVariant(QDate());
        QTest::newRow("zero date of the old server") << "X D" << QVariant(QDate(1899, 12, 30)) << QVariant(QDate(1899, 12, 30));
        QTest::newRow("leap day") << "X D" << QVariant(QDate(2016, 2, 29)) << QVariant(QDate(2016, 2, 29));
        // The trailing "null" makes the field nullable; writing QVariant() sets its null bit,
        // which must read back as a null QVariant.
        QTest::newRow("null number") << "X N 10 2 null" << QVariant() << QVariant();
        QTest::newRow("null date") << "X D null" << QVariant() << QVariant();
        QTest::newRow("null text") << "X C 5 null" << QVariant() << QVariant();
        QTest::newRow("nullable text with a value") << "X C 5 null" << QVariant("abc") << QVariant("abc");
        // This value is the lowest 64-bit integer scaled by 10^4, the extreme that a currency
        // field can hold.
        QTest::newRow("negative currency") << "X Y" << QVariant("-922337203685477.5808")
                                           << QVariant("-922337203685477.5808");
        // The value is written as -2147483647 - 1 because the literal 2147483648 does not fit in
        // an int.
        QTest::newRow("integer at its lowest") << "X I" << QVariant(-2147483647 - 1) << QVariant(-2147483647 - 1);
    }
    void fieldValues()
    {
        QFETCH(QString, spec);
        QFETCH(QVariant, written);
        QFETCH(QVariant, expected);
        // Another nullable field first, so that the null bit tested is not always bit 0.
        DbfWriter w(DbfWriter::fieldsFrom({"FIRST N 3 0 null", spec}));
        w.addRecord({QVariant(), written});
        const QString path = file(QStringLiteral("value.dbf"));
        w.write(path);
        QString error;
        const QVariantList values = firstRecord(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(values.at(0).isNull());
        // Null-ness is checked on its own, so that a null read where "" is expected, or the
        // reverse, fails on its own line.
        QCOMPARE(values.at(1).isNull(), expected.isNull());
        QCOMPARE(values.at(1), expected);
    }

    void codePages_data()
    {
        QTest::addColumn<int>("mark");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("codePage");
        // The mark goes into the header's code-page byte: 0x03, 0x57 and an unmarked 0x00 all read
        // as 1252, 0x01 reads as 437, and 0x02 reads as 850.
        QTest::newRow("Windows 1252") << 0x03 << QByteArray("\x80 Caf\xE9 \x93ok\x94") << QString::fromUtf8("€ Café “ok”") << 1252;
        QTest::newRow("Windows 1252 (ANSI mark)") << 0x57 << QByteArray("\xC5\xFE") << QString::fromUtf8("Åþ") << 1252;
        QTest::newRow("unmarked table read as Windows 1252") << 0x00 << QByteArray("\xE9") << QString::fromUtf8("é") << 1252;
        QTest::newRow("DOS 437") << 0x01 << QByteArray("Caf\x82 \x9C\xE1\xB3") << QString::fromUtf8("Café £ß│") << 437;
        QTest::newRow("DOS 850") << 0x02 << QByteArray("\x9B\xB5") << QString::fromUtf8("øÁ") << 850;
    }
    void codePages()
    {
        QFETCH(int, mark);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, codePage);
        DbfWriter w(DbfWriter::fieldsFrom({"X C 20", "NOTE M"}), Format::VisualFoxPro, uchar(mark));
        // The same bytes go into the C field and the memo, so both paths must decode with the
        // table's code page.
        w.addRecord({bytes, bytes});
        const QString path = file(QStringLiteral("cp.dbf"));
        w.write(path);
        DbfTable table(path);
        QCOMPARE(table.codePage(), codePage);
        QVERIFY(table.next());
        QCOMPARE(table.value(0).toString(), text);
        QCOMPARE(table.value(1).toString(), text);
    }

    void namesWithoutCase()
    {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("books/gl")));
        DbfWriter w(DbfWriter::fieldsFrom({"accno C 12", "Desc C 20", "NOTE M"}));
        w.addRecord({"1101.0001.00", "Kas", "memo"});
        w.write(file(QStringLiteral("books/gl/gm0.dbf")));
        // The memo's name now differs in case from the table's, and opening the table must still
        // find it.
        QVERIFY(QFile::rename(file(QStringLiteral("books/gl/gm0.FPT")), file(QStringLiteral("books/gl/GM0.fpt"))));
        // Each path component is matched regardless of case, and the result is the path as stored
        // on disk; when nothing matches, the result is an empty string.
        const QString found = dbf::findIgnoringCase(file(QStringLiteral("books")), QStringLiteral("GL/GM0.DBF"));
        QCOMPARE(found, file(QStringLiteral("books/gl/gm0.dbf")));
        QCOMPARE(dbf::findIgnoringCase(file(QStringLiteral("books")), QStringLiteral("KB/KB.DBF")), QString());
        DbfTable table(found);
        QCOMPARE(table.fieldIndex(QStringLiteral("ACCNO")), 0);
        QCOMPARE(table.fieldIndex(QStringLiteral("desc")), 1);
        // An unknown field name gives -1.
        QCOMPARE(table.fieldIndex(QStringLiteral("KET")), -1);
        QVERIFY(table.next());
        QCOMPARE(table.value(2), QVariant("memo"));
    }

    // Damage found when the table is opened: the header.
    void badHeaders_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        DbfWriter w(DbfWriter::fieldsFrom({"A C 4", "B N 5 1"}), Format::DBase3);
        w.addRecord({"x", "1.5"});
        // In this table the header length is at offset 8, the record length at 10, the code-page
        // mark at 29, and the 32-byte field descriptors start at 32.
        const QByteArray good = w.tableBytes();
        // patched copies the sound table and overwrites with.size() bytes at offset at.
        auto patched = [&](int at, QByteArray with) { QByteArray b = good; b.replace(at, with.size(), with); return b; };
        QTest::newRow("empty file") << QByteArray() << "File terlalu pendek untuk sebuah tabel.";
        QTest::newRow("not a table") << patched(0, "\x7F") << "File bukan tabel dBase atau FoxPro (byte pertamanya 0x7f).";
        // 0xFFFF as a little-endian header length is 65535, which is far beyond the file's size.
        QTest::newRow("header longer than the file") << patched(8, QByteArray("\xFF\xFF", 2))
                                                     << QString("Header menyebut panjangnya 65535 byte, tidak muat dalam file sebesar %1 byte.").arg(good.size());
        // Offset 32 + 64 = 96 is the byte after the two descriptors, where the end mark belongs; a
        // blank replaces it.
        QTest::newRow("header without an end mark") << patched(32 + 64, "\x20")
                                                    << "Daftar field pada header tidak memiliki tanda akhir.";
        // The fields need 1 deletion byte + 4 + 5 = 10 bytes per record, so a record length of 5
        // is rejected.
        QTest::newRow("record shorter than its fields") << patched(10, QByteArray("\x05\x00", 2))
                                                        << "Header menyebut record sepanjang 5 byte, padahal field-fieldnya memerlukan 10.";
        // Offset 32 + 16 is the length byte of field A.
        QTest::newRow("field of no length") << patched(32 + 16, QByteArray("\x00", 1))
                                            << "Field A (tipe C) memiliki panjang 0 yang tidak sah.";
        QTest::newRow("unknown code page") << patched(29, "\xC9") << "Code page tabel (tanda 0xc9) tidak dapat dibaca program ini.";
    }
    void badHeaders()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const QString path = file(QStringLiteral("bad.dbf"));
        writeBytes(path, bytes);
        QString actual;
        firstRecord(path, &actual);
        QCOMPARE(actual, error);
    }

    void missingFiles()
    {
        QString error;
        firstRecord(file(QStringLiteral("none.dbf")), &error);
        QCOMPARE(error, QStringLiteral("File tidak ada."));
        DbfWriter w(DbfWriter::fieldsFrom({"NOTE M"}));
        w.addRecord({"text"});
        const QString path = file(QStringLiteral("nomemo.dbf"));
        // Only the table bytes are written, and the remove clears any memo left from an earlier
        // run, so the memo is surely absent.
        QFile::remove(file(QStringLiteral("nomemo.FPT")));
        writeBytes(path, w.tableBytes());
        firstRecord(path, &error);
        QCOMPARE(error, QStringLiteral("File memo nomemo.FPT tidak ada."));
    }

    // Damage found as the records are read: the header alone is sound.
    void badRecords_data()
    {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("error");
        // The message gives the 1-based record, the field name, and the raw text without its
        // trailing blank.
        QTest::newRow("number") << "X N 6 2" << QByteArray("12,50 ") << "Record 1, field X: \"12,50\" bukan angka.";
        QTest::newRow("number with two points") << "X N 6 2" << QByteArray("1.2.3 ") << "Record 1, field X: \"1.2.3\" bukan angka.";
        QTest::newRow("overflowed number") << "X N 4 0" << QByteArray("****") << "Record 1, field X: \"****\" bukan angka.";
        QTest::newRow("date") << "X D" << QByteArray("20171345") << "Record 1, field X: \"20171345\" bukan tanggal.";
        QTest::newRow("date with letters") << "X D" << QByteArray("2017O301") << "Record 1, field X: \"2017O301\" bukan tanggal.";
        QTest::newRow("logical") << "X L" << QByteArray("x") << "Record 1, field X: \"x\" bukan nilai logika.";
        // The four little-endian bytes 00 10 00 00 point to block 4096, past the end of a memo
        // file that holds one short entry.
        QTest::newRow("memo block outside the file") << "X M" << QByteArray("\x00\x10\x00\x00", 4)
                                                     << "Sebuah memo merujuk blok 4096, di luar file memo.";
        // The header accepts type G; only value() refuses it.
        QTest::newRow("type not read") << "X G 4" << QByteArray("\x01\x00\x00\x00", 4)
                                       << "Record 1, field X: tipe G tidak dapat dibaca program ini.";
    }
    void badRecords()
    {
        QFETCH(QString, spec);
        QFETCH(QByteArray, field);
        QFETCH(QString, error);
        DbfWriter w(DbfWriter::fieldsFrom({spec, "M M"}));
        // X is left empty for the patch below, and the memo gets real text so the memo file has
        // content.
        w.addRecord({QVariant(), "memo"});
        QByteArray bytes = w.tableBytes();
        // Each record is 1 deletion byte + the field + the 4-byte M field, so its size is
        // field.size() + 5; one more byte follows the records. For "X N 6 2", the start is size -
        // 1 - 11.
        const qsizetype record = bytes.size() - 1 - w.recordCount() * (field.size() + 5);
        // The +1 skips the deletion mark, so only the X bytes are replaced.
        bytes.replace(record + 1, field.size(), field);
        const QString path = file(QStringLiteral("rec.dbf"));
        writeBytes(path, bytes);
        writeBytes(file(QStringLiteral("rec.FPT")), w.memoBytes());
        DbfTable table(path); // the header is sound
        QVERIFY(table.next());
        try {
            // The error comes from value(), not from next().
            table.value(0);
            QFAIL("no error");
        } catch (const DbfError &e) {
            QCOMPARE(e.description(), error);
        }
    }

    void truncatedAndDamagedRecords()
    {
        DbfWriter w(DbfWriter::fieldsFrom({"A C 3"}), Format::DBase3);
        for (int i = 0; i < 5; ++i)
            w.addRecord({QString::number(i)});
        QByteArray bytes = w.tableBytes();
        const QString path = file(QStringLiteral("short.dbf"));
        // Each record is 1 + 3 = 4 bytes; dropping the final byte and 2 more leaves record 5 half
        // present.
        writeBytes(path, bytes.left(bytes.size() - 1 - 2)); // the last record cut in half
        DbfTable table(path);
        // The first four records read normally; the cut is noticed only when next() reaches record
        // 5.
        for (int i = 0; i < 4; ++i) {
            QVERIFY(table.next());
            QCOMPARE(table.value(0), QVariant(QString::number(i)));
        }
        try {
            table.next();
            QFAIL("no error");
        } catch (const DbfError &e) {
            QCOMPARE(e.description(), QStringLiteral("File berakhir di tengah record 5 dari 5: file terpotong."));
        }
        // Record 4 starts 8 bytes before the final byte; its deletion mark becomes '#' (0x23) in a
        // copy that is otherwise whole.
        bytes[bytes.size() - 1 - 4 * 2] = '#'; // the deletion mark of record 4
        writeBytes(path, bytes);
        DbfTable damaged(path);
        for (int i = 0; i < 3; ++i)
            QVERIFY(damaged.next());
        try {
            damaged.next();
            QFAIL("no error");
        } catch (const DbfError &e) {
            QCOMPARE(e.description(), QStringLiteral("Record 4 rusak: tanda hapusnya 0x23."));
        }
    }

    // Damaged copies of a sound table (cut short, bits flipped, header length raised), a
    // fixed number made with a fixed seed: each reads to the end or gives a DbfError, never
    // a crash or an endless loop.
    void damagedCopiesGiveErrorsOrRows()
    {
        // The 3 records from everyType plus 20 more make 23.
        DbfWriter w = everyType(Format::VisualFoxPro);
        for (int i = 0; i < 20; ++i)
            w.addRecord({QStringLiteral("Baris %1").arg(i), QStringLiteral("%1.25").arg(i), "2.5000",
                         QDate(2017, 1, 1 + i), i % 2 == 0, i, "1.0000", QDateTime(QDate(2017, 1, 1), QTime(1, 2)),
                         double(i), QStringLiteral("memo %1").arg(i)});
        const QByteArray table = w.tableBytes();
        const QByteArray memo = w.memoBytes();
        // The fixed seed makes every run produce the same 600 damaged copies.
        std::mt19937 random(20170315);
        int errors = 0, readable = 0;
        for (int round = 0; round < 600; ++round) {
            QByteArray t = table, m = memo;
            // The four kinds of damage take turns, 150 rounds each.
            switch (round % 4) {
            case 0:
                // The table is cut to a random length shorter than the whole, possibly to zero
                // bytes.
                t.truncate(int(random() % t.size()));
                break;
            case 1:
                // Between one and four random bits of the table are flipped.
                for (int flips = 1 + int(random() % 4); flips > 0; --flips) {
                    const int at = int(random() % t.size());
                    t[at] = char(t.at(at) ^ (1 << (random() % 8)));
                }
                break;
            case 2:
                // The header length at offset 8 becomes the file size plus up to 69999, which
                // wraps around in 16 bits and so can be larger or smaller than the file.
                qToLittleEndian<quint16>(quint16(t.size() + random() % 70000), t.data() + 8);
                break;
            case 3:
                // Only the memo is damaged here, so the table header stays sound.
                for (int flips = 1 + int(random() % 4); flips > 0; --flips) {
                    const int at = int(random() % m.size());
                    m[at] = char(m.at(at) ^ (1 << (random() % 8)));
                }
                break;
            }
            writeBytes(file(QStringLiteral("fuzz.dbf")), t);
            writeBytes(file(QStringLiteral("fuzz.FPT")), m);
            try {
                DbfTable reader(file(QStringLiteral("fuzz.dbf")));
                quint32 records = 0;
                while (reader.next()) {
                    // next() must never yield more rows than recordCount, which also rules out an
                    // endless loop.
                    QVERIFY(++records <= reader.recordCount());
                    for (int i = 0; i < reader.fields().size(); ++i)
                        reader.value(i);
                }
                ++readable;
            } catch (const DbfError &e) {
                QVERIFY(!e.description().isEmpty());
                ++errors;
            }
        }
        // Both counts must exceed 100, so the damage mix keeps exercising both the error path and
        // the full-read path.
        QVERIFY(errors > 100);
        QVERIFY(readable > 100);
    }
};

// Builds a main() without a GUI application that runs each private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDbfTable)
#include "tst_dbftable.moc"
