#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPair>
#include <QString>
#include <array>

// Points between a column's edge and its text, on either side.
constexpr qreal kReportCellPadding = 3;

// The font of report texts.
QFont reportFont(qreal points, bool bold);

// How wide a text prints in the report font, in points. Widths are measured at a high
// resolution, where glyph advances are hardly rounded; a coarse device (a screen at 96 dpi)
// draws the same text up to a few percent wider, which kWidthReserve absorbs. A text of
// Latin-1 characters is measured as the sum of its characters' advances (kept once per
// character: a report measures every cell), which leaves out kerning, itself far smaller
// than the reserve.
class ReportTextMeasure
{
public:
    static constexpr qreal kWidthReserve = 0.04;

    ReportTextMeasure() = default;
    // A copy finds its own last font.
    ReportTextMeasure(const ReportTextMeasure &other) : m_fonts(other.m_fonts) {}
    ReportTextMeasure &operator=(const ReportTextMeasure &other)
    {
        m_fonts = other.m_fonts;
        m_last = nullptr;
        return *this;
    }

    qreal width(const QString &text, qreal points, bool bold);
    // The width with its reserve.
    qreal reservedWidth(const QString &text, qreal points, bool bold)
    {
        return width(text, points, bold) * (1 + kWidthReserve);
    }
    // The text cut with an ellipsis so that it fits `width` with its reserve.
    QString elided(const QString &text, qreal points, bool bold, qreal width);

private:
    struct Font
    {
        QFontMetricsF metrics;
        std::array<qreal, 256> advances;   // pixels, of the characters met so far; -1 for the others
    };
    Font &font(qreal points, bool bold);

    QHash<QPair<qint64, bool>, Font> m_fonts;   // by size in 1/100 pt and weight
    // The font asked for last (a report measures cell after cell in one font).
    QPair<qint64, bool> m_lastKey;
    Font *m_last = nullptr;
};
