/*
 * Draws rows of text cells onto A4 PDF pages through libharu when it is built in; otherwise it
 * only reports success. The constructor loads the fonts. row() opens a page when none is open or
 * the next line would not fit, and newPage() writes the header texts, the headings and the page
 * number. save() closes the open text block and writes the file. m_top is the distance from the
 * page's top edge, drawn at height - m_top; without libharu, pages() stays 0.
 */
#include "pdffloor.h"

#include <QFile>

#ifdef TARVIK_HAVE_HPDF
#include <hpdf.h>
#endif

namespace {
// A point is 1/72 inch, so a 20 mm column is about 56.7 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPadding = 3;
} // namespace

#ifdef TARVIK_HAVE_HPDF
struct PdfFloor::Writer
{
    // The document, fonts and current page stay out of the header; the destructor frees the
    // document along with everything it holds.
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    HPDF_Font font = nullptr, bold = nullptr;
    HPDF_Page page = nullptr;
    ~Writer() { HPDF_Free(doc); }
};

static HPDF_Font loadFont(HPDF_Doc doc, const char *file, const char *fallback)
{
    // A DejaVu file found here is embedded with WinAnsiEncoding; if it is missing or fails to
    // load, the named built-in font is used.
    const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(file);
    if (QFile::exists(path))
        if (const char *name = HPDF_LoadTTFontFromFile(doc, QFile::encodeName(path).constData(), HPDF_TRUE))
            return HPDF_GetFont(doc, name, "WinAnsiEncoding");
    return HPDF_GetFont(doc, fallback, nullptr);
}
#else
struct PdfFloor::Writer
{
};
#endif

PdfFloor::PdfFloor(bool landscape, double marginMm, double fontSize, std::vector<Column> columns, QStringList headings,
                   QStringList headerTexts)
    : m_writer(std::make_unique<Writer>()), m_landscape(landscape), m_margin(marginMm * kPointsPerMm),
      m_fontSize(fontSize), m_columns(std::move(columns)), m_headings(std::move(headings)), m_header(std::move(headerTexts))
{
#ifdef TARVIK_HAVE_HPDF
    HPDF_SetCompressionMode(m_writer->doc, HPDF_COMP_ALL);
    m_writer->font = loadFont(m_writer->doc, "DejaVuSans.ttf", "Helvetica");
    m_writer->bold = loadFont(m_writer->doc, "DejaVuSans-Bold.ttf", "Helvetica-Bold");
#endif
}

PdfFloor::~PdfFloor() = default;

bool PdfFloor::available()
{
#ifdef TARVIK_HAVE_HPDF
    return true;
#else
    return false;
#endif
}

void PdfFloor::newPage()
{
    ++m_pages;
#ifdef TARVIK_HAVE_HPDF
    Writer &w = *m_writer;
    // The previous page's text block must be closed before another page is added.
    if (w.page)
        HPDF_Page_EndText(w.page);
    w.page = HPDF_AddPage(w.doc);
    HPDF_Page_SetSize(w.page, HPDF_PAGE_SIZE_A4, m_landscape ? HPDF_PAGE_LANDSCAPE : HPDF_PAGE_PORTRAIT);
    const double height = HPDF_Page_GetHeight(w.page);
    HPDF_Page_BeginText(w.page);
    HPDF_Page_SetFontAndSize(w.page, w.bold, HPDF_REAL(m_fontSize));
    m_top = m_margin;
    for (const QString &t : std::as_const(m_header)) {
        m_top += m_fontSize * 1.5;
        HPDF_Page_TextOut(w.page, HPDF_REAL(m_margin), HPDF_REAL(height - m_top), t.toLatin1().constData());
    }
    // The headings sit 2.1 font sizes below the last header text, and the page number goes at the
    // bottom left, inside the margin.
    m_top += m_fontSize * 2.1;
    double x = m_margin;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        HPDF_Page_TextOut(w.page, HPDF_REAL(x + kPadding), HPDF_REAL(height - m_top), m_headings.value(int(c)).toLatin1().constData());
        x += m_columns[c].widthMm * kPointsPerMm;
    }
    HPDF_Page_TextOut(w.page, HPDF_REAL(m_margin), HPDF_REAL(m_margin),
                      QStringLiteral("Halaman %1").arg(m_pages).toLatin1().constData());
    HPDF_Page_SetFontAndSize(w.page, w.font, HPDF_REAL(m_fontSize));
#endif
}

void PdfFloor::row(const QStringList &cells)
{
#ifdef TARVIK_HAVE_HPDF
    Writer &w = *m_writer;
    const double line = m_fontSize * 1.5;
    // The limit uses A4 heights in points. At font size 10 with a 10 mm (28.35 pt) margin, a
    // portrait page takes rows while m_top + 15 stays within 785.3.
    if (!w.page || m_top + line > (m_landscape ? 595.0 : 842.0) - 2 * m_margin)
        newPage();
    m_top += line;
    const double height = HPDF_Page_GetHeight(w.page);
    double x = m_margin;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const double width = m_columns[c].widthMm * kPointsPerMm;
        const QByteArray text = cells.value(int(c)).toLatin1();
        if (!text.isEmpty()) {
            double at = x + kPadding;
            // Right-aligned text ends kPadding before the column's right edge, with its width
            // measured in the current font.
            if (m_columns[c].right)
                at = x + width - kPadding - HPDF_Page_TextWidth(w.page, text.constData());
            HPDF_Page_TextOut(w.page, HPDF_REAL(at), HPDF_REAL(height - m_top), text.constData());
        }
        x += width;
    }
#else
    Q_UNUSED(cells);
#endif
}

bool PdfFloor::save(const QString &path)
{
#ifdef TARVIK_HAVE_HPDF
    if (m_writer->page)
        HPDF_Page_EndText(m_writer->page);
    // Clearing the page makes a later row() open a new page rather than write into the closed text
    // block.
    m_writer->page = nullptr;
    return HPDF_SaveToFile(m_writer->doc, QFile::encodeName(path).constData()) == HPDF_OK;
#else
    Q_UNUSED(path);
    return true;
#endif
}
