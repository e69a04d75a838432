/*
 * Tests DbfImport, which copies legacy dBase or FoxPro files into the tables that the GL and KB
 * import steps name. legacybooks writes the books into a fresh temporary folder, and a test may
 * rewrite or damage one file with DbfWriter or raw bytes. The test then calls checkFiles, runGroup
 * or runStep and reads the tables back. expectedText and storedText turn the written value and the
 * stored value into the same text for a column kind, so every backend compares alike.
 * fillWithOldRows and holdsOnlyOldRow mark the tables beforehand, which tells which steps replaced
 * their table and which left it alone.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/moneyamount.h"
#include "platform/db/dbvalue.h"
#include "posting/dbfimport/dbfimport.h"
#include "support/legacybooks.h"
#include "support/sampledata.h"
#include "support/testdatabase.h"

namespace {

// GL comes first and KB second, the order the groups are checked in.
QList<LegacyGroup> bothGroups()
{
    return {LegacyGroup::GL, LegacyGroup::KB};
}

// GL steps followed by KB steps, the order used when a test walks every table.
QList<DbfImportStep> allSteps()
{
    return legacyImportSteps(LegacyGroup::GL) + legacyImportSteps(LegacyGroup::KB);
}

// What a legacy value reads as once it is in a column of this kind.
QString expectedText(const QVariant &legacy, ColumnInfo::Kind kind)
{
    // An Integer column may receive a logical field: true becomes "1" and false "0". A date field
    // becomes its day in ISO form, such as "2017-06-30".
    switch (kind) {
    case ColumnInfo::Kind::Integer:
        return QString::number(legacy.typeId() == QMetaType::Bool ? int(legacy.toBool()) : legacy.toInt());
    case ColumnInfo::Kind::Decimal:
    case ColumnInfo::Kind::Float:
        return MoneyAmount::fromVariant(legacy).toPlainString();
    case ColumnInfo::Kind::DateTime:
        return legacy.toDate().toString(Qt::ISODate);
    default:
        return legacy.toString();
    }
}

// Integers are read through toLongLong so a 64-bit value from any backend prints whole. Dates go
// through dbvalue::toDate so each backend's date form gives the same day.
QString storedText(const QVariant &stored, ColumnInfo::Kind kind)
{
    switch (kind) {
    case ColumnInfo::Kind::Integer:
        return QString::number(stored.toLongLong());
    case ColumnInfo::Kind::Decimal:
    case ColumnInfo::Kind::Float:
        return MoneyAmount::fromVariant(stored).toPlainString();
    case ColumnInfo::Kind::DateTime:
        return dbvalue::toDate(stored).toString(Qt::ISODate);
    default:
        return stored.toString();
    }
}

// The legacy column that fills a column of a table: the one of the same name but for a
// few the old files name otherwise; USERID of the month tables arrives empty.
QString legacySource(const QString &table, const QString &column)
{
    const QString name = column.toUpper();
    // Month tables are named like "[04GT0]". An empty return means no legacy field feeds the
    // column, so the expected text is empty.
    if (name == QLatin1String("USERID") && table.endsWith(QLatin1String("GT0]")))
        return QString();
    if (name == QLatin1String("KETERANGAN"))
        return QStringLiteral("KET");
    if (name == QLatin1String("PAKAIGIRO"))
        return QStringLiteral("PAKAIGR");
    // PAKAIPERIO is the column name cut to ten characters, the longest a dBase field name can be.
    if (name == QLatin1String("PAKAIPERIODE"))
        return QStringLiteral("PAKAIPERIO");
    // Every other column reads the field of its own name, upper-cased.
    return name;
}

// The first column of each row of a table, in order.
QStringList firstColumn(Database &db, const QString &table)
{
    QStringList values;
    // ORDER BY 1 sorts the rows by their first column.
    QueryRows q = db.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Puts one row marked "OLD" into every table an import step fills.
void fillWithOldRows(Database &db)
{
    // Identity columns are skipped because the database numbers them. Text columns get "OLD" cut
    // to the column size, with a size of zero or less taking all three letters, so a one-character
    // column holds "O". Every other column gets NULL.
    for (const DbfImportStep &step : allSteps()) {
        QVariantList values;
        for (const ColumnInfo &c : db.columns(step.table)) {
            if (c.identity)
                continue;
            values << (c.kind == ColumnInfo::Kind::Text ? QVariant(QStringLiteral("OLD").left(c.size > 0 ? c.size : 3))
                                                        : QVariant());
        }
        db.insertRow(step.table, values);
    }
}

bool holdsOnlyOldRow(Database &db, const QString &table)
{
    const QStringList values = firstColumn(db, table);
    // True only for a single row whose first value is a non-empty prefix of "OLD", which covers
    // the cut-down markers "O" and "OL".
    return values.size() == 1 && !values.at(0).isEmpty() && QStringLiteral("OLD").startsWith(values.at(0));
}

} // namespace

class TestDbfImport : public QObject
{
    Q_OBJECT
private:
    // init recreates the folder for every test, so no test sees another's files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString folder() const { return m_dir->path() + QStringLiteral("/books"); }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Every value of every file lands in the column the import maps it to; deleted records
    // stay behind; folder and file names are found without regard to case.
    void valuesLandInTheirColumns_data() { addBackendRows(QStringLiteral("both groups")); }
    void valuesLandInTheirColumns()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        // Three records per file are written here; only records 1 and 3 are expected back below.
        legacybooks::writeAll(folder(), 3, true, true);
        // The old rows go in first, so passing also proves each step empties its table before
        // filling it.
        TARVIK_NO_DBERROR(fillWithOldRows(db));
        DbfImport import(db, folder());
        // checkFiles runs before the groups; any DbfImportError fails the test with its path and
        // description.
        try {
            import.checkFiles(bothGroups());
            import.runGroup(LegacyGroup::GL);
            import.runGroup(LegacyGroup::KB);
        } catch (const DbfImportError &e) {
            QFAIL(qPrintable(e.path + QStringLiteral(": ") + e.description));
        }
        for (const DbfImportStep &step : allSteps()) {
            QList<ColumnInfo> columns;
            for (const ColumnInfo &c : db.columns(step.table))
                if (!c.identity)
                    columns << c;
            // Each non-identity column has exactly one entry in step.sources.
            QCOMPARE(columns.size(), step.sources.size());
            QueryRows q = db.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(step.table));
            // Record 2 must leave no row. The rows read are taken as record 1, then record 3, in
            // the order the first column sorts them.
            for (int n : {1, 3}) {
                QVERIFY2(q.next(), qPrintable(step.table));
                for (int i = 0; i < columns.size(); ++i) {
                    const QString source = legacySource(step.table, columns.at(i).name);
                    // A column with no legacy source must read as empty text; any other column
                    // must match record n's field converted for the column kind.
                    const QString expected = source.isEmpty()
                                                 ? QString()
                                                 : expectedText(legacybooks::value(step.file, source, n), columns.at(i).kind);
                    const QVariant stored = q.value(columns.at(i).name);
                    // Only a column with no source may come back NULL.
                    QVERIFY2(!stored.isNull() || source.isEmpty(), qPrintable(step.table + "." + columns.at(i).name));
                    QCOMPARE(storedText(stored, columns.at(i).kind), expected);
                }
            }
            // A leftover old row or an extra record would show up here as one more row.
            QVERIFY2(!q.next(), qPrintable(step.table + QStringLiteral(" holds more rows")));
        }
    }

    // The zero date 1899-12-30 (or no date at all, which the old provider delivered as the
    // zero date) turns into NULL in KB's OPEN and CLOSE and in the TRANS files' DUE_DATE,
    // PERIODE1 and PERIODE2, and arrives as it is in TRDATE and UPDATE.
    void zeroDates_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QDate>("legacy");
        QTest::addColumn<QDate>("stored");
        // zero is the legacy zero date. blank is an invalid QDate: written, it means no date; as
        // the stored value, it means the column must be NULL.
        const QDate zero(1899, 12, 30), blank, day(2017, 6, 30);
        struct Case { const char *name, *file, *table, *field; QDate legacy, stored; };
        const QList<Case> cases = {
            {"KB OPEN zero date", "KB/KB.DBF", "KB", "OPEN", zero, blank},
            {"KB CLOSE blank date", "KB/KB.DBF", "KB", "CLOSE", blank, blank},
            {"KB OPEN real date", "KB/KB.DBF", "KB", "OPEN", day, day},
            {"TRANS DUE_DATE zero date", "KB/TRANS04.DBF", "TRANS04", "DUE_DATE", zero, blank},
            {"TRANS PERIODE1 zero date", "KB/TRANS04.DBF", "TRANS04", "PERIODE1", zero, blank},
            {"TRANS PERIODE2 blank date", "KB/TRANS04.DBF", "TRANS04", "PERIODE2", blank, blank},
            {"TRANS TRDATE zero date stays", "KB/TRANS04.DBF", "TRANS04", "TRDATE", zero, zero},
            {"GT TRDATE zero date stays", "GL/GT04.DBF", "[04GT0]", "TRDATE", zero, zero},
            {"GT UPDATE zero date stays", "GL/GT04.DBF", "[04GT0]", "UPDATE", zero, zero},
            {"GT UPDATE blank arrives as the zero date", "GL/GT04.DBF", "[04GT0]", "UPDATE", blank, zero},
            {"JR TRDATE zero date stays", "KB/JR04.DBF", "JOURNAL04", "TRDATE", zero, zero},
        };
        // One data row per backend for each case.
        for (const Case &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << QString(c.file) << QString(c.table) << QString(c.field) << c.legacy << c.stored;
            });
    }
    void zeroDates()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QDate, legacy);
        QFETCH(QDate, stored);
        TARVIK_TEST_DATABASE(t, backend);
        // Every file gets one record, then the chosen file is rewritten with one record whose
        // tested field holds the legacy date.
        legacybooks::writeAll(folder(), 1);
        DbfWriter w = legacybooks::writerFor(file);
        QVariantList values = legacybooks::record(file, 1);
        values[w.fieldIndexOf(field)] = legacy;
        w.addRecord(values);
        legacybooks::write(folder(), file, w);
        DbfImport import(t.db(), folder());
        // The part after the folder, such as "KB.DBF", is matched against step.file, so only the
        // step that reads this file runs.
        const QString name = file.section(QLatin1Char('/'), 1);
        for (const DbfImportStep &step : allSteps())
            if (step.file == name)
                TARVIK_NO_DBERROR(import.runStep(step));
        // The field is bracketed because names such as OPEN and UPDATE are SQL keywords.
        const QVariant value = t.db().scalar(QStringLiteral("SELECT [%1] FROM %2").arg(field, table));
        // NULL is expected exactly when the case's stored date is invalid.
        QCOMPARE(value.isNull(), !stored.isValid());
        QCOMPARE(dbvalue::toDate(value), stored);
    }

    // Texts of a file arrive as they are, whatever they hold (tab, backslash, quotes, text
    // that a bulk load's own format would read as a marker), blank text as the empty text and
    // never NULL; amounts to the last cent their column takes; dates as their day.
    void valuesArriveAsTheyAre_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("legacy");
        QTest::addColumn<QString>("stored");
        struct Case
        {
            const char *name, *field;
            QVariant legacy;
            QString stored;
        };
        const QList<Case> cases = {
            {"tab inside a text", "TRDESC", QStringLiteral("kas\tbank"), QStringLiteral("kas\tbank")},
            {"backslashes", "TRDESC", QStringLiteral("C:\\GL\\ \\N \\. \\t"), QStringLiteral("C:\\GL\\ \\N \\. \\t")},
            {"quotes", "TRDESC", QStringLiteral("O'Brien \"kas\""), QStringLiteral("O'Brien \"kas\"")},
            {"backslash ending a text", "REFNO", QStringLiteral("JV\\"), QStringLiteral("JV\\")},
            {"blank text", "TRDESC", QStringLiteral(""), QStringLiteral("")},
            {"largest amount of the column", "TRAMT", QStringLiteral("9999999999999999.99"), QStringLiteral("9999999999999999.99")},
            {"smallest amount of the column", "TRAMT", QStringLiteral("-9999999999999999.99"), QStringLiteral("-9999999999999999.99")},
            {"amount rounded to the cent", "TRAVA", QStringLiteral("1234567890123.455"), QStringLiteral("1234567890123.46")},
            {"date", "TRDATE", QDate(2017, 12, 31), QStringLiteral("2017-12-31")},
        };
        for (const Case &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << QString::fromLatin1(c.field) << c.legacy << c.stored;
            });
    }
    void valuesArriveAsTheyAre()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, field);
        QFETCH(QVariant, legacy);
        QFETCH(QString, stored);
        TARVIK_TEST_DATABASE(t, backend);
        const QString file = QStringLiteral("GL/GT04.DBF");
        legacybooks::writeAll(folder(), 1);
        // Amount fields wider than the column, and with a third decimal.
        DbfWriter w(DbfWriter::fieldsFrom({"REFNO C 15", "TRDATE D", "ACCNO C 12", "VA_KODE C 1", "RATE N 10 4",
                                           "DC C 1", "TRAMT N 22 2", "TRAVA N 22 3", "TRDESC C 60", "SEQNO N 5 0",
                                           "SRC C 3", "JENISKB C 2", "JENISTR C 5", "TK C 1", "UPDATE D"}));
        for (int n = 1; n <= 3; ++n) {
            // The first 15 values of record n match the 15 fields declared above. Only record 2
            // takes the tested value, so records 1 and 3 show the file is still read correctly
            // around it.
            QVariantList values = legacybooks::record(file, n).mid(0, 15);
            if (n == 2)
                values[w.fieldIndexOf(field)] = legacy;
            w.addRecord(values);
        }
        legacybooks::write(folder(), file, w);
        DbfImport import(t.db(), folder());
        for (const DbfImportStep &step : legacyImportSteps(LegacyGroup::GL))
            if (step.table == QLatin1String("[04GT0]"))
                TARVIK_NO_DBERROR(import.runStep(step));
        // The first row is skipped and the second, record 2, is checked. The last two checks
        // demand exactly three rows.
        QueryRows q = t.db().exec(QStringLiteral("SELECT [%1] FROM [04GT0] ORDER BY NOTRX").arg(field));
        QVERIFY(q.next() && q.next());
        // Blank text must arrive as the empty text, not NULL.
        QVERIFY(!q.value(0).isNull());
        // The rounding case traces to 1234567890123.455 stored as 1234567890123.46 in a
        // two-decimal column.
        if (field == QLatin1String("TRDATE"))
            QCOMPARE(dbvalue::toDate(q.value(0)).toString(Qt::ISODate), stored);
        else if (field.startsWith(QLatin1String("TRA")))
            QCOMPARE(MoneyAmount::fromVariant(q.value(0)).toPlainString(), stored);
        else
            QCOMPARE(q.value(0).toString(), stored);
        QVERIFY(q.next());
        QVERIFY(!q.next());
    }

    // A record whose value repeats the record before it arrives with the value converted for
    // that record, and a null between two equal values leaves each record its own: a null
    // field keeps the bytes of a blank one, so a value taken again from the row before after
    // a null arrived as the null.
    void repeatedValuesAroundNulls_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariantList>("values");
        // row appends one case per backend: the field, then the values written one per record.
        auto row = [](const char *name, const char *field, const QVariantList &values) {
            newBackendRows(QString::fromLatin1(name), [&](QTestData &r) { r << QString(field) << values; });
        };
        // A null lies between two equal values, and a repeated value follows that. The fifth
        // record changes value, so a record can no longer take its neighbour's.
        row("text", "TRDESC", {QStringLiteral("A'b"), QVariant(), QStringLiteral("A'b"), QStringLiteral("A'b"),
                               QStringLiteral("B")});
        row("blank text", "TRDESC", {QStringLiteral(""), QVariant(), QStringLiteral(""), QStringLiteral("")});
        row("amount", "TRAMT", {QStringLiteral("5.00"), QVariant(), QStringLiteral("5.00"), QStringLiteral("0.00"),
                                QStringLiteral("0.00")});
        row("date", "TRDATE", {QDate(2017, 4, 3), QVariant(), QDate(2017, 4, 3), QDate(2017, 4, 3), QDate(2017, 4, 4)});
    }
    void repeatedValuesAroundNulls()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, field);
        QFETCH(QVariantList, values);
        TARVIK_TEST_DATABASE(t, backend);
        const QString file = QStringLiteral("GL/GT04.DBF");
        legacybooks::writeAll(folder(), 1);
        // Only TRDATE, TRAMT and TRDESC are declared with null, which makes them the fields a
        // QVariant() can be written to as a null.
        DbfWriter w(DbfWriter::fieldsFrom({"REFNO C 15", "TRDATE D null", "ACCNO C 12", "VA_KODE C 1", "RATE N 10 4",
                                           "DC C 1", "TRAMT N 18 2 null", "TRAVA N 18 2", "TRDESC C 60 null",
                                           "SEQNO N 5 0", "SRC C 3", "JENISKB C 2", "JENISTR C 5", "TK C 1",
                                           "UPDATE D"}));
        for (const QVariant &value : values) {
            QVariantList record = legacybooks::record(file, 1).mid(0, 15);
            record[w.fieldIndexOf(field)] = value;
            w.addRecord(record);
        }
        legacybooks::write(folder(), file, w);
        DbfImport import(t.db(), folder());
        for (const DbfImportStep &step : legacyImportSteps(LegacyGroup::GL))
            if (step.table == QLatin1String("[04GT0]"))
                TARVIK_NO_DBERROR(import.runStep(step));
        // The kind matches the field so expectedText and storedText convert the same way as the
        // import's column.
        const ColumnInfo::Kind kind = field == QLatin1String("TRDESC") ? ColumnInfo::Kind::Text
                                      : field == QLatin1String("TRAMT") ? ColumnInfo::Kind::Decimal
                                                                         : ColumnInfo::Kind::DateTime;
        QueryRows q = t.db().exec(QStringLiteral("SELECT [%1] FROM [04GT0] ORDER BY NOTRX").arg(field));
        for (const QVariant &value : values) {
            QVERIFY(q.next());
            // Nulls must land exactly where they were written, and every other record must keep
            // its own value.
            QCOMPARE(q.value(0).isNull(), value.isNull());
            if (!value.isNull())
                QCOMPARE(storedText(q.value(0), kind), expectedText(value, kind));
        }
        QVERIFY(!q.next());
    }

    // Two columns filled from one field both take each record's value: a value that changes
    // after repeating was read for the first column and then seemed to repeat for the second,
    // which kept the record before's.
    void twoColumnsOfOneField_data() { addBackendRows(QStringLiteral("REFNO into REFNO and TRDESC")); }
    void twoColumnsOfOneField()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        const QString file = QStringLiteral("GL/GT04.DBF");
        legacybooks::writeAll(folder(), 1);
        DbfWriter w(DbfWriter::fieldsFrom({"REFNO C 15", "TRDATE D", "ACCNO C 12", "VA_KODE C 1", "RATE N 10 4",
                                           "DC C 1", "TRAMT N 18 2", "TRAVA N 18 2", "TRDESC C 60", "SEQNO N 5 0",
                                           "SRC C 3", "JENISKB C 2", "JENISTR C 5", "TK C 1", "UPDATE D"}));
        // Each value repeats once before it changes (JV1, JV1, JV2, JV2, JV3).
        const QStringList references{"JV1", "JV1", "JV2", "JV2", "JV3"};
        for (const QString &reference : references) {
            QVariantList record = legacybooks::record(file, 1).mid(0, 15);
            // REFNO is the first declared field.
            record[0] = reference;
            w.addRecord(record);
        }
        legacybooks::write(folder(), file, w);
        DbfImportStep step;
        for (const DbfImportStep &s : legacyImportSteps(LegacyGroup::GL))
            if (s.table == QLatin1String("[04GT0]"))
                step = s;
        // step.sources runs parallel to the table's columns. Pointing TRDESC's entry at REFNO
        // makes two columns read one field.
        step.sources[step.sources.indexOf(QStringLiteral("TRDESC"))] = QStringLiteral("REFNO");
        DbfImport import(t.db(), folder());
        TARVIK_NO_DBERROR(import.runStep(step));
        QueryRows q = t.db().exec(QStringLiteral("SELECT REFNO, TRDESC FROM [04GT0] ORDER BY NOTRX"));
        for (const QString &reference : references) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), reference);
            QCOMPARE(q.value(1).toString(), reference);
        }
        QVERIFY(!q.next());
    }

    // Rows of the month tables arrive with an empty USERID, and their numbers go on after
    // the highest ever used, as emptying with DELETE leaves the numbering.
    void numbersContinueAndUserIdIsEmpty_data() { addBackendRows(QStringLiteral("[03GT0] and JOURNAL03")); }
    void numbersContinueAndUserIdIsEmpty()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        // Each table gets rows numbered 1 to 3.
        for (int i = 0; i < 3; ++i) {
            TARVIK_NO_DBERROR(db.insertRow(QStringLiteral("[03GT0]"), sample::ledgerLine("JV1", "D", "5.00")));
            TARVIK_NO_DBERROR(db.insertRow(QStringLiteral("JOURNAL03"), sample::journalLeg("KB1", "D", "5.00")));
        }
        // Only [03GT0] loses row 3, so it ends with rows 1 and 2 while JOURNAL03 keeps 1 to 3. The
        // highest number ever used is 3 in both.
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("DELETE FROM [03GT0] WHERE NOTRX = 3")));
        // Two records per file, so each table must come back as exactly two rows.
        legacybooks::writeAll(folder(), 2);
        DbfImport import(db, folder());
        for (const DbfImportStep &step : allSteps())
            if (step.table == QLatin1String("[03GT0]") || step.table == QLatin1String("JOURNAL03"))
                TARVIK_NO_DBERROR(import.runStep(step));
        for (const char *table : {"[03GT0]", "JOURNAL03"}) {
            QueryRows q = db.exec(QStringLiteral("SELECT NOTRX FROM %1 ORDER BY NOTRX").arg(table));
            QList<qint64> numbers;
            while (q.next())
                numbers << q.value(0).toLongLong();
            // Both tables continue at 4 and 5, including [03GT0], whose row 3 had already been
            // deleted.
            QCOMPARE(numbers, (QList<qint64>{4, 5}));
        }
        // USERID has no legacy field, yet every row must hold the empty text rather than NULL.
        QueryRows users = db.exec(QStringLiteral("SELECT USERID FROM [03GT0]"));
        while (users.next()) {
            QVERIFY(!users.value(0).isNull());
            QCOMPARE(users.value(0).toString(), QString());
        }
    }

    // A file that is missing, is no table, or lacks a column stops the import before
    // anything changes, naming the file.
    void badFilesStopBeforeAnyChange_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("description");
        auto row = [](const char *name, const char *file, const char *damage, const char *description) {
            newBackendRows(QString::fromLatin1(name), [&](QTestData &r) {
                r << QString(file) << QString(damage) << QString(description);
            });
        };
        // Each row gives a file, the damage done to it, and the exact description the import must
        // report.
        row("missing file of the last step", "KB/TRANS12.DBF", "remove", "File tidak ada.");
        row("file that is no table", "GL/GT07.DBF", "garbage", "File bukan tabel dBase atau FoxPro (byte pertamanya 0x3c).");
        row("header longer than the file", "KB/JENISKB.DBF", "header", "Header menyebut panjangnya 65535 byte, tidak muat dalam file sebesar %1 byte.");
        row("column missing", "KB/JENISKB.DBF", "column", "File tidak memiliki kolom KET.");
    }
    void badFilesStopBeforeAnyChange()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, file);
        QFETCH(QString, damage);
        QFETCH(QString, description);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        // The old rows show afterwards that no table changed.
        TARVIK_NO_DBERROR(fillWithOldRows(db));
        legacybooks::writeAll(folder(), 2);
        const QString path = folder() + QLatin1Char('/') + file;
        if (damage == QLatin1String("remove")) {
            QVERIFY(QFile::remove(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            if (damage == QLatin1String("garbage"))
                bytes = QByteArray("<html>not a table</html>").repeated(5);
            else if (damage == QLatin1String("header"))
                bytes.replace(8, 2, "\xFF\xFF");
            if (damage == QLatin1String("header"))
                description = description.arg(bytes.size());
            else
                bytes.replace(32 + 32, 3, "KEX");
            // The file is rewritten in place with the damaged bytes.
            f.resize(0);
            f.write(bytes);
        }
        DbfImport import(db, folder());
        try {
            import.checkFiles(bothGroups());
            QFAIL("no error");
        } catch (const DbfImportError &e) {
            QCOMPARE(e.path, path);
            QCOMPARE(e.description, description);
            // The check stops before any step, so the error names no table.
            QCOMPARE(e.table, QString());
        }
        // Every table still holds only its marker row, so nothing changed before the error.
        for (const DbfImportStep &step : allSteps())
            QVERIFY2(holdsOnlyOldRow(db, step.table), qPrintable(step.table));
    }

    // A failure inside [05GT0]'s file (its header sound) ends the GL group there: GM0, DT0
    // and months 01-04 are replaced, [05GT0] keeps its rows, months 06-12 are untouched.
    // (The screen reads every file first, so it meets such a file before any step runs.)
    void failureInsideAFileKeepsItsTable_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("description");
        newBackendRows(QStringLiteral("truncated records"), [](QTestData &r) {
            r << QStringLiteral("truncate") << QStringLiteral("File berakhir di tengah record 3 dari 3: file terpotong.");
        });
        newBackendRows(QStringLiteral("text too long for its column"), [](QTestData &r) {
            r << QStringLiteral("long text") << QStringLiteral("Record 2, field ACCNO: String or binary data would be truncated.");
        });
        newBackendRows(QStringLiteral("amount too large for its column"), [](QTestData &r) {
            r << QStringLiteral("large amount")
              << QStringLiteral("Record 2, field TRAMT: Arithmetic overflow error converting numeric to data type numeric.");
        });
        newBackendRows(QStringLiteral("damaged number"), [](QTestData &r) {
            r << QStringLiteral("bad number") << QStringLiteral("Record 2, field TRAMT: \"12x4\" bukan angka.");
        });
    }
    void failureInsideAFileKeepsItsTable()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, damage);
        QFETCH(QString, description);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        TARVIK_NO_DBERROR(fillWithOldRows(db));
        legacybooks::writeAll(folder(), 3);
        const QString file = QStringLiteral("GL/GT05.DBF");
        // ACCNO is 20 wide and TRAMT 22 wide so the oversized values can be written into the file
        // at all.
        DbfWriter w(DbfWriter::fieldsFrom({"REFNO C 15", "TRDATE D", "ACCNO C 20", "VA_KODE C 1", "RATE N 10 4",
                                           "DC C 1", "TRAMT N 22 2", "TRAVA N 18 2", "TRDESC C 60", "SEQNO N 5 0",
                                           "SRC C 3", "JENISKB C 2", "JENISTR C 5", "TK C 1", "UPDATE D"}));
        for (int n = 1; n <= 3; ++n) {
            QVariantList values = legacybooks::record(file, n).mid(0, 15);
            if (n == 2 && damage == QLatin1String("long text"))
                values[2] = QStringLiteral("1101.0001.001");
            if (n == 2 && damage == QLatin1String("large amount"))
                values[6] = QStringLiteral("1234567890123456789.00");
            if (n == 2 && damage == QLatin1String("bad number"))
                values[6] = QStringLiteral("12x4");
            w.addRecord(values);
        }
        QByteArray bytes = w.tableBytes();
        // Cutting 20 bytes ends the file inside record 3, which is the record the message names.
        if (damage == QLatin1String("truncate"))
            bytes.chop(20);
        QFile out(folder() + QLatin1Char('/') + file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();

        DbfImport import(db, folder());
        try {
            import.runGroup(LegacyGroup::GL);
            QFAIL("no error");
        } catch (const DbfImportError &e) {
            QCOMPARE(e.path, folder() + QLatin1Char('/') + file);
            QCOMPARE(e.table, QStringLiteral("[05GT0]"));
            QCOMPARE(e.description, description);
        }
        // Every GL table before [05GT0] was replaced by the file's three records.
        for (const char *table : {"GM0", "DT0", "[01GT0]", "[02GT0]", "[03GT0]", "[04GT0]"})
            QCOMPARE(firstColumn(db, table).size(), 3);
        // From month 05 on, each month table still holds only its marker; [05GT0]'s failed step
        // kept its old row.
        for (int m = 5; m <= 12; ++m)
            QVERIFY(holdsOnlyOldRow(db, QStringLiteral("[%1GT0]").arg(m, 2, 10, QLatin1Char('0'))));
        // KB belongs to the other group, which never ran.
        QVERIFY(holdsOnlyOldRow(db, QStringLiteral("KB")));
    }

    // A folder typed with a trailing separator is used as typed.
    void trailingSeparator_data() { addBackendRows(QStringLiteral("GL group")); }
    void trailingSeparator()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        legacybooks::writeAll(folder(), 1);
        // The folder is given with a trailing '/', and no separator is removed from it.
        DbfImport import(t.db(), folder() + QLatin1Char('/'));
        // Joining adds another separator, giving "//GL/GM0.DBF" for the first GL step.
        QCOMPARE(import.filePath(legacyImportSteps(LegacyGroup::GL).first()), folder() + QStringLiteral("//GL/GM0.DBF"));
        try {
            import.checkFiles({LegacyGroup::GL});
            import.runGroup(LegacyGroup::GL);
        } catch (const DbfImportError &e) {
            QFAIL(qPrintable(e.description));
        }
        // GM0 holds the one record written, so the doubled separator still finds the file.
        QCOMPARE(firstColumn(t.db(), QStringLiteral("GM0")).size(), 1);
    }
};

// These tests open no window, so no widget application is needed.
QTEST_GUILESS_MAIN(TestDbfImport)
#include "tst_dbfimport.moc"
