#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The floor of the print benchmarks: the same cells written by a minimal PDF writer
// (libharu, when the benchmarks were built with it): each text at a fixed place in its
// column, amounts right-aligned, a page break every so many lines, the page header texts
// and column headings on each page. It measures nothing else, wraps nothing, and leaves
// out the group lines, the running totals and the page count of the page footer.
class PdfFloor
{
public:
    struct Column
    {
        double widthMm = 20;
        bool right = false;
    };
    PdfFloor(bool landscape, double marginMm, double fontSize, std::vector<Column> columns, QStringList headings,
             QStringList headerTexts);
    ~PdfFloor();

    // Whether a PDF writer was built in; without it the floor is the bare query alone.
    static bool available();
    void row(const QStringList &cells);
    bool save(const QString &path);
    int pages() const { return m_pages; }

private:
    struct Writer;
    void newPage();

    std::unique_ptr<Writer> m_writer;
    bool m_landscape;
    double m_margin, m_fontSize;
    std::vector<Column> m_columns;
    QStringList m_headings, m_header;
    double m_top = 0;
    int m_pages = 0;
};
