#include "platform/report/reportdocument.h"

#include "platform/report/reportfont.h"
#include "platform/report/reportlinespool.h"

namespace {

constexpr qreal kPointsPerMm = 72.0 / 25.4;
constexpr qreal kLineSpacing = 1.5;

// Takes up to `amount` from the given widths, each giving in proportion to what it can
// give (its width above its floor); returns what is still missing.
qreal takeWidth(QList<qreal> &widths, const QList<qreal> &floors, const QList<int> &columns, qreal amount)
{
    qreal spare = 0;
    for (int c : columns)
        spare += qMax<qreal>(0, widths.at(c) - floors.at(c));
    if (amount <= 0 || spare <= 0)
        return amount;
    const qreal share = qMin<qreal>(1, amount / spare);
    for (int c : columns)
        widths[c] -= qMax<qreal>(0, widths.at(c) - floors.at(c)) * share;
    return amount - qMin(amount, spare);
}

} // namespace

ReportDocument::ReportDocument(ReportLayout layout, const ReportData &data, const QDate &printDate)
    : ReportDocument(
          std::move(layout),
          [&data](const ReportLineSink &sink) {
              for (ReportLine line : data.lines)
                  sink(std::move(line));
          },
          printDate)
{
}

ReportDocument::ReportDocument(ReportLayout layout, const std::function<void(const ReportLineSink &)> &produce,
                               const QDate &printDate)
    : m_layout(std::move(layout)), m_lines(std::make_unique<ReportLineSpool>()), m_printDate(printDate)
{
    QList<qreal> widths(m_layout.columns.size(), 0);
    // Per wrap column: the widest text of a detail line and the largest indent, so that
    // when even those fit every detail line is one line high without measuring it again.
    QList<qreal> widestWrap(m_layout.columns.size(), 0), widestIndent(m_layout.columns.size(), 0);
    QList<bool> keep;
    QList<int> groupLevels;
    produce([&](ReportLine &&line) {
        measureWhole(line, widths);
        if (line.kind == ReportLine::Kind::Detail)
            measureWrapped(line, widestWrap, widestIndent);
        m_heights << (line.kind == ReportLine::Kind::Detail
                          ? bodyLineHeight()
                          : bodyLineHeight() * (line.kind == ReportLine::Kind::ReportFooter ? 1.6 : 1.3));
        // A group's header and the opening lines printed with it keep with the line after them.
        keep << (line.kind == ReportLine::Kind::GroupHeader || (line.kind == ReportLine::Kind::Detail && line.opening));
        switch (line.kind) {
        case ReportLine::Kind::GroupHeader: groupLevels << line.level; break;
        case ReportLine::Kind::GroupFooter: groupLevels << -line.level; break;
        case ReportLine::Kind::ReportFooter: groupLevels << -1; break;
        default: groupLevels << 0; break;
        }
        if (line.kind == ReportLine::Kind::GroupHeader && line.level == 1)
            m_groupHeads << qMakePair(line.text, m_lines->size());
        m_lines->append(line);
    });
    fitColumns(widths);
    if (!allDetailsFit(widestWrap, widestIndent))
        m_lines->forEach([this](qsizetype i, const ReportLine &line) {
            if (line.kind == ReportLine::Kind::Detail)
                m_heights[i] = detailHeight(line);
        });
    const qreal available = pageSize().height() - 2 * margin() - headerHeight() - footerHeight();
    m_pages = paginate(m_heights, keep, available, groupLevels);
}

ReportDocument::~ReportDocument() = default;

qsizetype ReportDocument::lineCount() const
{
    return m_lines->size();
}

ReportLine ReportDocument::line(qsizetype index) const
{
    return m_lines->at(index);
}

QList<ReportLine> ReportDocument::lines() const
{
    return m_lines->range(0, m_lines->size());
}

QList<ReportLine> ReportDocument::pageLines(int page) const
{
    const ReportPage &p = m_pages.at(page);
    return m_lines->range(p.first, p.count);
}

// Widens each column that must print whole to the widest text of this line, with its
// reserve (wrap columns are left at 0).
void ReportDocument::measureWhole(const ReportLine &line, QList<qreal> &widths)
{
    const QList<ReportLayout::Column> &columns = m_layout.columns;
    const bool detail = line.kind == ReportLine::Kind::Detail;
    const bool bold = !detail || line.bold;
    for (int c = 0; c < line.cells.size() && c < columns.size(); ++c) {
        if (columns.at(c).wrap && detail)
            continue;
        // An indented cell needs its indent beside its text (statement lines by level).
        const qreal indent = c < line.indents.size() ? line.indents.at(c) * kPointsPerMm : 0;
        widths[c] = qMax(widths.at(c), indent + m_measure.reservedWidth(line.cells.at(c), m_layout.fontSize, bold));
    }
}

// Keeps the widest text (with its reserve) and the largest indent of each wrap column.
void ReportDocument::measureWrapped(const ReportLine &line, QList<qreal> &widths, QList<qreal> &indents)
{
    const QList<ReportLayout::Column> &columns = m_layout.columns;
    for (int c = 0; c < line.cells.size() && c < columns.size(); ++c) {
        if (!columns.at(c).wrap)
            continue;
        widths[c] = qMax(widths.at(c), m_measure.reservedWidth(line.cells.at(c), m_layout.fontSize, line.bold));
        if (c < line.indents.size())
            indents[c] = qMax(indents.at(c), line.indents.at(c));
    }
}

// Whether no detail line wraps: the cells print at the body size and each wrap column's
// widest text fits beside its largest indent.
bool ReportDocument::allDetailsFit(const QList<qreal> &widths, const QList<qreal> &indents) const
{
    if (cellFontSize() != m_layout.fontSize)
        return false;
    for (int c = 0; c < m_layout.columns.size(); ++c) {
        if (!m_layout.columns.at(c).wrap)
            continue;
        if (widths.at(c) > m_spans.at(c).second - 2 * kCellPadding - indentWithin(c, indents.at(c)))
            return false;
    }
    return true;
}

void ReportDocument::fitColumns(const QList<qreal> &text)
{
    const QList<ReportLayout::Column> &columns = m_layout.columns;
    const qreal content = pageSize().width() - 2 * margin();
    QList<qreal> widths, needs, floors;
    QList<int> wrapColumns, wholeColumns;
    qreal least = 0, used = 0, wholeText = 0;
    for (int c = 0; c < columns.size(); ++c) {
        widths << columns.at(c).width * kPointsPerMm;
        needs << text.at(c) + 2 * kCellPadding;
        floors << (columns.at(c).wrap ? qMin(widths.at(c), kWrapFloor) : needs.at(c));
        (columns.at(c).wrap ? wrapColumns : wholeColumns) << c;
        least += floors.at(c);
        used += widths.at(c);
        wholeText += columns.at(c).wrap ? 0 : text.at(c);
    }
    if (least > content && wholeText > 0) {
        // Even with the free text at its floor the whole values do not fit: smaller cells.
        const qreal room = content - (least - wholeText);
        m_cellScale = qMax<qreal>(0.05, room / wholeText);
        for (int c : wholeColumns)
            widths[c] = text.at(c) * m_cellScale + 2 * kCellPadding;
        for (int c : wrapColumns)
            widths[c] = floors.at(c);
    } else {
        qreal missing = 0;
        for (int c : wholeColumns) {
            missing += qMax<qreal>(0, needs.at(c) - widths.at(c));
            widths[c] = qMax(widths.at(c), needs.at(c));
        }
        missing -= qMin(missing, qMax<qreal>(0, content - used));
        missing = takeWidth(widths, floors, wrapColumns, missing);
        takeWidth(widths, floors, wholeColumns, missing);
    }
    qreal x = margin();
    for (qreal w : widths) {
        m_spans << qMakePair(x, w);
        x += w;
    }
}

qreal ReportDocument::detailHeight(const ReportLine &line) const
{
    qsizetype textLines = 1;
    for (int c = 0; c < line.cells.size() && c < m_layout.columns.size(); ++c)
        textLines = qMax(textLines, wrappedCell(line, c).size());
    return bodyLineHeight() * textLines;
}

QStringList ReportDocument::wrappedCell(const ReportLine &line, int column) const
{
    if (line.kind != ReportLine::Kind::Detail || column >= line.cells.size() || !m_layout.columns.at(column).wrap)
        return {};
    const QString &text = line.cells.at(column);
    const qreal room = m_spans.at(column).second - 2 * kCellPadding - cellIndent(line, column);
    if (m_measure.reservedWidth(text, cellFontSize(), line.bold) <= room)
        return {};
    return wrapText(text, room, line.bold);
}

// Breaks a text at blanks (a word wider than the column at any character) into lines of
// the given width; past kMaxWrapLines the rest is cut with an ellipsis.
QStringList ReportDocument::wrapText(const QString &text, qreal width, bool bold) const
{
    const qreal size = cellFontSize();
    auto fits = [&](const QString &t) { return m_measure.reservedWidth(t, size, bold) <= width; };
    QStringList lines;
    QString current;
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (fits(joined)) {
            current = joined;
            continue;
        }
        if (!current.isEmpty())
            lines << current;
        while (!fits(word) && word.size() > 1) {
            qsizetype n = word.size() - 1;
            while (n > 1 && !fits(word.left(n)))
                --n;
            lines << word.left(n);
            word = word.mid(n);
        }
        current = word;
    }
    if (!current.isEmpty())
        lines << current;
    if (lines.size() > kMaxWrapLines) {
        const QString rest = QStringList(lines.mid(kMaxWrapLines - 1)).join(QLatin1Char(' '));
        lines = lines.mid(0, kMaxWrapLines - 1);
        lines << m_measure.elided(rest, size, bold, width);
    }
    return lines;
}

qreal ReportDocument::cellIndent(int line, int column) const
{
    return cellIndent(m_lines->at(line), column);
}

qreal ReportDocument::cellIndent(const ReportLine &line, int column) const
{
    const QList<qreal> &indents = line.indents;
    if (column >= indents.size() || column >= m_spans.size())
        return 0;
    return indentWithin(column, indents.at(column));
}

qreal ReportDocument::indentWithin(int column, qreal millimetres) const
{
    return qMin(millimetres * kPointsPerMm, m_spans.at(column).second / 2);
}

QStringList ReportDocument::cellLines(int line, int column) const
{
    return cellLines(m_lines->at(line), column);
}

QStringList ReportDocument::cellLines(const ReportLine &line, int column) const
{
    QStringList wrapped = wrappedCell(line, column);
    if (!wrapped.isEmpty())
        return wrapped;
    return column < line.cells.size() ? QStringList{line.cells.at(column)} : QStringList();
}

QSizeF ReportDocument::pageSize() const
{
    const QSizeF a4(210 * kPointsPerMm, 297 * kPointsPerMm);
    return m_layout.orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

qreal ReportDocument::margin() const
{
    return m_layout.margin * kPointsPerMm;
}

qreal ReportDocument::textHeight(const ReportLayout::Text &text) const
{
    return (text.size > 0 ? text.size : m_layout.fontSize) * kLineSpacing;
}

QList<QList<ReportLayout::Text>> ReportDocument::textLines(const QList<ReportLayout::Text> &texts)
{
    QList<QList<ReportLayout::Text>> lines;
    for (const ReportLayout::Text &t : texts) {
        if (t.sameLine && !lines.isEmpty())
            lines.last() << t;
        else
            lines << QList<ReportLayout::Text>{t};
    }
    return lines;
}

qreal ReportDocument::textLineHeight(const QList<ReportLayout::Text> &line) const
{
    qreal h = 0;
    for (const ReportLayout::Text &t : line)
        h = qMax(h, textHeight(t));
    return h;
}

qreal ReportDocument::columnHeadingHeight() const
{
    return m_layout.fontSize * kLineSpacing * 1.4;
}

qreal ReportDocument::headerHeight() const
{
    qreal h = 0;
    for (const auto &line : textLines(m_layout.pageHeader))
        h += textLineHeight(line);
    return h + m_layout.fontSize * 0.5 + columnHeadingHeight();
}

qreal ReportDocument::footerHeight() const
{
    qreal h = m_layout.pageFooter.isEmpty() ? 0 : m_layout.fontSize;
    for (const auto &line : textLines(m_layout.pageFooter))
        h += textLineHeight(line);
    return h;
}

qreal ReportDocument::bodyLineHeight() const
{
    return m_layout.fontSize * kLineSpacing;
}

qreal ReportDocument::lineHeight(int line) const
{
    return m_heights.at(line);
}

QList<QPair<QString, int>> ReportDocument::groupIndex() const
{
    QList<QPair<QString, int>> index;
    int page = 0;
    for (const auto &[text, line] : m_groupHeads) {
        while (page + 1 < m_pages.size() && m_pages.at(page + 1).first <= line)
            ++page;
        index << qMakePair(text, page);
    }
    return index;
}

QList<ReportPage> ReportDocument::paginate(const QList<qreal> &heights, const QList<bool> &keepWithNext,
                                           qreal available, const QList<int> &groupLevels)
{
    QList<ReportPage> pages;
    ReportPage page;
    qreal used = 0;
    // The header line of each group open before line i, by level from the outermost; -1
    // where a group prints no header.
    QList<int> open;
    const auto levelOf = [&groupLevels](int line) { return line < groupLevels.size() ? groupLevels.at(line) : 0; };
    const auto newPage = [&](int first) {
        pages << page;
        page = ReportPage{first, 0};
        // A header that opens a group at the top of the page ends the repeat at its level.
        const int level = levelOf(first);
        page.continued = level > 0 ? open.mid(0, level - 1) : open;
        page.continued.removeAll(-1);
        used = 0;
        for (int header : std::as_const(page.continued))
            used += heights.at(header);
    };
    // A line stays on the page of the next one when it is kept with it, or when the next
    // one is a footer: a total never starts a page without the last line it adds up.
    const auto joined = [&](int line) { return keepWithNext.at(line) || levelOf(line + 1) < 0; };
    int i = 0;
    while (i < heights.size()) {
        // A run of lines that must stay together: headers and the line after them, the
        // last line of a group and its footers.
        int end = i;
        qreal runHeight = heights.at(end);
        while (end + 1 < heights.size() && joined(end))
            runHeight += heights.at(++end);
        if (page.count > 0 && used + runHeight > available)
            newPage(i);
        // Lines are placed one by one, so a run taller than a page still breaks.
        for (; i <= end; ++i) {
            if (page.count > 0 && used + heights.at(i) > available)
                newPage(i);
            used += heights.at(i);
            ++page.count;
            const int level = levelOf(i);
            if (level > 0) {
                open.resize(level - 1, -1);
                open << i;
            } else if (level < 0) {
                open.resize(qMin<qsizetype>(open.size(), -level - 1));
            }
        }
    }
    pages << page;
    return pages;
}
