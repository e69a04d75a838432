/*
 * Turns a font into a composite PDF font whose string bytes are two-byte glyph ids, tracking which
 * glyphs the document draws and which character each stands for. shown measures a text and picks a
 * path. Unkerned Latin-1 text goes through a 256-entry table built once; anything else goes
 * through a cached Run built by makeRun, kerned on request. append then writes the PDF string.
 * Both paths mark glyphs in m_used, so write, called after the text is drawn, emits widths, a
 * ToUnicode map and a font subset limited to those glyphs.
 */
#include "platform/report/pdffont.h"

#include "platform/report/pdffile.h"

#include <cstring>

namespace {

// Design units as thousandths of the text size, the unit of PDF font metrics.
void appendThousandths(QByteArray &out, qint64 units, int unitsPerEm)
{
    // Hundredths of a thousandth, rounded half away from zero: 1000 units at 2048 per em give
    // (100000000 + 1024) / 2048 = 48828, printed as 488.28.
    PdfFile::appendHundredths(out, (units * 100000 + (units >= 0 ? unitsPerEm / 2 : -unitsPerEm / 2)) / unitsPerEm);
}

void appendHex4(QByteArray &out, uint v)
{
    // Four upper-case hex digits of the low 16 bits, high nibble first: 300 gives 012C.
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.append(digits[(v >> shift) & 0xf]);
}

// One byte of a PDF literal string as written between its parentheses: a parenthesis or a
// backslash escaped, and a line end too, which a reader would take for a plain line feed.
int stringByte(char c, char *out)
{
    // Returns how many bytes it wrote, 1 or 2, so out needs room for two.
    switch (c) {
    case '(':
    case ')':
    case '\\':
        out[0] = '\\';
        out[1] = c;
        return 2;
    case '\r':
        out[0] = '\\';
        out[1] = 'r';
        return 2;
    case '\n':
        out[0] = '\\';
        out[1] = 'n';
        return 2;
    default:
        out[0] = c;
        return 1;
    }
}

void appendStringByte(QByteArray &out, char c)
{
    char bytes[2];
    out.append(bytes, stringByte(c, bytes));
}

} // namespace

PdfFont::PdfFont(const QRawFont &raw, TrueTypeFont file, QByteArray name, int number)
    : m_raw(raw), m_file(std::move(file)), m_name(std::move(name)), m_number(number),
      m_used(size_t(m_file.glyphCount()), false), m_characters(size_t(m_file.glyphCount()), 0)
{
    QString all;
    // All 256 characters go into one string, so the glyphs come from a single lookup.
    for (int c = 0; c < 256; ++c)
        all.append(c < 0x20 ? QChar(u' ') : QChar(c));   // one line: a tab or a line break prints as a blank
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(all);
    for (int c = 0; c < 256; ++c) {
        Latin1Glyph &e = m_latin1[c];
        // If the font returns other than one glyph per character, every entry falls back to glyph
        // 0 rather than pairing characters with the wrong glyphs.
        const quint32 g = glyphs.size() == 256 ? glyphs.at(c) : 0;
        e.glyph = quint16(g < quint32(m_file.glyphCount()) ? g : 0);
        e.advance = m_file.advance(e.glyph);
        // The glyph id as two escaped bytes, high byte first, up to 4 bytes in all; length says
        // how many of them are used.
        e.length = quint8(stringByte(char(e.glyph >> 8), e.bytes));
        e.length += quint8(stringByte(char(e.glyph & 0xff), e.bytes + e.length));
        // Control characters share the space glyph, so only characters from 0x20 on name a glyph
        // in the ToUnicode map, and the first character seen for a glyph wins.
        if (e.glyph != 0 && m_characters[e.glyph] == 0 && c >= 0x20)
            m_characters[e.glyph] = char32_t(c);
    }
}

std::unique_ptr<PdfFont> PdfFont::make(const QFont &font, QByteArray name, int number)
{
    QRawFont raw = QRawFont::fromFont(font);
    std::optional<TrueTypeFont> file = TrueTypeFont::fromRawFont(raw);
    if (!file || file->glyphCount() == 0)
        return nullptr;
    // One pixel per design unit, so advances and kerning from QRawFont come out in design units.
    raw.setPixelSize(file->unitsPerEm());
    return std::unique_ptr<PdfFont>(new PdfFont(raw, std::move(*file), std::move(name), number));
}

PdfFont::Shown PdfFont::shown(const QString &text, bool kerned)
{
    Shown shown;
    if (!kerned) {
        qint64 width = 0;
        bool latin1 = true;
        for (const QChar c : text) {
            // Any character beyond Latin-1 sends the text to the run cache.
            if (c.unicode() > 0xff) {
                latin1 = false;
                break;
            }
            width += m_latin1[c.unicode()].advance;
        }
        if (latin1) {
            shown.width = width;
            // Keeps a pointer to the caller's text, so that text must outlive the Shown until
            // append reads it; no glyph is marked used until then.
            shown.latin1 = &text;
            return shown;
        }
    }
    shown.run = &run(text, kerned);
    shown.width = shown.run->width;
    return shown;
}

void PdfFont::append(QByteArray &out, const Shown &shown)
{
    if (shown.run) {
        out.append(shown.run->shown);
        return;
    }
    const QString &text = *shown.latin1;
    const qsizetype at = out.size();
    // Worst case: four bytes per character plus the parenthesis and )Tj; the array is cut back to
    // the bytes written afterwards.
    out.resize(at + 4 * text.size() + 4);
    char *p = out.data() + at;
    *p++ = '(';
    for (const QChar c : text) {
        const Latin1Glyph &e = m_latin1[c.unicode()];
        // Copies all four bytes at once but moves on by length only, so the spare bytes are
        // overwritten by the next character.
        std::memcpy(p, e.bytes, 4);
        p += e.length;
        m_used[e.glyph] = true;
    }
    std::memcpy(p, ")Tj", 3);
    p += 3;
    out.resize(p - out.constData());
}

int PdfFont::kerning(quint32 left, quint32 right)
{
    // The pair as one 64-bit key, with the left glyph in the high half.
    const quint64 pair = quint64(left) << 32 | right;
    auto it = m_kerning.constFind(pair);
    if (it != m_kerning.constEnd())
        return *it;
    // At one pixel a design unit, the kerned advance less the plain one.
    const QList<quint32> glyphs{left, right};
    const QList<QPointF> kerned = m_raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    const QList<QPointF> plain = m_raw.advancesForGlyphIndexes(glyphs);
    // The kerning lies in the first advance, the left glyph's; a list of any other size from
    // QRawFont counts as no kerning.
    const int kern = kerned.size() == 2 && plain.size() == 2 ? qRound(kerned.at(0).x() - plain.at(0).x()) : 0;
    m_kerning.insert(pair, kern);
    return kern;
}

const PdfFont::Run &PdfFont::run(const QString &text, bool kerned)
{
    QHash<QString, Run> &runs = kerned ? m_kernedRuns : m_runs;
    auto it = runs.constFind(text);
    if (it != runs.constEnd())
        return *it;
    // Clearing drops every Run, so a reference from an earlier call must not be used after a later
    // one.
    if (runs.size() >= kMostRuns)
        runs.clear();
    return *runs.insert(text, makeRun(text, kerned));
}

PdfFont::Run PdfFont::makeRun(const QString &text, bool kerned)
{
    QString shown = text;
    bool plain = true;
    for (QChar &c : shown) {
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');   // one line: a tab or a line break prints as a blank
        // Plain ASCII skips normalization, as NFC leaves it unchanged.
        plain = plain && c.unicode() < 0x80;
    }
    // Composed characters: an accented letter is one glyph of the font where it has one.
    if (!plain)
        shown = shown.normalized(QString::NormalizationForm_C);
    const QList<uint> characters = shown.toUcs4();
    QList<quint32> glyphs = m_raw.glyphIndexesForString(shown);
    // When the font's lookup gives other than one glyph per code point, each character is looked
    // up alone so that glyphs[i] goes with characters[i]; a character with no glyph gets 0.
    if (glyphs.size() != characters.size()) {
        glyphs.clear();
        for (const uint c : characters) {
            const QList<quint32> one = m_raw.glyphIndexesForString(QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
            glyphs << one.value(0);
        }
    }
    // Ids past the font's glyph count would index m_used and m_characters out of range; they
    // become glyph 0.
    for (quint32 &g : glyphs)
        if (g >= quint32(m_file.glyphCount()))
            g = 0;
    Run run;
    run.shown.reserve(8 + 2 * glyphs.size());
    run.shown.append(kerned ? "[(" : "(");
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const quint32 g = glyphs.at(i);
        m_used[g] = true;
        if (g != 0 && m_characters[g] == 0)
            m_characters[g] = char32_t(characters.at(i));
        appendStringByte(run.shown, char(g >> 8));
        appendStringByte(run.shown, char(g & 0xff));
        const int nominal = m_file.advance(g);
        // The kerning after a glyph comes from it and the next one; the last glyph has none.
        const int kern = kerned && i + 1 < glyphs.size() ? kerning(g, glyphs.at(i + 1)) : 0;
        run.width += nominal + kern;
        // Example: a pair kerned by -40 units at 1000 per em closes the string, writes 40 and
        // reopens it, so the next glyph moves 40 thousandths left.
        if (kern != 0) {
            // A number in a TJ array moves the next glyph left by thousandths of the size.
            run.shown.append(')');
            appendThousandths(run.shown, -kern, m_file.unitsPerEm());
            run.shown.append('(');
        }
    }
    run.shown.append(kerned ? ")]TJ" : ")Tj");
    return run;
}

QByteArray PdfFont::widths() const
{
    QByteArray out = "[";
    // Consecutive used glyphs share one bracket: used glyphs 3, 4, 5 and 9 give "3 [a b c ]" and
    // "9 [d ]". The inner loop leaves g on an unused glyph, which the outer ++g passes over.
    for (int g = 0; g < int(m_used.size()); ++g) {
        if (!m_used[g])
            continue;
        PdfFile::appendInteger(out, g);
        out.append(" [");
        for (; g < int(m_used.size()) && m_used[g]; ++g) {
            appendThousandths(out, m_file.advance(quint32(g)), m_file.unitsPerEm());
            out.append(' ');
        }
        out.append("]\n");
    }
    out.append(']');
    return out;
}

QByteArray PdfFont::toUnicode() const
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<int> mapped;
    // Only glyphs that are both drawn and tied to a character are mapped; the rest are left out.
    for (int g = 0; g < int(m_characters.size()); ++g)
        if (m_used[g] && m_characters[g] != 0)
            mapped.push_back(g);
    // At most 100 entries a block.
    for (size_t from = 0; from < mapped.size(); from += 100) {
        // For example, 250 mapped glyphs give blocks of 100, 100 and 50.
        const size_t to = qMin(mapped.size(), from + 100);
        PdfFile::appendInteger(out, qint64(to - from));
        out.append(" beginbfchar\n");
        for (size_t i = from; i < to; ++i) {
            const int g = mapped[i];
            out.append('<');
            appendHex4(out, uint(g));
            out.append("> <");
            const char32_t c = m_characters[g];
            // A character beyond the basic plane maps to its UTF-16 surrogate pair, eight hex
            // digits.
            if (QChar::requiresSurrogates(c)) {
                appendHex4(out, QChar::highSurrogate(c));
                appendHex4(out, QChar::lowSurrogate(c));
            } else {
                appendHex4(out, uint(c));
            }
            out.append(">\n");
        }
        out.append("endbfchar\n");
    }
    out.append("endcmap\nCMapName currentdict /CMapResource defineresource pop\nend\nend\n");
    return out;
}

// The font's PostScript-style name with a subset tag: six capitals of our own and a plus.
QByteArray PdfFont::postScriptName() const
{
    QByteArray tag;
    // The object number in base 26, last digit rightmost, padded with A: number 1 gives AAAAAB,
    // and 27 gives AAAABB.
    for (int i = 0, n = m_number; i < 6; ++i, n /= 26)
        tag.prepend(char('A' + n % 26));
    QString style = m_raw.styleName();
    static const QStringList plainStyles{QStringLiteral("Regular"), QStringLiteral("Book"), QStringLiteral("Normal"),
                                         QStringLiteral("Roman")};
    QString name = m_raw.familyName();
    // A style other than the plain ones joins the family with a hyphen: family Sans with style
    // Bold gives Sans-Bold.
    if (!style.isEmpty() && !plainStyles.contains(style))
        name += QLatin1Char('-') + style;
    QByteArray out = tag + '+';
    // Only ASCII letters, digits and hyphens pass, so spaces and other characters drop out of the
    // name.
    for (const QChar c : name)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
            out.append(char(c.unicode()));
    return out;
}

void PdfFont::write(PdfFile &pdf) const
{
    // Four new object numbers; the Type0 font itself takes the number given to make.
    const int descendant = pdf.reserve(), descriptor = pdf.reserve(), fontFile = pdf.reserve(), cmap = pdf.reserve();
    const QByteArray baseFont = postScriptName();
    const int em = m_file.unitsPerEm();
    const auto ref = [](QByteArray &out, int number) {
        PdfFile::appendInteger(out, number);
        out.append(" 0 R");
    };

    QByteArray out = "<< /Type /Font /Subtype /Type0 /BaseFont /" + baseFont + " /Encoding /Identity-H /DescendantFonts [";
    ref(out, descendant);
    out.append("] /ToUnicode ");
    ref(out, cmap);
    out.append(" >>");
    pdf.beginObject(m_number);
    pdf.write(out);
    pdf.endObject();

    out = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + baseFont
          + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
    ref(out, descriptor);
    // DW 0: each drawn glyph has its width in /W, which lists only used glyphs.
    out.append(" /CIDToGIDMap /Identity /DW 0 /W ");
    out.append(widths());
    out.append(" >>");
    pdf.beginObject(descendant);
    pdf.write(out);
    pdf.endObject();

    // Flags: 32, a font of the standard Latin characters; StemV from the weight, as a
    // reader only guesses with it.
    out = "<< /Type /FontDescriptor /FontName /" + baseFont + " /Flags 32 /FontBBox [";
    const QRect box = m_file.box();
    for (const int v : {box.left(), box.top(), box.right(), box.bottom()}) {
        appendThousandths(out, v, em);
        out.append(' ');
    }
    out.append("] /ItalicAngle ");
    PdfFile::appendNumber(out, m_file.italicAngle());
    out.append(" /Ascent ");
    appendThousandths(out, m_file.ascender(), em);
    out.append(" /Descent ");
    appendThousandths(out, m_file.descender(), em);
    out.append(" /CapHeight ");
    appendThousandths(out, m_file.capHeight(), em);
    out.append(" /StemV ");
    // Example: weight 400 gives 50 + 160000 / 4225 = 87; weight 700 gives 50 + 115 = 165.
    PdfFile::appendInteger(out, 50 + m_file.weight() * m_file.weight() / 4225);
    out.append(" /FontFile2 ");
    ref(out, fontFile);
    out.append(" >>");
    pdf.beginObject(descriptor);
    pdf.write(out);
    pdf.endObject();

    // Subset, widths and map reflect m_used at this moment, so glyphs first drawn after write are
    // missing from them.
    const QByteArray subset = m_file.subset(m_used);
    // Length1 is the subset's size before compression; writeStream adds the compressed /Length.
    QByteArray length = "/Length1 ";
    PdfFile::appendInteger(length, subset.size());
    pdf.writeStream(fontFile, length, subset);
    pdf.writeStream(cmap, {}, toUnicode());
}
