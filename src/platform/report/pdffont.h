#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "platform/report/truetypefont.h"

class PdfFile;

// A font embedded in a PDF file: a composite font addressing the glyphs by their ids
// (Identity-H), its widths and a map back to the characters so the text can be copied,
// and a subset of the font file with the glyphs the document draws.
class PdfFont
{
public:
    // A text as the glyph ids a PDF string shows, with its width.
    struct Run
    {
        QByteArray shown;    // the PDF string and its operator: "(...)Tj" or, kerned, "[...]TJ"
        qint64 width = 0;    // design units
    };

    // Nothing when the font cannot be embedded (no TrueType outlines).
    static std::unique_ptr<PdfFont> make(const QFont &font, QByteArray name, int number);

    const QByteArray &name() const { return m_name; }     // the resource name, "/F1"
    int number() const { return m_number; }                // the font's object
    const TrueTypeFont &file() const { return m_file; }
    // A text ready to show: its width, and where its glyphs come from.
    struct Shown
    {
        qint64 width = 0;                  // design units
        const QString *latin1 = nullptr;   // a Latin-1 text unkerned, shown from a table by character
        const Run *run = nullptr;          // any other text: its glyphs, kept (valid until the next text)
    };
    // A character the font has no glyph for shows the font's missing glyph. Kerned, glyph
    // pairs the font tightens stand closer, as in text a painter shapes.
    Shown shown(const QString &text, bool kerned = false);
    // Appends the PDF string of a text and its operator.
    void append(QByteArray &out, const Shown &shown);
    // The font's objects, with the glyphs used so far.
    void write(PdfFile &pdf) const;

private:
    // A Latin-1 character: its glyph and advance, and the glyph id as the bytes of a PDF string.
    struct Latin1Glyph
    {
        int advance = 0;
        quint16 glyph = 0;
        quint8 length = 0;
        char bytes[4] = {};
    };

    PdfFont(const QRawFont &raw, TrueTypeFont file, QByteArray name, int number);
    // A text's glyphs, kept once per distinct text: a report prints the same texts over and over.
    const Run &run(const QString &text, bool kerned);
    Run makeRun(const QString &text, bool kerned);
    // Design units the font moves `right` by after `left`: negative, closer.
    int kerning(quint32 left, quint32 right);
    QByteArray widths() const;
    QByteArray toUnicode() const;
    QByteArray postScriptName() const;

    static constexpr int kMostRuns = 20000;   // then the texts start over

    QRawFont m_raw;
    TrueTypeFont m_file;
    QByteArray m_name;
    int m_number;
    QHash<QString, Run> m_runs, m_kernedRuns;
    QHash<quint64, int> m_kerning;   // by the pair of glyphs
    // Cells are mostly Latin-1 texts: shown without looking them up.
    std::array<Latin1Glyph, 256> m_latin1;
    std::vector<bool> m_used;            // by glyph id
    std::vector<char32_t> m_characters;  // by glyph id: the character it was first drawn for
};
