/*
 * Reads from a QRawFont the tables a PDF embeds, checks their sizes against the counts they
 * declare, and caches the metrics. subset first adds the parts of composite glyphs, then writes
 * new glyf and loca tables with the glyph ids unchanged, zeroes the unused advances and builds a
 * table directory with checksums. All reads go through u16, which yields 0 outside a table.
 */
#include "platform/report/truetypefont.h"

#include <QtEndian>
#include <algorithm>

namespace {

// Out of line: inlined into a read of a table that could be empty, GCC warns of a read past
// the shared empty array, which the size check rules out.
[[gnu::noinline]] quint16 u16(const QByteArray &table, int at)
{
    // A read that does not fit gives 0, for example u16 at 3 of a 4-byte table; i16 and u32
    // inherit this.
    if (at < 0 || at + 2 > table.size())
        return 0;
    const auto *bytes = reinterpret_cast<const uchar *>(table.constData()) + at;
    return quint16(bytes[0] << 8 | bytes[1]);
}

qint16 i16(const QByteArray &table, int at)
{
    return qint16(u16(table, at));
}

quint32 u32(const QByteArray &table, int at)
{
    return quint32(u16(table, at)) << 16 | u16(table, at + 2);
}

void put16(QByteArray &table, int at, quint16 v)
{
    qToBigEndian(v, table.data() + at);
}

void put32(QByteArray &table, int at, quint32 v)
{
    qToBigEndian(v, table.data() + at);
}

void append32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void append16(QByteArray &out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

// The sum of a table's big-endian words, its last word padded with zeros.
quint32 checksum(const char *data, qsizetype size)
{
    quint32 sum = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4)
        sum += qFromBigEndian<quint32>(data + i);
    if (i < size) {
        char last[4] = {0, 0, 0, 0};
        std::copy(data + i, data + size, last);
        sum += qFromBigEndian<quint32>(last);
    }
    return sum;
}

// Composite glyph: its components' glyph ids, by the flags of each component record.
constexpr quint16 kWordArguments = 0x0001;
constexpr quint16 kScale = 0x0008;
constexpr quint16 kMoreComponents = 0x0020;
constexpr quint16 kXYScale = 0x0040;
constexpr quint16 kTwoByTwo = 0x0080;

} // namespace

std::optional<TrueTypeFont> TrueTypeFont::fromRawFont(const QRawFont &raw)
{
    if (!raw.isValid())
        return std::nullopt;
    TrueTypeFont f;
    f.m_head = raw.fontTable("head");
    f.m_hhea = raw.fontTable("hhea");
    f.m_maxp = raw.fontTable("maxp");
    f.m_hmtx = raw.fontTable("hmtx");
    f.m_loca = raw.fontTable("loca");
    f.m_glyf = raw.fontTable("glyf");
    f.m_cvt = raw.fontTable("cvt ");
    f.m_fpgm = raw.fontTable("fpgm");
    f.m_prep = raw.fontTable("prep");
    // Each minimum covers the furthest field read below: head up to offset 50, hhea up to 34, maxp
    // up to 4.
    if (f.m_head.size() < 54 || f.m_hhea.size() < 36 || f.m_maxp.size() < 6 || f.m_loca.isEmpty() || f.m_glyf.isEmpty())
        return std::nullopt;
    f.m_unitsPerEm = qMax<int>(16, u16(f.m_head, 18));
    f.m_box = QRect(QPoint(i16(f.m_head, 36), i16(f.m_head, 38)), QPoint(i16(f.m_head, 40), i16(f.m_head, 42)));
    // A 1 means 32-bit loca entries; otherwise entries are 16-bit and hold half the byte offset,
    // which glyphSpan doubles.
    f.m_longOffsets = i16(f.m_head, 50) == 1;
    f.m_ascender = i16(f.m_hhea, 4);
    f.m_descender = i16(f.m_hhea, 6);
    f.m_metricCount = u16(f.m_hhea, 34);
    f.m_glyphCount = u16(f.m_maxp, 4);
    // hmtx holds 4 bytes for each glyph with its own metric and 2 for each later glyph, and loca
    // holds one entry past the last glyph: 100 glyphs with 90 metrics need 380 bytes of hmtx and
    // 202 of short loca.
    if (f.m_metricCount < 1 || f.m_hmtx.size() < f.m_metricCount * 4 + (f.m_glyphCount - f.m_metricCount) * 2
        || f.m_loca.size() < (f.m_glyphCount + 1) * (f.m_longOffsets ? 4 : 2))
        return std::nullopt;
    const QByteArray os2 = raw.fontTable("OS/2");
    f.m_weight = os2.size() >= 6 ? qBound(100, int(u16(os2, 4)), 900) : 400;
    // Without an OS/2 table of version 2 or later, the cap height is 70% of the ascender: 2000
    // gives 1400.
    f.m_capHeight = os2.size() >= 90 && u16(os2, 0) >= 2 ? i16(os2, 88) : f.m_ascender * 7 / 10;
    const QByteArray post = raw.fontTable("post");
    f.m_italicAngle = post.size() >= 8 ? qint32(u32(post, 4)) / 65536.0 : 0;
    return f;
}

int TrueTypeFont::advance(quint32 glyph) const
{
    if (glyph >= quint32(m_glyphCount))
        return 0;
    // Glyphs past the last own metric share its advance: with 90 metrics, glyph 95 reads entry 89
    // at byte 356.
    return u16(m_hmtx, int(qMin<quint32>(glyph, m_metricCount - 1)) * 4);
}

std::pair<quint32, quint32> TrueTypeFont::glyphSpan(quint32 g) const
{
    const quint32 from = m_longOffsets ? u32(m_loca, int(g) * 4) : quint32(u16(m_loca, int(g) * 2)) * 2;
    const quint32 to = m_longOffsets ? u32(m_loca, int(g + 1) * 4) : quint32(u16(m_loca, int(g + 1) * 2)) * 2;
    const quint32 size = quint32(m_glyf.size());
    // Both ends are clamped into glyf, and the end to no less than the start, so a span never has
    // a negative length.
    return {qMin(from, size), qBound(qMin(from, size), to, size)};
}

QByteArray TrueTypeFont::subset(std::vector<bool> used) const
{
    used.resize(m_glyphCount, false);
    if (m_glyphCount > 0)
        used[0] = true;
    // A composite glyph draws its parts: keep them, and theirs.
    std::vector<quint32> pending;
    for (quint32 g = 0; g < quint32(m_glyphCount); ++g)
        if (used[g])
            pending.push_back(g);
    while (!pending.empty()) {
        const quint32 g = pending.back();
        pending.pop_back();
        const auto [from, to] = glyphSpan(g);
        // Only a glyph with its full 10-byte header and a negative contour count is composite.
        if (to - from < 10 || i16(m_glyf, int(from)) >= 0)
            continue;
        int at = int(from) + 10;
        // Each record is flags, a glyph id, 2 or 4 bytes of arguments and 0, 2, 4 or 8 bytes of
        // scale. The loop stops when a record would not fit in the span. Flags 0x0009 move on by
        // 4+4+2 = 10.
        for (quint16 flags = kMoreComponents; (flags & kMoreComponents) && at + 4 <= int(to);) {
            flags = u16(m_glyf, at);
            const quint16 part = u16(m_glyf, at + 2);
            if (part < m_glyphCount && !used[part]) {
                used[part] = true;
                pending.push_back(part);
            }
            at += 4 + (flags & kWordArguments ? 4 : 2);
            at += flags & kTwoByTwo ? 8 : flags & kXYScale ? 4 : flags & kScale ? 2 : 0;
        }
    }

    QByteArray glyf, loca;
    loca.reserve((m_glyphCount + 1) * 4);
    for (quint32 g = 0; g < quint32(m_glyphCount); ++g) {
        // A glyph left out gets the same offset as the next one, so it is empty. Padding each kept
        // glyph keeps the offsets multiples of 4.
        append32(loca, quint32(glyf.size()));
        if (!used[g])
            continue;
        const auto [from, to] = glyphSpan(g);
        glyf.append(m_glyf.constData() + from, to - from);
        while (glyf.size() % 4)
            glyf.append('\0');
    }
    append32(loca, quint32(glyf.size()));
    // The advances of glyphs not kept are of no use: zeros take no room once compressed.
    QByteArray hmtx = m_hmtx;
    for (int g = 0; g < m_glyphCount; ++g) {
        if (used[g])
            continue;
        if (g < m_metricCount)
            put32(hmtx, g * 4, 0);
        else
            put16(hmtx, m_metricCount * 4 + (g - m_metricCount) * 2, 0);
    }
    QByteArray head = m_head;
    // The checksum adjustment must be zero while the file is summed below.
    put32(head, 8, 0);
    put16(head, 50, 1);   // long offsets in `loca`

    struct Table
    {
        const char *tag;
        const QByteArray *data;
    };
    // The tags are in ascending order, as the directory needs. Empty tables, such as a missing
    // cvt, are dropped.
    std::vector<Table> tables{{"cvt ", &m_cvt}, {"fpgm", &m_fpgm}, {"glyf", &glyf}, {"head", &head}, {"hhea", &m_hhea},
                              {"hmtx", &hmtx},  {"loca", &loca},   {"maxp", &m_maxp}, {"prep", &m_prep}};
    std::erase_if(tables, [](const Table &t) { return t.data->isEmpty(); });
    const int count = int(tables.size());
    // Example: 9 tables give 8 and 3, so the header holds 128, 3 and 16.
    int power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    append32(out, 0x00010000);
    append16(out, quint16(count));
    append16(out, quint16(power * 16));
    append16(out, quint16(log));
    append16(out, quint16(count * 16 - power * 16));
    // Example: 9 tables put the data at 156. Each offset is rounded up to 4, matching the padding
    // appended below.
    quint32 offset = quint32(12 + 16 * count);
    int headAt = 0;
    for (const Table &t : tables) {
        out.append(t.tag, 4);
        append32(out, checksum(t.data->constData(), t.data->size()));
        append32(out, offset);
        append32(out, quint32(t.data->size()));
        if (t.data == &head)
            headAt = int(offset);
        offset += (quint32(t.data->size()) + 3) & ~3u;
    }
    for (const Table &t : tables) {
        out.append(*t.data);
        while (out.size() % 4)
            out.append('\0');
    }
    put32(out, headAt + 8, 0xB1B0AFBAu - checksum(out.constData(), out.size()));
    return out;
}
