/*
 * Turns a report layout and its tables into report lines. Each row of the first table is joined
 * with the matching rows of the later, looked-up tables into one flat record whose fields sit at
 * fixed slots (FieldSlots). Records that pass the selection formula are either walked at once or,
 * when the layout groups or sorts, gathered by RecordSorter and drained in order. Builder binds
 * every formula, template, link and total to slots before it reads a row, so a bad name stops the
 * report before any line reaches the sink. The walk sends group footers, group headers and detail
 * lines to the sink while keeping counts and money totals, then ends with the report footer.
 */
#include "platform/report/reportdata.h"

#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <memory>

#include "core/amountoverflow.h"
#include "platform/report/reporterror.h"
#include "platform/report/spoolfile.h"

namespace {

using Record = QVector<FormulaValue>;

// Where each field of the layout's tables sits in a joined record.
class FieldSlots
{
public:
    // Table i's first slot is the sum of the widths of the tables before it. With tables of 3, 2
    // and 4 columns the offsets are 0, 3 and 5, and the record width is 9.
    FieldSlots(const ReportLayout &layout, const QList<QStringList> &columns) : m_layout(layout), m_columns(columns)
    {
        int offset = 0;
        for (const QStringList &c : columns) {
            m_offsets << offset;
            offset += int(c.size());
        }
        m_width = offset;
    }

    // Tables are matched by name without case, in layout order, so the first table with that name
    // wins. A FormulaError thrown here is turned into a ReportError naming the place by the
    // caller's failIn.
    int tableOf(const FieldName &f) const
    {
        for (int i = 0; i < m_layout.tables.size(); ++i)
            if (m_layout.tables.at(i).name.compare(f.table, Qt::CaseInsensitive) == 0)
                return i;
        throw FormulaError(QStringLiteral("This field name is not known: %1.").arg(f.toString()));
    }

    // Finds the first column of the field's table whose name matches without case.
    int columnOf(const FieldName &f) const
    {
        const QStringList &columns = m_columns.at(tableOf(f));
        int column = -1;
        for (int i = 0; i < columns.size() && column < 0; ++i)
            if (columns.at(i).compare(f.field, Qt::CaseInsensitive) == 0)
                column = i;
        if (column < 0)
            throw FormulaError(QStringLiteral("This field name is not known: %1.").arg(f.toString()));
        return column;
    }

    // With the offsets above, the second column of the second table is slot 3 + 1 = 4.
    int slot(const FieldName &f) const { return m_offsets.at(tableOf(f)) + columnOf(f); }
    int offset(int table) const { return m_offsets.at(table); }
    int width() const { return m_width; }

private:
    // A reference: the layout must outlive these slots, as it does inside Builder.
    const ReportLayout &m_layout;
    const QList<QStringList> m_columns;
    QList<int> m_offsets;
    int m_width = 0;
};

// Join keys compare as the formulas compare: texts without case and trailing blanks.
QString joinKey(const FormulaValue &v)
{
    // The leading letter keeps types apart, so the text "5" never joins the number 5. Numbers and
    // booleans share 'n' and compare by cents. A null value gives the empty key, which
    // Link::matches never looks up, so a null link field matches no row.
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
    // Reached only for a type not listed above; the empty key then matches nothing.
    return QString();
}

// What a total adds up for each record: a field's slot, or else a formula (its index).
struct TotalSource
{
    // Exactly one of the two is set by totalSources; addTotals reads the slot when it is not -1,
    // and the formula otherwise.
    int slot = -1;
    int formula = -1;
};

// The text a date format last gave, for the date and time it was given: a listing prints
// the same day on many lines in a row.
struct FormattedDate
{
    QDate date;
    QTime time;
    QString text;
};

// A template with the slot of each of its fields, printed from one record.
struct BoundText
{
    const TextTemplate *text = nullptr;
    QList<int> fieldSlots;             // per part; -1 for parts that are not fields
    QList<int> formulas;               // per part: the formula's index; -1 for other parts
    QList<ValueFormat> formats;     // per part: the format of the field's column
    // Held by a shared pointer so that copies of a BoundText share one cache, and so that
    // formatted, which is static and gets the BoundText as const, can still update it.
    std::shared_ptr<QList<FormattedDate>> lastDates = std::make_shared<QList<FormattedDate>>();   // per part
};

// Sorts records stably by their keys (slot, ascending) as the formulas order values,
// holding at most `run` records: beyond that, each full run is sorted and written to a
// temporary file, and the runs are merged (on equal keys the earlier run first). Each
// record's keys are made ready for comparing once (FormulaSortKey), not at every compare.
class RecordSorter
{
public:
    // The run size is at least 1: ReportDataBuilder raises any smaller value.
    RecordSorter(QList<QPair<int, bool>> keys, int run) : m_keys(std::move(keys)), m_run(run) {}

    // With a run of 1000, adding the 1000th held record writes all 1000, sorted, to a new
    // temporary file and empties memory.
    void add(Record &&record)
    {
        m_records.push_back(std::move(record));
        if (qsizetype(m_records.size()) >= m_run)
            spill();
    }

    // With no spilled runs the records are sorted in memory and handed out directly. Otherwise the
    // records still held become the last run, so the merge sees every record, and the runs stay in
    // the order they were written.
    void drain(const std::function<void(const Record &)> &each)
    {
        if (m_files.empty()) {
            for (int i : sortedOrder())
                each(m_records[size_t(i)]);
            m_records.clear();
            return;
        }
        if (!m_records.empty())
            spill();
        merge(each);
    }

private:
    // left counts the records still unread in the file; reading stops when it reaches zero, not at
    // the end of the file.
    struct Run
    {
        std::unique_ptr<QTemporaryFile> file;
        qsizetype left = 0;
    };

    // A record's keys, one per sort key.
    void makeKeys(const Record &record, FormulaSortKey *keys) const
    {
        // keys must have room for one FormulaSortKey per sort key.
        for (qsizetype k = 0; k < m_keys.size(); ++k)
            keys[k] = FormulaSortKey(record.at(m_keys.at(k).first));
    }

    // The bool of each key is true for ascending; a descending key turns the comparison round.
    // Equal keys give false, so a stable sort keeps equal records in their order of arrival.
    bool less(const FormulaSortKey *a, const FormulaSortKey *b) const
    {
        for (qsizetype k = 0; k < m_keys.size(); ++k) {
            const int c = FormulaSortKey::compare(a[k], b[k]);
            if (c != 0)
                return m_keys.at(k).second ? c < 0 : c > 0;
        }
        return false;
    }

    // The records held, as indexes in sorted order.
    std::vector<int> sortedOrder()
    {
        const size_t width = size_t(m_keys.size());
        // The room of the keys is kept from run to run.
        std::vector<FormulaSortKey> &keys = m_runKeys;
        keys.clear();
        keys.resize(m_records.size() * width);
        for (size_t i = 0; i < m_records.size(); ++i)
            makeKeys(m_records[i], keys.data() + i * width);
        std::vector<int> order(m_records.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        // Indexes are sorted rather than the records themselves, so no record is moved; the keys
        // are found by index times width.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return less(keys.data() + size_t(a) * width, keys.data() + size_t(b) * width);
        });
        return order;
    }

    void spill()
    {
        // left is taken from the held count before the records are cleared below.
        Run run{std::make_unique<QTemporaryFile>(), qsizetype(m_records.size())};
        if (!run.file->open())
            throw ReportError(ReportError::DatabaseError, QStringLiteral("Cannot write a temporary file to sort the report."));
        {
            // The writer is scoped so its buffered output is flushed into the file before the file
            // itself is flushed and rewound.
            SpoolWriter out(*run.file);
            for (int i : sortedOrder()) {
                const Record &r = m_records[size_t(i)];
                // Each record is written as its count of values followed by the values; readRecord
                // reads them back in that order.
                out.put(qint32(r.size()));
                for (const FormulaValue &v : r)
                    out.putValue(v);
            }
            out.flush();
        }
        if (!run.file->flush())
            throw ReportError(ReportError::DatabaseError, QStringLiteral("Cannot write a temporary file to sort the report."));
        // Rewound so that the merge reads the run from its start.
        run.file->seek(0);
        m_files.push_back(std::move(run));
        m_records.clear();
    }

    static bool readRecord(Run &run, SpoolReader &in, Record &record)
    {
        if (run.left == 0)
            return false;
        --run.left;
        const qint32 size = in.get<qint32>();
        record.resize(size);
        for (qint32 i = 0; i < size; ++i)
            record[i] = in.getValue();
        return true;
    }

    // Merges by scanning the head of every live run and taking the smallest. Because the
    // comparison is strict and the scan goes in run order, on equal keys the earlier run wins, so
    // the whole sort stays stable. Each record costs one pass over the runs.
    void merge(const std::function<void(const Record &)> &each)
    {
        const size_t n = m_files.size();
        const size_t width = size_t(m_keys.size());
        std::vector<std::unique_ptr<SpoolReader>> readers;
        std::vector<Record> heads(n);
        std::vector<FormulaSortKey> keys(n * width);
        std::vector<bool> live(n);
        // Loads the next record of run i and its keys; a run with nothing left is marked not live
        // and is skipped from then on.
        const auto next = [&](size_t i) {
            live[i] = readRecord(m_files[i], *readers[i], heads[i]);
            if (live[i])
                makeKeys(heads[i], keys.data() + i * width);
        };
        for (size_t i = 0; i < n; ++i) {
            readers.push_back(std::make_unique<SpoolReader>(*m_files[i].file));
            next(i);
        }
        for (;;) {
            int best = -1;
            for (size_t i = 0; i < n; ++i)
                if (live[i] && (best < 0 || less(keys.data() + i * width, keys.data() + size_t(best) * width)))
                    best = int(i);
            if (best < 0)
                break;
            each(heads[size_t(best)]);
            next(size_t(best));
        }
        // Destroying the QTemporaryFile objects removes their files, as their auto-remove setting
        // is on by default.
        m_files.clear();
    }

    QList<QPair<int, bool>> m_keys;
    int m_run;
    std::vector<Record> m_records;
    std::vector<FormulaSortKey> m_runKeys;
    std::vector<Run> m_files;
};

class Builder
{
public:
    // columns holds the first table's columns followed by those of each lookup table, in layout
    // order; lookups are the layout's tables from the second on.
    Builder(const ReportLayout &layout, const QList<QStringList> &columns, const QList<ReportTable> &lookups,
            int sortRun)
        : m_layout(layout), m_lookups(lookups), m_slots(layout, columns), m_sortRun(sortRun)
    {
    }

    // Everything is bound before the first row is read. sortKeys fills the group slots that
    // closeGroups needs, and bindBands fills the total sources that startWalk sizes its totals
    // from, so these steps keep this order. The result is the number of records walked, that is,
    // joined and selected records, not rows read.
    int run(const ReportRowSource &rows, const ReportLineSink &sink)
    {
        m_sink = &sink;
        bindFormulas();
        bindLinks();
        bindSelection();
        const QList<QPair<int, bool>> keys = sortKeys();
        bindBands();
        startWalk();
        QVector<FormulaValue> row;
        QList<Record> joinedRecords;
        // Without grouping or sorting each record is walked as soon as its row is joined;
        // joinedRecords is reused for every row.
        if (keys.isEmpty()) {
            while (readRow(rows, row)) {
                join(row, joinedRecords);
                for (const Record &r : std::as_const(joinedRecords))
                    if (selected(r))
                        step(r);
            }
        } else {
            // With keys, selected records are moved into the sorter and nothing is walked until
            // every row has been read.
            RecordSorter sorter(keys, m_sortRun);
            while (readRow(rows, row)) {
                join(row, joinedRecords);
                for (Record &r : joinedRecords)
                    if (selected(r))
                        sorter.add(std::move(r));
            }
            sorter.drain([this](const Record &r) { step(r); });
        }
        finishWalk();
        return m_recordCount;
    }

private:
    // Marked noreturn so that callers may end a catch block with it without returning a value.
    [[noreturn]] static void failIn(const QString &where, const FormulaError &e, const QString &text = QString())
    {
        throw formulaReportError(where, e, text);
    }

    // Each looked-up table indexed by its link, with the slot of the field it links from.
    struct Link
    {
        // from is the slot of the field the link reads in the joined record; offset is the first
        // slot of the linked table's columns.
        int from = 0;
        int offset = 0;
        const ReportTable *table = nullptr;
        // Join key of the linked column mapped to the indexes of the looked-up rows, in table
        // order; a key found on several rows gives several matches.
        QHash<QString, QList<int>> index;
        // The matches of texts met so far, by the text as read (saves making the key).
        mutable QHash<QString, const QList<int> *> byText;

        // Texts are looked up first by their stored text in byText, which avoids building the key
        // again. A cached pointer refers to an entry of this same link's index, or to the shared
        // empty list. When the cache passes 4096 entries it is emptied whole and filled again as
        // texts recur.
        const QList<int> &matches(const FormulaValue &v) const
        {
            static const QList<int> none;
            const bool text = v.type() == FormulaValue::Type::Text;
            if (text) {
                const auto known = byText.constFind(v.storedText());
                if (known != byText.cend())
                    return **known;
            }
            const QString key = joinKey(v);
            const auto found = key.isEmpty() ? index.cend() : index.constFind(key);
            const QList<int> *m = found == index.cend() ? &none : &*found;
            if (text) {
                if (byText.size() > 4096)
                    byText.clear();
                byText.insert(v.storedText(), m);
            }
            return *m;
        }
    };

    // The next row of the first table, read into room for the whole joined record.
    bool readRow(const ReportRowSource &rows, QVector<FormulaValue> &row) const
    {
        // Reserves room for the whole joined record so that a source filling the row in place
        // leaves join's resize to full width nothing to reallocate.
        row.reserve(m_slots.width());
        return rows(row);
    }

    // Each table after the first must link from a field of an earlier table to one of its own
    // columns. Then by the time join reaches a link, the field it reads is already filled. With
    // three tables, table 2 may link from table 0 or 1, but not from itself.
    void bindLinks()
    {
        for (int t = 1; t < m_layout.tables.size(); ++t) {
            const ReportLayout::Table &spec = m_layout.tables.at(t);
            Link link;
            int to = 0;
            try {
                link.from = m_slots.slot(*spec.linkFrom);
                if (m_slots.tableOf(*spec.linkFrom) >= t || m_slots.tableOf(*spec.linkTo) != t)
                    throw FormulaError(QStringLiteral("A table links to an earlier table: %1 = %2.")
                                           .arg(spec.linkFrom->toString(), spec.linkTo->toString()));
                to = m_slots.columnOf(*spec.linkTo);
            } catch (const FormulaError &e) {
                failIn(QStringLiteral("of the link of table %1").arg(spec.name), e);
            }
            // The lookups list leaves out the first table, hence t - 1.
            link.table = &m_lookups.at(t - 1);
            link.offset = m_slots.offset(t);
            for (int i = 0; i < link.table->rows.size(); ++i)
                link.index[joinKey(link.table->rows.at(i).at(to))] << i;
            m_links << link;
        }
    }

    // The records of one row of the first table: one, or one per match of a linked table.
    // The row is taken.
    void join(QVector<FormulaValue> &row, QList<Record> &out) const
    {
        // The row's values move into the first record, and resizing pads the lookup slots with
        // default values. Slots of a table that finds no match stay that way.
        out.clear();
        Record first = std::move(row);
        first.resize(m_slots.width());
        out << std::move(first);
        for (const Link &link : m_links) {
            // One record with at most one match (a code looked up by its name): in place.
            if (out.size() == 1) {
                const QList<int> &matches = link.matches(out.first().at(link.from));
                if (matches.size() == 1) {
                    const Record &lookup = link.table->rows.at(matches.first());
                    std::copy(lookup.cbegin(), lookup.cend(), out.first().begin() + link.offset);
                }
                if (matches.size() <= 1)
                    continue;
            }
            // General case: each record becomes one record per match. A record with no match is
            // kept once, so unmatched rows still print. One order row whose product link matches
            // three rows becomes three records.
            QList<Record> next;
            for (Record &r : out) {
                const QList<int> &matches = link.matches(r.at(link.from));
                if (matches.isEmpty()) {
                    next << std::move(r);
                    continue;
                }
                // The last match takes the record itself; earlier ones take copies.
                for (qsizetype k = 0; k < matches.size(); ++k) {
                    Record joinedRecord;
                    if (k + 1 < matches.size())
                        joinedRecord = r;
                    else
                        joinedRecord = std::move(r);
                    const Record &lookup = link.table->rows.at(matches.at(k));
                    std::copy(lookup.cbegin(), lookup.cend(), joinedRecord.begin() + link.offset);
                    next << std::move(joinedRecord);
                }
            }
            out = std::move(next);
        }
    }

    // An unknown name is a FormulaError, so callers can name the place before it becomes a
    // ReportError.
    int formulaIndex(const QString &name) const
    {
        const int i = m_layout.formulaIndex(name);
        if (i < 0)
            throw FormulaError(QStringLiteral("This formula name is not known: {@%1}.").arg(name));
        return i;
    }

    // The formulas that read fields, each bound to the joined record and to the formulas
    // it reads.
    void bindFormulas()
    {
        // The three vectors are indexed by formula. Entries of value formulas, those with an empty
        // expression, are left empty; formulaValue returns their value without reading them.
        m_expressions.resize(m_layout.formulas.size());
        m_memo.resize(m_layout.formulas.size());
        m_memoStamps.resize(m_layout.formulas.size());
        for (int i = 0; i < m_layout.formulas.size(); ++i) {
            const FormulaAssignment &f = m_layout.formulas.at(i);
            if (f.expression.isEmpty())
                continue;
            try {
                auto formula = std::make_shared<Formula>(Formula::parse(f.expression));
                formula->bind([this](const FieldName &field) { return m_slots.slot(field); });
                // Every formula a formula reads is checked here, so an unknown name is reported
                // against this formula during binding rather than in the middle of the walk.
                for (const QString &name : formula->formulaNames())
                    formulaIndex(name);
                bindFormulaNames(*formula);
                m_expressions[i] = formula;
            } catch (const FormulaError &e) {
                failIn(QStringLiteral("of the formula @%1").arg(f.name), e, f.expression);
            }
        }
    }

    // Formula references by index; a name the layout does not know stays a name, refused
    // when it is read.
    void bindFormulaNames(Formula &formula) const
    {
        formula.bindFormulas([this](const QString &name) { return m_layout.formulaIndex(name); });
    }

    // What a formula reads while it is evaluated for a record.
    struct Reading
    {
        // depth is the nesting of formula reads; test starts it at -1, so a formula read by a
        // selection or row formula starts at 0.
        const Builder *builder;
        const Record *record;
        int depth;
    };

    // The context captures the Reading by reference, so it may be used only while that Reading
    // exists, as it is within one evaluate or test call. With no record every field reads as a
    // null value.
    Formula::Context contextFor(const Reading &reading) const
    {
        Formula::Context context;
        context.field = [record = reading.record](int slot) { return record ? record->at(slot) : FormulaValue(); };
        context.formula = [&reading](const QString &other) {
            return reading.builder->formulaValue(other, reading.record, reading.depth + 1);
        };
        context.formulaAt = [&reading](int other) {
            return reading.builder->formulaValue(other, reading.record, reading.depth + 1);
        };
        return context;
    }

    // A formula's value for a record (none for the page header and footer); a formula that
    // reads other formulas reads them for the same record.
    FormulaValue formulaValue(const QString &name, const Record *record, int depth = 0) const
    {
        return formulaValue(formulaIndex(name), record, depth);
    }

    // The same by the formula's index. The values for the record being walked are kept
    // until the next one: a formula printed and added up is worked out once.
    FormulaValue formulaValue(int i, const Record *record, int depth = 0) const
    {
        const FormulaAssignment &f = m_layout.formulas.at(i);
        if (f.expression.isEmpty())
            return f.value;
        const bool walked = record && record == m_walked;
        if (walked && m_memoStamps[size_t(i)] == m_stamp)
            return m_memo[size_t(i)];
        // More than 16 nested formula reads are reported as a formula reading itself. A formula
        // that reads itself fails once the depth reaches 17.
        if (depth > 16)
            failIn(QStringLiteral("of the formula @%1").arg(f.name),
                   FormulaError(QStringLiteral("The formula refers to itself.")), f.expression);
        const Reading reading{this, record, depth};
        try {
            FormulaValue v = m_expressions[size_t(i)]->evaluate(contextFor(reading));
            if (walked) {
                m_memo[size_t(i)] = v;
                m_memoStamps[size_t(i)] = m_stamp;
            }
            return v;
        } catch (const FormulaError &e) {
            failIn(QStringLiteral("of the formula @%1").arg(f.name), e, f.expression);
        }
    }

    // A blank selection leaves m_selection empty, and every record is then selected.
    void bindSelection()
    {
        if (m_layout.selection.trimmed().isEmpty())
            return;
        try {
            m_selection = Formula::parse(m_layout.selection);
            m_selection->bind([this](const FieldName &f) { return m_slots.slot(f); });
            bindFormulaNames(*m_selection);
        } catch (const FormulaError &e) {
            failIn(QStringLiteral("<Record_Selection>"), e, m_layout.selection);
        }
    }

    bool selected(const Record &record) const
    {
        return !m_selection || test(*m_selection, record, QStringLiteral("<Record_Selection>"));
    }

    // A yes-or-no formula for one record; a fault is told as being in `where`.
    bool test(const Formula &formula, const Record &record, const QString &where) const
    {
        const Reading reading{this, &record, -1};
        try {
            return formula.test(contextFor(reading));
        } catch (const FormulaError &e) {
            failIn(where, e, formula.text());
        }
    }

    // Group fields come first, in group order, then the sort fields. Records therefore arrive
    // grouped from the outermost level inward and sorted within the innermost group.
    QList<QPair<int, bool>> sortKeys()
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
        // These slots were already found without error in the loop above, so this loop cannot
        // throw.
        for (const ReportLayout::Group &g : m_layout.groups)
            m_groupSlots << m_slots.slot(g.condition.field);
        return keys;
    }

    // Fills three lists in step with the template's parts, indexed by the part number the renderer
    // passes back. A field shown in a layout column takes that column's format; any other part
    // gets an empty format.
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
                b.formulas << (p.kind == TextTemplate::Part::Kind::Formula ? formulaIndex(p.text) : -1);
            }
        } catch (const FormulaError &e) {
            failIn(where, e);
        }
        // One date cache entry per part.
        b.lastDates->resize(b.formats.size());
        return b;
    }

    // In a column's own template every part takes the column's format, whatever the field.
    void bindBands()
    {
        for (const ReportLayout::Column &c : m_layout.columns) {
            BoundText b = bind(c.value, QStringLiteral("of the column %1").arg(c.heading));
            for (int i = 0; i < b.formats.size(); ++i)
                b.formats[i] = c.format;
            m_columns << b;
        }
        for (const ReportLayout::Group &g : m_layout.groups) {
            // A group without a header gets an empty BoundText, which renders to a null string;
            // step prints a header only when the group has one.
            m_headers << (g.header ? bind(g.header->text, QStringLiteral("of a group header")) : BoundText());
            m_footers << bind(g.footer.label, QStringLiteral("of a group footer"));
            m_totalSources << totalSources(g.footer);
        }
        m_reportFooter = bind(m_layout.reportFooter.label, QStringLiteral("of the report footer"));
        m_reportTotalSources = totalSources(m_layout.reportFooter);
        m_bold = rowFormula(m_layout.boldRows, QStringLiteral("<Bold_Rows>"));
        m_ruled = rowFormula(m_layout.ruledRows, QStringLiteral("<Ruled_Rows>"));
        m_opening = rowFormula(m_layout.openingRows, QStringLiteral("<Opening_Rows>"));
        bindIndents();
    }

    std::optional<Formula> rowFormula(const QString &text, const QString &where) const
    {
        if (text.trimmed().isEmpty())
            return std::nullopt;
        try {
            Formula f = Formula::parse(text);
            f.bind([this](const FieldName &field) { return m_slots.slot(field); });
            bindFormulaNames(f);
            return f;
        } catch (const FormulaError &e) {
            failIn(where, e, text);
        }
    }

    // When no column indents, m_indentSlots is emptied, so detail lines then carry no indents at
    // all.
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

    // With no formula no row is set apart.
    bool accepts(const std::optional<Formula> &formula, const Record &record) const
    {
        return formula && test(*formula, record, QStringLiteral("of the rows set apart"));
    }

    // A field part totals that field's slot; any other part is taken as the name of a formula.
    QList<TotalSource> totalSources(const ReportLayout::Footer &footer) const
    {
        QList<TotalSource> out;
        try {
            for (const TextTemplate::Part &p : footer.totals)
                out << (p.kind == TextTemplate::Part::Kind::Field ? TotalSource{m_slots.slot(p.field), -1}
                                                                  : TotalSource{-1, formulaIndex(p.text)});
        } catch (const FormulaError &e) {
            failIn(QStringLiteral("of a total"), e);
        }
        return out;
    }

    // A value in the format of a part; a date-time the part printed just before gives the
    // same text again.
    static QString formatted(const BoundText &b, int part, const FormulaValue &v)
    {
        // Only date-times are cached. Repeated lines of the same date and time reuse the text, and
        // any other value is formatted every time.
        const ValueFormat &format = b.formats.at(part);
        if (format.isEmpty())
            return v.displayText();
        if (v.type() != FormulaValue::Type::DateTime)
            return format.apply(v);
        const QDateTime d = v.dateTimeValue();
        FormattedDate &last = (*b.lastDates)[part];
        if (last.text.isNull() || last.date != d.date() || last.time != d.time())
            last = FormattedDate{d.date(), d.time(), format.apply(v)};
        return last.text;
    }

    // count is what Count parts print: zero for headers and details, the group's or report's
    // record count for footers. With no record every field prints as a null value.
    QString render(const BoundText &b, const Record *record, int count) const
    {
        if (!b.text)
            return QString();
        struct Printing
        {
            const Builder *builder;
            const BoundText *bound;
            const Record *record;
            int count;
        } printing{this, &b, record, count};
        return b.text->render([&printing](const TextTemplate::Part &p, int part) {
            const BoundText &b = *printing.bound;
            switch (p.kind) {
            case TextTemplate::Part::Kind::Field: {
                const FormulaValue &v = printing.record ? printing.record->at(b.fieldSlots.at(part)) : FormulaValue();
                return formatted(b, part, v);
            }
            case TextTemplate::Part::Kind::Formula:
                return formatted(b, part, printing.builder->formulaValue(b.formulas.at(part), printing.record));
            case TextTemplate::Part::Kind::Count:
                return QString::number(printing.count);
            default:
                return QString();
            }
        });
    }

    // One count and one list of zero amounts per group level, each list with one amount per total
    // of that level's footer.
    void startWalk()
    {
        const int levels = int(m_layout.groups.size());
        m_counts = QList<int>(levels, 0);
        for (int l = 0; l < levels; ++l)
            m_totals << QList<MoneyAmount>(m_totalSources.at(l).size());
        m_reportTotals = QList<MoneyAmount>(m_reportTotalSources.size());
    }

    // One record in report order: the footers of the groups it closes, the headers of the
    // groups it opens, its detail line; its amounts go into the running totals.
    void step(const Record &record)
    {
        // The record is marked walked and the stamp raised first, so formulas read for its
        // headers, detail line and totals are worked out once.
        m_walked = &record;
        ++m_stamp;
        const int levels = int(m_layout.groups.size());
        const bool first = m_recordCount == 0;
        // With groups region then city, a previous record (North, Oslo) followed by (North,
        // Bergen) changes at level 1. That closes the city footer, resets the city count and
        // totals and prints the city header, while the region group stays open.
        const int changed = first ? 0 : firstChangedLevel(m_previous, record);
        // For the first record the level is 0, nothing is closed, and every header is printed.
        if (!first && changed < levels)
            closeGroups(changed, m_previous, m_counts, m_totals);
        for (int l = changed; l < levels; ++l) {
            m_counts[l] = 0;
            m_totals[l].fill(MoneyAmount());
            if (m_layout.groups.at(l).header)
                (*m_sink)(groupHeader(l, record));
        }
        (*m_sink)(detail(record));
        for (int l = 0; l < levels; ++l) {
            ++m_counts[l];
            addTotals(m_totals[l], m_totalSources.at(l), record);
        }
        addTotals(m_reportTotals, m_reportTotalSources, record);
        // Cleared because the reference stops being valid after this call; the memo no longer
        // applies.
        m_walked = nullptr;
        // A copy is kept because a group footer prints the last record of its group only after the
        // next record has arrived.
        m_previous = record;
        ++m_recordCount;
    }

    // Closes every open group, then prints the report footer. With no records the footer has no
    // record, so its fields print as null values and its count is 0.
    void finishWalk()
    {
        const bool none = m_recordCount == 0;
        if (!none)
            closeGroups(0, m_previous, m_counts, m_totals);
        (*m_sink)(footer(ReportLine::Kind::ReportFooter, 0, m_reportFooter, m_layout.reportFooter,
                         none ? nullptr : &m_previous, m_recordCount, m_reportTotals));
    }

    // Returns the first group level whose field differs between the two records, or the number of
    // levels when none does.
    int firstChangedLevel(const Record &previous, const Record &record) const
    {
        for (int l = 0; l < m_groupSlots.size(); ++l)
            if (FormulaValue::sortCompare(previous.at(m_groupSlots.at(l)), record.at(m_groupSlots.at(l))) != 0)
                return l;
        return int(m_groupSlots.size());
    }

    // Footers close from the innermost level out to from. A footer with neither label parts nor
    // totals prints no line. Footer levels are numbered from 1.
    void closeGroups(int from, const Record &last, const QList<int> &counts, const QList<QList<MoneyAmount>> &totals)
    {
        for (int l = int(m_groupSlots.size()) - 1; l >= from; --l) {
            const ReportLayout::Footer &spec = m_layout.groups.at(l).footer;
            if (spec.label.parts().isEmpty() && spec.totals.isEmpty())
                continue;
            (*m_sink)(footer(ReportLine::Kind::GroupFooter, l + 1, m_footers.at(l), spec, &last, counts.at(l),
                             totals.at(l)));
        }
    }

    // Header levels are numbered from 1, as footer levels are.
    ReportLine groupHeader(int level, const Record &record) const
    {
        ReportLine line;
        line.kind = ReportLine::Kind::GroupHeader;
        line.level = level + 1;
        line.text = render(m_headers.at(level), &record, 0);
        return line;
    }

    // An indent field's whole part gives the level, and level 1 has no indent. A value of 3 is 300
    // cents, so the level is 3; with a step of 12 the indent is (3 - 1) * 12 = 24. Levels below 1,
    // and columns without an indent field, give 0.
    ReportLine detail(const Record &record) const
    {
        ReportLine line;
        for (const BoundText &b : m_columns)
            line.cells << render(b, &record, 0);
        line.bold = accepts(m_bold, record);
        line.ruled = accepts(m_ruled, record);
        line.opening = accepts(m_opening, record);
        for (int c = 0; c < m_indentSlots.size(); ++c) {
            const int slot = m_indentSlots.at(c);
            const qint64 level = slot < 0 ? 0 : record.at(slot).numberValue().cents() / 100;
            line.indents << qMax<qint64>(0, level - 1) * m_layout.columns.at(c).indentStep;
        }
        return line;
    }

    // A value that is neither null nor a number stops the report. A sum beyond the range of an
    // amount throws AmountOverflow, which build turns into a ReportError.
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

    // There is one cell per layout column, all empty except the columns of the totals. sums lines
    // up with spec.totals because both were built from the same list of parts.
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

    // The layout and lookups are references: they must outlive the Builder, which build creates
    // for one run only.
    const ReportLayout &m_layout;
    const QList<ReportTable> &m_lookups;
    FieldSlots m_slots;
    int m_sortRun;
    QList<Link> m_links;
    std::optional<Formula> m_selection;
    QList<int> m_groupSlots;
    QList<BoundText> m_columns, m_headers, m_footers;
    QList<QList<TotalSource>> m_totalSources;
    BoundText m_reportFooter;
    QList<TotalSource> m_reportTotalSources;
    std::optional<Formula> m_bold, m_ruled, m_opening;
    QList<int> m_indentSlots;          // per column, -1 when it does not indent; empty when none does
    std::vector<std::shared_ptr<Formula>> m_expressions;   // by formula index; none for values
    // The formula values of the record being walked (m_walked), those of stamp m_stamp.
    const Record *m_walked = nullptr;
    quint64 m_stamp = 0;
    // Mutable because formulaValue is const yet fills the memo.
    mutable std::vector<FormulaValue> m_memo;
    mutable std::vector<quint64> m_memoStamps;
    const ReportLineSink *m_sink = nullptr;
    // The walk: the record before, the open groups' counts and totals, the report's totals.
    Record m_previous;
    int m_recordCount = 0;
    QList<int> m_counts;
    QList<QList<MoneyAmount>> m_totals;
    QList<MoneyAmount> m_reportTotals;
};

// Adds the fields of the given table only, keeping the first spelling met and dropping later names
// equal without case.
void addFields(QStringList &out, const QList<FieldName> &fields, const QString &table)
{
    for (const FieldName &f : fields)
        if (f.table.compare(table, Qt::CaseInsensitive) == 0 && !out.contains(f.field, Qt::CaseInsensitive))
            out << f.field;
}

// The fields a formula's text names; none when it cannot be read (binding says why).
QList<FieldName> formulaFields(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    try {
        return Formula::parse(text).fields();
    } catch (const FormulaError &) {
        return {};
    }
}

} // namespace

// A sort run below 1 is raised to 1, so every run holds at least one record.
ReportDataBuilder::ReportDataBuilder(const ReportLayout &layout, int sortRun)
    : m_layout(layout), m_sortRun(qMax(1, sortRun))
{
}

// Feeds the first table's rows one by one as the row source, joins the remaining tables as
// lookups, and collects every line into data.lines.
ReportData ReportDataBuilder::build(const QList<ReportTable> &tables) const
{
    // Checked before tables.first() is read, so the first table exists whenever the layout names
    // one.
    if (tables.size() != m_layout.tables.size())
        throw ReportError(ReportError::InvalidTableNumber,
                          QStringLiteral("The report %1 reads %2 table(s), %3 given.")
                              .arg(m_layout.name).arg(m_layout.tables.size()).arg(tables.size()));
    ReportData data;
    qsizetype next = 0;
    const QList<QVector<FormulaValue>> &rows = tables.first().rows;
    data.recordCount = build(tables.first().columns,
                             [&](QVector<FormulaValue> &row) {
                                 if (next >= rows.size())
                                     return false;
                                 row = rows.at(next++);
                                 return true;
                             },
                             tables.mid(1), [&data](ReportLine &&line) { data.lines << std::move(line); });
    return data;
}

// The streaming form: rows come from the source and lines go to the sink as they are made, so a
// sorted report holds at most one sort run of records in memory.
int ReportDataBuilder::build(const QStringList &firstColumns, const ReportRowSource &rows,
                             const QList<ReportTable> &lookups, const ReportLineSink &sink) const
{
    if (lookups.size() + 1 != m_layout.tables.size())
        throw ReportError(ReportError::InvalidTableNumber,
                          QStringLiteral("The report %1 reads %2 table(s), %3 given.")
                              .arg(m_layout.name).arg(m_layout.tables.size()).arg(lookups.size() + 1));
    // The first table's columns come first, so slots follow layout order.
    QList<QStringList> columns{firstColumns};
    for (const ReportTable &t : lookups)
        columns << t.columns;
    try {
        // A fresh Builder per call: the bound state and the walk's totals start empty each time.
        return Builder(m_layout, columns, lookups, m_sortRun).run(rows, sink);
    } catch (const AmountOverflow &e) {
        // A total or a formula's sum beyond the range of an amount stops the report with
        // the words of the database's own sum, as a read that overflows there does.
        throw ReportError(ReportError::DatabaseError, e.message());
    }
}

// Lists the fields of one layout table that any part of the layout names: links, sorting, groups,
// footers, the row formulas, formulas, columns, indents and page texts. Each name appears once, in
// the order first met. table indexes the layout's tables.
QStringList ReportDataBuilder::fieldsRead(int table) const
{
    const QString name = m_layout.tables.at(table).name;
    QStringList out;
    for (const ReportLayout::Table &t : m_layout.tables) {
        if (t.linkFrom)
            addFields(out, {*t.linkFrom}, name);
        if (t.linkTo)
            addFields(out, {*t.linkTo}, name);
    }
    for (const SortField &s : m_layout.sortFields)
        addFields(out, {s.field}, name);
    for (const ReportLayout::Group &g : m_layout.groups) {
        addFields(out, {g.condition.field}, name);
        if (g.header)
            addFields(out, g.header->text.fields(), name);
        addFields(out, g.footer.label.fields(), name);
        for (const TextTemplate::Part &p : g.footer.totals)
            if (p.kind == TextTemplate::Part::Kind::Field)
                addFields(out, {p.field}, name);
    }
    addFields(out, m_layout.reportFooter.label.fields(), name);
    for (const TextTemplate::Part &p : m_layout.reportFooter.totals)
        if (p.kind == TextTemplate::Part::Kind::Field)
            addFields(out, {p.field}, name);
    // Row formulas and formulas are parsed only to find their fields; one that cannot be parsed
    // adds none here.
    for (const QString &text : {m_layout.selection, m_layout.boldRows, m_layout.ruledRows, m_layout.openingRows})
        addFields(out, formulaFields(text), name);
    for (const FormulaAssignment &f : m_layout.formulas)
        addFields(out, formulaFields(f.expression), name);
    for (const ReportLayout::Column &c : m_layout.columns) {
        addFields(out, c.value.fields(), name);
        if (c.indentBy)
            addFields(out, {*c.indentBy}, name);
    }
    // Page header and footer texts count too, so their fields are listed as read.
    for (const ReportLayout::Text &t : m_layout.pageHeader + m_layout.pageFooter)
        addFields(out, t.text.fields(), name);
    return out;
}
