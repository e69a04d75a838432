/*
 * Writes report pages as PDF objects through PdfFile, in a fixed order of calls: open, then one
 * beginPage/endPage pair per page, then finish. open reserves the catalog, page tree and resources
 * numbers. Each page buffers its lines and texts, then writes its content stream and page object.
 * finish writes fonts, resources, page tree, catalog and info. Drawing coordinates arrive in
 * device dots and become hundredths of a point from the bottom left. Sizes of one style share one
 * PdfFont, while each font key gets its own Face with metrics taken on an image set to the
 * canvas's resolution.
 */
#include "platform/report/reportpdfcanvas.h"

#include <QDateTime>

namespace {

// A texts shorter than its box by this share is not measured again to be cut: Qt's shaped
// width differs from the sum of design advances by far less.
constexpr qreal kSureFit = 0.02;

// The size is left out, so a 10-point and a 12-point font of the same families, weight and slant
// map to one PdfFont.
QString styleKey(const QFont &font)
{
    return font.families().join(QLatin1Char(',')) + QLatin1Char('/') + QString::number(font.weight())
           + (font.italic() ? QLatin1String("/i") : QLatin1String(""));
}

} // namespace

ReportPdfCanvas::ReportPdfCanvas(qreal dpi)
    : m_dpi(dpi), m_scale(72.0 / dpi), m_device(1, 1, QImage::Format_RGB32)
{
    // QImage stores resolution per metre: 300 dpi gives 300 / 0.0254 ≈ 11811.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

ReportPdfCanvas::~ReportPdfCanvas() = default;

bool ReportPdfCanvas::embeds(const QFont &font)
{
    return TrueTypeFont::fromRawFont(QRawFont::fromFont(font)).has_value();
}

bool ReportPdfCanvas::open(const QString &path)
{
    if (!m_file.open(path))
        return false;
    // Reserving these numbers first lets every page object point to the page tree and the
    // resources before finish writes them.
    m_catalog = m_file.reserve();
    m_pages = m_file.reserve();
    m_resources = m_file.reserve();
    return true;
}

void ReportPdfCanvas::beginPage(const QSizeF &size)
{
    m_page = size;
    // Emptied, the buffers keep their room for the next page.
    m_lines.resize(0);
    m_texts.resize(0);
    // Lines end square, as a painter's pen does.
    m_lines.append("2 J\n");
    // -1 matches no pen width and a null font matches no font, so each page's content stream sets
    // its width and font again on first use.
    m_linesPen = -1;
    m_textFont = nullptr;
    // Text moves are relative (see showText), so they restart from the origin on each page.
    m_textX = m_textY = 0;
}

void ReportPdfCanvas::endPage()
{
    // All texts form one text object placed after the lines, so text is painted over the rules.
    m_lines.append("BT\n");
    m_lines.append(m_texts);
    m_lines.append("ET\n");
    const int contents = m_file.reserve();
    m_file.writeStream(contents, {}, m_lines);
    const int page = m_file.reserve();
    QByteArray out = "<< /Type /Page /Parent ";
    PdfFile::appendInteger(out, m_pages);
    out.append(" 0 R /MediaBox [0 0 ");
    PdfFile::appendNumber(out, m_page.width());
    out.append(' ');
    PdfFile::appendNumber(out, m_page.height());
    out.append("] /Resources ");
    PdfFile::appendInteger(out, m_resources);
    out.append(" 0 R /Contents ");
    PdfFile::appendInteger(out, contents);
    out.append(" 0 R >>");
    m_file.beginObject(page);
    m_file.write(out);
    m_file.endObject();
    // Kept in order for the page tree's Kids array in finish.
    m_pageObjects.push_back(page);
}

bool ReportPdfCanvas::finish()
{
    QByteArray out = "<< /ProcSet [/PDF /Text] /Font <<";
    // Fonts write their objects only here, after every page has been drawn.
    for (const auto &font : m_fonts) {
        font->write(m_file);
        out.append(' ');
        out.append(font->name());
        out.append(' ');
        PdfFile::appendInteger(out, font->number());
        out.append(" 0 R");
    }
    out.append(" >> >>");
    m_file.beginObject(m_resources);
    m_file.write(out);
    m_file.endObject();

    m_file.beginObject(m_pages);
    m_file.write("<< /Type /Pages /Count ");
    out.clear();
    PdfFile::appendInteger(out, qint64(m_pageObjects.size()));
    out.append(" /Kids [");
    m_file.write(out);
    // A line break follows every tenth page reference.
    for (size_t i = 0; i < m_pageObjects.size(); ++i) {
        out.clear();
        PdfFile::appendInteger(out, m_pageObjects[i]);
        out.append(i % 10 == 9 ? " 0 R\n" : " 0 R ");
        m_file.write(out);
    }
    m_file.write("] >>");
    m_file.endObject();

    m_file.beginObject(m_catalog);
    out = "<< /Type /Catalog /Pages ";
    PdfFile::appendInteger(out, m_pages);
    out.append(" 0 R >>");
    m_file.write(out);
    m_file.endObject();

    // The creation date is UTC, written as yyyyMMddHHmmss followed by Z.
    const int info = m_file.reserve();
    m_file.beginObject(info);
    m_file.write("<< /Creator (Tarvik) /Producer (Tarvik) /CreationDate (D:"
                 + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z) >>");
    m_file.endObject();
    return m_file.finish(m_catalog, info);
}

void ReportPdfCanvas::setFont(const QFont &font)
{
    if (m_face && font == m_font)
        return;
    const QString key = font.key();
    auto it = m_faces.find(key);
    if (it == m_faces.end()) {
        // A reference into m_byStyle: assigning pdfFont below fills the style entry, so other
        // sizes of this style find it.
        PdfFont *&pdfFont = m_byStyle[styleKey(font)];
        if (!pdfFont) {
            // Names count up as /F1, /F2, and so on, from the number of fonts made so far.
            const QByteArray name = "/F" + QByteArray::number(qsizetype(m_fonts.size()) + 1);
            std::unique_ptr<PdfFont> made = PdfFont::make(font, name, m_file.reserve());
            // When make fails, the style entry stays null and the Face holds no font; every draw
            // call then checks m_face->font and draws nothing.
            if (made) {
                pdfFont = made.get();
                m_fonts.push_back(std::move(made));
            }
        }
        it = m_faces.insert(key, Face{pdfFont, QFontMetricsF(font, &m_device)});
    }
    m_font = font;
    m_face = &*it;
    m_points = font.pointSizeF();
}

qreal ReportPdfCanvas::dots(qint64 units) const
{
    // units * points / unitsPerEm gives points, and dividing by m_scale gives dots. At 300 dpi
    // (m_scale 0.24), 1000 units of a 2048-unit font at 10 points are 4.88 points, or about 20.3
    // dots.
    return m_face && m_face->font ? units * m_points / m_scale / m_face->font->file().unitsPerEm() : 0;
}

void ReportPdfCanvas::drawLine(const QLineF &line)
{
    // The width operator is written only when the pen changed since the last line on this page,
    // converted from dots to points.
    if (m_penWidth != m_linesPen) {
        PdfFile::appendNumber(m_lines, m_penWidth * m_scale);
        m_lines.append(" w\n");
        m_linesPen = m_penWidth;
    }
    // Each line is its own path: move to, line to, stroke.
    PdfFile::appendHundredths(m_lines, pdfX(line.x1()));
    m_lines.append(' ');
    PdfFile::appendHundredths(m_lines, pdfY(line.y1()));
    m_lines.append(" m ");
    PdfFile::appendHundredths(m_lines, pdfX(line.x2()));
    m_lines.append(' ');
    PdfFile::appendHundredths(m_lines, pdfY(line.y2()));
    m_lines.append(" l S\n");
}

void ReportPdfCanvas::drawText(const QRectF &box, Qt::Alignment align, const QString &text)
{
    if (!m_face || !m_face->font || text.isEmpty())
        return;
    const PdfFont::Shown shown = m_face->font->shown(text);
    showText(alignedX(box, align, shown), centredBaseline(box), shown);
}

qreal ReportPdfCanvas::alignedX(const QRectF &box, Qt::Alignment align, const PdfFont::Shown &shown) const
{
    return ReportCanvas::alignedLeft(box.left(), box.width() - dots(shown.width), align);
}

qreal ReportPdfCanvas::centredBaseline(const QRectF &box)
{
    return ReportCanvas::centredBaseline(box, ascent(), descent());
}

void ReportPdfCanvas::drawElidedText(const QRectF &box, Qt::Alignment align, const QString &text)
{
    if (!m_face || !m_face->font || text.isEmpty())
        return;
    // Cutting uses Qt's metrics at the canvas's resolution, as a printer would.
    const QString cut = elided(text, box.width());
    const PdfFont::Shown shown = m_face->font->shown(cut, true);
    showText(alignedX(box, align, shown), centredBaseline(box), shown);
}

void ReportPdfCanvas::drawText(const QPointF &baseline, const QString &text)
{
    if (m_face && m_face->font && !text.isEmpty())
        showText(baseline.x(), baseline.y(), m_face->font->shown(text, true));
}

void ReportPdfCanvas::showText(qreal x, qreal baseline, const PdfFont::Shown &shown)
{
    // Tf is written only when the font or the size differs from the last text on this page.
    if (m_textFont != m_face->font || m_textPoints != m_points) {
        m_texts.append(m_face->font->name());
        m_texts.append(' ');
        PdfFile::appendNumber(m_texts, m_points);
        m_texts.append(" Tf\n");
        m_textFont = m_face->font;
        m_textPoints = m_points;
    }
    // Each text moves from where the last one started.
    const qint64 px = pdfX(x), py = pdfY(baseline);
    // Td moves relative to the start of the previous text, so only the difference is written: a
    // text 1200 hundredths below the last one at the same x writes 0 and -1200 hundredths.
    PdfFile::appendHundredths(m_texts, px - m_textX);
    m_texts.append(' ');
    PdfFile::appendHundredths(m_texts, py - m_textY);
    m_texts.append(" Td ");
    m_face->font->append(m_texts, shown);
    m_texts.append('\n');
    m_textX = px;
    m_textY = py;
}

qreal ReportPdfCanvas::ascent()
{
    return m_face && m_face->font ? dots(m_face->font->file().ascender()) : 0;
}

qreal ReportPdfCanvas::descent()
{
    // The descender is negated to give a positive depth below the baseline.
    return m_face && m_face->font ? dots(-m_face->font->file().descender()) : 0;
}

qreal ReportPdfCanvas::advance(const QString &text)
{
    return m_face && m_face->font && !text.isEmpty() ? dots(m_face->font->shown(text, true).width) : 0;
}

QString ReportPdfCanvas::elided(const QString &text, qreal width)
{
    // Text is returned uncut when its design width with 2% to spare fits: a 98-dot text fits a
    // 100-dot box, since 98 * 1.02 = 99.96. With no font, advance is 0, so text also comes back as
    // is.
    if (text.isEmpty() || !m_face || advance(text) * (1 + kSureFit) <= width)
        return text;
    return m_face->metrics.elidedText(text, Qt::ElideRight, width);
}
