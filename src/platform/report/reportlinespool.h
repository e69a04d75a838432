#pragma once

#include <QFile>
#include <QList>
#include <QTemporaryFile>
#include <memory>

#include "platform/report/reportdata.h"

class SpoolReader;
class SpoolWriter;

// The printed lines of a report kept in a temporary file, as a print spooler keeps its
// pages: a report of a million lines holds in memory only the place of each line (and
// whatever page is being drawn). Lines are appended once, then read back by index or as
// a run from a given line on.
class ReportLineSpool
{
public:
    ReportLineSpool();
    ~ReportLineSpool();

    // Throws ReportError when the file cannot be written.
    void append(const ReportLine &line);
    qsizetype size() const { return m_offsets.size(); }
    ReportLine at(qsizetype index) const;
    // Lines first .. first + count - 1, read in one pass.
    QList<ReportLine> range(qsizetype first, qsizetype count) const;
    // Calls `each` with every line in order (index, line), read in one pass.
    void forEach(const std::function<void(qsizetype, const ReportLine &)> &each) const;

private:
    void startReading(qsizetype index) const;

    mutable QTemporaryFile m_file;
    std::unique_ptr<SpoolWriter> m_writer;
    std::unique_ptr<SpoolReader> m_reader;
    QList<qint64> m_offsets;
    mutable bool m_writing = true;
};
