#include "platform/report/reportrenderer.h"

#include "platform/report/reportfont.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

constexpr qreal kPadding = ReportDocument::kCellPadding;

QRectF scaled(qreal x, qreal y, qreal w, qreal h, qreal k)
{
    return QRectF(x * k, y * k, w * k, h * k);
}

// Draws one line of free text inside a box, cut short with an ellipsis when it does not fit.
void drawElided(QPainter &painter, const QRectF &box, Qt::Alignment align, const QString &text)
{
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    painter.drawText(box, int(align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip), shown);
}

// Draws a value whole: the document made its column wide enough.
void drawWhole(QPainter &painter, const QRectF &box, Qt::Alignment align, const QString &text)
{
    if (!text.isEmpty())
        painter.drawText(box, int(align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip), text);
}

} // namespace

QPageLayout ReportRenderer::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), m_doc.layout().orientation, QMarginsF(0, 0, 0, 0));
}

QString ReportRenderer::pageText(const ReportLayout::Text &text, int page) const
{
    const ReportLayout &layout = m_doc.layout();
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
            return i < 0 ? QString() : layout.formulas.at(i).value.displayText();
        }
        default:
            return QString();
        }
    });
}

// Each printed line of page header or footer texts: the texts of a line stand on one
// baseline, each at its own alignment across the whole width.
void ReportRenderer::paintTexts(QPainter &painter, const QList<ReportLayout::Text> &texts, qreal top, int page,
                                qreal k) const
{
    const qreal left = m_doc.margin();
    const qreal width = m_doc.pageSize().width() - 2 * left;
    for (const QList<ReportLayout::Text> &line : ReportDocument::textLines(texts)) {
        const qreal h = m_doc.textLineHeight(line);
        qreal ascent = 0, descent = 0;
        for (const ReportLayout::Text &t : line) {
            const QFontMetricsF metrics(reportFont(textSize(t), t.bold), painter.device());
            ascent = qMax(ascent, metrics.ascent());
            descent = qMax(descent, metrics.descent());
        }
        const qreal baseline = top * k + (h * k + ascent - descent) / 2;
        for (const ReportLayout::Text &t : line) {
            painter.setFont(reportFont(textSize(t), t.bold));
            const QFontMetricsF metrics(painter.font(), painter.device());
            const QString shown = metrics.elidedText(pageText(t, page), Qt::ElideRight, width * k);
            const qreal room = width * k - metrics.horizontalAdvance(shown);
            const qreal x = left * k + (t.align & Qt::AlignRight ? room : t.align & Qt::AlignHCenter ? room / 2 : 0);
            painter.drawText(QPointF(x, baseline), shown);
        }
        top += h;
    }
}

qreal ReportRenderer::textSize(const ReportLayout::Text &text) const
{
    return text.size > 0 ? text.size : m_doc.layout().fontSize;
}

qreal ReportRenderer::paintHeadings(QPainter &painter, qreal top, qreal k) const
{
    const ReportLayout &layout = m_doc.layout();
    const qreal h = m_doc.columnHeadingHeight();
    const auto spans = m_doc.columnSpans();
    painter.setFont(reportFont(layout.fontSize, true));
    for (int c = 0; c < layout.columns.size(); ++c) {
        const auto &[x, w] = spans.at(c);
        drawElided(painter, scaled(x + kPadding, top, w - 2 * kPadding, h, k), layout.columns.at(c).align,
                   layout.columns.at(c).heading);
    }
    const qreal left = m_doc.margin() * k;
    const qreal right = (spans.last().first + spans.last().second) * k;
    painter.drawLine(QLineF(left, top * k, right, top * k));
    painter.drawLine(QLineF(left, (top + h) * k, right, (top + h) * k));
    return top + h;
}

void ReportRenderer::paintLine(QPainter &painter, int index, qreal top, qreal k, bool continued) const
{
    const ReportLayout &layout = m_doc.layout();
    const ReportLine &line = m_doc.data().lines.at(index);
    const qreal h = m_doc.lineHeight(index);
    if (line.kind == ReportLine::Kind::Detail) {
        paintDetailLine(painter, index, top, k);
        return;
    }
    painter.setFont(reportFont(layout.fontSize, true));
    if (line.kind == ReportLine::Kind::GroupHeader) {
        const qreal indent = (line.level - 1) * layout.fontSize;
        const qreal width = m_doc.pageSize().width() - 2 * m_doc.margin() - indent;
        drawElided(painter, scaled(m_doc.margin() + kPadding + indent, top, width, h, k), Qt::AlignLeft,
                   continued ? line.text + ReportDocument::continuedMark : line.text);
        return;
    }
    paintFooterLine(painter, line, top, h, k);
}

// A detail line: each cell in its column, a wrapped free text on as many text lines as it
// needs, shifted right by its indent; a line set apart prints bold, a ruled one with a rule
// above each of its amounts.
void ReportRenderer::paintDetailLine(QPainter &painter, int index, qreal top, qreal k) const
{
    const ReportLayout &layout = m_doc.layout();
    const ReportLine &line = m_doc.data().lines.at(index);
    const auto &spans = m_doc.columnSpans();
    const qreal textHeight = m_doc.bodyLineHeight();
    painter.setFont(reportFont(m_doc.cellFontSize(), line.bold));
    for (int c = 0; c < line.cells.size() && c < spans.size(); ++c) {
        const auto &[x, w] = spans.at(c);
        const qreal indent = m_doc.cellIndent(index, c);
        if (line.ruled && !line.cells.at(c).isEmpty() && layout.columns.at(c).format.isNumber()) {
            const qreal rule = top + textHeight * 0.12;
            painter.drawLine(QLineF((x + kPadding) * k, rule * k, (x + w - kPadding) * k, rule * k));
        }
        const QStringList texts = m_doc.cellLines(index, c);
        for (int i = 0; i < texts.size(); ++i)
            drawWhole(painter,
                      scaled(x + kPadding + indent, top + i * textHeight, w - 2 * kPadding - indent, textHeight, k),
                      layout.columns.at(c).align, texts.at(i));
    }
}

// A footer: its label from the left up to the first total, the totals under their
// columns with a rule above each.
void ReportRenderer::paintFooterLine(QPainter &painter, const ReportLine &line, qreal top, qreal height,
                                     qreal k) const
{
    const ReportLayout &layout = m_doc.layout();
    const auto &spans = m_doc.columnSpans();
    qreal labelEnd = m_doc.pageSize().width() - m_doc.margin();
    for (int c = 0; c < line.cells.size(); ++c) {
        if (line.cells.at(c).isEmpty())
            continue;
        const auto &[x, w] = spans.at(c);
        labelEnd = qMin(labelEnd, x);
        const qreal rule = top + height * 0.12;
        painter.drawLine(QLineF((x + kPadding) * k, rule * k, (x + w - kPadding) * k, rule * k));
        painter.setFont(reportFont(m_doc.cellFontSize(), true));
        drawWhole(painter, scaled(x + kPadding, top, w - 2 * kPadding, height, k), layout.columns.at(c).align,
                  line.cells.at(c));
    }
    painter.setFont(reportFont(layout.fontSize, true));
    const qreal left = m_doc.margin() + kPadding;
    drawElided(painter, scaled(left, top, labelEnd - left - kPadding, height, k), Qt::AlignLeft, line.text);
}

void ReportRenderer::paintPage(QPainter &painter, int page, qreal dpi) const
{
    const qreal k = dpi / 72.0;
    const ReportLayout &layout = m_doc.layout();
    painter.save();
    painter.setPen(QPen(Qt::black, qMax<qreal>(1.0, 0.5 * k)));
    qreal top = m_doc.margin();
    paintTexts(painter, layout.pageHeader, top, page, k);
    for (const auto &line : ReportDocument::textLines(layout.pageHeader))
        top += m_doc.textLineHeight(line);
    top = paintHeadings(painter, top + layout.fontSize * 0.5, k);
    const ReportPage &range = m_doc.pages().at(page);
    for (int header : range.continued) {
        paintLine(painter, header, top, k, true);
        top += m_doc.lineHeight(header);
    }
    for (int i = range.first; i < range.first + range.count; ++i) {
        paintLine(painter, i, top, k);
        top += m_doc.lineHeight(i);
    }
    const qreal footerTop = m_doc.pageSize().height() - m_doc.margin() - m_doc.footerHeight() + layout.fontSize;
    paintTexts(painter, layout.pageFooter, footerTop, page, k);
    painter.restore();
}

QImage ReportRenderer::pageImage(int page, qreal dpi) const
{
    const QSizeF size = m_doc.pageSize() * (dpi / 72.0);
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, page, dpi);
    return image;
}

bool ReportRenderer::writePdf(const QString &path) const
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(pageLayout());
    writer.setCreator(QStringLiteral("Tarvik"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int p = 0; p < m_doc.pageCount(); ++p) {
        if (p > 0)
            writer.newPage();
        paintPage(painter, p, writer.resolution());
    }
    return painter.end();
}

bool ReportRenderer::print(QPrinter &printer, int from, int to) const
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout());
    from = qBound(1, from, m_doc.pageCount());
    to = qBound(from, to, m_doc.pageCount());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int p = from - 1; p < to; ++p) {
        if (p > from - 1)
            printer.newPage();
        paintPage(painter, p, printer.resolution());
    }
    return painter.end();
}
