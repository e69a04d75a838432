/*
 * Parses the line-based layout format into a ReportLayout and then checks the result as a whole.
 * read() requires the magic line first, skipping blank and '#' lines. It splits every later line
 * into a keyword, flags, key=value options and '|' parts, and dispatches on the keyword to fill
 * the layout. Tables and groups must be declared in sequence, and group bands need their level
 * already declared. Checks across lines (tables, columns, page width, placeholders, totals) run
 * only after the last line, so a band may use a formula declared further down. parse() prefixes
 * every ReportError with the file name.
 */
#include "platform/report/reportlayout.h"

#include <QFile>
#include <QHash>

#include "platform/report/reporterror.h"

namespace {

// After trimming, the first line that is neither blank nor a comment must equal this exactly.
const QString kMagic = QStringLiteral("TARVIK-REPORT 1");

// One line of the file: keyword, options before the first '|', then the '|' parts.
struct LayoutLine
{
    // One-based line in the file, used in messages.
    int number = 0;
    QString keyword;
    QStringList flags;
    // Keys are lowercased; values keep their case.
    QHash<QString, QString> values;
    QStringList parts;
};

// Declared ahead because splitLine uses it before its definition.
QStringList splitOptions(const QString &text, int lineNumber);

LayoutLine splitLine(const QString &raw, int number)
{
    LayoutLine line;
    line.number = number;
    // Only the first '|' ends the head, and the rest is split on every '|', so no part can contain
    // '|'. For example, `column width=30 right | Amount | {T.AMOUNT}` gives the head `column
    // width=30 right ` and the parts "Amount" and "{T.AMOUNT}".
    const qsizetype bar = raw.indexOf(QLatin1Char('|'));
    const QString head = bar < 0 ? raw : raw.left(bar);
    if (bar >= 0)
        for (const QString &p : raw.mid(bar + 1).split(QLatin1Char('|')))
            line.parts << p.trimmed();
    QStringList tokens = splitOptions(head, number);
    // A line that starts with '|' has no keyword; dispatch then fails it as the unknown keyword
    // ''.
    line.keyword = tokens.isEmpty() ? QString() : tokens.takeFirst().toLower();
    for (const QString &t : tokens) {
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        // A token counts as key=value only when '=' comes after its first character: `width=30`
        // gives width → 30, while `right` or `=x` become lowercased flags.
        if (eq > 0)
            line.values.insert(t.left(eq).toLower(), t.mid(eq + 1));
        else
            line.flags << t.toLower();
    }
    return line;
}

[[noreturn]] void fail(int lineNumber, const QString &message)
{
    throw ReportError(ReportError::InvalidLayout, QStringLiteral("line %1: %2").arg(lineNumber).arg(message));
}

[[noreturn]] void failWhole(const QString &message)
{
    throw ReportError(ReportError::InvalidLayout, message);
}

// A double quote toggles quoting and is dropped, so blanks inside quotes stay in the token:
// `label="x y" bold` gives `label=x y` and `bold`.
QStringList splitOptions(const QString &text, int lineNumber)
{
    QStringList out;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c.isSpace() && !quoted) {
            // Runs of blanks produce no empty tokens.
            if (!current.isEmpty())
                out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // An odd number of quotes on the line is an error.
    if (quoted)
        fail(lineNumber, QStringLiteral("a quote is not closed"));
    if (!current.isEmpty())
        out << current;
    return out;
}

class LayoutParser
{
public:
    explicit LayoutParser(ReportLayout &layout) : m_layout(layout) {}

    void read(const QString &text)
    {
        // Lines are split on '\n' only; trimming below also removes a trailing '\r'.
        const QStringList lines = text.split(QLatin1Char('\n'));
        bool seenMagic = false;
        for (int i = 0; i < lines.size(); ++i) {
            const QString raw = lines.at(i).trimmed();
            // A comment must start the line; a '#' further on is ordinary text.
            if (raw.isEmpty() || raw.startsWith(QLatin1Char('#')))
                continue;
            if (!seenMagic) {
                if (raw != kMagic)
                    fail(i + 1, QStringLiteral("not a report layout (the first line must read %1)").arg(kMagic));
                seenMagic = true;
                continue;
            }
            handle(splitLine(raw, i + 1));
        }
        // A file holding only blanks and comments never reaches the magic line.
        if (!seenMagic)
            fail(1, QStringLiteral("the file is empty"));
        // This runs only after every line has been read, because the checks need all tables,
        // formulas and columns declared.
        check();
    }

private:
    void handle(const LayoutLine &line)
    {
        // A FormulaError raised while handling the line is turned into an InvalidLayout error that
        // carries its line number.
        try {
            dispatch(line);
        } catch (const FormulaError &e) {
            fail(line.number, e.message());
        }
    }

    void dispatch(const LayoutLine &l)
    {
        // Keywords are compared in lowercase because splitLine has lowercased them already.
        const QString &k = l.keyword;
        if (k == QLatin1String("page"))
            page(l);
        else if (k == QLatin1String("table"))
            table(l);
        else if (k == QLatin1String("sort"))
            m_layout.sortFields << SortField::parse(part(l, 0));
        else if (k == QLatin1String("group"))
            group(l);
        else if (k == QLatin1String("selection"))
            selection(l);
        else if (k == QLatin1String("boldrows"))
            m_layout.boldRows = rowFormula(l);
        else if (k == QLatin1String("ruledrows"))
            m_layout.ruledRows = rowFormula(l);
        else if (k == QLatin1String("openingrows"))
            m_layout.openingRows = rowFormula(l);
        else if (k == QLatin1String("formula"))
            formula(l);
        else if (k == QLatin1String("header"))
            m_layout.pageHeader << text(l);
        else if (k == QLatin1String("footer"))
            m_layout.pageFooter << text(l);
        else if (k == QLatin1String("column"))
            column(l);
        else if (k == QLatin1String("groupheader"))
            groupAt(l).header = text(l);
        else if (k == QLatin1String("groupfooter"))
            groupAt(l).footer.label = TextTemplate::parse(part(l, 0));
        else if (k == QLatin1String("grouptotal"))
            groupAt(l).footer.totals << totalOf(l);
        else if (k == QLatin1String("reportfooter"))
            m_layout.reportFooter.label = TextTemplate::parse(part(l, 0));
        else if (k == QLatin1String("reporttotal"))
            m_layout.reportFooter.totals << totalOf(l);
        else
            fail(l.number, QStringLiteral("unknown keyword '%1'").arg(l.keyword));
    }

    // Parts are counted from 0: asking for part 1 of a line with one part fails with "needs 2
    // part(s)".
    static QString part(const LayoutLine &l, int index)
    {
        if (index >= l.parts.size())
            fail(l.number, QStringLiteral("'%1' needs %2 part(s) after '|'").arg(l.keyword).arg(index + 1));
        return l.parts.at(index);
    }

    // An absent key returns the fallback without a range check. A present key must parse as a
    // number within low and high, inclusive.
    static qreal number(const LayoutLine &l, const QString &key, qreal fallback, qreal low, qreal high)
    {
        if (!l.values.contains(key))
            return fallback;
        bool ok = false;
        const qreal v = l.values.value(key).toDouble(&ok);
        if (!ok || v < low || v > high)
            fail(l.number, QStringLiteral("%1 must be a number from %2 to %3").arg(key).arg(low).arg(high));
        return v;
    }

    // When a line has both flags, right wins over center.
    static Qt::Alignment alignment(const LayoutLine &l)
    {
        if (l.flags.contains(QLatin1String("right")))
            return Qt::AlignRight;
        if (l.flags.contains(QLatin1String("center")))
            return Qt::AlignHCenter;
        return Qt::AlignLeft;
    }

    // Only the landscape flag sets the orientation. Options left out keep their current values
    // because those are passed as fallbacks, so a later page line overrides only what it names.
    void page(const LayoutLine &l)
    {
        if (l.flags.contains(QLatin1String("landscape")))
            m_layout.orientation = QPageLayout::Landscape;
        m_layout.margin = number(l, QStringLiteral("margin"), m_layout.margin, 0, 50);
        m_layout.fontSize = number(l, QStringLiteral("font"), m_layout.fontSize, 4, 24);
    }

    void table(const LayoutLine &l)
    {
        bool ok = false;
        // The table's number is the first flag, as in `table 0 | ACCOUNTS`; with no flag, value(0)
        // is empty and toInt fails.
        const int index = l.flags.value(0).toInt(&ok);
        // The number must equal the count declared so far: 0, then 1, then 2.
        if (!ok || index != m_layout.tables.size())
            fail(l.number, QStringLiteral("tables are numbered 0, 1, ... in order"));
        ReportLayout::Table t;
        t.name = part(l, 0);
        if (t.name.isEmpty() || t.name.contains(QLatin1Char(' ')))
            fail(l.number, QStringLiteral("a table needs a name without blanks"));
        // Only tables after the first carry a link in part 1. Splitting on '=' must yield exactly
        // two sides, so an extra '=' anywhere in the part fails.
        if (index > 0) {
            const QStringList sides = part(l, 1).split(QLatin1Char('='));
            if (sides.size() != 2)
                fail(l.number, QStringLiteral("a further table is linked as {A.FIELD} = {B.FIELD}"));
            t.linkFrom = fieldName(sides.at(0), l);
            t.linkTo = fieldName(sides.at(1), l);
        }
        m_layout.tables << t;
    }

    static FieldName fieldName(const QString &text, const LayoutLine &l)
    {
        // The text must be one field placeholder and nothing else; otherwise singleField yields
        // none.
        const auto field = TextTemplate::parse(text.trimmed()).singleField();
        if (!field)
            fail(l.number, QStringLiteral("a field such as {TABLE.FIELD} is required: %1").arg(text.trimmed()));
        return *field;
    }

    // What a total sums: one field or one formula.
    static TextTemplate::Part totalOf(const LayoutLine &l)
    {
        // A total must be a single field or formula placeholder; literal text or several parts
        // fail.
        const TextTemplate t = TextTemplate::parse(part(l, 0));
        if (t.parts().size() != 1
            || (t.parts().first().kind != TextTemplate::Part::Kind::Field
                && t.parts().first().kind != TextTemplate::Part::Kind::Formula))
            fail(l.number, QStringLiteral("a field such as {TABLE.FIELD} or a formula such as {@Name} is required: %1")
                               .arg(part(l, 0)));
        return t.parts().first();
    }

    void group(const LayoutLine &l)
    {
        ReportLayout::Group g;
        g.condition = GroupCondition::parse(part(l, 0));
        // Levels are counted from 1, so the first group must be level 1, the second level 2.
        if (g.condition.level != m_layout.groups.size() + 1)
            fail(l.number, QStringLiteral("groups are declared GROUP1, GROUP2, ... in order"));
        m_layout.groups << g;
    }

    ReportLayout::Group &groupAt(const LayoutLine &l)
    {
        // The level option defaults to 1 and lies between 1 and 9; int() truncates, so level=2.5
        // picks group 2.
        const int level = int(number(l, QStringLiteral("level"), 1, 1, 9));
        if (level > m_layout.groups.size())
            fail(l.number, QStringLiteral("group %1 is not declared").arg(level));
        // The reference is used by dispatch at once, before groups can grow again.
        return m_layout.groups[level - 1];
    }

    void selection(const LayoutLine &l)
    {
        m_layout.selection = part(l, 0);
        // The formula is parsed only to validate it; its text is what the layout keeps, and a
        // parse failure surfaces as a FormulaError caught in handle().
        Formula::parse(m_layout.selection);
    }

    static QString rowFormula(const LayoutLine &l)
    {
        const QString text = part(l, 0);
        // Parsed only to validate; the caller stores the text.
        Formula::parse(text);
        return text;
    }

    void formula(const LayoutLine &l)
    {
        const FormulaAssignment a = FormulaAssignment::parseDeclaration(part(l, 0));
        // Names are compared without case, so Total and TOTAL count as the same formula.
        if (m_layout.formulaIndex(a.name) >= 0)
            fail(l.number, QStringLiteral("the formula %1 is declared twice").arg(a.name));
        m_layout.formulas << a;
    }

    static ReportLayout::Text text(const LayoutLine &l)
    {
        ReportLayout::Text t;
        t.align = alignment(l);
        t.bold = l.flags.contains(QLatin1String("bold"));
        t.sameLine = l.flags.contains(QLatin1String("sameline"));
        // The fallback 0 lies outside the 4 to 36 range, but it applies only when size= is absent.
        t.size = number(l, QStringLiteral("size"), 0, 4, 36);
        t.text = TextTemplate::parse(part(l, 0));
        return t;
    }

    void column(const LayoutLine &l)
    {
        ReportLayout::Column c;
        // Part 0 is the heading, part 1 the value template; both are required.
        c.heading = part(l, 0);
        c.value = TextTemplate::parse(part(l, 1));
        c.width = number(l, QStringLiteral("width"), c.width, 2, 400);
        c.align = alignment(l);
        c.wrap = l.flags.contains(QLatin1String("wrap"));
        // With no format= option the value passed to ValueFormat::parse is an empty string.
        c.format = ValueFormat::parse(l.values.value(QStringLiteral("format")));
        // The indent option must name a single field, like a table link.
        if (l.values.contains(QStringLiteral("indent")))
            c.indentBy = fieldName(l.values.value(QStringLiteral("indent")), l);
        c.indentStep = number(l, QStringLiteral("step"), c.indentStep, 0, 50);
        m_layout.columns << c;
    }

    void check()
    {
        // Checks run in order, and the first failure throws; failWhole gives no line number
        // because these faults concern the whole file.
        if (m_layout.tables.isEmpty())
            failWhole(QStringLiteral("the layout declares no table"));
        if (m_layout.columns.isEmpty())
            failWhole(QStringLiteral("the layout declares no column"));
        checkWidth();
        checkPlaceholders();
        checkTotals(m_layout.reportFooter);
        for (const ReportLayout::Group &g : m_layout.groups)
            checkTotals(g.footer);
    }

    void checkWidth()
    {
        // Page width in millimetres: 210 upright, 297 in landscape.
        const qreal pageWidth = m_layout.orientation == QPageLayout::Landscape ? 297 : 210;
        qreal total = 0;
        for (const ReportLayout::Column &c : m_layout.columns)
            total += c.width;
        // The 0.01 mm allowance absorbs rounding in the sum. With a portrait margin of 12, 186 mm
        // remain: columns of 100 and 86 pass, while 186.02 fails.
        if (total > pageWidth - 2 * m_layout.margin + 0.01)
            failWhole(QStringLiteral("the columns (%1 mm) are wider than the page (%2 mm)")
                               .arg(total).arg(pageWidth - 2 * m_layout.margin));
    }

    // Page numbers belong to page headers and footers, counts to group and report footers,
    // fields to everything else; every {@Name} must be a declared formula.
    void checkPlaceholders()
    {
        using Kind = TextTemplate::Part::Kind;
        // pageBand allows page numbers, page counts and print dates but forbids fields; footer
        // allows counts. Formulas must be declared and field tables known, both compared without
        // case.
        auto verify = [&](const TextTemplate &t, bool pageBand, bool footer, const QString &where) {
            for (const TextTemplate::Part &p : t.parts()) {
                const bool pagePart = p.kind == Kind::Page || p.kind == Kind::Pages || p.kind == Kind::PrintDate;
                if ((pagePart && !pageBand) || (p.kind == Kind::Field && pageBand) || (p.kind == Kind::Count && !footer))
                    failWhole(QStringLiteral("a placeholder of the %1 is not allowed there").arg(where));
                if (p.kind == Kind::Formula && m_layout.formulaIndex(p.text) < 0)
                    failWhole(QStringLiteral("the %1 uses the undeclared formula {@%2}").arg(where, p.text));
                if (p.kind == Kind::Field && tableIndex(p.field.table) < 0)
                    failWhole(QStringLiteral("the %1 names the unknown table %2").arg(where, p.field.table));
            }
        };
        for (const ReportLayout::Text &t : m_layout.pageHeader)
            verify(t.text, true, false, QStringLiteral("page header"));
        for (const ReportLayout::Text &t : m_layout.pageFooter)
            verify(t.text, true, false, QStringLiteral("page footer"));
        for (const ReportLayout::Column &c : m_layout.columns)
            verify(c.value, false, false, QStringLiteral("column %1").arg(c.heading));
        for (const ReportLayout::Group &g : m_layout.groups) {
            // A group header is optional and is checked only when given.
            if (g.header)
                verify(g.header->text, false, false, QStringLiteral("group header"));
            verify(g.footer.label, false, true, QStringLiteral("group footer"));
        }
        verify(m_layout.reportFooter.label, false, true, QStringLiteral("report footer"));
    }

    void checkTotals(const ReportLayout::Footer &footer)
    {
        // Each total needs a declared formula (fields are exempt), a column printing only it, and
        // that column's format either empty or numeric.
        for (const TextTemplate::Part &p : footer.totals) {
            const bool field = p.kind == TextTemplate::Part::Kind::Field;
            const QString name = field ? p.field.toString() : QStringLiteral("{@%1}").arg(p.text);
            if (!field && m_layout.formulaIndex(p.text) < 0)
                failWhole(QStringLiteral("the total %1 is not a declared formula").arg(name));
            const int c = m_layout.columnOf(p);
            if (c < 0)
                failWhole(QStringLiteral("the total %1 is not a column of its own").arg(name));
            // An empty format is accepted.
            if (!m_layout.columns.at(c).format.isEmpty() && !m_layout.columns.at(c).format.isNumber())
                failWhole(QStringLiteral("the total %1 has no number format").arg(name));
        }
    }

    int tableIndex(const QString &name) const
    {
        // Table names match without case, as in the field placeholders that refer to them.
        for (int i = 0; i < m_layout.tables.size(); ++i)
            if (m_layout.tables.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // The parser writes straight into the layout that parse() passes in.
    ReportLayout &m_layout;
};

} // namespace

ReportLayout ReportLayout::parse(const QString &text, const QString &name)
{
    ReportLayout layout;
    layout.name = name;
    try {
        LayoutParser(layout).read(text);
    } catch (const ReportError &e) {
        throw ReportError(e.number(), QStringLiteral("Invalid report file %1, %2.").arg(name, e.description()));
    }
    return layout;
}

ReportLayout ReportLayout::load(const QString &path, const QString &name)
{
    QFile file(path);
    // An unreadable file fails before any parsing. Its contents are then decoded as UTF-8, and
    // `name` rather than `path` appears in parse errors.
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(ReportError::CannotOpenLayout, QStringLiteral("Unable to open the report file %1.").arg(path));
    return parse(QString::fromUtf8(file.readAll()), name);
}

int ReportLayout::formulaIndex(const QString &formulaName) const
{
    // A linear search that returns the first match, ignoring case.
    for (int i = 0; i < formulas.size(); ++i)
        if (formulas.at(i).name.compare(formulaName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ReportLayout::columnOf(const TextTemplate::Part &placeholder) const
{
    if (placeholder.kind == TextTemplate::Part::Kind::Field)
        return columnOf(placeholder.field);
    // A formula matches a column whose value is exactly one formula part of the same name,
    // ignoring case. Kinds other than field or formula match no column and give -1.
    for (int i = 0; i < columns.size(); ++i) {
        const QList<TextTemplate::Part> &parts = columns.at(i).value.parts();
        if (placeholder.kind == TextTemplate::Part::Kind::Formula && parts.size() == 1
            && parts.first().kind == TextTemplate::Part::Kind::Formula
            && parts.first().text.compare(placeholder.text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int ReportLayout::columnOf(const FieldName &field) const
{
    for (int i = 0; i < columns.size(); ++i) {
        // The first column whose value is exactly this field wins, with table and field compared
        // ignoring case.
        const auto f = columns.at(i).value.singleField();
        if (f && f->table.compare(field.table, Qt::CaseInsensitive) == 0
            && f->field.compare(field.field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
