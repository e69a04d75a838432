/*
 * Paints report pages onto a ReportCanvas. Positions are in points (1/72 inch) and are multiplied
 * by k = dpi/72, so one routine serves a PDF canvas and painter-backed canvases alike. paintPage
 * works down the sheet: page header texts, column headings with their rules, group headers carried
 * over from the previous page, this page's lines, then footer texts fixed to the bottom margin.
 * pageImage, writePdf, writePdfByPainter and print each set up a device and call paintPage once
 * per page. writePdf uses the painter route when the report font cannot be embedded in regular or
 * bold weight.
 */
#include "platform/report/reportrenderer.h"

#include "platform/report/reportfont.h"
#include "platform/report/reportpdfcanvas.h"
#include "platform/report/wholefile.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The inset that a cell's text keeps from each edge of its column span, in points before scaling.
constexpr qreal kPadding = ReportDocument::kCellPadding;
// Pages are laid out for a PDF file as for a printer of this resolution.
constexpr int kPdfDpi = 600;

// Turns a box in points into device units. With k = 600/72 ≈ 8.33, a box 10 points wide becomes
// about 83.3 units wide.
QRectF scaled(qreal x, qreal y, qreal w, qreal h, qreal k)
{
    return QRectF(x * k, y * k, w * k, h * k);
}

// Qt's PDF writer compresses each page through buffers of several megabytes. Served by
// fresh mappings (glibc's default for blocks that large) every page pays for new zeroed
// memory, which takes longer than the compression; kept in the heap they are reused.
void keepLargeBuffers()
{
#ifdef __GLIBC__
    // The static makes the mallopt calls run once per process, on the first PDF or print; later
    // calls do nothing. A 64 MiB mmap threshold keeps multi-megabyte blocks in the heap, and a
    // higher trim threshold keeps freed heap from being returned between pages.
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(kept);
#endif
}

} // namespace

// Draws a value whole: the document made its column wide enough.
void ReportRenderer::drawWhole(ReportCanvas &canvas, const QRectF &box, Qt::Alignment align, const QString &text) const
{
    // An empty cell draws nothing, so the canvas never lays out an empty string.
    if (!text.isEmpty())
        canvas.drawText(box, align, text);
}

QPageLayout ReportRenderer::pageLayout() const
{
    // Zero margins, because every position is measured from the sheet's corner and the document
    // applies its own margin.
    return QPageLayout(QPageSize(QPageSize::A4), m_doc.layout().orientation, QMarginsF(0, 0, 0, 0));
}

QString ReportRenderer::pageText(const ReportLayout::Text &text, int page) const
{
    const ReportLayout &layout = m_doc.layout();
    // Each template part is replaced by its value. Page numbers print 1-based, so index 0 prints
    // "1", and Pages is the document's full page count even when only a range is printed.
    return text.text.render([&](const TextTemplate::Part &p, int) {
        switch (p.kind) {
        case TextTemplate::Part::Kind::Page:
            return QString::number(page + 1);
        case TextTemplate::Part::Kind::Pages:
            return QString::number(m_doc.pageCount());
        case TextTemplate::Part::Kind::PrintDate:
            return m_doc.printDate().toString(QStringLiteral("dd/MM/yyyy"));
        case TextTemplate::Part::Kind::Formula: {
            const int i = layout.formulaIndex(p.text);
            // A formula name that the layout does not declare prints as empty text instead of
            // failing.
            return i < 0 ? QString() : layout.formulas.at(i).value.displayText();
        }
        default:
            return QString();
        }
    });
}

// Each printed line of page header or footer texts: the texts of a line stand on one
// baseline, each at its own alignment across the whole width.
void ReportRenderer::paintTexts(ReportCanvas &canvas, const QList<ReportLayout::Text> &texts, qreal top, int page,
                                qreal k) const
{
    const qreal left = m_doc.margin();
    const qreal width = m_doc.pageSize().width() - 2 * left;
    // Each printed line moves top down by its own height, in points.
    for (const QList<ReportLayout::Text> &line : ReportDocument::textLines(texts)) {
        const qreal h = m_doc.textLineHeight(line);
        // Takes the largest ascent and descent over every text of the line, so texts of different
        // sizes share one baseline.
        qreal ascent = 0, descent = 0;
        for (const ReportLayout::Text &t : line) {
            canvas.setFont(reportFont(textSize(t), t.bold));
            ascent = qMax(ascent, canvas.ascent());
            descent = qMax(descent, canvas.descent());
        }
        // Centres the ascent-plus-descent box in the line height. With h*k = 100, ascent 30 and
        // descent 10, the baseline is top*k + 60, which leaves 30 units above the text and 30
        // below.
        const qreal baseline = top * k + (h * k + ascent - descent) / 2;
        for (const ReportLayout::Text &t : line) {
            // The font is set again because the measuring loop left the last text's font on the
            // canvas.
            canvas.setFont(reportFont(textSize(t), t.bold));
            const QString shown = canvas.elided(pageText(t, page), width * k);
            // Room is the width left over after the elided text. alignedLeft uses it to place the
            // text from the left margin according to its alignment.
            const qreal room = width * k - canvas.advance(shown);
            canvas.drawText(QPointF(ReportCanvas::alignedLeft(left * k, room, t.align), baseline), shown);
        }
        top += h;
    }
}

qreal ReportRenderer::textSize(const ReportLayout::Text &text) const
{
    // A size of zero or less means the text takes the layout's font size.
    return text.size > 0 ? text.size : m_doc.layout().fontSize;
}

qreal ReportRenderer::paintHeadings(ReportCanvas &canvas, qreal top, qreal k) const
{
    const ReportLayout &layout = m_doc.layout();
    const qreal h = m_doc.columnHeadingHeight();
    // One (x, width) pair in points for each layout column, indexed by column.
    const auto spans = m_doc.columnSpans();
    canvas.setFont(reportFont(layout.fontSize, true));
    for (int c = 0; c < layout.columns.size(); ++c) {
        const auto &[x, w] = spans.at(c);
        canvas.drawElidedText(scaled(x + kPadding, top, w - 2 * kPadding, h, k), layout.columns.at(c).align,
                   layout.columns.at(c).heading);
    }
    const qreal left = m_doc.margin() * k;
    // The rules end at the right edge of the last column span, so they run under the columns only.
    const qreal right = (spans.last().first + spans.last().second) * k;
    canvas.drawLine(QLineF(left, top * k, right, top * k));
    canvas.drawLine(QLineF(left, (top + h) * k, right, (top + h) * k));
    // The body starts just below the lower rule.
    return top + h;
}

void ReportRenderer::paintLine(ReportCanvas &canvas, const ReportLine &line, qreal top, qreal h, qreal k,
                               bool continued) const
{
    const ReportLayout &layout = m_doc.layout();
    // A detail line picks its own font. Group headers and footers print bold at the layout's font
    // size.
    if (line.kind == ReportLine::Kind::Detail) {
        paintDetailLine(canvas, line, top, k);
        return;
    }
    canvas.setFont(reportFont(layout.fontSize, true));
    if (line.kind == ReportLine::Kind::GroupHeader) {
        // Each level after the first indents by one font size, so level 3 at a 10-point font
        // indents 20 points.
        const qreal indent = (line.level - 1) * layout.fontSize;
        const qreal width = m_doc.pageSize().width() - 2 * m_doc.margin() - indent;
        canvas.drawElidedText(scaled(m_doc.margin() + kPadding + indent, top, width, h, k), Qt::AlignLeft,
                   continued ? line.text + ReportDocument::continuedMark : line.text);
        return;
    }
    paintFooterLine(canvas, line, top, h, k);
}

// A detail line: each cell in its column, a wrapped free text on as many text lines as it
// needs, shifted right by its indent; a line set apart prints bold, a ruled one with a rule
// above each of its amounts.
void ReportRenderer::paintDetailLine(ReportCanvas &canvas, const ReportLine &line, qreal top, qreal k) const
{
    const ReportLayout &layout = m_doc.layout();
    const auto &spans = m_doc.columnSpans();
    // The height of one text line of a cell. The wrapped lines of a cell stack by this amount.
    const qreal textHeight = m_doc.bodyLineHeight();
    canvas.setFont(reportFont(m_doc.cellFontSize(), line.bold));
    // Bounded by both counts, so cells beyond the layout's columns are not drawn.
    for (int c = 0; c < line.cells.size() && c < spans.size(); ++c) {
        const auto &[x, w] = spans.at(c);
        const qreal indent = m_doc.cellIndent(line, c);
        // The rule goes only over non-empty number cells, 12% of a text line below the line's top:
        // 1.44 points for a 12-point line.
        if (line.ruled && !line.cells.at(c).isEmpty() && layout.columns.at(c).format.isNumber()) {
            const qreal rule = top + textHeight * 0.12;
            canvas.drawLine(QLineF((x + kPadding) * k, rule * k, (x + w - kPadding) * k, rule * k));
        }
        // cellLines gives the cell already broken into lines, and line i is drawn i text lines
        // down.
        const QStringList texts = m_doc.cellLines(line, c);
        for (int i = 0; i < texts.size(); ++i)
            drawWhole(canvas,
                      scaled(x + kPadding + indent, top + i * textHeight, w - 2 * kPadding - indent, textHeight, k),
                      layout.columns.at(c).align, texts.at(i));
    }
}

// A footer: its label from the left up to the first total, the totals under their
// columns with a rule above each.
void ReportRenderer::paintFooterLine(ReportCanvas &canvas, const ReportLine &line, qreal top, qreal height,
                                     qreal k) const
{
    const ReportLayout &layout = m_doc.layout();
    const auto &spans = m_doc.columnSpans();
    // labelEnd starts at the right margin and moves left to the start of the first non-empty
    // total. With totals at x = 300 and 420, the label box ends at 300 - kPadding.
    qreal labelEnd = m_doc.pageSize().width() - m_doc.margin();
    for (int c = 0; c < line.cells.size(); ++c) {
        if (line.cells.at(c).isEmpty())
            continue;
        const auto &[x, w] = spans.at(c);
        labelEnd = qMin(labelEnd, x);
        const qreal rule = top + height * 0.12;
        canvas.drawLine(QLineF((x + kPadding) * k, rule * k, (x + w - kPadding) * k, rule * k));
        // The font is set inside the loop, and the label's font is set afresh after it.
        canvas.setFont(reportFont(m_doc.cellFontSize(), true));
        drawWhole(canvas, scaled(x + kPadding, top, w - 2 * kPadding, height, k), layout.columns.at(c).align,
                  line.cells.at(c));
    }
    canvas.setFont(reportFont(layout.fontSize, true));
    const qreal left = m_doc.margin() + kPadding;
    canvas.drawElidedText(scaled(left, top, labelEnd - left - kPadding, height, k), Qt::AlignLeft, line.text);
}

void ReportRenderer::paintPage(QPainter &painter, int page, qreal dpi) const
{
    // save and restore keep the font and pen that the canvas sets from reaching the caller's
    // painter.
    painter.save();
    // Every painter canvas of this renderer gets the same m_cells, which is why it is mutable in
    // const methods.
    ReportPainterCanvas canvas(painter, m_cells, dpi);
    paintPage(canvas, page);
    painter.restore();
}

void ReportRenderer::paintPage(ReportCanvas &canvas, int page) const
{
    // At 600 dpi, k ≈ 8.33; at 72 dpi, k is 1.
    const qreal k = canvas.dpi() / 72.0;
    const ReportLayout &layout = m_doc.layout();
    // Half a point, but never under one device unit. At 72 dpi that gives 1, and at 600 dpi about
    // 4.17.
    canvas.setPenWidth(qMax<qreal>(1.0, 0.5 * k));
    qreal top = m_doc.margin();
    paintTexts(canvas, layout.pageHeader, top, page, k);
    // paintTexts returns no height, so the header height is summed here the same way it advances.
    for (const auto &line : ReportDocument::textLines(layout.pageHeader))
        top += m_doc.textLineHeight(line);
    // Leaves a gap of half a font size between the header texts and the headings.
    top = paintHeadings(canvas, top + layout.fontSize * 0.5, k);
    const ReportPage &range = m_doc.pages().at(page);
    // Group headers still open from the previous page are repeated first, marked as continued.
    for (int header : range.continued) {
        paintLine(canvas, m_doc.line(header), top, m_doc.lineHeight(header), k, true);
        top += m_doc.lineHeight(header);
    }
    const QList<ReportLine> lines = m_doc.pageLines(page);
    for (int i = 0; i < lines.size(); ++i) {
        // Heights are looked up by document line number, and pageLines starts at range.first.
        paintLine(canvas, lines.at(i), top, m_doc.lineHeight(range.first + i), k);
        top += m_doc.lineHeight(range.first + i);
    }
    // The footer sits one font size below the top of the footer band. On a page 842 points tall
    // with a 36-point margin, a 40-point footer and a 10-point font, it starts at 776.
    const qreal footerTop = m_doc.pageSize().height() - m_doc.margin() - m_doc.footerHeight() + layout.fontSize;
    paintTexts(canvas, layout.pageFooter, footerTop, page, k);
}

QImage ReportRenderer::pageImage(int page, qreal dpi) const
{
    // Pixels are points times dpi/72, so A4 at 96 dpi is about 794 by 1123.
    const QSizeF size = m_doc.pageSize() * (dpi / 72.0);
    QImage image(size.toSize(), QImage::Format_RGB32);
    // Dots per metre is dpi / 0.0254: 96 dpi gives 3780.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // RGB32 has no alpha channel and starts uninitialised, so the image is filled white like
    // paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, page, dpi);
    return image;
}

bool ReportRenderer::writePdf(const QString &path) const
{
    // The dedicated PDF canvas is used only when both the regular and bold report fonts can be
    // embedded.
    if (!ReportPdfCanvas::embeds(reportFont(m_doc.layout().fontSize, false))
        || !ReportPdfCanvas::embeds(reportFont(m_doc.layout().fontSize, true)))
        return writePdfByPainter(path);
    ReportPdfCanvas canvas(kPdfDpi);
    // If the file cannot be opened, no page is drawn.
    if (!canvas.open(path))
        return false;
    for (int p = 0; p < m_doc.pageCount(); ++p) {
        canvas.beginPage(m_doc.pageSize());
        paintPage(canvas, p);
        canvas.endPage();
    }
    // The result is whether the canvas could finish the file.
    return canvas.finish();
}

// Qt's PDF writer does not say when a write fails: the file it writes into does.
bool ReportRenderer::writePdfByPainter(const QString &path) const
{
    keepLargeBuffers();
    // The result needs both painter.end() and file.finish() to succeed.
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    // paintPage takes writer.resolution() below, so the page geometry follows what the writer
    // reports.
    writer.setResolution(kPdfDpi);
    writer.setPageLayout(pageLayout());
    writer.setCreator(QStringLiteral("Tarvik"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int p = 0; p < m_doc.pageCount(); ++p) {
        // The writer starts with one page, so a new page is added only before the second and later
        // pages.
        if (p > 0)
            writer.newPage();
        paintPage(painter, p, writer.resolution());
    }
    // end() comes first so the PDF is complete in the file before finish() runs. When end() fails,
    // finish() is not called.
    return painter.end() && file.finish();
}

bool ReportRenderer::print(QPrinter &printer, int from, int to) const
{
    keepLargeBuffers();
    // Full page puts the origin at the sheet's corner rather than at the printable area.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout());
    // Clamps from into 1..pageCount and to into from..pageCount. With 5 pages, 0..99 becomes 1..5
    // and 4..2 becomes 4..4.
    from = qBound(1, from, m_doc.pageCount());
    to = qBound(from, to, m_doc.pageCount());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Converts the 1-based range to 0-based page indexes.
    for (int p = from - 1; p < to; ++p) {
        if (p > from - 1)
            printer.newPage();
        paintPage(painter, p, printer.resolution());
    }
    return painter.end();
}
