/*
 * Tests the report formula language and the parsers around it: selection formulas, quoting of
 * typed text, refused formulas and the error position, formula assignments and declarations, text
 * ordering, group and sort specifications, and value formats. Selection tests go through
 * outcome(), which parses a formula, binds each {T.field} name to its index in kFields, then
 * evaluates it against sampleRow() and two named formulas. It reduces the result to "true",
 * "false", "null" or "not boolean". Unknown names throw FormulaError from the bind or formula
 * callbacks, the same type the parser throws, so refusedFormula checks parse and evaluation errors
 * through one path.
 */
#include <QLocale>
#include <QTest>

#include "platform/report/formula.h"
#include "platform/report/reportsettings.h"
#include "platform/report/valueformat.h"

// Registers FormulaValue with Qt's metatype system so valueFormat_data can hold it in a test
// column.
Q_DECLARE_METATYPE(FormulaValue)

namespace {

// One row of a table {T.*} as the report engine reads it.
const QStringList kFields = {QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("AMOUNT"),
                             QStringLiteral("POSTING"), QStringLiteral("DAY"), QStringLiteral("NOTE"),
                             QStringLiteral("FLAG")};

// Values in kFields order, so the slot bound for a name reads its field: CODE ends in a blank,
// AMOUNT is 123456 cents or 1234.56, POSTING is the whole number 1, DAY is 5 March 2017 at
// midnight, NOTE is null and FLAG is true.
QList<FormulaValue> sampleRow()
{
    return {FormulaValue::text(QStringLiteral("0001.0001.01 ")),
            FormulaValue::text(QStringLiteral("Kas Besar")),
            FormulaValue::number(MoneyAmount::fromCents(123456)),
            FormulaValue::wholeNumber(1),
            FormulaValue::dateTime(QDateTime(QDate(2017, 3, 5), QTime(0, 0))),
            FormulaValue(),
            FormulaValue::boolean(true)};
}

// Evaluates a selection formula on the sample row: "true", "false" or "null".
QString outcome(const QString &text)
{
    Formula f = Formula::parse(text);
    // The table is compared case-insensitively and the field is upper-cased before lookup, so
    // {t.code} and {T.day} bind; an unknown table or field throws with the name as written, such
    // as {X.CODE}.
    f.bind([](const FieldName &name) {
        const int i = kFields.indexOf(name.field.toUpper());
        if (name.table.compare(QLatin1String("T"), Qt::CaseInsensitive) != 0 || i < 0)
            throw FormulaError(QStringLiteral("This field name is not known: %1.").arg(name.toString()));
        return i;
    });
    const QList<FormulaValue> row = sampleRow();
    Formula::Context context;
    // The row is captured by reference; it lives until evaluate returns within this function.
    context.field = [&row](int slot) { return row.at(slot); };
    // {@KODEF} and {@Periode} resolve, in any case, to the whole number 0 and a text; any other
    // name throws.
    context.formula = [](const QString &name) {
        if (name.compare(QLatin1String("KODEF"), Qt::CaseInsensitive) == 0)
            return FormulaValue::wholeNumber(0);
        if (name.compare(QLatin1String("Periode"), Qt::CaseInsensitive) == 0)
            return FormulaValue::text(QStringLiteral("Maret 2017"));
        throw FormulaError(QStringLiteral("This formula name is not known: {@%1}.").arg(name));
    };
    const FormulaValue v = f.evaluate(context);
    // Null is checked before the type, so a null result reads "null" rather than "not boolean".
    if (v.isNull())
        return QStringLiteral("null");
    if (v.type() != FormulaValue::Type::Boolean)
        return QStringLiteral("not boolean");
    return v.boolValue() ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

class TestReportFormula : public QObject
{
    Q_OBJECT
private slots:
    void selectionFormula_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, const char *formula, const char *expected) {
            QTest::newRow(name) << QString::fromUtf8(formula) << QString::fromLatin1(expected);
        };
        // CODE holds "0001.0001.01 " with a trailing blank, which equality ignores.
        row("text ignores trailing blanks", "{T.CODE} = '0001.0001.01'", "true");
        row("names ignore case", "{t.code} = '0001.0001.01'", "true");
        row("text ignores case", "{T.NAME} = 'KAS BESAR'", "true");
        row("all accounts", "{T.CODE} <> ''", "true");
        row("account range", "{T.CODE} >= '0001' AND {T.CODE} <= '0001.9999.99'", "true");
        // '0001.0001' is a prefix of the code, so the longer code sorts after it and < is false.
        row("shorter text sorts first", "{T.CODE} < '0001.0001'", "false");
        row("upper bound only", "{T.CODE} <= '0001.0001.01'", "true");
        row("matches no account", "{T.CODE} = '##0'", "false");
        // POSTING is the whole number 1; it compares equal to true and unequal to false.
        row("posting flag true", "{T.POSTING} = true", "true");
        row("posting flag false", "{T.POSTING} = false", "false");
        row("amount above", "{T.AMOUNT} > 1234.55", "true");
        row("amount exact", "{T.AMOUNT} = 1234.56", "true");
        row("negative literal", "-5 < {T.AMOUNT}", "true");
        // DAY holds midnight of 5 March; equality with DATE(2017,3,5) is by day.
        row("date equal by day", "{T.DAY} = DATE(2017,3,5)", "true");
        row("date in range", "{T.DAY} IN DATE(2017,3,1) TO DATE(2017,3,15)", "true");
        row("date range bounds included", "{T.DAY} IN DATE(2017,3,5) TO DATE(2017,3,5)", "true");
        row("date outside range", "{T.DAY} IN DATE(2017,3,6) TO DATE(2017,3,15)", "false");
        row("date upper bound, lower-case field", "{T.day} <= DATE(2017,3,4)", "false");
        row("month term", "MONTH({T.DAY}) = MONTH(date(2017,3,1))", "true");
        // MONTH takes only the month, so March 2016 matches March 2017.
        row("month term ignores the year", "MONTH({T.DAY}) = MONTH(date(2016,3,1))", "true");
        row("month, source and range terms",
            "MONTH({T.DAY}) = MONTH(date(2017,3,1)) AND {T.NAME} = 'Kas Besar' AND {T.DAY} IN DATE(2017,3,1) TO "
            "DATE(2017,3,15) AND {T.CODE} >= '0001' AND {T.CODE} <= '0002'", "true");
        row("year and day", "YEAR({T.DAY}) = 2017 and DAY({T.DAY}) = 5", "true");
        row("not", "NOT {T.CODE} = 'X'", "true");
        row("or", "{T.CODE} = 'X' OR {T.NAME} = 'kas besar'", "true");
        row("parentheses", "({T.CODE} = 'X' OR {T.CODE} = '0001.0001.01') AND NOT ({T.POSTING} = false)", "true");
        // Read as (X AND POSTING = 1) OR POSTING = 1, the second term makes it true; with OR
        // binding first it would be X AND (...), which is false.
        row("and binds before or", "{T.CODE} = 'X' AND {T.POSTING} = 1 OR {T.POSTING} = 1", "true");
        // Comparisons with null follow three-valued logic: the comparison is null, NOT keeps it
        // null, OR with true gives true and AND with false gives false.
        row("null field compares to nothing", "{T.NOTE} = ''", "null");
        row("not of null stays null", "NOT {T.NOTE} = ''", "null");
        row("null or true", "{T.NOTE} = '' OR {T.POSTING} = true", "true");
        row("null and false", "{T.NOTE} = '' AND {T.POSTING} = false", "false");
        // The doubled quote reads as one apostrophe, giving It's, which is not the name.
        row("doubled quote in a literal", "{T.NAME} = 'It''s'", "false");
        row("double-quoted literal", "{T.NAME} = \"Kas Besar\"", "true");
        row("number formula", "{@KODEF} = 0", "true");
        row("text formula", "{@Periode} = 'maret 2017'", "true");
        row("boolean field alone", "{T.FLAG}", "true");
        row("boolean field in and", "{T.FLAG} AND {T.POSTING} = 1", "true");
        row("text is not a condition", "{T.NAME}", "not boolean");
        row("sum", "{T.AMOUNT} + 0.44 = 1235", "true");
        row("difference", "{T.AMOUNT} - 1234.56 = 0", "true");
        // Left to right gives (10 - 4) - 3 = 3; grouping to the right would give 10 - (4 - 3) = 9.
        row("minus binds left to right", "10 - 4 - 3 = 3", "true");
        row("negated field", "-{T.AMOUNT} < 0", "true");
        row("null in a sum gives null", "{T.NOTE} + 1 = 1", "null");
        row("isnull of a null field", "IsNull({T.NOTE})", "true");
        row("isnull of a value", "ISNULL({T.CODE})", "false");
        // NOTE <> AMOUNT is null, so the result rests on IsNull being true.
        row("isnull keeps a one-sided sum", "IsNull({T.NOTE}) OR {T.NOTE} <> {T.AMOUNT}", "true");
        row("if then else", "(IF {T.POSTING} = 1 THEN {T.AMOUNT} ELSE 0) > 1000", "true");
        // The condition is false and there is no ELSE, so the IF is null and so is the comparison.
        row("if without else is null", "(IF {T.POSTING} = 0 THEN 1) = 1", "null");
        // A null condition counts as not met, so ELSE gives 2.
        row("null condition takes the else", "(if {T.NOTE} = 'x' then 1 else 2) = 2", "true");
        // 1234.56 shows with a thousands comma and two decimals; the date in the next row shows as
        // dd/MM/yyyy.
        row("totext groups an amount", "ToText({T.AMOUNT}) = '1,234.56'", "true");
        row("totext of a date", "ToText({T.DAY}) = '05/03/2017'", "true");
        row("totext of null is null", "ToText({T.NOTE}) = ''", "null");
    }
    void selectionFormula()
    {
        QFETCH(QString, formula);
        QFETCH(QString, expected);
        QCOMPARE(outcome(formula), expected);
    }

    // A typed text with quotes, put into a formula by quoted(), selects exactly what was typed.
    void quotedText_data()
    {
        // quoted() wraps the text in single quotes and doubles each quote inside, so the parser
        // reads it back as one literal.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Kas Besar" << "'Kas Besar'";
        QTest::newRow("apostrophe") << "Kas' Besar" << "'Kas'' Besar'";
        // Text shaped to end the literal early and add an OR term: each quote is doubled, so it
        // stays one literal and matches nothing.
        QTest::newRow("quote that would close the text") << "' OR 'a' = 'a" << "''' OR ''a'' = ''a'";
        QTest::newRow("empty") << "" << "''";
    }
    void quotedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QCOMPARE(Formula::quoted(typed), written);
        // The quoted literal alone parses and evaluates with an empty context, reading no fields,
        // and gives back the typed text unchanged.
        const FormulaValue read = Formula::parse(written).evaluate(Formula::Context{});
        QCOMPARE(read.textValue(), typed);
        // Used as a selection value, only the text equal to NAME selects the row; the others give
        // false, not an error.
        QCOMPARE(outcome(QStringLiteral("{T.NAME} = ") + Formula::quoted(typed)), QString(typed == QLatin1String("Kas Besar") ? "true" : "false"));
    }

    void refusedFormula_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        auto row = [](const char *name, const char *formula, const char *message) {
            QTest::newRow(name) << QString::fromUtf8(formula) << QString::fromLatin1(message);
        };
        // After 'O' the literal is closed, so Brien is left over and the parser refuses it.
        row("apostrophe typed into a value", "{T.CODE} = 'O'Brien'", "does not appear to be part");
        row("value missing", "{T.CODE} = ", "is expected here");
        row("open string", "{T.CODE} = 'abc", "closing quote");
        row("unknown field", "{T.MISSING} = 1", "not known: {T.MISSING}");
        row("unknown table", "{X.CODE} = 1", "not known: {X.CODE}");
        // Comparing text with a number is refused rather than converting either side.
        row("text against number", "{T.CODE} = 5", "cannot be compared");
        row("like is not supported", "{T.CODE} LIKE 'A*'", "does not appear to be part");
        row("lists are not supported", "{T.CODE} IN ['A','B']", "not part of the formula language");
        row("multiplication is not supported", "{T.AMOUNT} * 2 > 2", "not part of the formula language");
        row("text in a sum", "{T.NAME} + 1 = 2", "number is required");
        row("if without then", "IF {T.FLAG} 1", "THEN is missing");
        row("if on a number", "(IF {T.AMOUNT} THEN 1) = 1", "boolean is required");
        // 30 February does not exist, so DATE refuses it.
        row("invalid date", "DATE(2017,2,30) = {T.DAY}", "not a valid date");
        row("unknown function", "SUM({T.AMOUNT}) > 0", "not a known function");
        row("unbalanced parenthesis", "(({T.CODE} = 'a')", ") is missing");
        // Braces hold a name, so a whole comparison inside them is refused as an unknown name.
        row("brace around a comparison", "{T.CODE = 'a'}", "not known");
        row("brace never closed", "{T.CODE", "} is missing");
        row("empty", "   ", "empty");
        row("range without to", "{T.CODE} IN 'A' 'B'", "TO is missing");
        row("month of a text", "MONTH({T.NAME}) = 3", "date is required");
        row("and of a number", "{T.AMOUNT} AND {T.FLAG}", "boolean is required");
        row("wrong argument count", "DATE(2017,3) = {T.DAY}", "takes 3 argument");
        row("unknown formula", "{@Missing} = 1", "not known: {@Missing}");
    }
    void refusedFormula()
    {
        QFETCH(QString, formula);
        QFETCH(QString, message);
        // Any FormulaError passes if its message contains the fragment; a formula that evaluates
        // at all fails the test, and an exception of another type escapes it.
        try {
            outcome(formula);
            QFAIL("the formula was accepted");
        } catch (const FormulaError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    void errorNamesThePlace()
    {
        try {
            // Parsed only, with no bind, so the unknown table GM0 plays no part; counting from
            // zero, the first quote is at 14, O at 15, the closing quote at 16 and B at 17.
            Formula::parse(QStringLiteral("{GM0.ACCNO} = 'O'Brien'"));
            QFAIL("accepted");
        } catch (const FormulaError &e) {
            QCOMPARE(e.position(), 17);   // "Brien", where the formula stops making sense
        }
    }

    // Assignments read name = value, where the value is a quoted text, a number, a boolean or a
    // DATE(); each row checks the value by its display text and type.
    void formulaAssignment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");    // displayText of the value
        QTest::addColumn<int>("type");
        const int text = int(FormulaValue::Type::Text);
        QTest::newRow("company") << "Company = 'PT Maju'" << "Company" << "PT Maju" << text;
        // The value runs from the first quote to the last, so quotes inside are kept; ''Pusat''
        // loses only its outer pair.
        QTest::newRow("quote in the company name kept")
            << "Company = 'PT O'Brien & Sons'" << "Company" << "PT O'Brien & Sons" << text;
        QTest::newRow("quotes at both ends of the value") << "Cabang = ''Pusat''" << "Cabang" << "'Pusat'" << text;
        // Two quotes give an empty text, not an error.
        QTest::newRow("missing parameter") << "Cabang = ''" << "Cabang" << "" << text;
        QTest::newRow("no blanks around equals")
            << "judul='Daftar Transaksi Harian (Berdasarkan Tanggal Transaksi)'" << "judul"
            << "Daftar Transaksi Harian (Berdasarkan Tanggal Transaksi)" << text;
        QTest::newRow("bare digit") << "KODEF = 0" << "KODEF" << "0" << int(FormulaValue::Type::Number);
        // A boolean displays as True.
        QTest::newRow("boolean") << "Flag = true" << "Flag" << "True" << int(FormulaValue::Type::Boolean);
        QTest::newRow("date") << "Tanggal = DATE(2017,3,5)" << "Tanggal" << "05/03/2017" << int(FormulaValue::Type::Date);
    }
    void formulaAssignment()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, type);
        const FormulaAssignment a = FormulaAssignment::parse(text);
        QCOMPARE(a.name, name);
        QCOMPARE(a.value.displayText(), value);
        QCOMPARE(int(a.value.type()), type);
    }

    // A layout's formula may read fields: it is kept as an expression, worked out per record.
    void formulaDeclaration_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("value");
        // Plain constants keep no expression, only a value.
        QTest::newRow("plain text") << "Company = ''" << "" << "";
        QTest::newRow("quote kept in a plain text") << "Company = 'PT O'Brien'" << "" << "PT O'Brien";
        // An expression without fields is worked out at once: 1 + 1 is kept as the value 2 with no
        // expression.
        QTest::newRow("constant sum") << "Dua = 1 + 1" << "" << "2";
        // Expressions reading a field or another formula keep their text and an empty value, to be
        // evaluated per record.
        QTest::newRow("difference of fields")
            << "Selisih = {T.DEBET} - {T.KREDIT}" << "{T.DEBET} - {T.KREDIT}" << "";
        QTest::newRow("another formula") << "Teks = ToText({@Selisih})" << "ToText({@Selisih})" << "";
    }
    void formulaDeclaration()
    {
        QFETCH(QString, text);
        QFETCH(QString, expression);
        QFETCH(QString, value);
        const FormulaAssignment a = FormulaAssignment::parseDeclaration(text);
        QCOMPARE(a.expression, expression);
        QCOMPARE(a.value.displayText(), value);
    }

    void refusedAssignment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no equals sign") << "Company 'PT Maju'";
        QTest::newRow("no name") << " = 'PT Maju'";
        QTest::newRow("unclosed text") << "Company = 'PT Maju";
        QTest::newRow("no value") << "Company = ";
        // parse accepts no field reference, unlike parseDeclaration.
        QTest::newRow("a field as value") << "Company = {GM0.DESC}";
        // A bare word is neither a quoted text nor a number.
        QTest::newRow("unknown word") << "Company = PT";
    }
    void refusedAssignment()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(FormulaError, FormulaAssignment::parse(text));
    }

    // Texts compare as upper case without trailing blanks, code unit by code unit, in the
    // formulas as in the report's sort.
    void textOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        const auto row = [](const char *name, const char *a, const char *b, int order) {
            QTest::newRow(name) << QString::fromUtf8(a) << QString::fromUtf8(b) << order;
        };
        row("case does not count", "ab", "AB", 0);
        row("trailing blanks do not count", "ab  ", "AB", 0);
        // A tab counts as a trailing blank.
        row("a trailing tab does not count", "ab\t", "ab", 0);
        row("a leading blank counts", " ab", "ab", -1);
        // The blank (0x20) sorts before B (0x42) at the second place.
        row("a blank inside counts", "a b", "ab", -1);
        row("shorter first", "ab", "abc", -1);
        row("longer after", "abc ", "AB", 1);
        // _ is 0x5F, above upper-case A at 0x41, so it sorts after letters; compared against
        // lower-case a at 0x61 it would have come first.
        row("upper case, so _ after letters", "_", "a", 1);
        // [ is 0x5B, just past Z at 0x5A.
        row("upper case, so [ after letters", "[", "z", 1);
        row("digits before letters", "9", "a", -1);
        row("both empty", "", "   ", 0);
        row("accented letters by their upper case", "\u00e9a", "\u00c9A", 0);
        // É is U+00C9, above every plain upper-case letter.
        row("accented after plain", "\u00e9", "z", 1);
        row("sharp s as its upper case SS", "stra\u00dfe", "STRASSE", 0);
        // ß becomes SS before comparing, so abß equals abss.
        row("sharp s after a plain prefix", "ab\u00df", "abss", 0);
        // B against C at the second place decides before É is reached.
        row("a difference before other letters decides", "ab\u00e9", "ac", -1);
        row("a text that ends before other letters", "ab", "ab\u00e9", -1);
    }

    void textOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // Four routes must agree: compare, which may give no order, must give this order and its
        // negation when swapped, and sortCompare and FormulaSortKey must match it.
        const FormulaValue va = FormulaValue::text(a), vb = FormulaValue::text(b);
        QCOMPARE(FormulaValue::compare(va, vb), std::optional<int>(order));
        QCOMPARE(FormulaValue::compare(vb, va), std::optional<int>(-order));
        QCOMPARE(FormulaValue::sortCompare(va, vb), order);
        QCOMPARE(FormulaSortKey::compare(FormulaSortKey(va), FormulaSortKey(vb)), order);
    }

    // Group texts read GROUPn;{table.field};ANYCHANGE;A or D, keywords in any case, with GROUP0
    // refused; sort texts are {table.field} after + or -. Other shapes throw.
    void groupAndSort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isGroup");
        QTest::addColumn<QString>("field");     // "" when refused
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<int>("level");
        QTest::newRow("group by date") << "GROUP1;{VIEW_GLALL.trdate};ANYCHANGE;A" << true << "{VIEW_GLALL.trdate}" << true << 1;
        QTest::newRow("group descending") << "GROUP1;{VIEW_GLALL.refno};ANYCHANGE;D" << true << "{VIEW_GLALL.refno}" << false << 1;
        QTest::newRow("group words in lower case") << "group2;{T.X};anychange;a" << true << "{T.X}" << true << 2;
        QTest::newRow("group by day not supported") << "GROUP1;{VIEW_GLALL.trdate};DAILY;A" << true << "" << true << 0;
        QTest::newRow("group without direction") << "GROUP1;{VIEW_GLALL.trdate};ANYCHANGE" << true << "" << true << 0;
        QTest::newRow("group 0") << "GROUP0;{T.X};ANYCHANGE;A" << true << "" << true << 0;
        QTest::newRow("group field without braces") << "GROUP1;VIEW_GLALL.trdate;ANYCHANGE;A" << true << "" << true << 0;
        QTest::newRow("group direction unknown") << "GROUP1;{T.X};ANYCHANGE;X" << true << "" << true << 0;
        QTest::newRow("sort ascending") << "+{VIEW_GLALL.REFNO}" << false << "{VIEW_GLALL.REFNO}" << true << 0;
        QTest::newRow("sort descending") << "-{T.X}" << false << "{T.X}" << false << 0;
        QTest::newRow("sort without sign") << "{T.X}" << false << "" << true << 0;
        QTest::newRow("sort without braces") << "+T.X" << false << "" << true << 0;
        QTest::newRow("sort without table") << "+{TX}" << false << "" << true << 0;
    }
    void groupAndSort()
    {
        QFETCH(QString, text);
        QFETCH(bool, isGroup);
        QFETCH(QString, field);
        QFETCH(bool, ascending);
        QFETCH(int, level);
        // An empty expected field means the text must be refused; isGroup picks which parser runs.
        if (field.isEmpty()) {
            if (isGroup)
                QVERIFY_THROWS_EXCEPTION(FormulaError, GroupCondition::parse(text));
            else
                QVERIFY_THROWS_EXCEPTION(FormulaError, SortField::parse(text));
            return;
        }
        if (isGroup) {
            const GroupCondition g = GroupCondition::parse(text);
            QCOMPARE(g.field.toString(), field);
            QCOMPARE(g.ascending, ascending);
            QCOMPARE(g.level, level);
        } else {
            const SortField s = SortField::parse(text);
            QCOMPARE(s.field.toString(), field);
            QCOMPARE(s.ascending, ascending);
        }
    }

    void valueFormat_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<FormulaValue>("value");
        QTest::addColumn<QString>("expected");   // "error" when the pattern is refused
        // Amounts are built from whole cents: 123456750 cents is 1,234,567.50.
        auto cents = [](qint64 c) { return FormulaValue::number(MoneyAmount::fromCents(c)); };
        QTest::newRow("grouped amount") << "###,###,###,##0.00" << cents(123456750) << "1,234,567.50";
        // -5 cents keeps its sign with a zero whole part: -0.05.
        QTest::newRow("small negative") << "###,###,###,##0.00" << cents(-5) << "-0.05";
        QTest::newRow("zero") << "###,###,###,##0.00" << cents(0) << "0.00";
        // #0 after the point still shows two decimals.
        QTest::newRow("long pattern") << "#,###,###,###,###,##0.#0" << cents(123450) << "1,234.50";
        QTest::newRow("no grouping") << "##0.00" << cents(123450) << "1234.50";
        // 1234.50 rounds to 1,235 and -1234.50 to -1,235: halves go away from zero.
        QTest::newRow("whole, rounded half away") << "###,##0" << cents(123450) << "1,235";
        QTest::newRow("whole negative") << "###,##0" << cents(-123450) << "-1,235";
        // 2.25 gives 2.3, so halves round away from zero here too; rounding halves to even would
        // give 2.2.
        QTest::newRow("one decimal") << "##0.0" << cents(225) << "2.3";
        QTest::newRow("date") << "dd/MM/yyyy" << FormulaValue::dateTime(QDateTime(QDate(2017, 3, 5), QTime(10, 0)))
                              << "05/03/2017";
        // Text ignores a number pattern and loses its trailing blanks.
        QTest::newRow("text under a number format") << "###,##0.00" << FormulaValue::text("abc  ") << "abc";
        QTest::newRow("null") << "###,##0.00" << FormulaValue() << "";
        // Three decimals, two points, an unknown pattern and a comma after the point are all
        // refused.
        QTest::newRow("three decimals") << "0.000" << cents(1) << "error";
        QTest::newRow("two points") << "#.#.#" << cents(1) << "error";
        QTest::newRow("unknown pattern") << "abc" << cents(1) << "error";
        QTest::newRow("comma after the point") << "##0.0,0" << cents(1) << "error";
    }
    void valueFormat()
    {
        QFETCH(QString, pattern);
        QFETCH(FormulaValue, value);
        QFETCH(QString, expected);
        // Formats must not follow the user's regional settings.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        if (expected == QLatin1String("error")) {
            QLocale::setDefault(previous);
            QVERIFY_THROWS_EXCEPTION(FormulaError, ValueFormat::parse(pattern));
            return;
        }
        const QString shown = ValueFormat::parse(pattern).apply(value);
        QLocale::setDefault(previous);
        QCOMPARE(shown, expected);
    }
};


QTEST_MAIN(TestReportFormula)
#include "tst_reportformula.moc"
