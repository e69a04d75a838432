#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QRectF>
#include <optional>
#include <vector>

// The tables of a TrueType font (glyph outlines in `glyf`) that a PDF file embeds, with the
// metrics its font descriptor names, and a subset of it: the same glyph ids, the glyphs not
// used left empty.
class TrueTypeFont
{
public:
    // Nothing when the font has no TrueType outlines (a CFF font, a bitmap font).
    static std::optional<TrueTypeFont> fromRawFont(const QRawFont &font);

    int glyphCount() const { return m_glyphCount; }
    int unitsPerEm() const { return m_unitsPerEm; }
    // Design units.
    int advance(quint32 glyph) const;
    int ascender() const { return m_ascender; }
    int descender() const { return m_descender; }   // below the baseline: negative
    int capHeight() const { return m_capHeight; }
    QRect box() const { return m_box; }               // x/y min and max
    qreal italicAngle() const { return m_italicAngle; }
    int weight() const { return m_weight; }           // 100 .. 900

    // A font file holding the glyphs `used` (by glyph id; the parts of a composite glyph
    // are kept with it, glyph 0 always), every other glyph empty.
    QByteArray subset(std::vector<bool> used) const;

private:
    TrueTypeFont() = default;
    // Where glyph `g` lies in `glyf`.
    std::pair<quint32, quint32> glyphSpan(quint32 g) const;

    QByteArray m_head, m_hhea, m_maxp, m_hmtx, m_loca, m_glyf, m_cvt, m_fpgm, m_prep;
    int m_glyphCount = 0;
    int m_metricCount = 0;   // glyphs with an advance of their own in `hmtx`
    bool m_longOffsets = false;
    int m_unitsPerEm = 1000;
    int m_ascender = 0, m_descender = 0, m_capHeight = 0, m_weight = 400;
    QRect m_box;
    qreal m_italicAngle = 0;
};
