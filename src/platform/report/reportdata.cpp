#include "platform/report/reportdata.h"

#include <QHash>
#include <algorithm>
#include <memory>

#include "platform/report/reporterror.h"

namespace {

using Record = QVector<FormulaValue>;

// Where each field of the layout's tables sits in a joined record.
class FieldSlots
{
public:
    FieldSlots(const ReportLayout &layout, const QList<ReportTable> &tables) : m_layout(layout), m_tables(tables)
    {
        int offset = 0;
        for (const ReportTable &t : tables) {
            m_offsets << offset;
            offset += int(t.columns.size());
        }
        m_width = offset;
    }

    int tableOf(const FieldName &f) const
    {
        for (int i = 0; i < m_layout.tables.size(); ++i)
            if (m_layout.tables.at(i).name.compare(f.table, Qt::CaseInsensitive) == 0)
                return i;
        throw FormulaError(QStringLiteral("This field name is not known: %1.").arg(f.toString()));
    }

    int columnOf(const FieldName &f) const
    {
        const int column = m_tables.at(tableOf(f)).columnIndex(f.field);
        if (column < 0)
            throw FormulaError(QStringLiteral("This field name is not known: %1.").arg(f.toString()));
        return column;
    }

    int slot(const FieldName &f) const { return m_offsets.at(tableOf(f)) + columnOf(f); }
    int offset(int table) const { return m_offsets.at(table); }
    int width() const { return m_width; }

private:
    const ReportLayout &m_layout;
    const QList<ReportTable> &m_tables;
    QList<int> m_offsets;
    int m_width = 0;
};

// Join keys compare as the formulas compare: texts without case and trailing blanks.
QString joinKey(const FormulaValue &v)
{
    switch (v.type()) {
    case FormulaValue::Type::Null:
        return QString();
    case FormulaValue::Type::Text:
        return QLatin1Char('t') + v.displayText().toUpper();
    case FormulaValue::Type::Number:
    case FormulaValue::Type::Boolean:
        return QLatin1Char('n') + QString::number(v.numberValue().cents());
    case FormulaValue::Type::Date:
    case FormulaValue::Type::DateTime:
        return QLatin1Char('d') + v.dateValue().toString(Qt::ISODate);
    }
    return QString();
}

// What a total adds up for each record: a field's slot, or else a formula by name.
struct TotalSource
{
    int slot = -1;
    QString formula;
};

// A template with the slot of each of its fields, printed from one record.
struct BoundText
{
    const TextTemplate *text = nullptr;
    QList<int> fieldSlots;             // per part; -1 for parts that are not fields
    QList<ValueFormat> formats;     // per part: the format of the field's column
};

class Builder
{
public:
    Builder(const ReportLayout &layout, const QList<ReportTable> &tables)
        : m_layout(layout), m_tables(tables), m_slots(layout, tables)
    {
    }

    ReportData run()
    {
        bindFormulas();
        QList<Record> records = joined();
        records = selected(std::move(records));
        sortRecords(records);
        bindBands();
        walk(records);
        m_data.recordCount = int(records.size());
        return std::move(m_data);
    }

private:
    [[noreturn]] static void failIn(const QString &where, const FormulaError &e, const QString &text = QString())
    {
        throw formulaReportError(where, e, text);
    }

    QList<Record> joined() const
    {
        // Each record is built whole at once: a copy of the row that then grows would be
        // allocated twice, which shows on listings of many lines.
        QList<Record> records;
        records.reserve(m_tables.first().rows.size());
        for (const Record &row : m_tables.first().rows) {
            Record r;
            r.reserve(m_slots.width());
            r.append(row);
            r.resize(m_slots.width());
            records << std::move(r);
        }
        for (int t = 1; t < m_tables.size(); ++t)
            records = joinTable(std::move(records), t);
        return records;
    }

    QList<Record> joinTable(QList<Record> records, int t) const
    {
        const ReportLayout::Table &spec = m_layout.tables.at(t);
        int from = 0, to = 0;
        try {
            from = m_slots.slot(*spec.linkFrom);
            if (m_slots.tableOf(*spec.linkFrom) >= t || m_slots.tableOf(*spec.linkTo) != t)
                throw FormulaError(QStringLiteral("A table links to an earlier table: %1 = %2.")
                                       .arg(spec.linkFrom->toString(), spec.linkTo->toString()));
            to = m_slots.columnOf(*spec.linkTo);
        } catch (const FormulaError &e) {
            failIn(QStringLiteral("of the link of table %1").arg(spec.name), e);
        }
        QHash<QString, QList<int>> index;
        const ReportTable &table = m_tables.at(t);
        for (int i = 0; i < table.rows.size(); ++i)
            index[joinKey(table.rows.at(i).at(to))] << i;
        QList<Record> out;
        out.reserve(records.size());
        const int offset = m_slots.offset(t);
        for (Record &r : records) {
            const QString key = joinKey(r.at(from));
            const QList<int> matches = key.isEmpty() ? QList<int>() : index.value(key);
            if (matches.isEmpty()) {
                out << std::move(r);
                continue;
            }
            // The last match takes the record itself; earlier ones take copies.
            for (qsizetype k = 0; k < matches.size(); ++k) {
                Record joinedRecord;
                if (k + 1 < matches.size())
                    joinedRecord = r;
                else
                    joinedRecord = std::move(r);
                const Record &row = table.rows.at(matches.at(k));
                std::copy(row.cbegin(), row.cend(), joinedRecord.begin() + offset);
                out << std::move(joinedRecord);
            }
        }
        return out;
    }

    int formulaIndex(const QString &name) const
    {
        const int i = m_layout.formulaIndex(name);
        if (i < 0)
            throw FormulaError(QStringLiteral("This formula name is not known: {@%1}.").arg(name));
        return i;
    }

    // The formulas that read fields, each bound to the joined record.
    void bindFormulas()
    {
        for (int i = 0; i < m_layout.formulas.size(); ++i) {
            const FormulaAssignment &f = m_layout.formulas.at(i);
            if (f.expression.isEmpty())
                continue;
            try {
                auto formula = std::make_shared<Formula>(Formula::parse(f.expression));
                formula->bind([this](const FieldName &field) { return m_slots.slot(field); });
                for (const QString &name : formula->formulaNames())
                    formulaIndex(name);
                m_expressions.insert(i, formula);
            } catch (const FormulaError &e) {
                failIn(QStringLiteral("of the formula @%1").arg(f.name), e, f.expression);
            }
        }
    }

    // A formula's value for a record (none for the page header and footer); a formula that
    // reads other formulas reads them for the same record.
    FormulaValue formulaValue(const QString &name, const Record *record, int depth = 0) const
    {
        const int i = formulaIndex(name);
        const FormulaAssignment &f = m_layout.formulas.at(i);
        if (f.expression.isEmpty())
            return f.value;
        if (depth > 16)
            failIn(QStringLiteral("of the formula @%1").arg(f.name),
                   FormulaError(QStringLiteral("The formula refers to itself.")), f.expression);
        Formula::Context context;
        context.field = [record](int slot) { return record ? record->at(slot) : FormulaValue(); };
        context.formula = [this, record, depth](const QString &other) { return formulaValue(other, record, depth + 1); };
        try {
            return m_expressions.value(i)->evaluate(context);
        } catch (const FormulaError &e) {
            failIn(QStringLiteral("of the formula @%1").arg(f.name), e, f.expression);
        }
    }

    QList<Record> selected(QList<Record> records) const
    {
        if (m_layout.selection.trimmed().isEmpty())
            return records;
        const QString where = QStringLiteral("<Record_Selection>");
        try {
            Formula selection = Formula::parse(m_layout.selection);
            selection.bind([this](const FieldName &f) { return m_slots.slot(f); });
            const Record *current = nullptr;
            Formula::Context context;
            context.field = [&current](int slot) { return current->at(slot); };
            context.formula = [this, &current](const QString &name) { return formulaValue(name, current); };
            QList<Record> kept;
            for (const Record &r : records) {
                current = &r;
                if (selection.test(context))
                    kept << r;
            }
            return kept;
        } catch (const FormulaError &e) {
            failIn(where, e, m_layout.selection);
        }
    }

    void sortRecords(QList<Record> &records)
    {
        QList<QPair<int, bool>> keys;
        try {
            for (const ReportLayout::Group &g : m_layout.groups)
                keys << qMakePair(m_slots.slot(g.condition.field), g.condition.ascending);
            for (const SortField &s : m_layout.sortFields)
                keys << qMakePair(m_slots.slot(s.field), s.ascending);
        } catch (const FormulaError &e) {
            failIn(QStringLiteral("of the grouping or sorting"), e);
        }
        std::stable_sort(records.begin(), records.end(), [&keys](const Record &a, const Record &b) {
            for (const auto &[slot, ascending] : keys) {
                const int c = FormulaValue::sortCompare(a.at(slot), b.at(slot));
                if (c != 0)
                    return ascending ? c < 0 : c > 0;
            }
            return false;
        });
        for (const ReportLayout::Group &g : m_layout.groups)
            m_groupSlots << m_slots.slot(g.condition.field);
    }

    BoundText bind(const TextTemplate &text, const QString &where) const
    {
        BoundText b;
        b.text = &text;
        try {
            for (const TextTemplate::Part &p : text.parts()) {
                const bool field = p.kind == TextTemplate::Part::Kind::Field;
                b.fieldSlots << (field ? m_slots.slot(p.field) : -1);
                const int column = field ? m_layout.columnOf(p.field) : -1;
                b.formats << (column >= 0 ? m_layout.columns.at(column).format : ValueFormat());
                if (p.kind == TextTemplate::Part::Kind::Formula)
                    formulaIndex(p.text);
            }
        } catch (const FormulaError &e) {
            failIn(where, e);
        }
        return b;
    }

    void bindBands()
    {
        for (const ReportLayout::Column &c : m_layout.columns) {
            BoundText b = bind(c.value, QStringLiteral("of the column %1").arg(c.heading));
            for (int i = 0; i < b.formats.size(); ++i)
                b.formats[i] = c.format;
            m_columns << b;
        }
        for (const ReportLayout::Group &g : m_layout.groups) {
            m_headers << (g.header ? bind(g.header->text, QStringLiteral("of a group header")) : BoundText());
            m_footers << bind(g.footer.label, QStringLiteral("of a group footer"));
            m_totalSources << totalSources(g.footer);
        }
        m_reportFooter = bind(m_layout.reportFooter.label, QStringLiteral("of the report footer"));
        m_reportTotalSources = totalSources(m_layout.reportFooter);
        m_bold = rowFormula(m_layout.boldRows, QStringLiteral("<Bold_Rows>"));
        m_ruled = rowFormula(m_layout.ruledRows, QStringLiteral("<Ruled_Rows>"));
        bindIndents();
    }

    std::optional<Formula> rowFormula(const QString &text, const QString &where) const
    {
        if (text.trimmed().isEmpty())
            return std::nullopt;
        try {
            Formula f = Formula::parse(text);
            f.bind([this](const FieldName &field) { return m_slots.slot(field); });
            return f;
        } catch (const FormulaError &e) {
            failIn(where, e, text);
        }
    }

    void bindIndents()
    {
        bool any = false;
        for (const ReportLayout::Column &c : m_layout.columns) {
            try {
                m_indentSlots << (c.indentBy ? m_slots.slot(*c.indentBy) : -1);
            } catch (const FormulaError &e) {
                failIn(QStringLiteral("of the indent of the column %1").arg(c.heading), e);
            }
            any = any || c.indentBy;
        }
        if (!any)
            m_indentSlots.clear();
    }

    bool accepts(const std::optional<Formula> &formula, const Record &record) const
    {
        if (!formula)
            return false;
        Formula::Context context;
        context.field = [&record](int slot) { return record.at(slot); };
        context.formula = [this, &record](const QString &name) { return formulaValue(name, &record); };
        try {
            return formula->test(context);
        } catch (const FormulaError &e) {
            failIn(QStringLiteral("of the rows set apart"), e, formula->text());
        }
    }

    QList<TotalSource> totalSources(const ReportLayout::Footer &footer) const
    {
        QList<TotalSource> out;
        try {
            for (const TextTemplate::Part &p : footer.totals)
                out << (p.kind == TextTemplate::Part::Kind::Field ? TotalSource{m_slots.slot(p.field), QString()}
                                                                  : TotalSource{-1, p.text});
        } catch (const FormulaError &e) {
            failIn(QStringLiteral("of a total"), e);
        }
        return out;
    }

    QString render(const BoundText &b, const Record *record, int count) const
    {
        if (!b.text)
            return QString();
        return b.text->render([&](const TextTemplate::Part &p, int part) {
            switch (p.kind) {
            case TextTemplate::Part::Kind::Field: {
                const FormulaValue &v = record ? record->at(b.fieldSlots.at(part)) : FormulaValue();
                return b.formats.at(part).isEmpty() ? v.displayText() : b.formats.at(part).apply(v);
            }
            case TextTemplate::Part::Kind::Formula: {
                const FormulaValue v = formulaValue(p.text, record);
                return b.formats.at(part).isEmpty() ? v.displayText() : b.formats.at(part).apply(v);
            }
            case TextTemplate::Part::Kind::Count:
                return QString::number(count);
            default:
                return QString();
            }
        });
    }

    void walk(const QList<Record> &records)
    {
        const int levels = int(m_layout.groups.size());
        QList<int> counts(levels, 0);
        QList<QList<MoneyAmount>> totals;
        for (int l = 0; l < levels; ++l)
            totals << QList<MoneyAmount>(m_totalSources.at(l).size());
        QList<MoneyAmount> reportTotals(m_reportTotalSources.size());
        for (int r = 0; r < records.size(); ++r) {
            const Record &record = records.at(r);
            const int changed = r == 0 ? 0 : firstChangedLevel(records.at(r - 1), record);
            if (r > 0 && changed < levels)
                closeGroups(changed, records.at(r - 1), counts, totals);
            for (int l = changed; l < levels; ++l) {
                counts[l] = 0;
                totals[l].fill(MoneyAmount());
                if (m_layout.groups.at(l).header)
                    m_data.lines << groupHeader(l, record);
            }
            m_data.lines << detail(record);
            for (int l = 0; l < levels; ++l) {
                ++counts[l];
                addTotals(totals[l], m_totalSources.at(l), record);
            }
            addTotals(reportTotals, m_reportTotalSources, record);
        }
        if (!records.isEmpty())
            closeGroups(0, records.last(), counts, totals);
        m_data.lines << footer(ReportLine::Kind::ReportFooter, 0, m_reportFooter, m_layout.reportFooter,
                               records.isEmpty() ? nullptr : &records.last(), int(records.size()), reportTotals);
    }

    int firstChangedLevel(const Record &previous, const Record &record) const
    {
        for (int l = 0; l < m_groupSlots.size(); ++l)
            if (FormulaValue::sortCompare(previous.at(m_groupSlots.at(l)), record.at(m_groupSlots.at(l))) != 0)
                return l;
        return int(m_groupSlots.size());
    }

    void closeGroups(int from, const Record &last, const QList<int> &counts, const QList<QList<MoneyAmount>> &totals)
    {
        for (int l = int(m_groupSlots.size()) - 1; l >= from; --l) {
            const ReportLayout::Footer &spec = m_layout.groups.at(l).footer;
            if (spec.label.parts().isEmpty() && spec.totals.isEmpty())
                continue;
            m_data.lines << footer(ReportLine::Kind::GroupFooter, l + 1, m_footers.at(l), spec, &last, counts.at(l),
                                   totals.at(l));
        }
    }

    ReportLine groupHeader(int level, const Record &record) const
    {
        ReportLine line;
        line.kind = ReportLine::Kind::GroupHeader;
        line.level = level + 1;
        line.text = render(m_headers.at(level), &record, 0);
        return line;
    }

    ReportLine detail(const Record &record) const
    {
        ReportLine line;
        for (const BoundText &b : m_columns)
            line.cells << render(b, &record, 0);
        line.bold = accepts(m_bold, record);
        line.ruled = accepts(m_ruled, record);
        for (int c = 0; c < m_indentSlots.size(); ++c) {
            const int slot = m_indentSlots.at(c);
            const qint64 level = slot < 0 ? 0 : record.at(slot).numberValue().cents() / 100;
            line.indents << qMax<qint64>(0, level - 1) * m_layout.columns.at(c).indentStep;
        }
        return line;
    }

    void addTotals(QList<MoneyAmount> &sums, const QList<TotalSource> &sources, const Record &record) const
    {
        for (int i = 0; i < sources.size(); ++i) {
            const TotalSource &source = sources.at(i);
            const FormulaValue v = source.slot >= 0 ? record.at(source.slot) : formulaValue(source.formula, &record);
            if (!v.isNull() && v.type() != FormulaValue::Type::Number)
                failIn(QStringLiteral("of a total"), FormulaError(QStringLiteral("A number is required here.")));
            sums[i] += v.numberValue();
        }
    }

    ReportLine footer(ReportLine::Kind kind, int level, const BoundText &label, const ReportLayout::Footer &spec,
                      const Record *last, int count, const QList<MoneyAmount> &sums) const
    {
        ReportLine line;
        line.kind = kind;
        line.level = level;
        line.text = render(label, last, count);
        line.cells = QStringList(m_layout.columns.size());
        for (int i = 0; i < spec.totals.size(); ++i) {
            const int column = m_layout.columnOf(spec.totals.at(i));
            const ValueFormat &format = m_layout.columns.at(column).format;
            const FormulaValue sum = FormulaValue::number(sums.at(i));
            line.cells[column] = format.isEmpty() ? sum.displayText() : format.apply(sum);
        }
        return line;
    }

    const ReportLayout &m_layout;
    const QList<ReportTable> &m_tables;
    FieldSlots m_slots;
    QList<int> m_groupSlots;
    QList<BoundText> m_columns, m_headers, m_footers;
    QList<QList<TotalSource>> m_totalSources;
    BoundText m_reportFooter;
    QList<TotalSource> m_reportTotalSources;
    std::optional<Formula> m_bold, m_ruled;
    QList<int> m_indentSlots;          // per column, -1 when it does not indent; empty when none does
    QHash<int, std::shared_ptr<Formula>> m_expressions;   // by formula index
    ReportData m_data;
};

} // namespace

ReportDataBuilder::ReportDataBuilder(const ReportLayout &layout) : m_layout(layout)
{
}

ReportData ReportDataBuilder::build(const QList<ReportTable> &tables) const
{
    if (tables.size() != m_layout.tables.size())
        throw ReportError(ReportError::InvalidTableNumber,
                          QStringLiteral("The report %1 reads %2 table(s), %3 given.")
                              .arg(m_layout.name).arg(m_layout.tables.size()).arg(tables.size()));
    return Builder(m_layout, tables).run();
}
